// The non-standard synthesizer page of the type menu: the reference set,
// the oscillator, the prescaler, the receiver IF and the VCO multiplier of
// bytes 10 and 11, each stepped with the space bar. The option bits that
// share those bytes (companding, encryption) stay as they are.
#include <functional>
#include <optional>
#include <string>

#include "kqm460/image.h"
#include "kqm460/pages.h"
#include "kqm460/radio_type.h"
#include "kqm460/scan_key.h"
#include "kqm460/synthesizer.h"
#include "shell/basic_number.h"
#include "shell/picture.h"

namespace radiobench::kqm460 {

namespace {

constexpr int kPageColour = 4;
constexpr int kLabelCol = 4, kPointerCol = 1;
constexpr int kReferenceCol = 22;
constexpr int kSecondSetStart = 4;
constexpr uint8_t kOscillatorBits = 0x0F, kPrescalerBits = 0x70, kIfBits = 0x0F,
                  kMultiplierStepBits = 0x70;

// The next selector: + 1, and after 6 (or from a value past the list) 1.
int NextIndex(int index) { return index + 1 > kLastReachableIndex ? kFirstIndex : index + 1; }

void StepBits(uint8_t& byte, uint8_t mask, int shift) {
  const int next = NextIndex((byte & mask) >> shift);
  byte = static_cast<uint8_t>((byte & ~mask) | (next << shift));
}

// A value as the page shows a plain number, or a placeholder of its width
// when the selector points past its table.
template <typename T>
std::string ValueOr(std::optional<T> value, size_t width) {
  if (!value) return UnknownValue(width);
  return PlainNumber(static_cast<double>(*value));
}

FormField Selector(int row, const char* label, std::function<std::string(std::vector<uint8_t>&)> show,
                   std::function<void(Session&, std::vector<uint8_t>&)> step) {
  FormField f{.row = row, .col = kLabelCol, .label = label};
  f.draw = [show](EntryForm& form) { form.screen().Print(show(form.buffer().image)); };
  f.act = [step](EntryForm& form, const PageKey& k) {
    if (k.code == kChangeKey) step(form.session(), form.buffer().image);
  };
  return f;
}

}  // namespace

FormExit NonStandardPage(Session& session, BesideImage& beside) {
  EntryForm form(session);
  form.heading = {7, 11, "--- nonstandard ---", kPageColour};
  form.pointerCol = kPointerCol;
  int& set = beside.referenceSet;
  auto dividers = [&set](Session& s, std::vector<uint8_t>& im) {
    ShowDividerChecks(s, StoreDividers(im, set));
  };

  FormField references{.row = 10, .col = kLabelCol, .label = "ref. freqs:"};
  references.draw = [&set](EntryForm& f) {
    for (int i = 0; i < kReferences; ++i) {
      f.screen().PutText(10 + i / 2, kReferenceCol + 14 * (i % 2),
                         FormatNumber("##.#######    ", ReferenceFrequency(set, i) * 1000));
    }
  };
  references.act = [&set, dividers](EntryForm& f, const PageKey& k) {
    if (k.code != kChangeKey) return;
    set = set == 0 ? kSecondSetStart : 0;
    dividers(f.session(), f.buffer().image);
  };
  form.fields.push_back(std::move(references));

  form.fields.push_back(Selector(
      13, "ref. oscillator:  ",
      [](std::vector<uint8_t>& im) { return ValueOr(Oscillator(OscillatorIndex(im)), 10) + "       "; },
      [dividers](Session& s, std::vector<uint8_t>& im) {
        StepBits(im[kSynthByte1], kOscillatorBits, 0);
        dividers(s, im);
      }));
  form.fields.push_back(Selector(
      15, "pre scaler:       ",
      [](std::vector<uint8_t>& im) { return ValueOr(Prescaler(PrescalerIndex(im)), 4) + " "; },
      [](Session&, std::vector<uint8_t>& im) { StepBits(im[kSynthByte1], kPrescalerBits, 4); }));
  form.fields.push_back(Selector(
      17, "receiver if:      ",
      [](std::vector<uint8_t>& im) {
        return ValueOr(IntermediateFrequency(IfIndex(im)), 6) + "    ";
      },
      [](Session&, std::vector<uint8_t>& im) { StepBits(im[kSynthByte2], kIfBits, 0); }));
  // Bits 4-6 step together, so the multiplier shown (bits 4-5) runs
  // 1, 2, 3, 0, 1, 2 and then 1 again.
  form.fields.push_back(Selector(
      19, "vco multiplier:   ",
      [](std::vector<uint8_t>& im) { return PlainNumber(static_cast<double>(Multiplier(im))) + " "; },
      [](Session&, std::vector<uint8_t>& im) { StepBits(im[kSynthByte2], kMultiplierStepBits, 4); }));
  return form.Run();
}

}  // namespace radiobench::kqm460
