#pragma once

#include "shell/profile.h"

namespace radiobench::kqr900 {

// The repeater programmer: its texts, menu, commands and hooks.
ProgramProfile MakeProfile();

}  // namespace radiobench::kqr900
