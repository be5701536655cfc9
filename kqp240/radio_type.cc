/*
 * Lets the technician choose a radio type and frequency range for the session's buffer and, for a
 * non-standard type, set the synthesizer selections by hand. SelectRadioType runs the type menu
 * and stores the answer through a parameter view of the buffer image. For a new buffer it then
 * loads that type's defaults and shows the divider checks; answer 0 opens NonStandardPage, after
 * which the type menu comes back. RangeMenu ends every selection by writing the range into the low
 * nibble of P(52).
 */
#include "kqp240/radio_type.h"

#include <span>

#include "kqp240/image.h"
#include "kqp240/synth_tables.h"
#include "shell/basic_number.h"
#include "shell/divider_checks.h"
#include "shell/entry_form.h"
#include "shell/picture.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kMenuColour = 6;
constexpr int kNonStandardColour = 4;

// Built afresh from the buffer's image on each call, over its first kParamCount bytes.
RadioParameters Params(Session& s) { return RadioParameters(s.buffer().image.data(), kParamCount); }

const DividerCheckDisplay kDividerChecks{
    .cleared = {{5, 4, 79}},
    .oscillator = {5, 4, std::string(kCheckOscillatorText)},
    .intermediate = {5, 40, std::string(kCheckIfText)},
};

void ShowDividerChecks(Session& s, const DividerResult& result) {
  radiobench::ShowDividerChecks(s.screen(), kDividerChecks, result.check_oscillator, result.check_if);
}

// The menu answer as a number; Enter is the default, other keys count as 0.
int AnswerOf(const Key& key, int enterMeans) {
  // Extended keys never match here, so a function key counts as 0 whatever its character code.
  if (!key.extended && key.ch == keys::kEnter) return enterMeans;
  if (!key.extended && key.ch >= '0' && key.ch <= '9') return key.ch - '0';
  return 0;
}

int RadioTypeMenu(Session& s) {
  bool retyping = s.command() == 'y';
  for (;;) {
    Screen& screen = s.screen();
    s.DrawPageHeader(6);
    screen.PutText(5, 30, "--- Radio Types ---", s.Shade(Colour{0, kMenuColour}));
    screen.SetColour(kNormal);
    // The non-standard line comes with a blank line either side; without it
    // the type list starts right under the heading.
    int row = 6;
    if (s.buffer().empty() || retyping) {
      screen.PutText(row + 1, 30, "0 - non-standard");
      row += 3;
    }
    screen.PutText(row, 17, "   standard                      display");
    screen.PutText(row + 1, 17, "----------------             ---------------");
    screen.PutText(row + 3, 17, " 3 - UHF-6/15 MHz           [7]- UHF-6/15");
    screen.PutText(row + 5, 17, "select radio type?");
    // Enter means type 7, the bracketed default.
    int answer = AnswerOf(s.ReadKey(), 7);
    // An answer of 9 redraws the menu; 0, which any key but a digit or Enter also gives, is
    // refused for a loaded buffer unless retyping.
    if (answer > 8) continue;
    if (answer < 1 && !s.buffer().empty() && !retyping) continue;
    return answer;
  }
}

void RangeMenu(Session& s) {
  for (;;) {
    Screen& screen = s.screen();
    s.DrawPageHeader(6);
    screen.PutText(5, 31, "--- Freq Range ---", s.Shade(Colour{0, kMenuColour}));
    screen.SetColour(kNormal);
    screen.PutText(7, 24, "         UHF      ");
    screen.PutText(8, 24, "     -------------");
    screen.PutText(10, 24, "[1]- 403 - 440 MHz");
    screen.PutText(12, 24, " 3 - 440 - 470 MHz");
    screen.PutText(14, 24, "select range?");
    int range = AnswerOf(s.ReadKey(), 1);
    // Only 1, 3, 5, 6 and 7 pass; Enter means 1, and 0, 2, 4, 8 or 9 redraw the menu.
    if (range < 1 || range > 7 || range == 2 || range == 4) continue;
    uint8_t& p52 = s.buffer().image[52];
    // The high nibble, the radio type, is kept: P(52) = 0x37 with range 3 becomes 0x33.
    p52 = static_cast<uint8_t>((p52 & 0xF0) | range);
    return;
  }
}

}  // namespace

