// The conventional system layout: ten channels, one screen row each, with
// their names, frequencies, quietlatches and flags, edited in typing mode.
#include <array>
#include <cstdio>
#include <optional>

#include "kqm460/system_page.h"
#include "shell/cell_entry.h"
#include "shell/frequency_cells.h"
#include "shell/picture.h"
#include "shell/quietlatch.h"
#include "shell/quietlatch_help.h"
#include "shell/table_moves.h"

namespace radiobench::kqm460 {

namespace {

// Channel 1 is drawn on screen row 11 and channel 10 on row 20, below the column headings on
// kHeaderRow.
constexpr int kRowOffset = 10;  // channel c on row c + 10
constexpr int kHeaderRow = 9;

// Field numbers of the page.
constexpr int kHeadingField = 3;
// The mode field sits above the table and the heading below it, so Down from the mode enters the
// table and Up from the heading wraps into it.
constexpr int kModeField = 4;
// The thirteen cells of ChannelCells count on from 5 in list order: the tag is 5, L/O the seventh
// (11), the transmit code 13, RB 14 and TEQL the last (17).
constexpr int kFirstCellField = 5;
constexpr int kLockOutField = 11;
constexpr int kTransmitCodeField = 13;
constexpr int kReverseBurstField = 14;
constexpr int kLastCellField = 17;

// The quietlatch mode byte of a channel (record bytes 3 and 8).
enum QuietlatchMode { kNone, kTone, kDigital, kInvertedDigital, kExternalPlus, kExternalMinus };
// Bits 0-2 hold a QuietlatchMode; the values 6 and 7 have no name and show as question marks.
constexpr uint8_t kModeBits = 0x07;
// On a digital code this bit carries the first octal digit's value 4; on a transmit tone the RB
// column shows and toggles it.
constexpr uint8_t kHighCodeBit = 0x80;   // a digital code's high bit; RB on the transmit side
constexpr uint8_t kQuoteBit = 0x40;      // byte 3: the name's opening quote
constexpr uint8_t kLockOutBit = 0x10;    // byte 3
constexpr uint8_t kTdobBit = 0x10;       // byte 8
constexpr uint8_t kTeqlBit = 0x20;       // byte 8
// Bit 5 of the first byte of each triple, which is record byte 0 for receive and byte 5 for
// transmit.
constexpr uint8_t kEncryptionBit = 0x20; // bytes 5 and 0
// Masking with 0x0F gives 1 only for tone mode with bit 3 clear; RB itself sits in bit 7, outside
// the nibble.
constexpr int kToneNibble = 1;           // byte 8 mod 16 for a tone with RB
constexpr int kHighestExternal = 255;
// Indexed by mode 0 to 5, each four characters wide so every column keeps its width.
constexpr std::array<std::string_view, 6> kModeTexts = {"none", " QL ", " DQL", "iDQL", "Ext+",
                                                        "Ext-"};
constexpr std::string_view kNotApplicable = "n/a ";
constexpr CellHint kSameAsRx{49, "F4-same as Rx"};
constexpr CellHint kFiveUp{63, "F5-5 MHz+Rx"};
constexpr CellHint kQuietlatchInfo{63, "F6- QL info "};

// F4 and F6 arrive as the alternate-action key carrying '>' or '@'.
bool IsF4(const PageKey& k) { return k.code == kAltActionKey && k.key.ch == '>'; }
bool IsF6(const PageKey& k) { return k.code == kAltActionKey && k.key.ch == '@'; }

// One channel's ten bytes.
struct ChannelView {
  // record points into the buffer through Sys at ChannelRecord(channel), so every edit through the
  // view writes the radio's image directly.
  ChannelView(SystemPageState& s, int channel)
      : state(s), n(channel), record(&s.Sys(ChannelRecord(channel))) {}

