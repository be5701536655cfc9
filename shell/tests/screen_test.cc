/*
 * Checks the text screen: clipping at column 80, a bottom row that does not scroll, and colours
 * kept per cell.
 */
#include "shell/screen.h"

#include <gtest/gtest.h>

namespace radiobench {
namespace {

// Columns 75 to 80 take the first six characters; the rest is dropped and not carried over to row
// 2.
TEST(Screen, TextIsClippedAtColumn80AndNeverWraps) {
  Screen screen;
  screen.PutText(1, 75, "0123456789");
  EXPECT_EQ(screen.Row(1, 75, 80), "012345");
  EXPECT_EQ(screen.TrimmedRow(2), "");
}

// PrintLine on row 25 stays on that row, so "again" overwrites "bottom".
TEST(Screen, LastRowDoesNotScroll) {
  Screen screen;
  screen.PutText(1, 1, "top");
  screen.Locate(25, 1);
  screen.PrintLine("bottom");
  screen.PrintLine("again");
  EXPECT_EQ(screen.TrimmedRow(1), "top");
  EXPECT_EQ(screen.Row(25, 1, 5), "again");
  EXPECT_EQ(screen.TrimmedRow(24), "");
}

// Print continues right after the text, at column 25, in the normal colour.
TEST(Screen, CellsKeepTheirColours) {
  Screen screen;
  screen.PutText(3, 20, "title", Colour{13, 0});
  screen.Print("x");
  EXPECT_EQ(screen.At(3, 20).colour, (Colour{13, 0}));
  EXPECT_EQ(screen.At(3, 25).colour, kNormal);
}

}  // namespace
}  // namespace radiobench
