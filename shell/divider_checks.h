// The two consistency checks of the reference dividers, shown while a radio
// type or its synthesizer values are chosen: each program words and places
// them its own way.
#pragma once

#include <vector>

#include "shell/placed_text.h"

namespace radiobench {

struct DividerCheckDisplay {
  std::vector<RowSpan> cleared;  // blanked before the checks are shown
  PlacedText oscillator;         // the oscillator does not fit the references
  PlacedText intermediate;       // the intermediate frequency does not
};

// Blanks the checks' places, then shows each check that failed.
void ShowDividerChecks(Screen& screen, const DividerCheckDisplay& display, bool checkOscillator,
                       bool checkIntermediate);

}  // namespace radiobench
