/*
 * Checks that the mode question offers the mode after the current one, steps on with every key but
 * yes or no, and returns the shown mode on yes or the old mode on no, clearing its row either way.
 */
#include "shell/mode_question.h"

#include <gtest/gtest.h>

#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {
namespace {

TEST(ModeQuestion, EachKeyButYesOrNoStepsOnToTheNextMode) {
  ProgramProfile profile;
  ScriptedConsole console;
  Session session(profile, console, {});
  // Modes run 0 to 3 and wrap round; asked from mode 1, the first mode offered is 2.
  const ModeQuestion question{
      .row = 7,
      .col = 3,
      .blankWidth = 45,
      .next = [](int mode) { return (mode + 1) % 4; },
      .name = [](int mode) { return "mode " + std::to_string(mode); },
  };
  struct Case {
    std::vector<Key> keys;
    int chosen;
  };
  // Down and x each step once, from 2 to 3 to 0, before y takes 0.
  const Case cases[] = {
      {{keys::Char('y')}, 2},
      {{keys::Char(' '), keys::Char('Y')}, 3},
      {{keys::Extended(keys::kDown), keys::Char('x'), keys::Char('y')}, 0},  // round again
      {{keys::Char(' '), keys::Char('n')}, 1},                               // the old mode
  };
  for (const Case& c : cases) {
    for (const Key& k : c.keys) console.Press(k);
    EXPECT_EQ(AskModeChange(session, question, 1), c.chosen);
    EXPECT_EQ(session.screen().TrimmedRow(7), "");  // the question is gone
  }
  // One space moves the offer to 3, then the script ends while the question is still shown.
  console.Keys(" ");
  EXPECT_THROW(AskModeChange(session, question, 1), ScriptEnded);
  EXPECT_EQ(session.screen().TrimmedRow(7), "  mode 3 = mode, are you sure,y/n/[sp]?");
}

}  // namespace
}  // namespace radiobench
