// The nonstandard page of a new buffer of type 0: the reference pair, the
// oscillator, prescaler, IF and multiplier, each stepped through its table
// by any key other than the ones that move or leave.
#include <string>

#include "kqp220/image.h"
#include "kqp220/pages.h"
#include "kqp220/synthesizer.h"
#include "shell/basic_number.h"
#include "shell/entry_form.h"
#include "shell/page_ring.h"
#include "shell/picture.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

namespace {

constexpr int kLastIndex = kTableSize - 1;
constexpr int kLastPair = 9;
const std::string kTail(11, ' ');

PortableImage Image(EntryForm& f) { return PortableImage(f.buffer().image); }

// Every key but PgUp, PgDn, Esc, Up and Down changes the field.
int NonstandardKeyCode(const Key& key, bool letters) {
  const int code = StandardKeyCode(key, letters);
  if (code == kPageKey || code == kEscKey || code == kUpKey || code == kDownKey) return code;
  return kChangeKey;
}

void Recompute(EntryForm& f) {
  PortableImage image = Image(f);
  const DividerChecks checks = ComputeDividers(image);
  ShowDividerChecks(f.session(), checks.oscillator, checks.intermediate);
}

// A field whose nibble steps 0 to 7; `dividers`: the dividers depend on it.
FormField Indexed(int row, std::string label, char letter, bool dividers,
                  std::string (*show)(int)) {
  FormField field{.row = row, .col = 4, .label = std::move(label)};
  field.draw = [letter, show](EntryForm& f) { f.screen().Print(show(Image(f).RadioNibble(letter)) + kTail); };
  field.act = [letter, dividers](EntryForm& f, const PageKey&) {
    PortableImage image = Image(f);
    const int v = image.RadioNibble(letter);
    image.SetRadioNibble(letter, v >= kLastIndex ? 0 : v + 1);
    f.buffer().MarkChanged();
    if (dividers) Recompute(f);
  };
  return field;
}

}  // namespace

int NonstandardPage(Session& s) {
  EntryForm form(s);
  form.heading = {7, 31, "--- nonstandard ---", 4};
  form.classify = NonstandardKeyCode;
  form.drawStatic = [](EntryForm& f) {
    PortableImage image = Image(f);
    const DividerChecks checks = ComputeDividers(image);
    ShowDividerChecks(f.session(), checks.oscillator, checks.intermediate);
  };

  FormField pair{.row = 10, .col = 4, .label = "   Ref. Freq. Pair = "};
  pair.draw = [](EntryForm& f) {
    const int k = Image(f).Pair();
    f.screen().Print(FormatNumber("##.#######  ", ReferenceOf(k) * 1000) +
                     FormatNumber("##.#######  ", ReferenceOf(k + 1) * 1000));
  };
  pair.act = [](EntryForm& f, const PageKey&) {
    PortableImage image = Image(f);
    const int k = image.Pair();
    image.SetPair(k >= kLastPair ? 1 : k + 2);
    f.buffer().MarkChanged();
    Recompute(f);
  };

  form.fields = {
      pair,
      Indexed(12, "   Ref. Oscillator =", radio::kOscillator, true,
              [](int i) { return PlainNumber(OscillatorOf(i)); }),
      Indexed(14, "   Pre-Scaler      =", radio::kPrescaler, false,
              [](int i) { return PlainNumber(static_cast<double>(PrescalerOf(i))); }),
      Indexed(16, "   Receiver IF     =", radio::kIntermediate, true,
              [](int i) { return PlainNumber(IntermediateOf(i)); }),
      Indexed(18, "   VCO Multiplier  =", radio::kMultiplier, false,
              [](int i) { return PlainNumber(static_cast<double>(i)); }),
  };
  // PgUp and PgDn both go on to the header page.
  return form.Run() == FormExit::kEsc ? kPageToMenu : kPageForward;
}

}  // namespace radiobench::kqp220
