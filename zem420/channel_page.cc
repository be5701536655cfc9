// A channel page: receive and transmit frequency, both quietlatches, scan
// lockout and transmit disable on busy, with the heading's typed jump to
// another channel or the radio parameters page.
#include <cmath>

#include "shell/basic_number.h"
#include "shell/picture.h"
#include "shell/session.h"
#include "zem420/image.h"
#include "zem420/pages.h"

namespace radiobench::zem420 {

namespace {

constexpr int kValueCol = 28;
constexpr int kTooHighCol = 48;
constexpr double kRepeaterShift = 0.6;
constexpr double kSplitShift = 5.0;

std::string ThreeDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// An Esc typed at an entry counts as an empty line.
std::string Typed(ControlKeyPage& p, int row, int col) {
  std::string typed = p.ReadEntry(row, col);
  return typed == "\x1b" ? std::string() : typed;
}

// One channel's fields over the image, for the page's closures.
class ChannelFields {
 public:
  ChannelFields(Session& s, EditState& state, int channel)
      : s_(s), state_(state), image_(s.buffer().image), channel_(channel),
        base_(EepromImage::ChannelBase(channel)) {}

  double Shown(int word, bool receive) const {
    std::optional<double> f =
        eeprom::FrequencyOf(image_.Synth(state_.referenceSet), image_.Counts(base_ + word), receive);
    // As the page shows it: five decimals.
    return f ? std::round(*f * 1e5) / 1e5 : 0;
  }
  void DrawFrequency(ControlKeyPage& p, int row, int word, bool receive) const {
    p.PutValue(row, FormatNumber("###.#####", Shown(word, receive)));
  }

  // False when the frequency is refused.
  bool Store(int row, int word, bool receive, double mhz) {
    const eeprom::StoredCounts r = eeprom::StoreFrequency(image_.Synth(state_.referenceSet), mhz, receive);
    Screen& screen = s_.screen();
    switch (r.outcome) {
      case eeprom::StoreOutcome::kStored:
        image_.SetCounts(base_ + word, r.counts);
        screen.Blank(row, kTooHighCol, 7);
        return true;
      case eeprom::StoreOutcome::kNoFrequency:
        image_.ClearFrequency(base_ + word);
        return true;
      case eeprom::StoreOutcome::kRefused:
        if (r.mainCountTooHigh) screen.PutText(row, kTooHighCol, eeprom::kMainCountTooHighText);
        return false;
    }
    return false;
  }

  // The typed entry, opened again until a value is taken; an empty line
  // stores the frequency shown again.
  void EnterFrequency(ControlKeyPage& p, int row, int word, bool receive, bool blankFirst) {
    for (;;) {
      if (blankFirst) p.PutValue(row, "");
      Screen& screen = s_.screen();
      screen.PutText(24, 30, "type in frequency, then press <ent> ...");
      const std::string typed = Typed(p, row, kValueCol);
      screen.Blank(24, 20, 57);
      const double mhz = typed.empty() ? Shown(word, receive) : TypedNumber(typed);
      if (Store(row, word, receive, mhz)) return;
      p.Refuse(row, kValueCol);
    }
  }

  // The transmit frequency from the receive frequency shown: S the same,
  // "5" five megahertz up, "-" and "=" the repeater shift down and up.
  void OffsetTransmit(ControlKeyPage& p, char key) {
    const double rx = Shown(kReceiveWord, true);
    double tx = rx;
    if (key == '5') tx = rx + kSplitShift;
    if (key == '-') tx = rx - kRepeaterShift;
    if (key == '=') tx = rx + kRepeaterShift;
    if (key == 'C' || !Store(12, kTransmitWord, false, tx)) {
      if (key != 'C') p.Refuse(12, kValueCol);
      EnterFrequency(p, 12, kTransmitWord, false, key == 'C');
    }
  }

