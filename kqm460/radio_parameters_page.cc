// The radio parameters: timers, option keys, the two options fitted, and
// the scan and priority settings of bytes 2 and 4 to 11. Whether a row
// applies depends on the option keys and the scan key; a row that does not
// apply shows why, has its bits set to what the radio then runs with, and
// is passed over.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kqm460/image.h"
#include "kqm460/pages.h"
#include "kqm460/scan_key.h"
#include "shell/cell_entry.h"
#include "shell/page_ring.h"
#include "shell/picture.h"
#include "shell/typed_pair.h"

namespace radiobench::kqm460 {

namespace {

constexpr int kPageColour = 5;
constexpr int kLabelCol = 20, kPointerCol = 18, kFirstRow = 8;
// A typed priority is edited in a cell at this column and width, to the right of the labels.
constexpr int kEntryCol = 38, kEntryWidth = 27;

constexpr std::string_view kWithoutLockOutKey = "n/a without a lock-out key ";
constexpr std::string_view kWithPriorityQlScan = "n/a with priority ql scan     ";
constexpr std::string_view kIfScanOpenTx = "n/a if scan for open tx chn";
constexpr std::string_view kWithoutPriority = "n/a without a priority channel";

// For example, a stored 3 shows as 1.5 min.
constexpr int kLongestTimeOut = 10;  // half minutes
constexpr int kLongestRxDelay = 15;  // seconds
// The value written into the high nibble of the timers byte when there is no scan key.
constexpr int kNoScanRxDelay = 2;
// The call delay is a single bit: set shows 5 seconds, clear shows 0.
constexpr int kCallDelaySeconds = 5;
constexpr uint8_t kRemoteOptionKeys = 0x51;  // key 1 Scan, key 2 Lock-Out
// A dash radio has every remote key status on but P1 and P2.
constexpr uint8_t kKeptKeyBits = 0x30;
constexpr uint8_t kDashKeyBits = 0x0F;
constexpr int kHighestSystem = 10;

// What a row shows: its value, or a not-applicable text (then the row is
// passed over).
struct Shown {
  std::string text;
  // False makes the row's field pass over the pointer, through the applies record the page keeps.
  bool applies = true;
};
Shown NotApplicable(std::string_view text) { return {std::string(text), false}; }

using Image = std::vector<uint8_t>;
using Change = std::function<void(EntryForm&, const PageKey&, int row)>;

// The change step gets the key and the row's screen row; only the priority rows use the row, to
// place their edit cell.
struct Parameter {
  const char* label;
  // Rewrites the bits that follow from the others, then says what shows.
  std::function<Shown(Image&)> show;
  Change change;
  std::vector<Hint> hints = {};
};

// Only the change key flips the bit; any other key that reaches the row does nothing.
Change Toggle(int byte, uint8_t mask) {
  return [byte, mask](EntryForm& f, const PageKey& k, int) {
    if (k.code == kChangeKey) field_ops::ToggleBit(f.buffer().image[byte], mask);
  };
}

void SetBit(Image& im, int byte, uint8_t mask, bool on) {
  im[byte] = static_cast<uint8_t>(on ? im[byte] | mask : im[byte] & ~mask);
}

Shown YesNo(const Image& im, int byte, uint8_t mask) {
  return {field_ops::YesNo(im[byte] & mask, true)};
}

// A yes/no row that needs the scan key; without it the bit is `withoutScan`.
Parameter ScanYesNo(const char* label, uint8_t mask, bool withoutScan) {
  return {label,
          [mask, withoutScan](Image& im) {
            // The forced bit is written on every draw, so a setting left over in the image is
            // overwritten as soon as the row is shown without the key.
            if (!HasScanKey(im)) {
              SetBit(im, kScanByte, mask, withoutScan);
              return NotApplicable(kWithoutScanKey);
            }
            return YesNo(im, kScanByte, mask);
          },
          Toggle(kScanByte, mask)};
}

// ---- Option keys ----

// A function past "Disabled" becomes Scan: first key 1, else key 2.
void NormaliseKeys(uint8_t& keys) {
  // Only one key is repaired per call: key 2 is checked only when key 1 is already in range.
  if ((keys & 0x0F) > kDisabledKey) {
    keys = static_cast<uint8_t>((keys & 0xF0) | kScanKey);
  } else if ((keys >> 4) > kDisabledKey) {
    keys = static_cast<uint8_t>((keys & 0x0F) | (kScanKey << 4));
  }
}

// Two keys may not do the same (both Disabled excepted), and Scan and
// Lock-Out do not go together.
bool KeysAllowed(uint8_t keys) {
  // k1 is the low nibble (Option Key 1) and k2 the high nibble (Option Key 2).
  const int k1 = keys & 0x0F, k2 = keys >> 4;
  if (k1 == k2 && k1 != kDisabledKey) return false;
  return !((k1 == kScanKey && k2 == kLockOutKey) || (k1 == kLockOutKey && k2 == kScanKey));
}

Parameter OptionKey(const char* label, int shift) {
  return {label,
          [shift](Image& im) {
            uint8_t& keys = im[kOptionKeysByte];
            // A remote radio gets the fixed key pair, and both rows show blank and are passed
            // over.
            if (im[kRadioKindByte] == kRemoteRadio) {
              keys = kRemoteOptionKeys;
              return Shown{Padded(""), false};
            }
            // Only the key 1 row rewrites the remote-keys byte: the 0x30 bits stay and the low
            // four bits are all set.
            if (shift == 0) {
              im[kRemoteKeysByte] =
                  static_cast<uint8_t>((im[kRemoteKeysByte] & kKeptKeyBits) | kDashKeyBits);
            }
            // Normalising while drawing repairs a function out of range in a loaded image before
            // it is shown.
            NormaliseKeys(keys);
            return Shown{std::string(KeyFunctionText((keys >> shift) & 0x0F))};
          },
          [shift](EntryForm& f, const PageKey& k, int) {
            if (k.code != kChangeKey) return;
            uint8_t& keys = f.buffer().image[kOptionKeysByte];
            // Six functions can be reached, and at most two of them are
            // refused for any other key: a few steps always find one.
            for (int step = 0; step <= kDisabledKey; ++step) {
              // The nibble is incremented, wrapping at 16, and NormaliseKeys then turns anything
              // past Disabled into Scan, so a press from Disabled lands on Scan.
              const int next = ((keys >> shift) & 0x0F) + 1;
              keys = static_cast<uint8_t>((keys & ~(0x0F << shift)) | ((next & 0x0F) << shift));
              NormaliseKeys(keys);
              if (KeysAllowed(keys)) break;
            }
          }};
}

// ---- Priorities ----

std::string PriorityText(uint8_t v) {
  // For example, 53 is 3 * 16 + 5 and shows as " 3/5"; values from 16 to 170 are split this way.
  if (v > 170) return "last selected sys/chn         ";
  if (v < 16) return "none" + std::string(26, ' ');
  return " " + std::to_string(v / 16) + "/" + std::to_string(v % 16) + std::string(23, ' ');
}

// "s/c" with both 1 to 10; a single number: none for 0, else last selected.
std::optional<uint8_t> TypedPriority(std::string_view text) {
  // A slash pair goes through SystemAndRow; any other text falls back to its leading number.
  if (std::optional<SlashPair> pair = ReadSlashPair(text)) return SystemAndRow(*pair);
  return LeadingNumber(text) == 0 ? kNoPriority : kLastSelected;
}

Parameter Priority(const char* label, int byte, int otherByte) {
  // first chooses the value forced without the scan key and turns on the priority QL scan check,
  // which only the first priority has.
  const bool first = byte == kFirstPriorityByte;
  return {label,
          [byte, first](Image& im) {
            // Without the scan key, the first priority is forced to last selected and the second
            // to none.
            if (!HasScanKeyLoose(im)) {
              im[byte] = first ? kLastSelected : kNoPriority;
              return NotApplicable(kWithoutScanKey);
            }
            if (first && (im[kScanByte] & kPriorityQlScanBit)) {
              im[byte] = kNoPriority;
              return NotApplicable(kWithPriorityQlScan);
            }
            return Shown{PriorityText(im[byte])};
          },
          // The value is stored only once it is accepted: a duplicate that
          // is refused and then answered with nothing leaves the old one.
          [byte, otherByte](EntryForm& f, const PageKey& k, int row) {
            // Both the change key and a typed key open the cell, and the typed character is passed
            // in as FirstCharacter(k).
            if (k.code != kChangeKey && k.code != kTypeKey) return;
            std::vector<uint8_t>& im = f.buffer().image;
            const std::function<std::optional<uint8_t>(std::string_view)> accept =
                [&im, otherByte](std::string_view text) -> std::optional<uint8_t> {
              std::optional<uint8_t> value = TypedPriority(text);
              // A value equal to the other priority is refused unless it is none: both rows may be
              // none, but not both 3/5 or both last selected.
              if (value && *value != kNoPriority && *value == im[otherByte]) return std::nullopt;
              return value;
            };
            if (auto value = EditCell(f, row, kEntryCol, kEntryWidth, FirstCharacter(k), accept)) {
              im[byte] = *value;
            }
          },
          {{49, "1 for last selec., 0 for none"}}};
}

// ---- Tx During Scan ----

enum TxDuringScan { kTemporary, kLastReceived, kLastSelectedTx };
constexpr std::array<const char*, 3> kTxDuringScanTexts = {"Temporary", "Last Received",
                                                           "Last Selected"};

// The setting spans two bytes. The last-received bit in kTxScanByte is checked first, so when both
// bits are set the row reads Last Received.
TxDuringScan TxDuringScanOf(const Image& im) {
  if (im[kTxScanByte] & kLastReceivedBit) return kLastReceived;
  return (im[kScanByte] & kTxLastSelectedBit) ? kLastSelectedTx : kTemporary;
}

Parameter TxDuringScanRow() {
  return {"Tx During Scan:    ",
          [](Image& im) {
            if (!HasScanKey(im)) {
              // Only the last-selected bit is cleared here; the last-received bit in the other
              // byte keeps its value.
              SetBit(im, kScanByte, kTxLastSelectedBit, false);
              return NotApplicable(kWithoutScanKey);
            }
            if (im[kScanByte] & kScanOpenTxBit) {
              SetBit(im, kScanByte, kTxLastSelectedBit, false);
              return NotApplicable(kIfScanOpenTx);
            }
            return Shown{kTxDuringScanTexts[TxDuringScanOf(im)]};
          },
          [](EntryForm& f, const PageKey& k, int) {
            if (k.code != kChangeKey) return;
            Image& im = f.buffer().image;
            // Each press moves Temporary to Last Received to Last Selected and back to Temporary,
            // and after each press at most one of the two bits is set.
            switch (TxDuringScanOf(im)) {
              case kTemporary: SetBit(im, kTxScanByte, kLastReceivedBit, true); break;
              case kLastReceived:
                SetBit(im, kTxScanByte, kLastReceivedBit, false);
                SetBit(im, kScanByte, kTxLastSelectedBit, true);
                break;
              case kLastSelectedTx: SetBit(im, kScanByte, kTxLastSelectedBit, false); break;
            }
          }};
}

// ---- Timers ----

std::string Seconds(int seconds) {
  // The argument is a whole number, so the two decimals always show zero.
  return FormatNumber("##.## sec                     ", seconds);
}

std::vector<Parameter> Parameters() {
  return {
      {"Time-Out-Timer:    ",
       [](Image& im) {
         // The low nibble counts half minutes: 0 shows disabled, and 11 to 15 show the unknown
         // placeholder.
         const int v = im[kTimersByte] & 0x0F;
         if (v == 0) return Shown{"disabled"};
         if (v > kLongestTimeOut) return Shown{UnknownValue(8)};
         return Shown{FormatNumber("#.# min ", v / 2.0)};
       },
       [](EntryForm& f, const PageKey& k, int) {
         if (k.code != kChangeKey) return;
         uint8_t& timers = f.buffer().image[kTimersByte];
         int v = (timers & 0x0F) + 1;
         // A press from 10 wraps to 0 (disabled), and so does a press from any stored 11 to 15,
         // since their next value is also above 10.
         if (v > kLongestTimeOut) v = 0;
         timers = static_cast<uint8_t>((timers & 0xF0) | v);
       }},
      {"Key Ack. Beep:     ", [](Image& im) { return YesNo(im, kScanByte, kKeyAckBeepBit); },
       Toggle(kScanByte, kKeyAckBeepBit)},
      {"Horn Hk or Compand:",
       [](Image& im) {
         // This bit shares kSynthByte1 with the oscillator and prescaler bits, which the
         // non-standard page steps without touching it.
         return Shown{(im[kSynthByte1] & kCompandingOption) ? "Companding" : "Horn Honk "};
       },
       Toggle(kSynthByte1, kCompandingOption)},
      OptionKey("Option Key 1:      ", 0),
      OptionKey("Option Key 2:      ", 4),
      {"Ext. or Encryption:",
       [](Image& im) {
         return Shown{(im[kSynthByte2] & kEncryptionOption) ? "Encryption" : "External  "};
       },
       Toggle(kSynthByte2, kEncryptionOption)},
      ScanYesNo("Priority QL scan:  ", kPriorityQlScanBit, false),
      Priority("1st Pri. sys/chn:  ", kFirstPriorityByte, kSecondPriorityByte),
      Priority("2nd Pri. sys/chn:  ", kSecondPriorityByte, kFirstPriorityByte),
      {"Save LockOut sts:  ",
       [](Image& im) {
         // The row applies only when either option key is Lock-Out and the lock-key bit is set in
         // the remote-keys byte; missing either clears the save bit.
         const bool lockOutKey =
             OptionKey1(im) == kLockOutKey || OptionKey2(im) == kLockOutKey;
         if (!lockOutKey || !(im[kRemoteKeysByte] & kLockKeyBit)) {
           SetBit(im, kScanByte, kSaveLockOutBit, false);
           return NotApplicable(kWithoutLockOutKey);
         }
         return YesNo(im, kScanByte, kSaveLockOutBit);
       },
       Toggle(kScanByte, kSaveLockOutBit)},
      ScanYesNo("Scan Open Tx Chn:  ", kScanOpenTxBit, false),
      TxDuringScanRow(),
      {"Stop Scan w/Hngr:  ",
       [](Image& im) {
         if (!HasScanKey(im)) {
           // Without the scan key the bit is forced on, but with scan for open tx it is forced
           // off.
           SetBit(im, kScanByte, kStopScanBit, true);
           return NotApplicable(kWithoutScanKey);
         }
         if (im[kScanByte] & kScanOpenTxBit) {
           SetBit(im, kScanByte, kStopScanBit, false);
           return NotApplicable(kIfScanOpenTx);
         }
         return YesNo(im, kScanByte, kStopScanBit);
       },
       Toggle(kScanByte, kStopScanBit)},
      {"Priority Beep:     ",
       [](Image& im) {
         // Both priority bytes at zero is checked first, so its text wins even when the scan key
         // is also missing.
         if (im[kFirstPriorityByte] == 0 && im[kSecondPriorityByte] == 0) {
           SetBit(im, kScanByte, kPriorityBeepBit, true);
           return NotApplicable(kWithoutPriority);
         }
         if (!HasScanKey(im)) {
           SetBit(im, kScanByte, kPriorityBeepBit, true);
           return NotApplicable(kWithoutScanKey);
         }
         return YesNo(im, kScanByte, kPriorityBeepBit);
       },
       Toggle(kScanByte, kPriorityBeepBit)},
      {"Rx Delay Timer:    ",
       [](Image& im) {
         if (!HasScanKeyLoose(im)) {
           // The time-out nibble is kept, and kNoScanRxDelay is written into the high nibble.
           im[kTimersByte] = static_cast<uint8_t>((im[kTimersByte] & 0x0F) | (kNoScanRxDelay << 4));
           return NotApplicable(kWithoutScanKey);
         }
         // The high nibble is whole seconds, from 0 to 15.
         return Shown{Seconds(im[kTimersByte] >> 4)};
       },
       [](EntryForm& f, const PageKey& k, int) {
         if (k.code != kChangeKey) return;
         uint8_t& timers = f.buffer().image[kTimersByte];
         int v = (timers >> 4) + 1;
         // A press from 15 wraps to 0, so v never reaches 16 and the shift stays inside the byte.
         if (v > kLongestRxDelay) v = 0;
         timers = static_cast<uint8_t>((timers & 0x0F) | (v << 4));
       }},
      {"Call Delay Timer:  ",
       [](Image& im) {
         if (!HasScanKeyLoose(im)) {
           SetBit(im, kScanByte, kCallDelayBit, true);
           return NotApplicable(kWithoutScanKey);
         }
         return Shown{Seconds((im[kScanByte] & kCallDelayBit) ? kCallDelaySeconds : 0)};
       },
       Toggle(kScanByte, kCallDelayBit)},
  };
}

}  // namespace

// Builds one field per parameter, one row each from row 8 down, so the order of Parameters is also
// the order on screen.
int RadioParametersPage(Session& session) {
  EntryForm form(session);
  form.heading = {6, 20, "--- Radio Parameters ---", kPageColour};
  form.pointerCol = kPointerCol;
  std::vector<Parameter> parameters = Parameters();
  // Whether each row applied when it was last drawn; a row that does not
  // is passed over.
  auto applies = std::make_shared<std::vector<bool>>(parameters.size(), true);
  int row = kFirstRow;
  for (size_t i = 0; i < parameters.size(); ++i) {
    Parameter& p = parameters[i];
    FormField field;
    field.row = row;
    field.col = kLabelCol;
    field.label = p.label;
    field.hints = p.hints;
    // Drawing runs show, which may rewrite image bits, and then records whether the row applies.
    // passOver reads that record, so a row is skipped according to its latest draw. The record is
    // a shared vector, so the draw and passOver copies of each field see the same flags.
    field.draw = [show = p.show, applies, i](EntryForm& f) {
      Shown shown = show(f.buffer().image);
      (*applies)[i] = shown.applies;
      f.screen().Print(Padded(shown.text));
    };
    // row is captured by value, so each field keeps its own screen row for the change step.
    field.act = [change = p.change, row](EntryForm& f, const PageKey& k) { change(f, k, row); };
    field.passOver = [applies, i](const EntryForm&) { return !(*applies)[i]; };
    form.fields.push_back(std::move(field));
    ++row;
  }
  // RingStep turns the form's exit into the value the page ring expects.
  return RingStep(form.Run());
}

}  // namespace radiobench::kqm460
