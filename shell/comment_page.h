// The first page of every program's edit pages: which file is being edited,
// when it was last changed, and its comment, with the one question whether
// to type a new comment.
#pragma once

#include <functional>
#include <string>

namespace radiobench {

class Session;

struct CommentPageTexts {
  std::string editing;  // "radio file being edited: "
  std::string question = "change comment,y/[PgUp]/PgDn?";
  std::string newComment = "new comment: (% as first character for Epson codes)";
  bool pgDnGoesBack = true;  // false: PgDn goes forward like any other key
};

// Shows the page and reads one key. A typed, non-empty comment goes to
// `store`, which keeps it where the device keeps it; the buffer is then
// changed. Returns +1 to go forward, -1 back (PgDn), 0 for the main menu.
int CommentPage(Session& session, const CommentPageTexts& texts,
                const std::function<void(const std::string& typed)>& store);

}  // namespace radiobench
