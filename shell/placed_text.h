// Texts a page writes at fixed places, kept as values so that each program
// can word and place its own.
#pragma once

#include <string>

#include "shell/screen.h"

namespace radiobench {

// A text at a row and column; a value it labels may follow it.
struct PlacedText {
  int row = 0;  // 0: not shown
  int col = 0;
  std::string text;
};

inline void Put(Screen& screen, const PlacedText& at, const std::string& value = "") {
  if (at.row == 0) return;
  screen.PutText(at.row, at.col, at.text + value);
}

// Columns blanked on one row.
struct RowSpan {
  int row = 0;
  int col = 0;
  int width = 0;
};

}  // namespace radiobench
