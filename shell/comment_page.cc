#include "shell/comment_page.h"

#include "shell/session.h"

namespace radiobench {

int CommentPage(Session& s, const CommentPageTexts& texts,
                const std::function<void(const std::string& typed)>& store) {
  Screen& screen = s.screen();
  Buffer& b = s.buffer();
  s.DrawPageHeader(6);
  screen.PutText(6, 20, texts.editing + b.name);
  screen.PutText(8, 26, "date of last edit: " + b.date);
  screen.PutText(10, 26, "time of last edit: " + b.time);
  screen.PutText(15, 1, "comment: " + b.comment);
  screen.PutText(19, 1, texts.question);
  if (s.printing()) return 1;
  Key key = s.ReadKey();
  if (texts.pgDnGoesBack && key.extended && key.ch == keys::kPgDn) return -1;
  if (!key.extended && key.ch == keys::kEsc) return 0;
  if (!key.extended && (key.ch == 'y' || key.ch == 'Y')) {
    screen.PutText(21, 1, texts.newComment);
    screen.Locate(22, 1);
    std::string typed = s.ReadLine("");
    if (!typed.empty() && typed != "\x1b") {
      store(typed);
      b.MarkChanged();
    }
  }
  return 1;
}

}  // namespace radiobench
