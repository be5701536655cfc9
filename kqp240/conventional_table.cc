// The channel table of a conventional system: ten channels, one screen row
// each, edited in typing mode.
#include <optional>
#include <span>

#include "shell/cell_entry.h"
#include "kqp240/system_page.h"
#include "shell/table_moves.h"
#include "shell/picture.h"
#include "shell/quietlatch_help.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kChannels = 10;
constexpr int kFirstChannelRow = 12;  // channel n on row n + 11
// Channel n is drawn on row n + kRowOffset, so channel 1 is on row 12 and channel 10 on row 21;
// TableRows and the static row numbers both use this offset.
constexpr int kRowOffset = kFirstChannelRow - 1;
constexpr int kTableHeadingRow = 10;

// Field numbers of the page.
constexpr int kHeadingField = 3;
// Fields 8 to 21 are fourteen in all, one for each cell that ChannelCells lists. Field 18 is the
// transmit quietlatch number at column 66, where F4 or F6 on the transmit mode cell leaves the
// cursor.
constexpr int kSysLockOutField = 6;
constexpr int kAboveTableField = 7;
constexpr int kFirstCellField = 8;
constexpr int kTransmitNumberField = 18;
constexpr int kLastCellField = 21;

// Channel record bytes.
constexpr int kOptionsAt = 7;            // bits 0-1 TDoB, bit 7 low power
constexpr int kReceiveQuietlatchAt = 8;  // m d1 d2 d3, m's high nibble the "x" state
constexpr int kTransmitQuietlatchAt = 12;
// Two bits give the four TDoB states, so masking the options byte always yields an index from 0 to
// 3 into kTdobTexts.
constexpr uint8_t kTdobBits = 0x03;
constexpr uint8_t kLowPowerBit = 0x80;
constexpr std::string_view kTdobTexts[] = {" n   ", "tdob ", "teql ", "dhmn "};

constexpr std::string_view kNotApplicable = "n/a ";
constexpr CellHint kSameAsRx{49, "F4-same as Rx"};
constexpr CellHint kFiveUp{63, "F5-5 MHz+Rx"};
constexpr CellHint kQuietlatchInfo{63, "F6- QL info "};

bool IsF4(const PageKey& k) { return k.code == kAltActionKey && k.key.ch == '>'; }
bool IsF6(const PageKey& k) { return k.code == kAltActionKey && k.key.ch == '@'; }

// One channel's bytes.
struct ChannelView {
  // The view holds references into the page state and does not own them. record points at the
  // channel's bytes, and pair reads and writes through that same pointer, so a stored frequency
  // shows on the next draw.
  ChannelView(SystemPageState& s, int channel)
      : state(s), n(channel), record(&s.S(ChannelRecord(channel))), pair(s.synth, record) {}

  // Row flags are kept apart from the channel record, one byte per channel: channel 1 at
  // kRowFlagsAt, channel 10 at kRowFlagsAt + 9.
  uint8_t& flags() { return state.S(kRowFlagsAt + n - 1); }
  uint8_t& options() { return record[kOptionsAt]; }
  std::span<uint8_t, 4> receiveQuietlatch() {
    return std::span<uint8_t, 4>(record + kReceiveQuietlatchAt, 4);
  }
  std::span<uint8_t, 4> transmitQuietlatch() {
    return std::span<uint8_t, 4>(record + kTransmitQuietlatchAt, 4);
  }
  bool noReceive() const { return !pair.HasReceive(); }
  bool noTransmit() const { return !pair.HasTransmit(); }

  SystemPageState& state;
  int n;
  uint8_t* record;
  // pair must stay declared after record, because its initializer reads record.
  FrequencyPair pair;
};

using ChannelCell = TableCell<ChannelView>;

