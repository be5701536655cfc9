#pragma once

#include "shell/profile.h"

namespace radiobench::kqm460 {

// The trunked mobile programmer: its texts, menu, commands and hooks.
ProgramProfile MakeProfile();

}  // namespace radiobench::kqm460
