/*
 * Blanks every listed span, then shows the oscillator and intermediate-frequency warnings that are
 * flagged, in the wording and places each program supplies.
 */
#include "shell/divider_checks.h"

namespace radiobench {

void ShowDividerChecks(Screen& screen, const DividerCheckDisplay& display, bool checkOscillator,
                       bool checkIntermediate) {
  for (const RowSpan& span : display.cleared) screen.Blank(span.row, span.col, span.width);
  if (checkOscillator) Put(screen, display.oscillator);
  if (checkIntermediate) Put(screen, display.intermediate);
}

}  // namespace radiobench