  // Record bytes 0-2 are the receive triple, 3-4 its quietlatch mode and code, 5-7 the transmit
  // triple and 8-9 its mode and code.
  uint8_t* receive() { return record + kChannelRx; }
  uint8_t* transmit() { return record + kChannelTx; }
  uint8_t& receiveMode() { return record[kChannelRxQl]; }
  uint8_t& transmitMode() { return record[kChannelTxQl]; }
  // Bit 4 of a triple's first byte means no frequency; each cell that depends on that side then
  // reads n/a.
  bool noReceive() const { return record[kChannelRx] & kNoFrequencyBit; }
  bool noTransmit() const { return record[kChannelTx] & kNoFrequencyBit; }

  SystemPageState& state;
  int n;
  uint8_t* record;
};

using ChannelCell = TableCell<ChannelView>;

// ---- Quietlatches: the mode byte, then the code byte ----

std::string ModeText(uint8_t modeByte) {
  // For example mode byte 0x42 masks to 2 and gives " DQL " with a trailing blank.
  const int mode = modeByte & kModeBits;
  if (mode >= static_cast<int>(kModeTexts.size())) return "???? ";
  return std::string(kModeTexts[mode]) + " ";
}

bool Digital(int mode) { return mode == kDigital || mode == kInvertedDigital; }
bool External(int mode) { return mode == kExternalPlus || mode == kExternalMinus; }

// The three digits of the code: a digital code's first octal digit takes
// the mode byte's high bit.
std::string CodeText(uint8_t modeByte, uint8_t code) {
  const int mode = modeByte & kModeBits;
  if (mode >= static_cast<int>(kModeTexts.size())) return "??? ";
  int number = code;
  if (Digital(mode)) {
    // Example: mode byte 0x82 with code 83 gives d1 = 4 + 1 = 5, then 83 / 8 % 8 = 2 and 83 % 8 =
    // 3, shown as "523 ".
    const int d1 = (modeByte & kHighCodeBit ? 4 : 0) + code / 64;
    number = d1 * 100 + (code / 8 % 8) * 10 + code % 8;
  }
  char text[8];
  // A digital code stays within 777 and any other code byte within 255, so three digits and a
  // blank fit the buffer.
  std::snprintf(text, sizeof text, "%03d ", number);
  return text;
}

// The next mode; the external modes are not there when the radio has the
// encryption option, and a mode past the list goes back to none.
int NextMode(int mode, bool encryption) {
  // Example: from iDQL (3) with the encryption option, 4 is external, so the step returns to none;
  // without it Ext- (5) goes to 6, past the list, and also returns to none.
  const int next = mode + 1;
  if (next > kExternalMinus || (encryption && External(next))) return kNone;
  return next;
}

void StepMode(ChannelView& v, uint8_t& modeByte, uint8_t& code) {
  const int next = NextMode(modeByte & kModeBits, v.state.encryption);
  // 0x78 keeps bits 3-6, the quote and lock-out or TDoB and TEQL bits, and drops bit 7; the code
  // is zeroed because its meaning changes with the mode.
  modeByte = static_cast<uint8_t>((modeByte & 0x78) | next);
  code = 0;
}

// A typed code, as the mode takes it: tones 0 to 38, digital codes in
// octal digits up to 777, external codes 0 to 255.
std::optional<int> AcceptCode(int mode, std::string_view text) {
  // A mode with no code (none, or 6 and 7) yields nullopt, so the edit stores nothing.
  if (mode == kTone) return AcceptQuietlatchNumber(QuietlatchFamily::kTone, text);
  if (Digital(mode)) return AcceptQuietlatchNumber(QuietlatchFamily::kDigital, text);
  if (External(mode)) return WholeNumberIn(text, 0, kHighestExternal);
  return std::nullopt;
}

void StoreCode(int number, uint8_t& modeByte, uint8_t& code) {
  const int mode = modeByte & kModeBits;
  if (!Digital(mode)) {
    code = static_cast<uint8_t>(number);
    return;
  }
  // Example: 523 gives d1 = 5, so the high bit is set and code = 1 x 64 + 2 x 8 + 3 = 83, which
  // CodeText reads back as 523.
  const int d1 = number / 100, d2 = number / 10 % 10, d3 = number % 10;
  modeByte = static_cast<uint8_t>(d1 >= 4 ? modeByte | kHighCodeBit : modeByte & ~kHighCodeBit);
  code = static_cast<uint8_t>((d1 % 4) * 64 + d2 * 8 + d3);
}

void ActOnCode(const CellKey& at, uint8_t& modeByte, uint8_t& code) {
  if (IsF6(at.key)) {
    ShowQuietlatchHelp(at.form);
    return;
  }
  // Only a typed character opens the four-column editor; other keys leave the code as it is.
  if (at.key.code != kTypeKey) return;
  const int mode = modeByte & kModeBits;
  // The mode is read once, when the key arrives, so the editor checks the typed text against the
  // mode the cell showed.
  const std::function<std::optional<int>(std::string_view)> accept =
      [mode](std::string_view text) { return AcceptCode(mode, text); };
  if (auto number = EditCell(at.form, at.row, at.col, 4, FirstCharacter(at.key), accept)) {
    StoreCode(*number, modeByte, code);
  }
}

// The code cell's text: "n/a " without a frequency or a mode, "??? " for a
// mode past the list (the cell waits until the mode is stepped).
std::string CodeCell(uint8_t modeByte, uint8_t code, bool frequency) {
  // A missing frequency wins over the mode, so a side without a frequency never shows a code.
  if (!frequency || (modeByte & kModeBits) == kNone) return std::string(kNotApplicable);
  return CodeText(modeByte, code);
}

bool CodeApplies(uint8_t modeByte, bool frequency) {
  const int mode = modeByte & kModeBits;
  return frequency && mode != kNone && mode < static_cast<int>(kModeTexts.size());
}

// After the transmit mode changes the cursor goes where the technician
// goes next: RB for a tone, L/O for none, the code otherwise.
void FollowTransmitMode(ChannelView& v, EntryForm& form) {
  const int mode = v.transmitMode() & kModeBits;
  // Tone goes to RB, none to L/O, any other mode to the transmit code.
  form.SetCurrent(mode == kTone ? kReverseBurstField
                                : mode == kNone ? kLockOutField : kTransmitCodeField);
}

// ---- Flags ----

std::string Flag(bool notApplicable, uint8_t& byte, uint8_t bit) {
  // Drawing a flag on an n/a side clears its bit, so a flag can never stay set where the column
  // shows n/a.
  if (notApplicable) {
    byte &= static_cast<uint8_t>(~bit);
    return std::string(kNotApplicable);
  }
  return std::string(YesNoCell(byte & bit));
}

void Toggle(const CellKey& at, uint8_t& byte, uint8_t bit) {
  // Only the change key flips the bit; typing into a flag does nothing.
  if (at.key.code == kChangeKey) byte ^= bit;
}

bool ReverseBurstApplies(ChannelView& v) {
  // Example: a tone transmit mode byte 0x81 masks to 1 and RB applies; 0x89, with bit 3 set, masks
  // to 9 and it does not.
  return !v.noTransmit() && (v.transmitMode() & 0x0F) == kToneNibble;
}

std::vector<ChannelCell> ChannelCells() {
  using V = ChannelView;
  return {
      {.col = 6, .textCol = 5, .letters = true,
       .text = [](V& v) {
         // F6 on the receive mode cell flips kQuoteBit, which only chooses the opening quote drawn
         // here.
         const char quote = (v.receiveMode() & kQuoteBit) ? '`' : '\'';
         // The tag table is indexed by channel number as row and the page's system as column.
         return quote + v.state.beside.tags.At(v.n, v.state.system) + "' ";
       },
       .act = [](V& v, const CellKey& at) { TypeTag(v.state, v.n, at); }},
      {.col = 18, .textCol = 18,
       .text = [](V& v) { return FrequencyText(v.state, v.receive(), Direction::kReceive); },
       .act = [](V& v, const CellKey& at) { ActOnReceive(v.state, v.receive(), v.transmit(), at); }},
      {.col = 28, .textCol = 28, .hints = {kSameAsRx, kFiveUp},
       .text = [](V& v) { return TransmitText(v.state, v.receive(), v.transmit()); },
       .act = [](V& v, const CellKey& at) {
         ActOnTransmit(v.state, v.receive(), v.transmit(), TransmitKeys::kConventional, at);
       },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 38, .textCol = 38,
       .text = [](V& v) {
         // Drawing with no receive frequency zeroes the mode and code bytes, and with them the
         // quote and lock-out bits of byte 3.
         if (!v.noReceive()) return ModeText(v.receiveMode());
         v.receiveMode() = 0;
         v.record[kChannelRxQl + 1] = 0;
         return std::string(" n/a ");
       },
       .act = [](V& v, const CellKey& at) {
         if (IsF6(at.key)) v.receiveMode() ^= kQuoteBit;
         // Stepping also resets the receive code, through the second reference into the record.
         if (at.key.code == kChangeKey) StepMode(v, v.receiveMode(), v.record[kChannelRxQl + 1]);
       },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 43, .textCol = 43, .hints = {kQuietlatchInfo},
       .text = [](V& v) {
         // The receive code byte is record byte 4, right after the mode byte.
         return CodeCell(v.receiveMode(), v.record[kChannelRxQl + 1], !v.noReceive());
       },
       .act = [](V& v, const CellKey& at) { ActOnCode(at, v.receiveMode(), v.record[kChannelRxQl + 1]); },
       .notApplicable = [](V& v) { return !CodeApplies(v.receiveMode(), !v.noReceive()); }},
      // The second encryption flag is the radio's own: shown, never changed.
      {.col = 47, .textCol = 47,
       .text = [](V&) { return std::string("x "); },
       .notApplicable = [](V&) { return true; }},
      {.col = 49, .textCol = 49,
       .text = [](V& v) { return Flag(v.noReceive(), v.receiveMode(), kLockOutBit); },
       .act = [](V& v, const CellKey& at) { Toggle(at, v.receiveMode(), kLockOutBit); },
       .notApplicable = [](V& v) { return v.noReceive(); }},
      {.col = 55, .textCol = 55, .hints = {kSameAsRx},
       .text = [](V& v) {
         if (!v.noTransmit()) return ModeText(v.transmitMode());
         v.transmitMode() = 0;
         v.record[kChannelTxQl + 1] = 0;
         return std::string(" n/a ");
       },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code == kChangeKey) {
           StepMode(v, v.transmitMode(), v.record[kChannelTxQl + 1]);
           // A fresh tone starts with kHighCodeBit set, that is with RB shown as yes.
           if ((v.transmitMode() & kModeBits) == kTone) v.transmitMode() |= kHighCodeBit;
         } else if (IsF4(at.key)) {
           // F4 takes the receive mode and its high code bit but keeps the transmit byte's own
           // bits 3-6, so TDoB and TEQL survive; the code byte is copied as it stands.
           v.transmitMode() = static_cast<uint8_t>((v.transmitMode() & 0x78) |
                                                   (v.receiveMode() & (kModeBits | kHighCodeBit)));
           v.record[kChannelTxQl + 1] = v.record[kChannelRxQl + 1];
         } else {
           // Any other key leaves the cursor where it is.
           return;
         }
         // Only after a change of the transmit mode does the cursor jump on.
         FollowTransmitMode(v, at.form);
       },
       .notApplicable = [](V& v) { return v.noTransmit(); }},
      {.col = 60, .textCol = 60, .hints = {kSameAsRx, kQuietlatchInfo},
       .text = [](V& v) {
         return CodeCell(v.transmitMode(), v.record[kChannelTxQl + 1], !v.noTransmit());
       },
       .act = [](V& v, const CellKey& at) { ActOnCode(at, v.transmitMode(), v.record[kChannelTxQl + 1]); },
       .notApplicable = [](V& v) { return !CodeApplies(v.transmitMode(), !v.noTransmit()); }},
      {.col = 64, .textCol = 64,
       .text = [](V& v) {
         // The RB column reads n/a unless a transmit frequency is set and the transmit mode is
         // tone.
         if (!ReverseBurstApplies(v)) return std::string(kNotApplicable);
         return std::string(YesNoCell(v.transmitMode() & kHighCodeBit));
       },
       .act = [](V& v, const CellKey& at) { Toggle(at, v.transmitMode(), kHighCodeBit); },
       .notApplicable = [](V& v) { return !ReverseBurstApplies(v); }},
      {.col = 68, .textCol = 68,
       .text = [](V& v) -> std::string {
         // The column shows x without the encryption option or without a transmit frequency, and
         // the change key does nothing then.
         if (v.noTransmit() || !v.state.encryption) return "x ";
         return (v.transmit()[0] & kEncryptionBit) ? "y " : "n ";
       },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code != kChangeKey || !v.state.encryption) return;
         // The bit flips on the transmit triple and is copied to the receive triple, so both sides
         // always carry the same encryption bit after a change.
         v.transmit()[0] ^= kEncryptionBit;
         v.receive()[0] = static_cast<uint8_t>((v.receive()[0] & ~kEncryptionBit) |
                                               (v.transmit()[0] & kEncryptionBit));
       },
       .notApplicable = [](V& v) { return v.noTransmit() || !v.state.encryption; }},
      {.col = 71, .textCol = 71,
       .text = [](V& v) { return Flag(v.noTransmit(), v.transmitMode(), kTdobBit); },
       .act = [](V& v, const CellKey& at) { Toggle(at, v.transmitMode(), kTdobBit); },
       .notApplicable = [](V& v) { return v.noTransmit(); }},
      {.col = 75, .textCol = 75,
       .text = [](V& v) {
         // TEQL is n/a unless TDoB is set, so clearing TDoB clears TEQL at the next draw.
         return Flag(v.noTransmit() || !(v.transmitMode() & kTdobBit), v.transmitMode(), kTeqlBit);
       },
       .act = [](V& v, const CellKey& at) { Toggle(at, v.transmitMode(), kTeqlBit); },
       .notApplicable = [](V& v) { return v.noTransmit() || !(v.transmitMode() & kTdobBit); }},
  };
}

}  // namespace

