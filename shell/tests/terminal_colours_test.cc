/*
 * Checks how PC colours, sixteen foregrounds and eight backgrounds, become curses looks at the
 * terminal's colour depth, and how curses colour pairs are numbered. DepthOf picks a depth from
 * whether the terminal has colour and how many colours it has. LookOf turns a Colour into a
 * TerminalLook of foreground, background, bold and reverse at that depth. ColourPairs hands out
 * pair numbers on first use, never more than the count given to its constructor.
 */
#include "shell/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

// Last: curses defines macros with common names.
#include <curses.h>

namespace radiobench {
namespace {

// Under 8 colours, or no colour at all, gives no depth; 16 or more all count as sixteen, so a
// 256-colour terminal is used as a 16-colour one.
TEST(TerminalColours, Depth) {
  EXPECT_EQ(DepthOf(false, 256), ColourDepth::kNone);
  EXPECT_EQ(DepthOf(true, 2), ColourDepth::kNone);
  EXPECT_EQ(DepthOf(true, 8), ColourDepth::kEight);
  EXPECT_EQ(DepthOf(true, 16), ColourDepth::kSixteen);
  EXPECT_EQ(DepthOf(true, 256), ColourDepth::kSixteen);
}

// The PC counts blue first, curses red first.
TEST(TerminalColours, PcColoursInCursesOrder) {
  // Indexed by PC number, so PC 1 (blue) must come out as COLOR_BLUE even though curses numbers
  // blue 4.
  const short curses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (uint8_t pc = 0; pc < 8; ++pc) {
    EXPECT_EQ(LookOf({pc, 0}, ColourDepth::kSixteen).fg, curses[pc]) << "colour " << int{pc};
    EXPECT_EQ(LookOf({pc, 0}, ColourDepth::kEight).fg, curses[pc]) << "colour " << int{pc};
    // PC colours 0-7 are dark forms that map the same way at either depth.
    EXPECT_EQ(LookOf({0, pc}, ColourDepth::kEight).bg, curses[pc]) << "colour " << int{pc};
  }
}

TEST(TerminalColours, BrightFormsAtEachDepth) {
  struct Case {
    Colour colour;
    ColourDepth depth;
    TerminalLook look;
  };
  // Each case is {fg, bg} in PC numbers and the expected {fg, bg, bold, reverse}; for example {14,
  // 1} at sixteen is the bright form of 6, so COLOR_YELLOW + 8 on COLOR_BLUE, and at eight it is
  // COLOR_YELLOW made bold. With no colour, -1 means no colour is set.
  const Case cases[] = {
      // 16 colours: bright forms are colours 8-15, for foreground and background.
      {{7, 0}, ColourDepth::kSixteen, {COLOR_WHITE, COLOR_BLACK, false, false}},
      {{14, 1}, ColourDepth::kSixteen, {COLOR_YELLOW + 8, COLOR_BLUE, false, false}},
      {{0, 13}, ColourDepth::kSixteen, {COLOR_BLACK, COLOR_MAGENTA + 8, false, false}},
      {{8, 0}, ColourDepth::kSixteen, {COLOR_BLACK + 8, COLOR_BLACK, false, false}},
      // 8 colours: a bright foreground is bold, a bright background its dark form.
      {{14, 1}, ColourDepth::kEight, {COLOR_YELLOW, COLOR_BLUE, true, false}},
      {{0, 13}, ColourDepth::kEight, {COLOR_BLACK, COLOR_MAGENTA, false, false}},
      {{7, 0}, ColourDepth::kEight, {COLOR_WHITE, COLOR_BLACK, false, false}},
      // No colour: any background but black is reverse video.
      {{7, 0}, ColourDepth::kNone, {-1, -1, false, false}},
      {{0, 7}, ColourDepth::kNone, {-1, -1, false, true}},
      {{0, 13}, ColourDepth::kNone, {-1, -1, false, true}},
      {{15, 1}, ColourDepth::kNone, {-1, -1, true, true}},
      {{13, 0}, ColourDepth::kNone, {-1, -1, true, false}},
  };
  for (const Case& c : cases) {
    const TerminalLook look = LookOf(c.colour, c.depth);
    // The message spells out each field of the look, for a case that fails.
    EXPECT_EQ(look, c.look) << int{c.colour.fg} << " on " << int{c.colour.bg} << " at depth "
                            << static_cast<int>(c.depth) << ": got " << look.fg << "/" << look.bg
                            << " bold " << look.bold << " reverse " << look.reverse;
  }
}

TEST(TerminalColours, PairsAreNumberedOnFirstUse) {
  // 256 is the number of pairs the terminal allows.
  ColourPairs pairs(256);
  // Normal text is curses' pair 0, which needs no setting up.
  EXPECT_EQ(pairs.Find(COLOR_WHITE, COLOR_BLACK)->number, 0);
  // fresh marks a pair numbered by this very call; neither pair 0 nor a repeated find is fresh.
  EXPECT_FALSE(pairs.Find(COLOR_WHITE, COLOR_BLACK)->fresh);

  auto first = pairs.Find(COLOR_BLACK, COLOR_WHITE);
  auto second = pairs.Find(COLOR_YELLOW + 8, COLOR_BLUE);
  ASSERT_TRUE(first && second);
  // New pairs are numbered from 1 upward, in order of first use.
  EXPECT_EQ(first->number, 1);
  EXPECT_TRUE(first->fresh);
  EXPECT_EQ(second->number, 2);
  auto again = pairs.Find(COLOR_BLACK, COLOR_WHITE);
  EXPECT_EQ(again->number, 1);
  EXPECT_FALSE(again->fresh);
}

TEST(TerminalColours, PairsNeverExceedTheTerminals) {
  // An 8-colour terminal has 64 pairs: exactly the 8 x 8 combinations.
  ColourPairs eight(64);
  std::set<short> numbers;
  // White on black is pair 0, so the other 63 combinations must fill numbers 1-63 exactly.
  for (short fg = 0; fg < 8; ++fg)
    for (short bg = 0; bg < 8; ++bg) {
      auto pair = eight.Find(fg, bg);
      ASSERT_TRUE(pair) << fg << " on " << bg;
      EXPECT_LT(pair->number, 64);
      numbers.insert(pair->number);
    }
  EXPECT_EQ(numbers.size(), 64u);

  // Three pairs leave room for pair 0 and two more, so the third new combination is refused while
  // pair 0 is still found.
  ColourPairs few(3);
  EXPECT_TRUE(few.Find(COLOR_RED, COLOR_BLUE));
  EXPECT_TRUE(few.Find(COLOR_BLUE, COLOR_RED));
  EXPECT_EQ(few.Find(COLOR_GREEN, COLOR_BLUE), std::nullopt);
  EXPECT_EQ(few.Find(COLOR_WHITE, COLOR_BLACK)->number, 0);  // pair 0 is always there
}

}  // namespace
}  // namespace radiobench
