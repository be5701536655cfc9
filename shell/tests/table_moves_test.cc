#include "shell/table_moves.h"

#include <gtest/gtest.h>

namespace radiobench {
namespace {

// A small page of two halves. Left: a one-row band (fields 5-6) on screen
// row 4, then a table of three entries (fields 7-8) on rows 6 to 8. Right:
// four entries (fields 9-10) on rows 4 to 7, crossing to the left by a
// rule of the page's own.
class TwoHalves : public ::testing::Test {
 protected:
  TableRows left{.first = 1, .last = 3, .rowOffset = 5};
  TableRows right{.first = 1, .last = 4, .rowOffset = 3};
  TwoHalfTable page{
      .left = {{5, 6, nullptr, 4, {4}, {7, 1}}, {7, 8, &left, 0, {6}, {3}}},
      .rightFirst = 9,
      .rightLast = 10,
      .right = &right,
      .leftOfRight = {{1, 6}, {4, 8, -1, 1, 3}},
      .rightOfRight = {{1, 5}, {2, 7, 0, 3, 3}, {4, 7, -1, 1, 2}},
  };
};

TEST_F(TwoHalves, KeysWalkBandsAndCrossOnTheSameScreenRow) {
  struct Case {
    int field, leftEntry, rightEntry, code;
    int toField, toLeft, toRight;
  };
  const Case cases[] = {
      {5, 1, 1, kLeftKey, 10, 1, 1},   // row 4: to the right half's last cell, entry 1
      {6, 1, 2, kRightKey, 9, 1, 1},
      {7, 2, 3, kLeftKey, 10, 2, 4},   // left entry 2 is on row 7: right entry 4
      {8, 1, 1, kRightKey, 9, 1, 3},
      {7, 2, 1, kRightKey, 8, 2, 1},   // within a band
      {7, 1, 1, kUpKey, 6, 1, 1},      // out of a table at its ends
      {8, 3, 1, kDownKey, 3, 3, 1},
      {7, 2, 1, kUpKey, 7, 1, 1},
      {6, 2, 1, kDownKey, 7, 1, 1},    // into a table at the entry named
      {9, 1, 1, kUpKey, 9, 1, 4},      // the right half goes round
      {10, 1, 4, kDownKey, 10, 1, 1},
      {9, 1, 3, kLeftKey, 8, 2, 3},    // the page's own crossing rule
      {10, 3, 2, kRightKey, 7, 3, 2},
      {10, 1, 4, kRightKey, 7, 2, 4},  // kept within its bounds
      {9, 1, 2, kRightKey, 10, 1, 2},
  };
  for (const Case& c : cases) {
    left.current = c.leftEntry;
    right.current = c.rightEntry;
    EXPECT_EQ(page.Move(c.field, c.code), c.toField) << c.field << " " << c.code;
    EXPECT_EQ(left.current, c.toLeft) << c.field << " " << c.code;
    EXPECT_EQ(right.current, c.toRight) << c.field << " " << c.code;
  }
  EXPECT_EQ(page.Move(3, kDownKey), std::nullopt);  // no field of either half
}

TEST(TableBlock, AtEitherEndTheCursorLeavesOrGoesRound) {
  TableRows rows{.first = 1, .last = 10, .rowOffset = 11};
  const TableBlock table{.firstField = 8, .lastField = 21, .rows = &rows, .aboveField = 7};
  EXPECT_EQ(table.Move(8, kUpKey), 7);  // from channel 1 to the field above
  EXPECT_EQ(rows.current, 10);
  EXPECT_EQ(table.Move(12, kDownKey), 3);  // from channel 10 to the first field
  EXPECT_EQ(rows.current, 1);
  EXPECT_EQ(table.Move(8, kLeftKey), 21);  // the row goes round
  EXPECT_EQ(table.Move(21, kRightKey), 8);
  EXPECT_EQ(table.Move(7, kDownKey), std::nullopt);
  EXPECT_EQ(table.EnterFromBelow(), 21);
  EXPECT_EQ(rows.current, 10);

  // A table that goes round keeps the cell at its ends.
  const TableBlock round{.firstField = 3, .lastField = 5, .rows = &rows, .goesRound = true};
  rows.current = 1;
  EXPECT_EQ(round.Move(4, kUpKey), 4);
  EXPECT_EQ(rows.current, 10);
  EXPECT_EQ(round.Move(4, kDownKey), 4);
  EXPECT_EQ(rows.current, 1);
}

}  // namespace
}  // namespace radiobench
