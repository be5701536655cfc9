// The 80 x 25 text screen every page draws into. It is the one picture of
// what the technician sees: the terminal shows it, the report copies its
// rows, and the tests read it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace radiobench {

// The 16 text colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 white, 8-15 their bright forms.
struct Colour {
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kNormal{7, 0};
inline constexpr Colour kReverse{0, 7};

struct Cell {
  uint8_t ch = ' ';  // code page 437
  Colour colour = kNormal;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { kHidden, kBlock };

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen() { Clear(); }

  // Blanks every cell in normal colours and puts the cursor at row 1, column 1.
  void Clear();

  // Rows and columns are 1-based.
  void Locate(int row, int col);
  int row() const { return row_; }
  int col() const { return col_; }

  void SetColour(Colour c) { colour_ = c; }
  Colour colour() const { return colour_; }

  // Writes at the cursor and moves it on. Text past column 80 is dropped:
  // the screen never wraps or scrolls.
  void Print(std::string_view text);
  // Print, then move to column 1 of the next row (row 25 stays row 25).
  void PrintLine(std::string_view text = {});
  void PutText(int row, int col, std::string_view text) {
    Locate(row, col);
    Print(text);
  }
  void PutText(int row, int col, std::string_view text, Colour c);
  // Blanks `count` cells from (row, col) in normal colours; the cursor stays.
  void Blank(int row, int col, int count);

  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  // The characters of one row from column `from` to `to`, blanks included.
  std::string Row(int row, int from = 1, int to = kCols) const;
  // The row without its trailing blanks; handy in tests.
  std::string TrimmedRow(int row) const;

  void SetCursor(CursorShape shape) { cursor_ = shape; }
  CursorShape cursor() const { return cursor_; }

 private:
  std::array<std::array<Cell, kCols>, kRows> cells_;
  int row_ = 1;
  int col_ = 1;
  Colour colour_ = kNormal;
  CursorShape cursor_ = CursorShape::kHidden;
};

}  // namespace radiobench
