// Where the cursor keys lead on the table pages, in the engine's typing
// mode: within a table, out of it at its ends, and across the two halves of
// a page that has a table on each side.
#pragma once

#include <optional>
#include <vector>

#include "shell/table_cells.h"

namespace radiobench {

// A field, and the entry of the table it belongs to (ignored for a field
// that is no table's).
struct TablePlace {
  int field = 0;
  int entry = 0;
};

// One table of a page. Left and Right go round the cells of the row; Up and
// Down keep the cell and change the entry. Down on the last entry leaves for
// `belowField` (the entry becomes the first), Up on the first for
// `aboveField` (the entry becomes the last); on a table that goes round,
// they stay on the cell and go on to the first or the last entry.
struct TableBlock {
  int firstField = 0;
  int lastField = 0;
  TableRows* rows = nullptr;
  int aboveField = 0;
  int belowField = 3;
  bool goesRound = false;

  // Nothing for a field outside the table or a key that is no move.
  std::optional<int> Move(int field, int code) const;
  // Down from the field above the table: the first cell of the first entry.
  int EnterFromAbove() const;
  // Up from the top of the page: the last cell of the last entry.
  int EnterFromBelow() const;
};

// A page of two halves side by side. The right half is one table whose
// entries Up and Down go round. The left half is a stack of bands of cells,
// each one screen row or one row per entry of its own table; Up and Down
// walk a band's entries and leave it at its ends. Left and Right cross
// between the halves on the same screen row, which joins the two halves of
// every row into a ring; where a right-half entry crosses to on the left the
// program says in a table of crossings, since the left half has rows
// without cells.
struct HalfBand {
  int firstField = 0;
  int lastField = 0;
  TableRows* rows = nullptr;  // null: a band of one screen row
  int row = 0;                // that row
  TablePlace above;           // Up from the band's first entry
  TablePlace below;           // Down from its last
};

// The right-half entries after the previous crossing's, up to `lastEntry`,
// cross to `field`, at the left entry `shift` away from theirs, kept within
// `lowest` to `highest` (ignored for a field that is no table's).
struct Crossing {
  int lastEntry = 0;
  int field = 0;
  int shift = 0;
  int lowest = 0;
  int highest = 0;
};

struct TwoHalfTable {
  std::vector<HalfBand> left;
  int rightFirst = 0;  // the right half's cells
  int rightLast = 0;
  TableRows* right = nullptr;
  std::vector<Crossing> leftOfRight;   // Left from an entry's first cell
  std::vector<Crossing> rightOfRight;  // Right from its last cell

  // Nothing for a field in neither half or a key that is no move.
  std::optional<int> Move(int field, int code) const;
  // Makes `place` current: the entry of its table, and its field.
  int Go(TablePlace place) const;

 private:
  std::optional<int> RightMove(int field, int code) const;
  std::optional<int> BandMove(const HalfBand& band, int field, int code) const;
};

}  // namespace radiobench
