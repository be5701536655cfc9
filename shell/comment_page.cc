/*
 * Draws the comment page from the buffer and turns one key into a move through the edit pages.
 * After "y" it reads a reply line and hands it to the program's store callback.
 */
#include "shell/comment_page.h"

#include "shell/session.h"

namespace radiobench {

int CommentPage(Session& s, const CommentPageLayout& layout,
                const std::function<void(const std::string& typed)>& store) {
  Screen& screen = s.screen();
  Buffer& b = s.buffer();
  s.DrawPageHeader(6);
  Put(screen, layout.file, b.name + layout.fileEnd);
  Put(screen, layout.date, b.date);
  Put(screen, layout.time, b.time);
  if (layout.commentBelowLabel) {
    Put(screen, layout.comment);
    screen.PutText(layout.comment.row + 1, 1, b.comment);
  } else {
    Put(screen, layout.comment, b.comment);
  }
  Put(screen, layout.question);
  // When printing, the page is only drawn, and no key is read.
  if (s.printing()) return 1;
  Key key = s.ReadKey();
  // PgDn means back only with pgDnGoesBack; otherwise it falls through and returns +1, like any
  // other key.
  if (layout.pgDnGoesBack && key.extended && key.ch == keys::kPgDn) return -1;
  if (!key.extended && key.ch == keys::kEsc) return 0;
  if (!key.extended && (key.ch == 'y' || key.ch == 'Y')) {
    Put(screen, layout.newComment);
    Put(screen, layout.replyEnd);
    screen.Locate(layout.reply.row, layout.reply.col);
    std::string typed = s.ReadLine(layout.reply.text);
    // A reply that is the single Esc character means cancel, not a comment. Only a stored reply
    // marks the buffer, and then only if the buffer tracks changes.
    if ((!typed.empty() || layout.storesEmpty) && typed != "\x1b") {
      store(typed);
      b.MarkChanged();
    }
  }
  return 1;
}

}  // namespace radiobench
