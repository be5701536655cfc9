// The header page: file, date and time of the last edit, and the comment.
#include "kqr900/image.h"
#include "kqr900/pages.h"
#include "shell/session.h"

namespace radiobench::kqr900 {

int HeaderPage(Session& s) {
  Screen& screen = s.screen();
  Buffer& b = s.buffer();
  s.DrawPageHeader(6);
  screen.PutText(6, 20, "repeater file being edited: " + b.name);
  screen.PutText(8, 26, "date of last edit: " + b.date);
  screen.PutText(10, 26, "time of last edit: " + b.time);
  screen.PutText(15, 1, "comment: " + b.comment);
  screen.PutText(19, 1, "change comment,y/[PgUp]/PgDn?");
  Key key = s.ReadKey();
  if (!key.extended && key.ch == keys::kEsc) return 0;
  if (!key.extended && (key.ch == 'y' || key.ch == 'Y')) {
    screen.PutText(21, 1, "new comment: (% as first character for Epson codes)");
    screen.Locate(22, 1);
    std::string typed = s.ReadLine("");
    if (!typed.empty() && typed != "\x1b") {
      RepeaterImage(b.image).SetComment(typed);
      TakeHeaderTexts(b);
      b.MarkChanged();
    }
  }
  return 1;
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
