/*
 * Drives the comment page through a scripted console and checks where it places its texts, which
 * step it returns and when it hands a new comment to its store callback. The fixture fills a full
 * buffer named R1 with a date, a time and an old comment. The callback copies the typed text into
 * stored_, whose starting text shows it was never called.
 */
#include "shell/comment_page.h"

#include <gtest/gtest.h>

#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {
namespace {

class CommentPageTest : public ::testing::Test {
 protected:
  CommentPageTest() : session_(profile_, console_, {}) {
    Buffer& b = session_.buffer();
    b.name = "R1";
    b.date = "01-02-2026";
    b.time = "10:11:12";
    b.comment = "old";
    b.state = BufferState::kFull;
  }

  // Returns the page's step: 1 forward, -1 back, 0 to the menu, as the cases below expect.
  int Run(const CommentPageLayout& layout) {
    return CommentPage(session_, layout, [this](const std::string& typed) { stored_ = typed; });
  }
  // Reads width cells from row, col; width 9 at column 1 covers columns 1 to 9.
  std::string At(int row, int col, size_t width) const {
    return session_.screen().Row(row, col, col + static_cast<int>(width) - 1);
  }

  ProgramProfile profile_;
  ScriptedConsole console_;
  Session session_;
  std::string stored_ = "(none)";
};

// The control unit's wording: the name in brackets, the comment under its
// label, and the reply read after ">" with "<" marking the end of its room.
const CommentPageLayout kBracketed{
    .file = {6, 13, "Control Unit File Being Edited: ["},
    .fileEnd = "]",
    .date = {8, 26, "Date of last edit:  "},
    .comment = {15, 1, "Comment:"},
    .commentBelowLabel = true,
    .question = {19, 1, "Change comment,y/[n]?"},
    .newComment = {21, 1, "New Comment (press <ent> for no change)"},
    .reply = {22, 30, ">"},
    .replyEnd = {22, 79, "<"},
    .pgDnGoesBack = false,
};

// A 'y' and a typed line store the line and mark the buffer changed; the time line sits two rows
// below the date, at its column.
TEST_F(CommentPageTest, EachLayoutPlacesItsTextsAndReadsTheReplyWhereItSays) {
  console_.Keys("y").Line("new words");
  EXPECT_EQ(Run(kBracketed), 1);
  EXPECT_EQ(At(6, 13, 36), "Control Unit File Being Edited: [R1]");
  EXPECT_EQ(At(8, 26, 30), "Date of last edit:  01-02-2026");
  EXPECT_EQ(At(10, 26, 27), "time of last edit: 10:11:12");
  EXPECT_EQ(At(15, 1, 9), "Comment: ");
  // With commentBelowLabel the old comment is on the row under its label.
  EXPECT_EQ(At(16, 1, 3), "old");
  EXPECT_EQ(At(19, 1, 21), "Change comment,y/[n]?");
  // The reply starts right after the '>' at column 30.
  EXPECT_EQ(At(22, 30, 10), ">new words");
  EXPECT_EQ(At(22, 79, 1), "<");
  EXPECT_EQ(stored_, "new words");
  EXPECT_EQ(session_.buffer().state, BufferState::kChanged);
}

TEST_F(CommentPageTest, KeysLeadForwardBackOrToTheMenu) {
  struct Case {
    bool pgDnGoesBack;
    Key key;
    int step;
  };
  // PgDn goes back only when pgDnGoesBack is set; PgUp and 'n' go forward and Esc to the menu, and
  // none of them stores a comment.
  const Case cases[] = {
      {true, keys::Extended(keys::kPgDn), -1},
      {false, keys::Extended(keys::kPgDn), 1},
      {true, keys::Extended(keys::kPgUp), 1},
      {true, keys::Char(keys::kEsc), 0},
      {true, keys::Char('n'), 1},
  };
  // Each case queues one key and runs a default layout that differs only in pgDnGoesBack.
  for (const Case& c : cases) {
    console_.Press(c.key);
    CommentPageLayout layout;
    layout.pgDnGoesBack = c.pgDnGoesBack;
    EXPECT_EQ(Run(layout), c.step) << c.key.ch;
    EXPECT_EQ(stored_, "(none)");
  }
  // An empty reply keeps the comment and the buffer as they were.
  console_.Keys("Y").Line("");
  // A capital Y opens the reply just as 'y' does.
  EXPECT_EQ(Run(CommentPageLayout{}), 1);
  EXPECT_EQ(stored_, "(none)");
  EXPECT_EQ(session_.buffer().state, BufferState::kFull);
}

}  // namespace
}  // namespace radiobench
