// What the two layouts of a KQP240 system page share: the page's state, its
// repeated tables, and the pieces each layout file adds.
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
#include "shell/table_cells.h"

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

  // A frequency cell that answered " n>max " keeps the answer until the
  // next key.
  CellAnswer answer;

  // The repeated tables and the entry the cursor is on in each; the layout
  // that shows a table says where its entries stand.
  TableRows channels;
  TableRows repeaters;
  TableRows groups;
  TableRows blocks;  // the ID blocks: RIC, Tx inhb, decode

  uint8_t& S(int k) { return image.S(system, k); }
  uint8_t& A(int k) { return image.A(system, k); }
  // The mode nibble; a value past the four modes counts as none.
  int Mode();
};

bool TrunkedMode(int mode);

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