  // A mode above 5 (a damaged file, a radio) is set to 0 as it is drawn.
  int Mode(int offset) {
    const int mode = image_.QuietlatchAt(base_ + offset).mode;
    if (mode < eeprom::kReceiveModeCount) return mode;
    image_.SetQuietlatchMode(base_ + offset, 0);
    return 0;
  }
  void DrawMode(ControlKeyPage& p, int row, int offset) {
    p.PutValue(row, eeprom::kQuietlatchModeTexts[Mode(offset)]);
  }
  void StepMode(int offset, int count) {
    image_.SetQuietlatchMode(base_ + offset, StepBelow(Mode(offset), count));
  }
  int Number(int offset) {
    return eeprom::QuietlatchNumber(Mode(offset), image_.QuietlatchAt(base_ + offset).packed);
  }
  // Stores `number` for the mode at `offset`; false when the mode refuses it.
  bool StoreNumber(int offset, long number) {
    std::optional<eeprom::PackedQuietlatch> packed = eeprom::PackQuietlatch(Mode(offset), number);
    if (packed) image_.SetQuietlatchNumber(base_ + offset, *packed);
    return packed.has_value();
  }

  // The number is built from the image, checked and stored again for its
  // mode each time it is drawn; one the mode refuses opens the entry until
  // a number the mode takes is there.
  void DrawNumber(ControlKeyPage& p, int row, int offset) {
    for (;;) {
      const int n = Number(offset);
      p.PutValue(row, ThreeDigits(n));
      if (StoreNumber(offset, n)) return;
      p.Refuse(row, kValueCol);
      EnterNumber(p, row, offset);
    }
  }
  // False for an empty line, which leaves the stored number.
  bool EnterNumber(ControlKeyPage& p, int row, int offset) {
    Screen& screen = s_.screen();
    for (;;) {
      screen.PutText(24, 20, "type 1-38 for TQL, 000-777 for DQL, then press <ent> ...");
      const std::string typed = Typed(p, row, kValueCol);
      screen.Blank(24, 20, 57);
      if (typed.empty()) return false;
      if (StoreNumber(offset, std::lround(TypedNumber(typed)))) return true;
      p.Refuse(row, kValueCol);
    }
  }

  // S on the transmit mode: the receive mode (external modes become none)
  // and the receive number checked against it.
  void SameQuietlatchAsReceive(ControlKeyPage& p, bool modeToo) {
    if (modeToo) {
      const int rx = Mode(kReceiveQuietlatch);
      image_.SetQuietlatchMode(base_ + kTransmitQuietlatch, rx < eeprom::kTransmitModeCount ? rx : 0);
      DrawMode(p, 17, kTransmitQuietlatch);
      p.MoveTo(9);
    }
    if (!StoreNumber(kTransmitQuietlatch, Number(kReceiveQuietlatch))) p.Refuse(18, kValueCol);
  }

  void ChannelEntry(ControlKeyPage& p) {
    s_.screen().Blank(8, 27, 30);
    const std::string typed = Typed(p, 8, 27);
    if (typed.empty()) return p.Leave(ControlKeyPage::Exit::kJump, channel_);
    const double n = TypedNumber(typed);
    if (n == 0) return p.Leave(ControlKeyPage::Exit::kJump, kParameterPage);
    if (n >= 1 && n <= kChannels && n == std::floor(n)) {
      p.Leave(ControlKeyPage::Exit::kJump, static_cast<int>(n));
    }
  }

  bool ScanKey() const {
    return image_.OptionKey1() == eeprom::kScanFunction || image_.OptionKey2() == eeprom::kScanFunction;
  }
  EepromImage& image() { return image_; }
  int channel() const { return channel_; }

