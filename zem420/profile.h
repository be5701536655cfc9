#pragma once

#include "shell/profile.h"

namespace radiobench::zem420 {

// The M420 EEPROM file editor: its texts, menu, commands and hooks.
ProgramProfile MakeProfile();

}  // namespace radiobench::zem420
