/*
 * Holds the 80 x 25 cell grid with a 1-based cursor and a current colour: writers place the cursor
 * and print in that colour, and readers turn rows back into text.
 */
#include "shell/screen.h"

#include <algorithm>

namespace radiobench {

void Screen::Clear() {
  for (auto& line : cells_) line.fill(Cell{});
  row_ = 1;
  col_ = 1;
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  // Column 81 is allowed: the cursor then sits past the last cell, and Print drops any text
  // written there.
  col_ = std::clamp(col, 1, kCols + 1);
}

void Screen::Print(std::string_view text) {
  for (char c : text) {
    if (col_ > kCols) break;
    cells_[row_ - 1][col_ - 1] = Cell{static_cast<uint8_t>(c), colour_};
    ++col_;
  }
}

void Screen::PrintLine(std::string_view text) {
  Print(text);
  col_ = 1;
  if (row_ < kRows) ++row_;
}

void Screen::PutText(int row, int col, std::string_view text, Colour c) {
  Colour saved = colour_;
  colour_ = c;
  PutText(row, col, text);
  colour_ = saved;
}

void Screen::Blank(int row, int col, int count) {
  for (int c = col; c < col + count && c <= kCols; ++c)
    cells_[row - 1][c - 1] = Cell{};
}

std::string Screen::Row(int row, int from, int to) const {
  std::string out;
  for (int c = std::max(from, 1); c <= std::min(to, kCols); ++c)
    out += static_cast<char>(cells_[row - 1][c - 1].ch);
  return out;
}

std::string Screen::TrimmedRow(int row) const {
  std::string r = Row(row);
  // On an all-blank row find_last_not_of gives npos, which plus one wraps to 0, so the whole row
  // is erased and comes back empty.
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

}  // namespace radiobench
