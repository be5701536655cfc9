#include "shell/control_key_page.h"

#include <gtest/gtest.h>

#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {
namespace {

TEST(ControlKeys, KeysAsLetters) {
  const std::pair<Key, std::optional<char>> cases[] = {
      {keys::Extended(keys::kUp), 'U'},   {keys::Extended(keys::kDown), 'D'},
      {keys::Char(' '), 'C'},             {keys::Char(keys::kEnter), 'N'},
      {keys::Char(keys::kEsc), 'M'},      {keys::Char('u'), 'U'},
      {keys::Char('s'), 'S'},             {keys::Char('5'), '5'},
      {keys::Char('-'), '-'},             {keys::Char('='), '='},
      {keys::Char('x'), std::nullopt},    {keys::Char('4'), std::nullopt},
      {keys::Extended('M'), std::nullopt}, {keys::Extended(keys::kPgDn), std::nullopt},
  };
  for (auto [key, letter] : cases) EXPECT_EQ(ControlKeyOf(key), letter) << int(key.ch);
}

TEST(ControlKeys, StepsWrapFromAnyValueAtTheLimit) {
  EXPECT_EQ(StepBelow(6, 8), 7);
  EXPECT_EQ(StepBelow(7, 8), 0);
  EXPECT_EQ(StepBelow(15, 8), 0);
  // Option keys: (function, other's, skip "disabled" too) -> next.
  const std::tuple<int, int, bool, int> cases[] = {
      {0, 1, false, 2}, {5, 0, false, 1}, {4, 5, false, 5}, {4, 5, true, 0},
      {7, 0, false, 1}, {6, 3, false, 0},
  };
  for (auto [function, other, skipLast, next] : cases) {
    EXPECT_EQ(NextOptionFunction(function, other, 6, skipLast), next) << function << "," << other;
  }
}

// Four fields over four bytes: a value C steps, two that do not apply
// while byte 1 is set, and a typed value from 0 to 9.
class SmallControlPage : public ::testing::Test {
 protected:
  SmallControlPage() : session_(profile_, console_, {}) { session_.buffer().image.assign(4, 0); }

  ControlKeyPage::Exit Run(const ControlKeyStyle& style, std::string_view keys) {
    console_.Keys(keys);
    ControlKeyPage page(session_, style);
    auto& img = session_.buffer().image;
    auto value = [&](int i, int row) {
      return [&, i, row](ControlKeyPage& p) {
        ++draws_[i];
        if (img[1] != 0 && (i == 1 || i == 2)) return p.PutValue(row, "n/a"), true;
        p.PutValue(row, std::to_string(img[i]));
        return false;
      };
    };
    page.fields = {
        {.row = 5, .labelCol = 3, .label = "  first  =", .draw = value(0, 5),
         .act = [&](ControlKeyPage&, char) { img[0] = static_cast<uint8_t>(StepBelow(img[0], 3)); }},
        {.row = 6, .labelCol = 3, .label = "  second =", .draw = value(1, 6)},
        {.row = 7, .labelCol = 3, .label = "  third  =", .draw = value(2, 7)},
        {.row = 8, .labelCol = 3, .label = "  typed  =", .draw = value(3, 8),
         .act = [&](ControlKeyPage& p, char) {
           for (;;) {
             std::string typed = p.ReadEntry(8, 28);
             if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9') {
               img[3] = static_cast<uint8_t>(typed[0] - '0');
               return;
             }
             p.Refuse(8, 28);
           }
         }},
    };
    try {
      return page.Run();
    } catch (const ScriptEnded&) {
      return ControlKeyPage::Exit::kPrinted;
    }
  }
  const Screen& screen() const { return session_.screen(); }

  ProgramProfile profile_;
  ScriptedConsole console_;
  Session session_;
  int draws_[4] = {};
};

TEST_F(SmallControlPage, MovesChangesAndLeaves) {
  ControlKeyStyle style;
  EXPECT_EQ(Run(style, "dC"), ControlKeyPage::Exit::kPrinted);
  EXPECT_EQ(screen().Row(6, 1, 2), "->");
  EXPECT_EQ(session_.buffer().image[0], 0);  // C on a field without an action
  EXPECT_EQ(Run(style, "cc"), ControlKeyPage::Exit::kPrinted);
  EXPECT_EQ(session_.buffer().image[0], 2);
  EXPECT_EQ(screen().Row(5, 28, 28), "2");
  // U from the first field goes to the last; D from the last to the first.
  Run(style, "u");
  EXPECT_EQ(screen().Row(8, 1, 2), "->");
  EXPECT_EQ(screen().Row(5, 1, 2), "  ");
  EXPECT_EQ(Run(style, "n"), ControlKeyPage::Exit::kNext);
  EXPECT_EQ(Run(style, "\x1b"), ControlKeyPage::Exit::kMenu);
}

// The two editors' ways: pointer in column 1 or at the label, only the
// field reached drawn again or every field from the one left round to it,
// a refused value with or without its message.
TEST_F(SmallControlPage, StyleSettings) {
  ControlKeyStyle m420;
  Run(m420, "dd");
  EXPECT_EQ(draws_[0], 2);  // with the page and with the pointer, not again
  EXPECT_EQ(screen().Row(7, 1, 12), "->  third  =");

  ControlKeyStyle m410;
  m410.pointerAtLabel = true;
  m410.redrawFromLeft = true;
  m410.passDownUnlessUp = true;
  m410.refusal.clear();
  m410.waitText.clear();
  std::fill(std::begin(draws_), std::end(draws_), 0);
  Run(m410, "dd");
  EXPECT_EQ(draws_[0], 3);  // and again when the pointer left it
  EXPECT_EQ(screen().Row(7, 1, 12), "  ->third  =");
  EXPECT_EQ(screen().Row(6, 1, 12), "    second =");

  // U from the first field draws every field round to the last.
  std::fill(std::begin(draws_), std::end(draws_), 0);
  Run(m410, "u");
  EXPECT_EQ(draws_[1], 2);
  EXPECT_EQ(draws_[2], 2);

  console_.Keys("uc").Line("x").Line("7");
  Run(m420, "");
  const auto paused = console_.Monotonic();
  EXPECT_EQ(paused - Console::Clock::time_point{}, m420.refusalPause);
  EXPECT_EQ(session_.buffer().image[3], 7);
  console_.Keys("uc").Line("x").Line("8");
  Run(m410, "");
  EXPECT_EQ(screen().Row(8, 28, 37), "8         ");
  EXPECT_EQ(console_.Monotonic(), paused);  // no pause
  EXPECT_EQ(session_.buffer().image[3], 8);
}

TEST_F(SmallControlPage, FieldsThatDoNotApplyPassTheMoveOn) {
  session_.buffer().image[1] = 1;
  ControlKeyStyle m420;
  Run(m420, "d");
  EXPECT_EQ(screen().Row(8, 1, 2), "->");
  // Round to the last field and up again: over both to the first.
  Run(m420, "dddu");
  EXPECT_EQ(screen().Row(5, 1, 2), "->");
}

}  // namespace
}  // namespace radiobench
