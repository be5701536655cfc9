/*
 * Draws both boxes straight onto the form's screen with the cursor hidden, then waits for a key
 * from the session. The key itself is discarded; the form then redraws the page it had.
 */
#include "shell/quietlatch_help.h"

#include <string>
#include <vector>

#include "shell/entry_form.h"
#include "shell/quietlatch.h"

namespace radiobench {

void ShowQuietlatchHelp(EntryForm& form, std::string_view prompt) {
  Screen& screen = form.screen();
  screen.Clear();
  screen.SetColour(kNormal);
  screen.SetCursor(CursorShape::kHidden);
  for (const std::string& line : QuietlatchToneBox()) screen.PrintLine(line);
  screen.PrintLine();
  for (const std::string& line : QuietlatchCodeBox()) screen.PrintLine(line);
  screen.Print(prompt);
  form.session().ReadKey();
  form.RedrawPage();
}

}  // namespace radiobench
