// The entry point every program shares: the terminal, one session, and a
// clean return to the shell however the run ends.
#pragma once

#include "shell/profile.h"

namespace radiobench {

int RunProgram(const ProgramProfile& profile, int argc, char** argv);

}  // namespace radiobench