// While the channel has no receive frequency the cell shows "n/a "; otherwise it shows the yes/no
// state of the given flag bit.
std::string FlagCell(ChannelView& v, uint8_t bit) {
  if (v.noReceive()) return std::string(kNotApplicable);
  return std::string(YesNoCell(v.flags() & bit));
}

void ToggleFlag(ChannelView& v, const CellKey& at, uint8_t bit) {
  // Only the change key acts; XOR flips just this bit and leaves the other flags as they are.
  if (at.key.code == kChangeKey) v.flags() ^= bit;
}

void TypeReceive(ChannelView& v, const CellKey& at) {
  if (at.key.code != kTypeKey) return;
  TypeFrequencyCell(v.state, v.pair, Direction::kReceive, at);
  // This runs after the typing because a receive frequency stored as none also clears the transmit
  // frequency, and the in-use bit must match what was stored.
  FollowReceive(v.flags(), v.pair.HasReceive());
}

void ActOnTransmit(ChannelView& v, const CellKey& at) {
  if (at.key.code == kTypeKey) {
    TypeFrequencyCell(v.state, v.pair, Direction::kTransmit, at);
    return;
  }
  // Offset keys store the receive frequency plus the offset; for example, receive 150.0 with an
  // offset of 5 tries 155.0. When no reference keeps the main count in range, " n>max " is
  // answered at the cell and the old transmit frequency stays.
  if (const std::optional<double> offset = TransmitOffset(at.key.key, TransmitKeys::kConventional)) {
    if (!v.pair.StoreTransmit(v.pair.Receive() + *offset)) {
      v.state.answer.Give(at.row, at.col, MainCountTooHighText());
    }
  }
}

// The two checks are independent: a typed key opens the editor with that character first, and F6
// shows the quietlatch help.
void ActOnQuietlatchNumber(const CellKey& at, std::span<uint8_t, 4> bytes) {
  if (at.key.code == kTypeKey) TypeQuietlatch(at.form, at.row, at.col, at.key.key.ch, bytes);
  if (IsF6(at.key)) ShowQuietlatchHelp(at.form);
}

std::string ReceiveXText(ChannelView& v) {
  // With the encryption option a channel without a receive frequency shows "x ". Without that
  // option the x state is shown even when there is no receive frequency.
  if (v.state.encryption && v.noReceive()) return "x ";
  return std::string(XStateText(v.receiveQuietlatch()[0]));
}

// With the encryption option the transmit "x" cell is the channel's
// transmit encryption instead.
std::string TransmitXText(ChannelView& v) {
  if (!v.state.encryption) return std::string(XStateText(v.transmitQuietlatch()[0]));
  if (v.noTransmit()) return "x ";
  return v.flags() & kTransmitEncryptionBit ? "y " : "n ";
}

