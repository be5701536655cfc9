#pragma once

#include "shell/profile.h"

namespace radiobench::kqp240 {

// The trunked portable programmer: its texts, menu, commands and hooks.
ProgramProfile MakeProfile();

}  // namespace radiobench::kqp240
