// The channel page: one row per channel with its name, receive and
// transmit frequencies, quietlatches, busy lockout and "TDoBy" flag,
// edited in typing mode. Up and Down go round the 15 rows, Left and Right
// round the cells of a row.
#include <algorithm>
#include <string>

#include "kqp220/image.h"
#include "kqp220/pages.h"
#include "kqp220/synthesizer.h"
#include "shell/basic_number.h"
#include "shell/entry_form.h"
#include "shell/frequency_cells.h"
#include "shell/page_ring.h"
#include "shell/picture.h"
#include "shell/quietlatch.h"
#include "shell/quietlatch_help.h"
#include "shell/session.h"
#include "shell/typed_pair.h"

namespace radiobench::kqp220 {

namespace {

constexpr int kFirstRow = 7;  // channel 1
constexpr int kNameCol = 3, kNumberCol = 13, kRxCol = 17, kTxCol = 28;
constexpr int kRxModeCol = 39, kRxNumberCol = 44, kTxModeCol = 48, kTxNumberCol = 53;
constexpr int kLockoutCol = 63, kTalkDownCol = 69;
constexpr std::string_view kFrequencyPicture = "###.#####  ";
constexpr std::string_view kHelpPrompt =
    "              <To return to the entry form, Press any key ...>";

constexpr const char* kModeTexts[] = {"None", " QL ", "DQL ", "iDQL", "Ext-", "Ext+", " n/a"};
constexpr int kModeCount = 7;

int RowOf(int channel) { return kFirstRow + channel - 1; }
PortableImage Image(EntryForm& f) { return PortableImage(f.buffer().image); }
int Channel(const EntryForm& f) { return f.tableRow; }

// A quietlatch of one direction: its mode field and the three digit fields.
struct Latch {
  char mode;
  char hundreds;
  int modeCol;
  int numberCol;
  int blanks;  // what a typed number blanks first
  int field;   // the number's field on the page
};
constexpr Latch kRxLatch{channel::kRxQlMode, channel::kRxQlHundreds, kRxModeCol, kRxNumberCol, 4, 7};
constexpr Latch kTxLatch{channel::kTxQlMode, channel::kTxQlHundreds, kTxModeCol, kTxNumberCol, 3, 9};

int LatchNumber(const PortableImage& image, int c, const Latch& l) {
  return image.ChannelNibble(c, l.hundreds) * 100 + image.ChannelNibble(c, l.hundreds + 1) * 10 +
         image.ChannelNibble(c, l.hundreds + 2);
}

void SetLatchNumber(PortableImage& image, int c, const Latch& l, int n) {
  image.SetChannelNibble(c, l.hundreds, n / 100);
  image.SetChannelNibble(c, l.hundreds + 1, n / 10 % 10);
  image.SetChannelNibble(c, l.hundreds + 2, n % 10);
}

bool Digital(int mode) { return mode == 2 || mode == 3; }

// The number a mode takes from a typed text: tone indices for " QL " and
// " n/a", octal digital codes for "DQL " and "iDQL", 000 for the others.
std::optional<int> AcceptLatch(int mode, std::string_view typed) {
  if (mode == 1 || mode == 6) return AcceptQuietlatchNumber(QuietlatchFamily::kTone, typed);
  if (Digital(mode)) return AcceptQuietlatchNumber(QuietlatchFamily::kDigital, typed);
  return 0;
}

// Stores `value` when it differs; every store marks the buffer changed.
void StoreNibble(EntryForm& f, int c, char letter, int value) {
  PortableImage image = Image(f);
  if (image.Channel(c, letter) == NibbleField::Of({value})) return;
  image.SetChannelNibble(c, letter, value);
  f.buffer().MarkChanged();
}

void StoreLatchNumber(EntryForm& f, int c, const Latch& l, int n) {
  PortableImage image = Image(f);
  if (LatchNumber(image, c, l) == n) return;
  SetLatchNumber(image, c, l, n);
  f.buffer().MarkChanged();
}

int LatchMode(EntryForm& f, int c, const Latch& l) {
  const int mode = Image(f).ChannelNibble(c, l.mode);
  if (mode < kModeCount) return mode;
  StoreNibble(f, c, l.mode, 0);
  return 0;
}

// The name with the row's start: what an entry on the name wrote past its
// seven places is covered again.
void DrawName(EntryForm& f, int c) {
  f.screen().PutText(RowOf(c), 1, FormatPicture("  \\     \\   ##  ", {Image(f).Name(c), double(c)}));
}

void DrawFrequency(EntryForm& f, int c, Way way) {
  const double mhz = FrequencyOf(Image(f), c, way);
  f.screen().PutText(RowOf(c), way == Way::kReceive ? kRxCol : kTxCol, FormatNumber(kFrequencyPicture, mhz));
}

void DrawMode(EntryForm& f, int c, const Latch& l) {
  f.screen().PutText(RowOf(c), l.modeCol, std::string(kModeTexts[LatchMode(f, c, l)]) + " ");
}

void OpenLatchEntry(EntryForm& f, int c, const Latch& l, std::optional<uint8_t> first);

// A number the mode refuses opens the entry at once, as the page is drawn
// or as the cursor comes onto it; one it takes is stored again, so "None",
// "Ext-" and "Ext+" show 000. The report shows a refused number as it is.
void DrawNumber(EntryForm& f, int c, const Latch& l) {
  const int mode = LatchMode(f, c, l);
  const int n = LatchNumber(Image(f), c, l);
  const bool reached = f.current() == 0 || (f.current() == l.field && c == Channel(f));
  if (auto accepted = AcceptLatch(mode, std::to_string(n))) {
    StoreLatchNumber(f, c, l, *accepted);
  } else if (reached && !f.session().printing()) {
    OpenLatchEntry(f, c, l, std::nullopt);
  }
  char text[8];
  std::snprintf(text, sizeof text, "%03d ", LatchNumber(Image(f), c, l));
  f.screen().PutText(RowOf(c), l.numberCol, text);
}

void DrawYesNo(EntryForm& f, int c, char letter, int col) {
  f.screen().PutText(RowOf(c), col, Image(f).ChannelNibble(c, letter) == 1 ? "no    " : "yes   ");
}

// Every cell of a row, in field order.
using CellDraw = void (*)(EntryForm&, int);
constexpr CellDraw kCells[] = {
    DrawName,
    [](EntryForm& f, int c) { DrawFrequency(f, c, Way::kReceive); },
    [](EntryForm& f, int c) { DrawFrequency(f, c, Way::kTransmit); },
    [](EntryForm& f, int c) { DrawMode(f, c, kRxLatch); },
    [](EntryForm& f, int c) { DrawNumber(f, c, kRxLatch); },
    [](EntryForm& f, int c) { DrawMode(f, c, kTxLatch); },
    [](EntryForm& f, int c) { DrawNumber(f, c, kTxLatch); },
    [](EntryForm& f, int c) { DrawYesNo(f, c, channel::kLockout, kLockoutCol); },
    [](EntryForm& f, int c) { DrawYesNo(f, c, channel::kTalkDown, kTalkDownCol); },
};

void DrawRow(EntryForm& f, int c) {
  for (CellDraw draw : kCells) draw(f, c);
}

void OpenLatchEntry(EntryForm& f, int c, const Latch& l, std::optional<uint8_t> first) {
  const int mode = LatchMode(f, c, l);
  for (;;) {
    f.screen().Blank(RowOf(c), l.numberCol, l.blanks);
    const std::string typed = f.Edit(RowOf(c), l.numberCol, first);
    first.reset();
    if (typed.empty()) return;
    if (auto n = AcceptLatch(mode, typed)) {
      StoreLatchNumber(f, c, l, *n);
      return;
    }
  }
}

// Stores a frequency, then the receive field D's count: 1 with a receive
// frequency, 0 without.
void StoreFrequencyAt(EntryForm& f, int c, Way way, double mhz) {
  PortableImage image = Image(f);
  const bool tooHigh = StoreFrequency(image, c, way, mhz);
  f.screen().PutText(RowOf(c), way == Way::kReceive ? kRxCol : kTxCol,
                     tooHigh ? std::string(kMainTooHigh) : std::string(9, ' '));
  if (way == Way::kReceive && FrequencyOf(image, c, Way::kReceive) == 0) {
    image.SetChannel(c, channel::kRxSelect, NibbleField{});
  }
  f.buffer().MarkChanged();
}

bool Typed(const PageKey& key) { return key.code == kTypeKey; }
bool Changes(const PageKey& key) { return key.code == kChangeKey || key.code == kTypeKey; }

void EnterName(EntryForm& f, const PageKey& key) {
  if (!Typed(key)) return;
  const int c = Channel(f);
  f.screen().Blank(RowOf(c), kNameCol, kNameLength);
  std::string typed = f.Edit(RowOf(c), kNameCol, key.key.ch);
  if (typed.empty()) return;
  // The data file separates its fields by commas.
  const bool comma = typed.find(',') != std::string::npos;
  std::replace(typed.begin(), typed.end(), ',', '_');
  Image(f).SetName(c, typed);
  f.buffer().MarkChanged();
  if (comma) {
    DrawRow(f, c);
    f.tableRow = c % kChannels + 1;
  }
}

void EnterFrequency(EntryForm& f, const PageKey& key, Way way) {
  const int c = Channel(f);
  const double rx = FrequencyOf(Image(f), c, Way::kReceive);
  const uint8_t ch = key.key.ch;
  if (way == Way::kTransmit && (key.code == kActionKey || key.code == kAltActionKey)) {
    if (auto offset = TransmitOffset(key.key, TransmitKeys::kConventional)) {
      StoreFrequencyAt(f, c, way, rx == 0 ? 0 : rx + *offset);
    }
    return;
  }
  if (!Typed(key)) return;
  const int col = way == Way::kReceive ? kRxCol : kTxCol;
  f.screen().Blank(RowOf(c), col, 10);
  const std::string typed = f.Edit(RowOf(c), col, ch);
  if (typed.empty()) return;
  StoreFrequencyAt(f, c, way, LeadingNumber(typed));
}

void ChangeMode(EntryForm& f, const PageKey& key, const Latch& l) {
  const int c = Channel(f);
  if (Changes(key)) {
    const int mode = LatchMode(f, c, l);
    StoreNibble(f, c, l.mode, (mode + 1) % kModeCount);
  } else if (&l == &kTxLatch && key.code == kAltActionKey && key.key.ch == '>') {
    // F4: the receive quietlatch, mode and number, copied to transmit.
    const int mode = LatchMode(f, c, kRxLatch);
    StoreNibble(f, c, kTxLatch.mode, mode);
    const int n = LatchNumber(Image(f), c, kRxLatch);
    if (auto accepted = AcceptLatch(mode, std::to_string(n))) StoreLatchNumber(f, c, kTxLatch, *accepted);
    f.SetCurrent(f.current() + 1);
  }
}

void ChangeNumber(EntryForm& f, const PageKey& key, const Latch& l) {
  const int c = Channel(f);
  if (key.code == kAltActionKey && key.key.ch == '@') {
    ShowQuietlatchHelp(f, kHelpPrompt);
  } else if (&l == &kTxLatch && key.code == kAltActionKey && key.key.ch == '>') {
    const int rxMode = LatchMode(f, c, kRxLatch), txMode = LatchMode(f, c, kTxLatch);
    if (rxMode == txMode || (Digital(rxMode) && Digital(txMode))) {
      StoreLatchNumber(f, c, kTxLatch, LatchNumber(Image(f), c, kRxLatch));
    }
  } else if (Typed(key)) {
    OpenLatchEntry(f, c, l, key.key.ch);
  }
}

void Toggle(EntryForm& f, const PageKey& key, char letter) {
  if (!Changes(key)) return;
  const int c = Channel(f);
  StoreNibble(f, c, letter, Image(f).ChannelNibble(c, letter) == 1 ? 0 : 1);
}

// Up and Down go to the same cell of the row before or after, round the
// table; Left and Right stay the engine's, round the row.
std::optional<int> MoveRow(EntryForm& f, int code) {
  if (code == kUpKey) f.tableRow = f.tableRow == 1 ? kChannels : f.tableRow - 1;
  if (code == kDownKey) f.tableRow = f.tableRow % kChannels + 1;
  if (code == kUpKey || code == kDownKey) return f.current();
  return std::nullopt;
}

FormField Cell(int col, int index, std::function<void(EntryForm&, const PageKey&)> act,
               std::vector<Hint> hints = {}) {
  FormField field{.row = kFirstRow, .col = col, .pointerCol = col, .typing = true, .hints = std::move(hints)};
  field.draw = [index](EntryForm& f) { kCells[index](f, Channel(f)); };
  field.act = std::move(act);
  field.move = MoveRow;
  field.rowOf = [](const EntryForm& f) { return RowOf(Channel(f)); };
  return field;
}

}  // namespace

int ChannelPage(Session& s) {
  EntryForm form(s);
  form.heading = {5, 27, "--- Channel Parameters ---", 2};
  form.eraseHintsAfterKey = true;
  form.drawStatic = [](EntryForm& f) {
    f.screen().PutText(6, 2, "  Name    Chan Rcve freq  Xmit freq  Rcve  QL Xmit  QL      L/out TDoBy      ");
    for (int c = 1; c <= kChannels; ++c) DrawRow(f, c);
  };
  const Hint sameAsRx{49, "F4-same as Rx"};
  const Hint info{63, "F6- QL info "};
  form.fields = {
      Cell(kNameCol, 0, EnterName),
      Cell(kRxCol, 1, [](EntryForm& f, const PageKey& k) { EnterFrequency(f, k, Way::kReceive); }),
      Cell(kTxCol, 2, [](EntryForm& f, const PageKey& k) { EnterFrequency(f, k, Way::kTransmit); },
           {sameAsRx, {63, "F5-5 MHz+Rx"}}),
      Cell(kRxModeCol, 3, [](EntryForm& f, const PageKey& k) { ChangeMode(f, k, kRxLatch); }),
      Cell(kRxNumberCol, 4, [](EntryForm& f, const PageKey& k) { ChangeNumber(f, k, kRxLatch); }, {info}),
      Cell(kTxModeCol, 5, [](EntryForm& f, const PageKey& k) { ChangeMode(f, k, kTxLatch); }, {sameAsRx}),
      Cell(kTxNumberCol, 6, [](EntryForm& f, const PageKey& k) { ChangeNumber(f, k, kTxLatch); },
           {sameAsRx, info}),
      Cell(kLockoutCol, 7, [](EntryForm& f, const PageKey& k) { Toggle(f, k, channel::kLockout); }),
      Cell(kTalkDownCol, 8, [](EntryForm& f, const PageKey& k) { Toggle(f, k, channel::kTalkDown); }),
  };
  form.fields[0].letters = true;
  return RingStep(form.Run());
}

}  // namespace radiobench::kqp220
