// The ring of edit pages, the radio-type menu and a new buffer's defaults.
#include "kqp220/pages.h"

#include <string>

#include "kqp220/commands.h"
#include "kqp220/image.h"
#include "kqp220/synthesizer.h"
#include "shell/data_file.h"
#include "shell/divider_checks.h"
#include "shell/entry_form.h"
#include "shell/page_ring.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

namespace {

// Reference pair, oscillator, prescaler, IF and multiplier of each type.
struct RadioTypeRow {
  // Looked up by the character typed. Types '0' and '7' hold the same settings, but only '0' goes
  // on to the nonstandard page.
  char key;
  int pair, oscillator, prescaler, intermediate, multiplier;
};
constexpr RadioTypeRow kRadioTypes[] = {
    {'0', 5, 1, 2, 4, 1},
    {'5', 3, 1, 1, 2, 1},
    {'6', 1, 1, 3, 4, 1},
    {'7', 5, 1, 2, 4, 1},
};
// Enter stands for this type, which matches the bracketed "[6]" on the menu.
constexpr char kDefaultType = '6';

void DrawRadioTypeMenu(Session& s) {
  Screen& screen = s.screen();
  s.DrawPageHeader(6);
  screen.PutText(6, 31, "--- Radio Types ---", s.Shade(Colour{0, 6}));
  screen.SetColour(kNormal);
  screen.PutText(10, 31, " 0  - Nonstandard");
  screen.PutText(12, 31, " 5  - High Band");
  screen.PutText(14, 31, "[6] - UHF");
  screen.PutText(16, 31, " 7  - UHF, 482-512");
  screen.PutText(19, 1, "Select Radio Type:");
}

}  // namespace

void ShowDividerChecks(Session& s, bool oscillator, bool intermediate) {
  // Built once and reused. It places the clear of row 20 from column 1, 80 wide, the oscillator
  // check text at column 2 and the IF check text at column 40.
  static const DividerCheckDisplay kDisplay{
      .cleared = {{20, 1, 80}},
      .oscillator = {20, 2, std::string(kCheckOscillator)},
      .intermediate = {20, 40, std::string(kCheckIf)},
  };
  radiobench::ShowDividerChecks(s.screen(), kDisplay, oscillator, intermediate);
}

void InitialiseChannels(Session& s, int first, int last) {
  PortableImage image(s.buffer().image);
  for (int c = first; c <= last; ++c) {
    s.screen().PutText(24, 21, "channel initialized: " + std::to_string(c) + " ");
    image.InitialiseChannel(c);
  }
}

void RunRing(Session& s, int first) {
  static const std::vector<RingPage> kRing = {
      {PlainPage(HeaderPage)}, {PlainPage(RadioParametersPage)}, {PlainPage(ChannelPage)}};
  RunPageRing(s, kRing, first);
}

void EditPages(Session& s) { RunRing(s, 0); }

// Defaults are stored and all channels initialised first. The type menu then overwrites only the
// pair and four radio nibbles.
void NewImage(Session& s) {
  PortableImage image(s.buffer().image);
  image.StoreNewRadioDefaults();
  InitialiseChannels(s, 1, kChannels);
  RadioTypeMenu(s);
}

void RadioTypeMenu(Session& s) {
  const RadioTypeRow* chosen = nullptr;
  // Loops until a listed key is typed. Extended keys become 0, which matches no row, so they only
  // redraw the menu.
  while (chosen == nullptr) {
    DrawRadioTypeMenu(s);
    const Key key = s.ReadKey();
    // For example, Enter gives '6', which sets pair 1, oscillator 1, prescaler 3, IF 4 and
    // multiplier 1.
    const char typed = key.extended ? 0 : key.ch == keys::kEnter ? kDefaultType : static_cast<char>(key.ch);
    for (const RadioTypeRow& row : kRadioTypes) {
      if (row.key == typed) chosen = &row;
    }
  }
  PortableImage image(s.buffer().image);
  image.SetPair(chosen->pair);
  image.SetRadioNibble(radio::kOscillator, chosen->oscillator);
  image.SetRadioNibble(radio::kPrescaler, chosen->prescaler);
  image.SetRadioNibble(radio::kIntermediate, chosen->intermediate);
  image.SetRadioNibble(radio::kMultiplier, chosen->multiplier);
  const DividerChecks checks = ComputeDividers(image);
  ShowDividerChecks(s, checks.oscillator, checks.intermediate);
  Buffer& b = s.buffer();
  // The buffer is marked full and its name accepted before any page runs, so leaving the
  // nonstandard page with Esc still keeps the new image.
  b.state = BufferState::kFull;
  b.acceptedName = b.name;
  if (chosen->key == '0') {
    // NonstandardPage returns 0 on Esc, which goes straight back to the menu. Any other result
    // goes on to the header page.
    if (NonstandardPage(s) == 0) return;
  }
  RunRing(s, 0);
}

}  // namespace radiobench::kqp220