void SelectRadioType(Session& s) {
  // Retyping needs a loaded buffer; "y" on an empty one runs as a new selection.
  const bool retyping = s.command() == 'y' && !s.buffer().empty();
  std::vector<uint8_t>& image = s.buffer().image;
  // Kept only for the change check after the range menu.
  const uint8_t was52 = image[52], was53 = image[53];
  for (;;) {
    int answer = RadioTypeMenu(s);
    StoreRadioType(Params(s), answer);
    // Retyping stores only the type: no defaults are loaded and no divider checks shown, so the
    // rest of the image keeps its values.
    if (retyping) break;
    ShowDividerChecks(s, LoadTypeDefaults(Params(s), answer));
    // The buffer counts as full from here on, also for the type menu shown again after the
    // non-standard page.
    s.buffer().state = BufferState::kFull;
    if (answer != 0) break;
    NonStandardPage(s);
  }
  RangeMenu(s);
  // Retyping rewrites P(52) and P(53) whole: a new type or range, or an Rx
  // Ext. Delay cleared with them, is a change the technician must not lose
  // on exit. The same type and range again on a cleared delay is none.
  if (retyping && (image[52] != was52 || image[53] != was53)) s.buffer().MarkChanged();
}

void NonStandardPage(Session& s) {
  EntryForm form(s);
  form.heading = {7, 11, "--- nonstandard ---", kNonStandardColour};
  form.pointerCol = 1;
  // Looks the image up through the session on every use instead of holding a reference to it.
  auto p = [&s]() -> std::vector<uint8_t>& { return s.buffer().image; };
  // Builds a field action that, on the Change key only, steps the high nibble of `byte` up to
  // `last`, then recomputes the dividers and shows their checks when `dividers` is set.
  auto cycle = [&s, p](int byte, int last, bool dividers) {
    return [&s, p, byte, last, dividers](EntryForm&, const PageKey& k) {
      if (k.code != kChangeKey) return;
      field_ops::CycleHighNibble(p()[byte], last);
      if (dividers) ShowDividerChecks(s, StoreDividers(Params(s)));
    };
  };
  auto high = [p](int byte) { return p()[byte] >> 4; };
  form.fields = {
      {.row = 10, .col = 4, .label = "ref. freqs:",
       .draw = [high](EntryForm& f) {
         for (int i = 0; i < 8; ++i) {
           // Two groups of four: rows 11 to 14, then 16 to 19.
           int row = i < 4 ? 11 + i : 12 + i;
           f.screen().PutText(row, 40, FormatNumber("    ##.#######", ReferenceFrequency(high(54), i) * 1000));
         }
       },
       .act = cycle(54, 2, true)},
      {.row = 15, .col = 4, .label = "ref. oscillator: ",
       .draw = [high](EntryForm& f) { f.screen().Print(PlainNumber(Oscillator(high(55))) + "       "); },
       .act = cycle(55, 7, true)},
      {.row = 17, .col = 4, .label = "pre scaler:      ",
       .draw = [high](EntryForm& f) { f.screen().Print(PlainNumber(static_cast<double>(Prescaler(high(56)))) + " "); },
       .act = cycle(56, 7, true)},
      {.row = 19, .col = 4, .label = "receiver if:     ",
       .draw = [high](EntryForm& f) { f.screen().Print(PlainNumber(IntermediateFrequency(high(57))) + "    "); },
       .act = cycle(57, 9, true)},
      {.row = 21, .col = 4, .label = "vco multiplier:   ",
       .draw = [high](EntryForm& f) { f.screen().Print(PlainNumber(Multiplier(high(58))) + "         "); },
       .act = cycle(58, 7, false)},
  };
  // The exit is ignored; control goes back to the loop in SelectRadioType.
  form.Run();
}

}  // namespace radiobench::kqp240
