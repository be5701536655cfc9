// The header page: file, date and time of the last edit, and the comment.
#include "kqr900/image.h"
#include "kqr900/pages.h"
#include "shell/comment_page.h"
#include "shell/page_ring.h"
#include "shell/session.h"

namespace radiobench::kqr900 {

// PgDn, like PgUp, goes on to the parameter page: the repeater has no
// page behind this one.
int HeaderPage(Session& s) {
  static const CommentPageLayout kLayout{.file = {6, 20, "repeater file being edited: "},
                                         .pgDnGoesBack = false};
  return CommentPage(s, kLayout, [&s](const std::string& typed) {
    RepeaterImage(s.buffer().image).SetComment(typed);
    TakeHeaderTexts(s.buffer());
  });
}

void EditPages(Session& s) {
  RunPageRing(s, {{PlainPage(HeaderPage), nullptr}, {PlainPage(ParameterPage), nullptr}});
}

void NewImage(Session& s) {
  RepeaterImage(s.buffer().image).StoreNewDefaults();
  s.buffer().state = BufferState::kFull;
  EditPages(s);
}

}  // namespace radiobench::kqr900
