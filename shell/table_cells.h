// Table pages: a row of cells repeated for each entry of a table (channels,
// repeaters, groups, ID blocks), edited in the page engine's typing mode.
// The program describes each cell once; the table draws every entry and
// makes the one field per cell that follows the entry the cursor is on.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/entry_form.h"

namespace radiobench {

// The entries of one table, where they stand, and the one the cursor is on.
struct TableRows {
  int first = 1;
  int last = 1;
  int rowOffset = 0;  // entry e stands on screen row e + rowOffset
  int current = 1;
  int Row() const { return current + rowOffset; }
};

// A short answer a cell gave to a typed value (" n>max "): shown in the
// cell's place instead of its value until the technician's next key.
class CellAnswer {
 public:
  void Give(int row, int col, std::string text) { answer_ = Answer{row, col, std::move(text)}; }
  void Clear() { answer_.reset(); }
  const std::string* At(int row, int col) const {
    return answer_ && answer_->row == row && answer_->col == col ? &answer_->text : nullptr;
  }

 private:
  struct Answer {
    int row;
    int col;
    std::string text;
  };
  std::optional<Answer> answer_;
};

// The key on a cell and where the cell stands.
struct CellKey {
  EntryForm& form;
  const PageKey& key;
  int row;
  int col;
};

// A row-25 hint of a cell; an empty text is no hint.
struct CellHint {
  int col = 0;
  std::string_view text;
};

// One cell of the repeated row. `View` is the program's view of one entry's
// bytes, made by the table for the entry drawn or acted on.
template <typename View>
struct TableCell {
  int col = 0;      // cursor and editor column
  int textCol = 0;  // where the text starts (a tag's quote or a picture's
                    // leading blank may stand left of the cell)
  std::array<CellHint, 2> hints{};
  bool letters = false;
  std::string (*text)(View&) = nullptr;
  void (*act)(View&, const CellKey&) = nullptr;
  bool (*notApplicable)(View&) = nullptr;  // a pass-through cell while true
};

template <typename View>
class CellTable {
 public:
  using MakeView = std::function<View(int entry)>;

  CellTable(TableRows& rows, MakeView make, std::vector<TableCell<View>> cells,
            const CellAnswer* answer = nullptr)
      : rows_(&rows), make_(std::move(make)), cells_(std::move(cells)), answer_(answer) {}

  // Every entry, all its cells, as the page draws them when it is set up
  // (and when it is drawn for the report).
  void Draw(Screen& screen) const {
    for (int entry = rows_->first; entry <= rows_->last; ++entry) {
      for (const TableCell<View>& cell : cells_) DrawCell(screen, cell, entry);
    }
  }

  // One typing-mode field per cell, in cell order, each on the current
  // entry's row; returns the number of the first.
  int AddFields(EntryForm& form) const {
    const int first = form.lastField() + 1;
    for (const TableCell<View>& cell : cells_) form.fields.push_back(Field(cell));
    return first;
  }

  int CellCount() const { return static_cast<int>(cells_.size()); }

 private:
  void DrawCell(Screen& screen, const TableCell<View>& cell, int entry) const {
    DrawEntryCell(screen, cell, make_, *rows_, answer_, entry);
  }

  static void DrawEntryCell(Screen& screen, const TableCell<View>& cell, const MakeView& make,
                            const TableRows& rows, const CellAnswer* answer, int entry) {
    View view = make(entry);
    const int row = entry + rows.rowOffset;
    const std::string* given = answer ? answer->At(row, cell.col) : nullptr;
    screen.PutText(row, cell.textCol, given ? *given : cell.text(view));
  }

  FormField Field(const TableCell<View>& cell) const {
    FormField f;
    f.col = cell.col;
    f.pointerCol = cell.col;
    f.typing = true;
    f.letters = cell.letters;
    for (const CellHint& hint : cell.hints) {
      if (!hint.text.empty()) f.hints.push_back({hint.col, std::string(hint.text)});
    }
    TableRows* rows = rows_;
    f.rowOf = [rows](const EntryForm&) { return rows->Row(); };
    f.draw = [rows, make = make_, answer = answer_, cell](EntryForm& form) {
      DrawEntryCell(form.screen(), cell, make, *rows, answer, rows->current);
    };
    if (cell.act) {
      f.act = [rows, make = make_, cell](EntryForm& form, const PageKey& key) {
        View view = make(rows->current);
        cell.act(view, CellKey{form, key, rows->Row(), cell.col});
      };
    }
    if (cell.notApplicable) {
      f.passOver = [rows, make = make_, cell](const EntryForm&) {
        View view = make(rows->current);
        return cell.notApplicable(view);
      };
    }
    return f;
  }

  TableRows* rows_;
  MakeView make_;
  std::vector<TableCell<View>> cells_;
  const CellAnswer* answer_;
};

// " y  " or " n  ": a flag of a table row.
std::string_view YesNoCell(bool yes);

// The text of a value read from an image byte out of a fixed table: a value
// past the table reads as entry `otherwise`, never as what lies after it.
template <typename Text, size_t N>
const Text& TableText(const std::array<Text, N>& texts, int value, size_t otherwise = 0) {
  return value >= 0 && static_cast<size_t>(value) < N ? texts[value] : texts[otherwise];
}

}  // namespace radiobench
