// The environment a run looks its outside devices up in (the printer, the
// serial ports). Tests give their own instead of changing the process's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace radiobench {

// Looks up one environment variable; nullopt when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The variables of the process itself.
Environment ProcessVariables();

}  // namespace radiobench
