// What the layouts of a KQM460 system page share: the page's state and the
// pieces each layout file adds below the system number and mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kqm460/beside_image.h"
#include "kqm460/image.h"
#include "kqm460/synthesizer.h"
#include "shell/entry_form.h"
#include "shell/frequency_cells.h"
#include "shell/table_cells.h"

namespace radiobench::kqm460 {

// The three layouts: a channel table, the NKT repeaters, groups and ID
// blocks, or nothing below the mode.
enum class SystemLayout { kChannels, kNkt, kNone };
SystemLayout LayoutOf(uint8_t modeByte);

// One showing of a system page.
struct SystemPageState {
  SystemPageState(Session& session, BesideImage& beside, int system);

  Session& session;
  BesideImage& beside;
  int system;
  MobileImage image;
  MobileSynth synth;  // the synthesizer does not change on this page
  bool encryption;    // byte 11 bit 7: the radio has the encryption option
  bool companding;    // byte 10 bit 7: the radio has the companding option
  int top;            // the row of the heading: the page number, 6 or 2

  // Why a field ended the page: another page was asked for, or the mode
  // changed the layout and the page is to be built again.
  enum class Leaving { kNo, kJump, kRebuild };
  Leaving leaving = Leaving::kNo;
  int jump = 0;  // the ring position asked for

  // A frequency cell's " n>1023 " answer; it stays until the next key.
  CellAnswer answer;

  // The entries of each table and the one the cursor is on.
  TableRows channels;
  TableRows repeaters;
  TableRows groups;  // 11 and 12 the priority groups
  TableRows blocks;  // 0 RIC, 1 Tx Inhb, 2 Decode

  uint8_t& Sys(int offset) { return image.Sys(system, offset); }
};

// The layouts. Each adds its fields after the system fields 3 and 4 and
// sets the page's fixed drawing.
void AddChannelTable(SystemPageState& state, EntryForm& form);
void AddNktFields(SystemPageState& state, EntryForm& form);

// A frequency typed on a cell or derived by a function key: stored into
// the triple; " n>1023 " at the cell when no reference fits. False when the
// frequency is out of band, so the cell asks again.
bool StoreCellFrequency(SystemPageState& state, uint8_t* triple, double mhz,
                        Direction direction, const CellKey& at);
// The frequency a cell shows: 0 for none.
std::string FrequencyText(SystemPageState& state, uint8_t* triple, Direction direction);
inline constexpr std::string_view kTransmitNotApplicable = "  n/a     ";
// A frequency typed on a cell (ten columns at the cell), until it is one
// the radio can take or nothing; `store` tells which it can.
void TypeFrequencyCell(const CellKey& at, const std::function<bool(double)>& store);
// The receive and transmit cells of a channel or repeater: a typed
// receive frequency (0 takes the transmit frequency with it); the transmit
// frequency typed or derived from the receive one by the function keys.
std::string TransmitText(SystemPageState& state, uint8_t* receive, uint8_t* transmit);
void ActOnReceive(SystemPageState& state, uint8_t* receive, uint8_t* transmit, const CellKey& at);
void ActOnTransmit(SystemPageState& state, uint8_t* receive, uint8_t* transmit, TransmitKeys keys,
                   const CellKey& at);
// A channel or group name typed on a cell (letters allowed).
void TypeTag(SystemPageState& state, int row, const CellKey& at);

// Priority groups 11 and 12 offer their receive IDs to groups 1 and 2:
// each takes the ID where its own receive or transmit ID is 0.
void CopyPriorityIds(MobileImage& image, int system);

}  // namespace radiobench::kqm460
