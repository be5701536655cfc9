// What the two layouts of a KQP240 system page share: the page's state, the
// cells of its repeated rows, and the pieces each layout file adds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kqp240/channel_cells.h"
#include "kqp240/image.h"
#include "shell/entry_form.h"
#include "shell/synthesizer.h"

namespace radiobench::kqp240 {

// One showing of a system page.
struct SystemPageState {
  SystemPageState(Session& session, int system);

  Session& session;
  int system;
  PortableImage image;
  SynthesizerParams synth;  // the radio parameters do not change on this page
  bool encryption;          // P(63) bit 4: the radio's option is encryption

  // Why a field ended the page: another page was asked for, or the mode
  // changed the layout and the page is to be built again.
  enum class Leaving { kNo, kJump, kRebuild };
  Leaving leaving = Leaving::kNo;
  int jump = 0;  // the ring position asked for

  // The screen position of a frequency cell that answered " n>max "; it
  // stays there until the next key.
  std::optional<std::pair<int, int>> tooHigh;

  // The current entry of each repeated table.
  int channel = 1;   // 1-10
  int repeater = 1;  // 1-20
  int group = 1;     // 1-12, 11 and 12 the priority groups
  int block = 0;     // 0-2: RIC, Tx inhb, decode

  uint8_t& S(int k) { return image.S(system, k); }
  uint8_t& A(int k) { return image.A(system, k); }
  // The mode nibble; a value past the four modes counts as none.
  int Mode();
};

bool TrunkedMode(int mode);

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

// One cell of a repeated row. `View` gives the cell its row's bytes; the
// field built from a cell follows the table's current entry.
template <typename View>
struct Cell {
  int col = 0;      // cursor and editor column
  int textCol = 0;  // where the text starts: a tag's quote and a frequency's
                    // picture stand one column left of the cell
  std::array<CellHint, 2> hints{};
  bool letters = false;
  std::string (*text)(View&) = nullptr;
  void (*act)(View&, const CellKey&) = nullptr;
  bool (*notApplicable)(View&) = nullptr;
};

// Writes a cell's text, or " n>max " when a typed frequency was answered so
// at this very cell.
template <typename View>
void DrawCell(SystemPageState& state, const Cell<View>& cell, int entry, int row) {
  View view(state, entry);
  std::string text = cell.text(view);
  if (state.tooHigh == std::pair{row, cell.col}) text = MainCountTooHighText();
  state.session.screen().PutText(row, cell.textCol, text);
}

// The typing-mode field of a cell on the table whose current entry is
// `state.*entry`, the entry shown on screen row entry + `rowOffset`.
template <typename View>
FormField CellField(SystemPageState& state, const Cell<View>& cell, int SystemPageState::*entry,
                    int rowOffset) {
  FormField f;
  f.col = cell.col;
  f.pointerCol = cell.col;
  f.typing = true;
  f.letters = cell.letters;
  for (const CellHint& hint : cell.hints) {
    if (!hint.text.empty()) f.hints.push_back({hint.col, std::string(hint.text)});
  }
  f.rowOf = [&state, entry, rowOffset](const EntryForm&) { return state.*entry + rowOffset; };
  f.draw = [&state, cell, entry, rowOffset](EntryForm&) {
    DrawCell(state, cell, state.*entry, state.*entry + rowOffset);
  };
  if (cell.act) {
    f.act = [&state, cell, entry, rowOffset](EntryForm& form, const PageKey& key) {
      View view(state, state.*entry);
      cell.act(view, CellKey{form, key, state.*entry + rowOffset, cell.col});
    };
  }
  if (cell.notApplicable) {
    f.passOver = [&state, cell, entry](const EntryForm&) {
      View view(state, state.*entry);
      return cell.notApplicable(view);
    };
  }
  return f;
}

// Every entry of a table, all its cells, as the page draws them when it is
// set up (and when it is drawn for the report).
template <typename View>
void DrawTable(SystemPageState& state, const std::vector<Cell<View>>& cells, int first, int last,
               int rowOffset) {
  for (int entry = first; entry <= last; ++entry) {
    for (const Cell<View>& cell : cells) DrawCell(state, cell, entry, entry + rowOffset);
  }
}

// The alpha tag of channel or group n (1-10): seven characters in the
// alpha block from RowTagAt(n), the decimal point in bit 0 of the byte after.
inline constexpr int RowTagAt(int n) { return 16 * n + 16; }
std::string RowTagText(SystemPageState& state, int n);
// A tag typed on the cell (letters allowed).
void TypeRowTag(SystemPageState& state, int n, const CellKey& at);

// A frequency typed on a cell: stored in `pair`, or answered with " n>max "
// at the cell.
void TypeFrequencyCell(SystemPageState& state, FrequencyPair& pair, Direction direction,
                       const CellKey& at);

// The layouts. Each adds its fields after the system fields 3 to 6 and
// sets the page's fixed drawing.
void AddChannelTable(SystemPageState& state, EntryForm& form);
void AddTrunkedFields(SystemPageState& state, EntryForm& form);

// Priority groups 11 and 12 offer their receive IDs to groups 1 and 2:
// each takes the ID where its own receive or transmit ID is 0.
void OfferPriorityIds(SystemPageState& state);

}  // namespace radiobench::kqp240
