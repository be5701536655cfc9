/*
 * Turns cursor keys into the next field number on table pages. As a side effect it changes the
 * current entry of whichever TableRows a move touches. A TableBlock moves within one table and
 * leaves at its ends. A TwoHalfTable hands a field to the right half or to the left band that
 * holds it, and Go makes a destination current by setting the entry of each table whose field
 * range holds it.
 */
#include "shell/table_moves.h"

#include <algorithm>

namespace radiobench {

std::optional<int> TableBlock::Move(int field, int code) const {
  if (field < firstField || field > lastField) return std::nullopt;
  switch (code) {
    case kUpKey:
      // On a table that goes round, the cursor stays on the cell. Otherwise it leaves, with the
      // entry already set for coming back.
      if (rows->current == rows->first) {
        rows->current = rows->last;
        return goesRound ? field : aboveField;
      }
      --rows->current;
      return field;
    case kDownKey:
      if (rows->current == rows->last) {
        rows->current = rows->first;
        return goesRound ? field : belowField;
      }
      ++rows->current;
      return field;
    // Left and Right wrap within the row and keep the entry.
    case kLeftKey: return field == firstField ? lastField : field - 1;
    case kRightKey: return field == lastField ? firstField : field + 1;
  }
  return std::nullopt;
}

int TableBlock::EnterFromAbove() const {
  rows->current = rows->first;
  return firstField;
}

int TableBlock::EnterFromBelow() const {
  rows->current = rows->last;
  return lastField;
}

namespace {

// Where right-half entry `entry` crosses to; past the last row, as the last.
TablePlace Across(const std::vector<Crossing>& crossings, int entry) {
  // Picks the first crossing whose lastEntry reaches the entry, or the last crossing for entries
  // past them all. For example, entry 7 with {lastEntry 8, field 20, shift -2, lowest 1, highest
  // 4} gives field 20, entry 4 (5 clamped). With no crossings it returns field 0.
  for (const Crossing& c : crossings) {
    if (entry <= c.lastEntry || &c == &crossings.back()) {
      return {c.field, std::clamp(entry + c.shift, c.lowest, c.highest)};
    }
  }
  return {};
}

}  // namespace

int TwoHalfTable::Go(TablePlace place) const {
  // Every table whose field range holds the field takes the entry.
  if (place.field >= rightFirst && place.field <= rightLast) right->current = place.entry;
  for (const HalfBand& band : left) {
    if (band.rows && place.field >= band.firstField && place.field <= band.lastField) {
      band.rows->current = place.entry;
    }
  }
  return place.field;
}

std::optional<int> TwoHalfTable::RightMove(int field, int code) const {
  const int entry = right->current;
  switch (code) {
    case kUpKey: right->current = entry == right->first ? right->last : entry - 1; return field;
    case kDownKey: right->current = entry == right->last ? right->first : entry + 1; return field;
    case kLeftKey: return field == rightFirst ? Go(Across(leftOfRight, entry)) : field - 1;
    case kRightKey: return field == rightLast ? Go(Across(rightOfRight, entry)) : field + 1;
  }
  return std::nullopt;
}

std::optional<int> TwoHalfTable::BandMove(const HalfBand& band, int field, int code) const {
  const int entry = band.rows ? band.rows->current : 0;
  // The right-half entry on the band's screen row is clamped to the right table: band row 9 with a
  // right rowOffset of 4 gives entry 5.
  const int row = band.rows ? band.rows->Row() : band.row;
  // The right-half entry on the same screen row.
  const int across = std::clamp(row - right->rowOffset, right->first, right->last);
  switch (code) {
    case kLeftKey: return field == band.firstField ? Go({rightLast, across}) : field - 1;
    case kRightKey: return field == band.lastField ? Go({rightFirst, across}) : field + 1;
    case kUpKey:
      // A one-row band has no entries, so Up always leaves it.
      if (!band.rows || entry == band.rows->first) return Go(band.above);
      --band.rows->current;
      return field;
    case kDownKey:
      if (!band.rows || entry == band.rows->last) return Go(band.below);
      ++band.rows->current;
      return field;
  }
  return std::nullopt;
}

std::optional<int> TwoHalfTable::Move(int field, int code) const {
  if (field >= rightFirst && field <= rightLast) return RightMove(field, code);
  for (const HalfBand& band : left) {
    if (field >= band.firstField && field <= band.lastField) return BandMove(band, field, code);
  }
  return std::nullopt;
}

}  // namespace radiobench
