// The header page: the file, the date and time of the last edit and the
// comment, with the question whether to type a new comment.
#include "kqp220/pages.h"
#include "shell/comment_page.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

int HeaderPage(Session& s) {
  static const CommentPageLayout kLayout{
      .file = {6, 20, "Radio file being edited: "},
      .date = {8, 26, "Date of last edit: "},
      .time = {10, 26, "Time of last edit: "},
      .comment = {15, 1, "Comment: "},
      .question = {19, 1, "Change comment,y/[PgUp]/PgDn?"},
      .newComment = {21, 1, "New Comment (press <ent> for no change)"},
      .reply = {22, 30, ">"},
      .replyEnd = {22, 79, "<"},
  };
  // The comment is kept as typed: no padding and no length limit.
  return CommentPage(s, kLayout, [&s](const std::string& typed) { s.buffer().comment = typed; });
}

}  // namespace radiobench::kqp220