std::vector<ChannelCell> ChannelCells() {
  using V = ChannelView;
  // col is where the cursor sits and textCol where the text starts. The frequency cells draw one
  // column to the left of col because their text is eleven columns wide.
  return {
      {.col = 9, .textCol = 8, .letters = true,
       .text = [](V& v) { return RowTagText(v.state, v.n); },
       .act = [](V& v, const CellKey& at) { TypeRowTag(v.state, v.n, at); }},
      {.col = 18, .textCol = 17,
       .text = [](V& v) { return v.pair.ReceiveText(); },
       .act = TypeReceive},
      {.col = 28, .textCol = 27, .hints = {kSameAsRx, kFiveUp},
       .text = [](V& v) { return v.pair.TransmitText(); },
       .act = ActOnTransmit,
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 38, .textCol = 38,
       .text = [](V& v) { return ShowQuietlatch(ReadQuietlatch(v.receiveQuietlatch()), !v.noReceive()).mode; },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code != kChangeKey) return;
         // This is a read-modify-write of all four bytes, so the digits and the x nibble are
         // carried through while the mode advances.
         QuietlatchCode code = ReadQuietlatch(v.receiveQuietlatch());
         code.NextMode();
         WriteQuietlatch(code, v.receiveQuietlatch());
       },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 43, .textCol = 43, .hints = {kQuietlatchInfo},
       .text = [](V& v) { return ShowQuietlatch(ReadQuietlatch(v.receiveQuietlatch()), !v.noReceive()).number; },
       .act = [](V& v, const CellKey& at) { ActOnQuietlatchNumber(at, v.receiveQuietlatch()); },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 47, .textCol = 47,
       .text = ReceiveXText,
       .act = [](V& v, const CellKey& at) {
         // NextXState changes only the high nibble of the mode byte; the mode nibble stays.
         if (at.key.code == kChangeKey) NextXState(v.receiveQuietlatch()[0]);
       },
       .notApplicable = [](V& v) { return v.state.encryption && v.noReceive(); }},
      {.col = 49, .textCol = 49,
       .text = [](V& v) {
         // LockedOut first makes bit 7 match bit 0 in the flags byte, so drawing this cell can
         // change the byte.
         return v.noReceive() ? std::string(kNotApplicable) : std::string(YesNoCell(LockedOut(v.flags())));
       },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code == kChangeKey) ToggleLockOut(v.flags());
       },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 53, .textCol = 53,
       .text = [](V& v) { return FlagCell(v, kCltBit); },
       .act = [](V& v, const CellKey& at) { ToggleFlag(v, at, kCltBit); },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 57, .textCol = 57,
       .text = [](V& v) { return FlagCell(v, kHrnBit); },
       .act = [](V& v, const CellKey& at) { ToggleFlag(v, at, kHrnBit); },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 61, .textCol = 61, .hints = {kSameAsRx},
       .text = [](V& v) { return ShowQuietlatch(ReadQuietlatch(v.transmitQuietlatch()), !v.noTransmit()).mode; },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code == kChangeKey) {
           QuietlatchCode code = ReadQuietlatch(v.transmitQuietlatch());
           code.NextMode();
           WriteQuietlatch(code, v.transmitQuietlatch());
         } else if (IsF4(at.key) || IsF6(at.key)) {
           // The whole receive quietlatch, "x" state included; then on to
           // the number, which is what the technician checks next.
           WriteQuietlatch(ReadQuietlatch(v.receiveQuietlatch()), v.transmitQuietlatch());
           at.form.SetCurrent(kTransmitNumberField);
         }
       },
       .notApplicable = [](V& v) { return v.noTransmit(); }},
      {.col = 66, .textCol = 66, .hints = {kSameAsRx, kQuietlatchInfo},
       .text = [](V& v) { return ShowQuietlatch(ReadQuietlatch(v.transmitQuietlatch()), !v.noTransmit()).number; },
       .act = [](V& v, const CellKey& at) {
         // F4 on the number copies only the three digits, so the transmit mode and x state stay.
         // F4 or F6 on the mode cell copies the whole code instead.
         if (IsF4(at.key)) {
           QuietlatchCode code = ReadQuietlatch(v.transmitQuietlatch());
           const QuietlatchCode receive = ReadQuietlatch(v.receiveQuietlatch());
           code.d1 = receive.d1;
           code.d2 = receive.d2;
           code.d3 = receive.d3;
           WriteQuietlatch(code, v.transmitQuietlatch());
           return;
         }
         ActOnQuietlatchNumber(at, v.transmitQuietlatch());
       },
       .notApplicable = [](V& v) { return v.noTransmit(); }},
      {.col = 70, .textCol = 70,
       .text = TransmitXText,
       .act = [](V& v, const CellKey& at) {
         // With encryption this cell toggles the transmit encryption flag bit; without it, the
         // cell cycles the x state of the transmit quietlatch.
         if (at.key.code != kChangeKey) return;
         if (v.state.encryption) {
           v.flags() ^= kTransmitEncryptionBit;
         } else {
           NextXState(v.transmitQuietlatch()[0]);
         }
       },
       .notApplicable = [](V& v) { return v.state.encryption && v.noTransmit(); }},
      {.col = 72, .textCol = 72,
       .text = [](V& v) {
         return v.noTransmit() ? std::string(kNotApplicable) : std::string(kTdobTexts[v.options() & kTdobBits]);
       },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code != kChangeKey) return;
         // The state wraps around: for options 0x83 the next state is (3 + 1) & 3 = 0, giving
         // 0x80, so the low-power bit survives.
         const int next = ((v.options() & kTdobBits) + 1) & kTdobBits;
         v.options() = static_cast<uint8_t>((v.options() & ~kTdobBits) | next);
       },
       .notApplicable = [](V& v) { return v.noTransmit(); }},
      {.col = 77, .textCol = 77,
       .text = [](V& v) -> std::string {
         // "n/a" is three columns wide, the same width as " l " and " h ", so it overwrites the
         // whole cell.
         if (v.noTransmit()) return "n/a";
         return v.options() & kLowPowerBit ? " l " : " h ";
       },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code == kChangeKey) v.options() ^= kLowPowerBit;
       },
       .notApplicable = [](V& v) { return v.noTransmit(); }},
  };
}

}  // namespace

