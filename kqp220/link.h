// The portable's link settings: its operator steps, its contact and its
// time limits.
#pragma once

#include <chrono>

#include "shell/profile.h"

namespace radiobench::kqp220 {

// How long a radio may take over any one answer once the exchange runs.
inline constexpr std::chrono::milliseconds kAnswerLimit{1000};
// The contact and the Push-To-Talk wait for the technician, who may end
// them with "m", "M" or Esc; this only keeps a forgotten bench from
// waiting for ever.
inline constexpr std::chrono::milliseconds kOperatorLimit{std::chrono::minutes(30)};

LinkProfile PortableLink();

}  // namespace radiobench::kqp220
