// The radio parameters: timers, scanning and priority settings of P(53..63).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kqp240/image.h"
#include "kqp240/nap_mode.h"
#include "kqp240/pages.h"
#include "shell/page_ring.h"
#include "shell/cell_entry.h"
#include "shell/typed_pair.h"
#include "shell/entry_form.h"
#include "shell/picture.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kPageColour = 5;
constexpr int kLabelCol = 20, kPointerCol = 18, kFirstRow = 7;
constexpr int kValueCol = 39;
constexpr int kEntryWidth = 27;

// The timers sit in the low nibbles of P(53..58), below the radio-type
// selectors.
constexpr int kRxExtDelayByte = 53, kScanContinueByte = 54, kCallDelayByte = 55,
              kRxDelayByte = 56, kNapModeByte = 57, kTimeOutByte = 58;
constexpr int kOptionByte = 61;
constexpr uint8_t kPriorityQlScanBit = 0x01, kPriorityBeepBit = 0x02, kProceedToneBit = 0x04,
                  kTemporaryBit = 0x08, kStopScanBit = 0x10, kScanDisableBit = 0x20,
                  kLastReceivedBit = 0x80;
constexpr int kEncryptionByte = 63;
constexpr uint8_t kEncryptionBit = 0x10;
constexpr int kFirstPriorityByte = 50, kSecondPriorityByte = 51;
constexpr uint8_t kNoPriority = 0, kLastSelected = 255;

constexpr std::string_view kWithoutScan = "n/a without scan     ";
// Tx During Scan in the order the space bar steps through it, with its bits.
constexpr std::array<const char*, 3> kTxDuringScan = {"Last Selected", "Temporary    ",
                                                      "Last Received"};
constexpr std::array<uint8_t, 3> kTxDuringScanBits = {0, kTemporaryBit,
                                                      kTemporaryBit | kLastReceivedBit};

// One row of the page. A value is changed by the space bar, or typed.
struct Parameter {
  const char* label;
  bool needsScan = false;  // not applicable while scanning is off
  std::function<std::string(PortableImage&)> show;
  std::function<void(EntryForm&, const PageKey&, int row)> change = nullptr;
  std::vector<Hint> hints = {};
};

bool ScanOff(const std::vector<uint8_t>& image) { return image[kOptionByte] & kScanDisableBit; }

std::string Disabled(int n, const std::function<std::string(int)>& show) {
  return n == 0 ? "disabled" : show(n);
}

// Space steps a low nibble through 0 to `last`.
std::function<void(EntryForm&, const PageKey&, int)> CycleLow(int byte, int last) {
  return [byte, last](EntryForm& f, const PageKey& k, int) {
    if (k.code == kChangeKey) field_ops::CycleLowNibble(f.buffer().image[byte], last);
  };
}

std::function<void(EntryForm&, const PageKey&, int)> Toggle(int byte, uint8_t mask) {
  return [byte, mask](EntryForm& f, const PageKey& k, int) {
    if (k.code == kChangeKey) field_ops::ToggleBit(f.buffer().image[byte], mask);
  };
}

Parameter YesNoOption(const char* label, uint8_t mask, bool needsScan) {
  return {label, needsScan,
          [mask](PortableImage& im) { return field_ops::YesNo(im.P(kOptionByte) & mask); },
          Toggle(kOptionByte, mask)};
}

// A delay of the low nibble of `byte` in steps of `seconds`.
Parameter Delay(const char* label, int byte, int seconds, bool needsScan) {
  return {label, needsScan,
          [byte, seconds](PortableImage& im) {
            return Disabled(im.P(byte) & 0x0F, [seconds](int n) {
              return FormatNumber("##.## sec(s)         ", double(n * seconds));
            });
          },
          CycleLow(byte, 15)};
}

std::string ShowPriority(uint8_t value) {
  if (value == kNoPriority) return "none";
  if (value == kLastSelected) return "last selected sys/chn";
  return FormatPicture("##/##", {double(value >> 4), double(value & 0x0F)});
}

// "s/c" with both 1 to 10; a single number: last selected, or none for 0.
std::optional<uint8_t> TypedPriority(std::string_view text) {
  if (std::optional<SlashPair> pair = ReadSlashPair(text)) return SystemAndRow(*pair);
  return LeadingNumber(text) != 0 ? kLastSelected : kNoPriority;
}

// The two priorities may not name the same system and channel (both none
// is fine). A refused text is typed again; an empty one changes nothing.
Parameter Priority(const char* label, int byte, int otherByte) {
  return {label, true, [byte](PortableImage& im) { return ShowPriority(im.P(byte)); },
          [byte, otherByte](EntryForm& f, const PageKey& k, int row) {
            if (k.code != kChangeKey && k.code != kTypeKey) return;
            PortableImage image(f.buffer().image);
            const std::optional<uint8_t> value = EditCell<uint8_t>(
                f, row, kValueCol, kEntryWidth, FirstCharacter(k),
                [&image, otherByte](std::string_view text) -> std::optional<uint8_t> {
                  const std::optional<uint8_t> value = TypedPriority(text);
                  if (value && (*value == kNoPriority || *value != image.P(otherByte))) return value;
                  return std::nullopt;
                });
            if (value) image.P(byte) = *value;
          },
          {{49, "1 for last selec., 0 for none"}}};
}

