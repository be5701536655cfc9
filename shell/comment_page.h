// The first page of every program's edit pages: which file is being edited,
// when it was last changed, and its comment, with the one question whether
// to type a new comment. Each program words and places it its own way.
#pragma once

#include <functional>
#include <string>

#include "shell/placed_text.h"

namespace radiobench {

class Session;

struct CommentPageLayout {
  PlacedText file{6, 20, "radio file being edited: "};
  std::string fileEnd;  // written after the name
  PlacedText date{8, 26, "date of last edit: "};
  PlacedText time{10, 26, "time of last edit: "};
  PlacedText comment{15, 1, "comment: "};
  bool commentBelowLabel = false;  // the comment on the next row, from column 1
  PlacedText question{19, 1, "change comment,y/[PgUp]/PgDn?"};
  // After "y": the line above the reply, and where the reply is read, with
  // the prompt written there first.
  PlacedText newComment{21, 1, "new comment: (% as first character for Epson codes)"};
  PlacedText reply{22, 1, ""};
  PlacedText replyEnd;  // a mark at the end of the reply's room; empty: none
  bool pgDnGoesBack = true;  // false: PgDn goes forward like any other key
  bool storesEmpty = false;  // an empty reply blanks the comment too
};

// Shows the page and reads one key. A typed comment (an empty one only
// where the layout `storesEmpty`) goes to `store`, which keeps it where the
// device keeps it; the buffer is then changed. Returns +1 to go forward, -1
// back (PgDn), 0 for the main menu.
int CommentPage(Session& session, const CommentPageLayout& layout,
                const std::function<void(const std::string& typed)>& store);

}  // namespace radiobench