void AddChannelTable(SystemPageState& state, EntryForm& form) {
  // Channels 1 to 10 fill the table. The block ties cell fields 8 to 21 to field 7 above the table
  // and to the heading field below it.
  state.channels = TableRows{.first = 1, .last = kChannels, .rowOffset = kRowOffset};
  const TableBlock table{.firstField = kFirstCellField, .lastField = kLastCellField,
                         .rows = &state.channels, .aboveField = kAboveTableField,
                         .belowField = kHeadingField};

  // Field 7 has nothing of its own: it carries the cursor between Sys
  // LockOut and the first channel.
  FormField above;
  above.row = 9;
  above.col = 24;
  // The cursor never rests on field 7. Up or Left goes back to Sys LockOut, and any other key
  // enters the table from above.
  above.passOver = [](const EntryForm&) { return true; };
  above.move = [table](EntryForm&, int code) -> std::optional<int> {
    if (code == kUpKey || code == kLeftKey) return kSysLockOutField;
    return table.EnterFromAbove();
  };
  form.fields.push_back(std::move(above));

  // A ChannelView is built for each channel as needed, and it captures state by reference. The
  // page state must therefore outlive the form, and answers go to state.answer.
  const CellTable<ChannelView> cells(
      state.channels, [&state](int n) { return ChannelView(state, n); }, ChannelCells(),
      &state.answer);
  cells.AddFields(form);
  // These moves are set after AddFields, because the cell fields must already exist. Each cell's
  // move goes through the table, so row-to-row movement follows the channel rows.
  for (int number = kFirstCellField; number <= kLastCellField; ++number) {
    form.field(number).move = [table, number](EntryForm&, int code) {
      return table.Move(number, code);
    };
  }

  // Up from the heading wraps to the last cell of the last channel.
  form.field(kHeadingField).move = [table](EntryForm&, int code) -> std::optional<int> {
    // Only Up is handled here; it enters the table from below, at the last cell of channel 10.
    // Other keys return nullopt.
    if (code != kUpKey) return std::nullopt;
    return table.EnterFromBelow();
  };

  form.drawStatic = [cells](EntryForm& f) {
    Screen& screen = f.screen();
    screen.PutText(kTableHeadingRow, 3,
                   "Chanl -Alpha-. Rcve-freq Xmit-freq Rcve--QL x L/O CLt Hrn Xmit--QL x TDoB H-L");
    // The channel numbers are printed two columns wide at column 5, so channel 10 appears on row
    // 21.
    for (int n = 1; n <= kChannels; ++n) screen.PutText(n + kRowOffset, 5, FormatNumber("##", n));
    cells.Draw(screen);
  };
}

}  // namespace radiobench::kqp240
