#include "kqp220/commands.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

void Transmit(Session& s) { s.ShowMessage(s.profile().texts.commandIgnored); }
void Receive(Session& s) { s.ShowMessage(s.profile().texts.commandIgnored); }

}  // namespace radiobench::kqp220
