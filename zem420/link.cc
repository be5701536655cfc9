// placeholder
#include "shell/session.h"
#include "zem420/commands.h"
namespace radiobench::zem420 {
// Both link commands only show the profile's command-ignored text and leave the buffer as it is.
void Transmit(Session& s) { s.ShowMessage(s.profile().texts.commandIgnored); }
void Receive(Session& s) { s.ShowMessage(s.profile().texts.commandIgnored); }
}  // namespace radiobench::zem420