// Sets up the ten channel rows, adds one form field per cell, routes the cursor keys through the
// table and registers the drawing of headings and channel numbers.
void AddChannelTable(SystemPageState& state, EntryForm& form) {
  // Rows run from channel 1 to kChannels, each drawn kRowOffset rows down.
  state.channels = TableRows{.first = 1, .last = kChannels, .rowOffset = kRowOffset};
  const TableBlock table{.firstField = kFirstCellField, .lastField = kLastCellField,
                         .rows = &state.channels, .aboveField = kModeField,
                         .belowField = kHeadingField};
  const CellTable<ChannelView> cells(
      state.channels, [&state](int n) { return ChannelView(state, n); }, ChannelCells(),
      &state.answer);
  cells.AddFields(form);
  // Every cell field moves by the table's rules, which know each cell's row and column.
  for (int number = kFirstCellField; number <= kLastCellField; ++number) {
    form.field(number).move = [table, number](EntryForm&, int code) {
      return table.Move(number, code);
    };
  }
  // Up from the heading wraps to the last cell of the last channel; Down
  // from the mode enters the first.
  form.field(kHeadingField).move = [table](EntryForm&, int code) -> std::optional<int> {
    // Only Up has its own target from the heading; other keys fall back to nullopt.
    if (code != kUpKey) return std::nullopt;
    return table.EnterFromBelow();
  };
  form.field(kModeField).move = [table](EntryForm&, int code) -> std::optional<int> {
    if (code != kDownKey) return std::nullopt;
    return table.EnterFromAbove();
  };
  // The drawing hook copies the cell table, so it stays usable after this function returns while
  // state lives on.
  form.drawStatic = [cells](EntryForm& f) {
    Screen& screen = f.screen();
    screen.PutText(kHeaderRow, 3,
                   "Chanl -Alpha-  Rcve-Freq Xmit-Freq Rcve--QL e L/O   Xmit--QL RB  E TDoB TEQL");
    // Channel numbers are drawn two wide at column 3, left of the tag column.
    for (int c = 1; c <= kChannels; ++c) screen.PutText(c + kRowOffset, 3, FormatNumber("##", c));
    cells.Draw(screen);
  };
}

}  // namespace radiobench::kqm460
