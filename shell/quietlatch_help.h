// The quietlatch help screen: F6 on a quietlatch number shows the tone
// table and the recommended digital codes until a key is pressed, then the
// page comes back with the cursor where it was.
#pragma once

#include <string_view>

#include "shell/quietlatch.h"

namespace radiobench {

class EntryForm;

// Clears the screen, shows the two boxes and the prompt, waits for one key
// and asks the form to set its page up and draw it again. The form keeps
// its current field and table row, so the technician lands where F6 was
// pressed.
void ShowQuietlatchHelp(EntryForm& form, std::string_view prompt = kQuietlatchHelpPrompt);

}  // namespace radiobench
