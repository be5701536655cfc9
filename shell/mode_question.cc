/*
 * Asks the mode question on the session's screen until it is answered, then blanks its row from
 * column 1.
 */
#include "shell/mode_question.h"

#include "shell/session.h"

namespace radiobench {

int AskModeChange(Session& s, const ModeQuestion& q, int old) {
  int mode = old;
  for (;;) {
    // The first mode shown is already next(old).
    mode = q.next(mode);
    s.screen().PutText(q.row, q.col, q.name(mode) + " = mode, are you sure,y/n/[sp]?");
    const Key key = s.ReadKey();
    if (key.extended) continue;
    if (key.ch == 'n' || key.ch == 'N') {
      mode = old;
      break;
    }
    if (key.ch == 'y' || key.ch == 'Y') break;
  }
  s.screen().Blank(q.row, 1, q.blankWidth);
  return mode;
}

}  // namespace radiobench
