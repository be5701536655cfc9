// The nonstandard page of a new buffer: the reference set, oscillator,
// prescaler, IF and VCO multiplier stepped through their tables, with the
// consistency checks on rows 23 and 24 while the page is open.
#include "shell/basic_number.h"
#include "shell/picture.h"
#include "shell/session.h"
#include "zem420/image.h"
#include "zem420/pages.h"

namespace radiobench::zem420 {

namespace {

void ShowChecks(Session& s, const eeprom::Synthesizer& synth) {
  Screen& screen = s.screen();
  screen.Blank(23, 1, 79);
  screen.Blank(24, 1, 79);
  const eeprom::Consistency c = eeprom::CheckConsistency(synth);
  if (!c.oscillator) screen.PutText(23, 1, eeprom::kCheckOscillator);
  if (!c.intermediate) screen.PutText(24, 1, eeprom::kCheckIntermediate);
}

// A table index on the page: + 1, and round to `wrapTo` at 8.
int NextIndex(int index, int wrapTo) {
  const int next = StepBelow(index, eeprom::kLastTableIndex + 1);
  return next == 0 ? wrapTo : next;
}

}  // namespace

void NonstandardPage(Session& s, EditState& state) {
  EepromImage image(s.buffer().image);
  auto synth = [&] { return image.Synth(state.referenceSet); };
  ControlKeyPage page(s, Style());
  page.drawStatic = [&](ControlKeyPage& p) {
    DrawFieldPage(p);
    s.screen().PutText(7, 18, "--- nonstansard ---");
    ShowChecks(s, synth());
  };
  // Each change writes only its own nibble, then the page shows the new
  // parameters and checks them again.
  auto step = [&](int address, bool high, int wrapTo, bool wait) {
    return [&, address, high, wrapTo, wait](ControlKeyPage& p, char) {
      if (wait) p.ShowWait(p.field(p.current()).row);
      uint8_t& byte = image[address];
      const int nibble = high ? byte >> 4 : byte & 0x0F;
      const int next = NextIndex(nibble, wrapTo);
      byte = static_cast<uint8_t>(high ? (byte & 0x0F) | next << 4 : (byte & 0xF0) | next);
      ShowChecks(s, synth());
      p.RedrawFields();
    };
  };
  page.fields = {
      {.row = 10,
       .label = "       Ref. Freq(s) =",
       .draw =
           [&](ControlKeyPage& p) {
             const eeprom::Synthesizer sy = synth();
             for (int i = 0; i < 4; ++i) {
               p.PutValue(10 + i, "");
               s.screen().PutText(10 + i, 27, FormatNumber("##.#########", sy.references[i] * 1000));
             }
             return false;
           },
       .act =
           [&](ControlKeyPage& p, char) {
             p.ShowWait(10);
             state.referenceSet = state.referenceSet == 5 ? 1 : 5;
             ShowChecks(s, synth());
             p.RedrawFields();
           }},
      {.row = 15,
       .label = "       Ref. Osc.    =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(15, PlainNumber(synth().oscillator)), false; },
       .act = step(kPrescalerOscillator, false, 0, true)},
      {.row = 17,
       .label = "       Pre-Scalar   =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(17, PlainNumber(synth().prescaler)), false; },
       .act = step(kPrescalerOscillator, true, 0, false)},
      {.row = 19,
       .label = "       Receiver IF  =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(19, PlainNumber(synth().intermediate)), false; },
       .act = step(kMultiplierIf, false, 0, true)},
      {.row = 21,
       .label = "     VCO Multiplier =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(21, PlainNumber(synth().multiplier)), false; },
       .act = step(kMultiplierIf, true, 1, false)},
  };
  // N and M both go on to the header page.
  page.Run();
}

}  // namespace radiobench::zem420
