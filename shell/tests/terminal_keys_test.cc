#include "shell/terminal_keys.h"

#include <gtest/gtest.h>

// Last: curses defines macros with common names.
#include <curses.h>

namespace radiobench {
namespace {

using keys::Char;
using keys::Extended;

TEST(TerminalKeys, KeyCodesBecomePcKeys) {
  struct Case {
    int code;
    Key key;
  };
  const Case cases[] = {
      {KEY_PPAGE, Extended('I')}, {KEY_NPAGE, Extended('Q')}, {KEY_UP, Extended('H')},
      {KEY_DOWN, Extended('P')},  {KEY_LEFT, Extended('K')},  {KEY_RIGHT, Extended('M')},
      {KEY_HOME, Extended('G')},  {KEY_END, Extended('O')},   {KEY_IC, Extended('R')},
      {KEY_DC, Extended('S')},    {KEY_F(1), Extended(';')},  {KEY_F(3), Extended('=')},
      {KEY_F(4), Extended('>')},  {KEY_F(5), Extended('?')},  {KEY_F(6), Extended('@')},
      {KEY_F(9), Extended('C')},  {KEY_F(10), Extended('D')}, {KEY_A3, Extended('I')},
      {KEY_C3, Extended('Q')},    {KEY_ENTER, Char(13)},      {KEY_BACKSPACE, Char(8)},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromKeyCode(c.code), c.key) << "curses code " << c.code;
}

TEST(TerminalKeys, KeyCodesThePagesDoNotKnowAreDropped) {
  for (int code : {KEY_F(0), KEY_F(11), KEY_F(12), KEY_MOUSE, KEY_RESIZE, KEY_BTAB})
    EXPECT_EQ(KeyFromKeyCode(code), std::nullopt) << "curses code " << code;
}

TEST(TerminalKeys, CharactersBecomePcCharacters) {
  struct Case {
    char32_t typed;
    Key key;
  };
  const Case cases[] = {
      {U'\r', Char(13)},      {U'\n', Char(13)},      {U'\x7f', Char(8)}, {U'\b', Char(8)},
      {U'\x1b', Char(27)},    {U'\x03', Char(3)},     {U'\t', Char(9)},   {U' ', Char(' ')},
      {U'a', Char('a')},      {U'I', Char('I')},      {U'~', Char('~')},  {U'\u00E9', Char(130)},
      {U'\u00DF', Char(225)}, {U'\u00A0', Char(255)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyFromCharacter(c.typed), c.key) << "character " << uint32_t{c.typed};
}

TEST(TerminalKeys, CharactersWithoutAPcFormAreDropped) {
  // NUL; the euro sign; the arrow and house glyphs of codes 24 and 127,
  // which must not arrive as the control codes behind them.
  for (char32_t typed : {U'\0', U'\u20AC', U'\u2191', U'\u2190', U'\u2302'})
    EXPECT_EQ(KeyFromCharacter(typed), std::nullopt) << "character " << uint32_t{typed};
}

// Sequences taught to curses must be escape sequences (never a lone
// character the user types) that end in a key the pages know.
TEST(TerminalKeys, CommonSequencesGiveBenchKeys) {
  for (const KeySequence& known : CommonKeySequences()) {
    EXPECT_GE(known.sequence.size(), 3u) << known.code;
    EXPECT_EQ(known.sequence.front(), '\x1b') << known.code;
    EXPECT_TRUE(KeyFromKeyCode(known.code)) << known.code;
  }
}

}  // namespace
}  // namespace radiobench