 private:
  Session& s_;
  EditState& state_;
  EepromImage image_;
  int channel_;
  int base_;
};

}  // namespace

int ChannelPage(Session& s, EditState& state, int channel) {
  ChannelFields ch(s, state, channel);
  ControlKeyPage page(s, Style());
  page.drawStatic = DrawFieldPage;
  const std::vector<ControlHint> kSameHint = {{15, 57, "(S)ame as Rx option", 20}};
  const std::vector<ControlHint> kTransmitHints = {{15, 57, "(S)ame as Rx option", 20},
                                                  {17, 58, "(5)MHz + Rx = Tx", 20}};
  page.fields = {
      {.row = 8,
       .labelCol = 15,
       .label = "--- Channel " + FormatNumber("##", channel) + " Parameters ---",
       .act = [&](ControlKeyPage& p, char key) { if (key == 'C') ch.ChannelEntry(p); }},
      {.row = 11,
       .label = "             Rx freq  =",
       .draw = [&](ControlKeyPage& p) { return ch.DrawFrequency(p, 11, kReceiveWord, true), false; },
       .act =
           [&](ControlKeyPage& p, char key) {
             if (key == 'C' || key == '-' || key == '=') ch.EnterFrequency(p, 11, kReceiveWord, true, key == 'C');
           }},
      {.row = 12,
       .label = "             Tx freq  =",
       .draw = [&](ControlKeyPage& p) { return ch.DrawFrequency(p, 12, kTransmitWord, false), false; },
       .act = [&](ControlKeyPage& p, char key) { ch.OffsetTransmit(p, key); },
       .hints = kTransmitHints},
      {.row = 14,
       .label = "           Rx QL Mode =",
       .draw = [&](ControlKeyPage& p) { return ch.DrawMode(p, 14, kReceiveQuietlatch), false; },
       .act = [&](ControlKeyPage&, char) { ch.StepMode(kReceiveQuietlatch, eeprom::kReceiveModeCount); }},
      {.row = 15,
       .label = "           Rx QL Code =",
       .draw = [&](ControlKeyPage& p) { return ch.DrawNumber(p, 15, kReceiveQuietlatch), false; },
       .act =
           [&](ControlKeyPage& p, char key) {
             if (key == 'C') ch.EnterNumber(p, 15, kReceiveQuietlatch);
           }},
      {.row = 17,
       .label = "           Tx QL Mode =",
       .draw = [&](ControlKeyPage& p) { return ch.DrawMode(p, 17, kTransmitQuietlatch), false; },
       .act =
           [&](ControlKeyPage& p, char key) {
             if (key == 'S') return ch.SameQuietlatchAsReceive(p, true);
             ch.StepMode(kTransmitQuietlatch, eeprom::kTransmitModeCount);
           },
       .hints = kSameHint},
      {.row = 18,
       .label = "           Tx QL Code =",
       .draw = [&](ControlKeyPage& p) { return ch.DrawNumber(p, 18, kTransmitQuietlatch), false; },
       .act =
           [&](ControlKeyPage& p, char key) {
             if (key == 'S') ch.SameQuietlatchAsReceive(p, false);
             if (key == 'C') ch.EnterNumber(p, 18, kTransmitQuietlatch);
           },
       .hints = kSameHint},
      {.row = 20,
       .label = "         Scan Lockout =",
       .draw =
           [&](ControlKeyPage& p) {
             if (!ch.ScanKey()) return p.PutValue(20, "N/A without scan"), true;
             p.PutValue(20, ch.image().Lockout(channel) ? "yes" : "no");
             return false;
           },
       .act = [&](ControlKeyPage&, char) { ch.image().ToggleLockout(channel); }},
      {.row = 22,
       .label = "            Tx D/Busy =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(22, ch.image().Busy(channel) ? "yes" : "no"), false; },
       .act = [&](ControlKeyPage&, char) { ch.image().ToggleBusy(channel); }},
  };
  switch (page.Run()) {
    case ControlKeyPage::Exit::kMenu:
      return kMenu;
    case ControlKeyPage::Exit::kJump:
      return page.jumpTarget();
    default:
      return channel == kChannels ? kHeaderPage : channel + 1;
  }
}

}  // namespace radiobench::zem420
