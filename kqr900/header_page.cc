// The header page: file, date and time of the last edit, and the comment.
#include "kqr900/image.h"
#include "kqr900/pages.h"
#include "shell/comment_page.h"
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
  while (HeaderPage(s) != 0 && ParameterPage(s) != 0) {
  }
}

void NewImage(Session& s) {
  RepeaterImage(s.buffer().image).StoreNewDefaults();
  s.buffer().state = BufferState::kFull;
  EditPages(s);
}

}  // namespace radiobench::kqr900
