// The P220 portable programmer as the shell sees it.
#pragma once

#include "shell/profile.h"

namespace radiobench::kqp220 {

ProgramProfile MakeProfile();

}  // namespace radiobench::kqp220