int TxDuringScanIndex(uint8_t options) {
  if (!(options & kTemporaryBit)) return 0;
  return (options & kLastReceivedBit) ? 2 : 1;
}

std::vector<Parameter> Parameters() {
  return {
      {"Time-Out-Timer:    ", false,
       [](PortableImage& im) {
         return Disabled(im.P(kTimeOutByte) & 0x0F,
                         [](int n) { return FormatNumber("#.# min ", n / 2.0); });
       },
       CycleLow(kTimeOutByte, 15)},
      {"Nap Mode Status:   ", false,
       [](PortableImage& im) {
         const int n = im.P(kNapModeByte) & 0x0F;
         return std::string(n < static_cast<int>(kNapModeTexts.size()) ? kNapModeTexts[n] : "");
       },
       CycleLow(kNapModeByte, 7)},
      YesNoOption("Proceed Tone:      ", kProceedToneBit, false),
      Delay("Rx Ext. Delay:     ", kRxExtDelayByte, 4, false),
      {"Ext. or Encryption:", false,
       [](PortableImage& im) {
         return std::string((im.P(kEncryptionByte) & kEncryptionBit) ? "Encryption" : "External  ");
       },
       Toggle(kEncryptionByte, kEncryptionBit)},
      YesNoOption("Scan Enable:       ", kScanDisableBit, false),
      YesNoOption("Priority QL Scan:  ", kPriorityQlScanBit, true),
      Priority("1st Pri. sys/chn:  ", kFirstPriorityByte, kSecondPriorityByte),
      Priority("2nd Pri. sys/chn:  ", kSecondPriorityByte, kFirstPriorityByte),
      // The lock-out status is saved on the radio with its 2ND/RCL keys; the
      // row only tells the technician so.
      {"Save LockOut sts:  ", false, [](PortableImage&) { return std::string("use 2ND/RCL"); }},
      {"Tx During Scan:    ", true,
       [](PortableImage& im) { return std::string(kTxDuringScan[TxDuringScanIndex(im.P(kOptionByte))]); },
       [](EntryForm& f, const PageKey& k, int) {
         if (k.code != kChangeKey) return;
         uint8_t& options = f.buffer().image[kOptionByte];
         const int next = (TxDuringScanIndex(options) + 1) % kTxDuringScanBits.size();
         options = static_cast<uint8_t>((options & ~(kTemporaryBit | kLastReceivedBit)) |
                                        kTxDuringScanBits[next]);
       }},
      YesNoOption("Stop Scan w/Hngr:  ", kStopScanBit, true),
      YesNoOption("Priority Beep:     ", kPriorityBeepBit, true),
      Delay("Rx Delay Timer:    ", kRxDelayByte, 1, true),
      Delay("Call Delay Timer:  ", kCallDelayByte, 1, true),
      Delay("Scan Continue:     ", kScanContinueByte, 4, true),
  };
}

// Every value is written at least as wide as the not-applicable text, so a
// shorter value never leaves part of a longer one on the screen.
std::string Padded(std::string text) {
  if (text.size() < kWithoutScan.size()) text.resize(kWithoutScan.size(), ' ');
  return text;
}

}  // namespace

int RadioParametersPage(Session& session) {
  EntryForm form(session);
  form.heading = {5, 20, "--- Radio Parameters ---", kPageColour};
  form.pointerCol = kPointerCol;
  int row = kFirstRow;
  for (Parameter& p : Parameters()) {
    FormField field;
    field.row = row;
    field.col = kLabelCol;
    field.label = p.label;
    field.hints = p.hints;
    const bool needsScan = p.needsScan;
    field.draw = [show = p.show, needsScan](EntryForm& f) {
      PortableImage image(f.buffer().image);
      f.screen().Print(needsScan && ScanOff(f.buffer().image) ? std::string(kWithoutScan)
                                                              : Padded(show(image)));
    };
    if (p.change) {
      field.act = [change = p.change, row](EntryForm& f, const PageKey& k) { change(f, k, row); };
      field.passOver = [needsScan](const EntryForm& f) {
        return needsScan && ScanOff(f.session().buffer().image);
      };
    } else {
      field.passOver = [](const EntryForm&) { return true; };  // no value of its own
    }
    form.fields.push_back(std::move(field));
    ++row;
  }
  return RingStep(form.Run());
}

}  // namespace radiobench::kqp240
