// The repeater parameter page: twelve fields over the parameter bytes and
// the CW ID text, on the page engine with the repeater's own key table.
#include <cctype>
#include <cmath>

#include "kqr900/image.h"
#include "kqr900/pages.h"
#include "shell/cell_entry.h"
#include "shell/entry_form.h"
#include "shell/picture.h"
#include "shell/quietlatch.h"
#include "shell/typed_pair.h"

namespace radiobench::kqr900 {

namespace {

constexpr int kPointerCol = 18;
constexpr int kLabelCol = 20;
constexpr int kQuietlatchEntryCol = 39;
constexpr int kQuietlatchEntryWidth = 27;
constexpr int kCwIdRow = 23;
constexpr int kCwIdEntryCol = 27;
constexpr int kCwIdEntryWidth = 33;

constexpr std::string_view kInfoPrompt =
    "              <To return to the entry form, Press any key ...>";

RepeaterImage Image(EntryForm& f) { return RepeaterImage(f.buffer().image); }
uint8_t& Byte(EntryForm& f, int i) { return f.buffer().image[i]; }

// A field shown by a text of the byte and changed by the space bar alone.
FormField Choice(int row, std::string label, std::function<std::string(uint8_t)> show,
                 int byte, std::function<uint8_t(uint8_t)> next) {
  FormField field;
  field.row = row;
  field.col = kLabelCol;
  field.label = std::move(label);
  field.draw = [show, byte](EntryForm& f) { f.screen().Print(show(Byte(f, byte))); };
  field.act = [next, byte](EntryForm& f, const PageKey& k) {
    if (k.code == kChangeKey) Byte(f, byte) = next(Byte(f, byte));
  };
  return field;
}

FormField OptionBit(int row, std::string label, uint8_t mask, std::string_view set,
                    std::string_view clear) {
  std::string whenSet(set), whenClear(clear);
  return Choice(
      row, std::move(label),
      [=](uint8_t b) { return (b & mask) ? whenSet : whenClear; }, kOptionBits,
      [mask](uint8_t b) { return static_cast<uint8_t>(b ^ mask); });
}

// "+step; above `high` it becomes `wrap`".
std::function<uint8_t(uint8_t)> Stepper(int step, int high, int wrap) {
  return [=](uint8_t b) {
    int next = b + step;
    return static_cast<uint8_t>(next > high ? wrap : next);
  };
}

std::string Count(uint8_t b) { return FormatNumber(" ## ", b); }

uint8_t NextHangTime(uint8_t b) {
  int step = b < 2 ? 1 : b < 10 ? 2 : 10;
  int next = b + step;
  return static_cast<uint8_t>(next > 40 ? 0 : next);
}

void QuietlatchInfoScreen(EntryForm& f) {
  Screen& screen = f.screen();
  screen.Clear();
  std::vector<std::string> box = QuietlatchToneBox();
  int row = 1;
  for (const std::string& line : box) screen.PutText(row++, 1, line);
  screen.PutText(row + 1, 1, kInfoPrompt);
  f.session().ReadKey();
  // The page comes back drawn as for the report, then waits at the same
  // field again.
  f.RedrawPage();
}

// A code typed on a quietlatch field: the editor opens again until the
// entry's family takes the number or the text is empty.
void TypeQuietlatch(EntryForm& f, int row, int at, std::optional<uint8_t> first) {
  const bool digital = Image(f).Quietlatch(at).Digital();
  const std::optional<int> number =
      EditCell<int>(f, row, kQuietlatchEntryCol, kQuietlatchEntryWidth, first,
                    [digital](std::string_view typed) { return AcceptCodeNumber(digital, typed); });
  if (number) {
    QuietlatchEntry entry = Image(f).Quietlatch(at);
    entry.SetNumber(*number);
    Image(f).SetQuietlatch(at, entry);
    f.buffer().MarkChanged();
  }
  // The value is five characters wide; what was typed past it goes.
  f.screen().Blank(row, kQuietlatchEntryCol, kQuietlatchEntryWidth);
}

// "Same as Rx": the receive entry's code, family and all, after the check
// that its family takes the number.
void SameAsRx(EntryForm& f, int at, int rxAt) {
  QuietlatchEntry rx = Image(f).Quietlatch(rxAt);
  if (!AcceptCodeNumber(rx.Digital(), std::to_string(rx.Number()))) return;
  Image(f).SetQuietlatch(at, rx);
  f.buffer().MarkChanged();
}

FormField Quietlatch(int row, std::string label, int at, std::optional<int> rxAt) {
  FormField field;
  field.row = row;
  field.col = kLabelCol;
  field.label = std::move(label);
  if (rxAt) field.hints.push_back({49, "F4-same as Rx"});
  field.hints.push_back({63, "F6- QL info "});
  field.draw = [at](EntryForm& f) {
    f.screen().Print(FormatPicture(" \\ \\ ", {Image(f).Quietlatch(at).Text()}));
  };
  field.act = [row, at, rxAt](EntryForm& f, const PageKey& k) {
    switch (k.code) {
      case kChangeKey: TypeQuietlatch(f, row, at, std::nullopt); break;
      case kTypeKey: TypeQuietlatch(f, row, at, k.key.ch); break;
      case kAltActionKey: QuietlatchInfoScreen(f); break;
      case kRightKey:
        if (rxAt) SameAsRx(f, at, *rxAt);
        break;
      default: break;
    }
  };
  return field;
}

FormField CwId() {
  FormField field;
  field.row = kCwIdRow;
  field.col = kLabelCol;
  field.label = "CW ID: ";
  field.letters = true;
  field.draw = [](EntryForm& f) { f.screen().Print(Image(f).CwId() + std::string(20, ' ')); };
  field.act = [](EntryForm& f, const PageKey& k) {
    if (k.code != kChangeKey && k.code != kTypeKey) return;
    f.screen().Blank(kCwIdRow, kCwIdEntryCol, kCwIdEntryWidth);
    std::optional<uint8_t> first;
    if (k.code == kTypeKey) first = k.key.ch;
    std::string typed = f.Edit(kCwIdRow, kCwIdEntryCol, first);
    if (typed.empty()) return;
    Image(f).SetCwId(CwIdFromTyped(typed));
    f.buffer().MarkChanged();
  };
  return field;
}

std::vector<FormField> Fields() {
  FormField hangTime;
  hangTime.row = 14;
  hangTime.col = kLabelCol;
  hangTime.draw = [](EntryForm& f) {
    f.screen().Print(FormatNumber("Hang-Time-Timer:   ##.# seconds", Byte(f, kHangTime) / 2.0));
  };
  hangTime.act = [](EntryForm& f, const PageKey& k) {
    if (k.code == kChangeKey) Byte(f, kHangTime) = NextHangTime(Byte(f, kHangTime));
  };

  return {
      OptionBit(7, "aux input:          ", 0x01, "Bat alarm", "QL select"),
      OptionBit(8, "local PTT:          ", 0x02, "disabled ", "enabled  "),
      OptionBit(9, "courtesy beep:      ", 0x04, "enabled  ", "disabled "),
      Choice(11, "CW ID speed:       ", [](uint8_t b) { return Count(b) + "WPM"; },
             kCwIdSpeed, Stepper(5, 25, 5)),
      Choice(12, "CW ID interval:    ", [](uint8_t b) { return Count(b) + "minutes"; },
             kCwIdInterval, Stepper(1, 14, 5)),
      hangTime,
      Choice(15, "Time-Out-Timer:    ",
             [](uint8_t b) { return b == 0 ? std::string(" disabled  ") : Count(b) + "minutes"; },
             kTimeOut, Stepper(1, 15, 0)),
      Quietlatch(17, "Rx QL 1:           ", kRxQl1, std::nullopt),
      Quietlatch(18, "Tx QL 1:           ", kTxQl1, kRxQl1),
      Quietlatch(20, "Rx QL 2:           ", kRxQl2, std::nullopt),
      Quietlatch(21, "Tx QL 2:           ", kTxQl2, kRxQl2),
      CwId(),
  };
}

}  // namespace

int RepeaterKeyCode(const Key& key, bool letters) {
  uint8_t c = key.ch;
  if (!key.extended) {
    if (c == keys::kEsc) return kEscKey;
    if (c == ' ') return kChangeKey;
    if (std::isdigit(c)) return kTypeKey;
    if (letters && std::isalpha(c)) return kTypeKey;
  }
  // An ordinary character that is none of the above reads like the extended
  // key of the same scan character, as on every page.
  switch (c) {
    case keys::kPgUp:
    case keys::kPgDn: return kPageKey;
    case keys::kUp: return kUpKey;
    case keys::kDown: return kDownKey;
    case '>': return kRightKey;      // F4
    case '@': return kAltActionKey;  // F6
    default: return kNoCode;
  }
}

std::optional<int> AcceptCodeNumber(bool digital, std::string_view typed) {
  // The leading number of the text, as a number is read from a typed line;
  // anything after it is ignored.
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", std::nearbyint(LeadingNumber(typed)));
  return AcceptQuietlatchNumber(digital ? QuietlatchFamily::kDigital : QuietlatchFamily::kTone,
                                text);
}

std::string CwIdFromTyped(std::string_view typed) {
  std::string text(typed.substr(0, kCwIdLength));
  for (char& c : text) {
    bool sendable = std::isalnum(static_cast<unsigned char>(c)) ||
                    std::string_view(",-./:? ").find(c) != std::string_view::npos;
    if (!sendable) c = ' ';
  }
  text.resize(kCwIdLength, kCwIdFill);
  return text;
}

int ParameterPage(Session& s) {
  EntryForm form(s);
  form.pageNumber = 6;
  form.heading = {5, 20, "--- Repeater Parameters ---", 7};
  form.pointerCol = kPointerCol;
  form.classify = RepeaterKeyCode;
  form.marksChanged = std::bitset<11>{}.set(kAltActionKey).set(kChangeKey).set(kTypeKey);
  form.fieldKeys = std::bitset<11>{}.set(kRightKey).set(kAltActionKey).set(kChangeKey).set(kTypeKey);
  form.fields = Fields();
  switch (form.Run()) {
    case FormExit::kEsc: return 0;
    default: return 1;
  }
}

}  // namespace radiobench::kqr900
