// The frequency cells of the table pages: a frequency shown by the
// program's picture and kept to the cell's width, and the transmit
// frequency the function keys derive from the receive one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/key.h"

namespace radiobench {

// `mhz` by the picture (" ###.##### "), exactly as wide as the picture: a
// value too wide for it keeps its "%" mark and is cut to the cell.
std::string FrequencyCellText(std::string_view picture, double mhz);

// A short text (an answer such as " n>max ") filled with blanks, or cut, to
// the cell's width, so that it covers the value it stands in for.
std::string FitToCell(std::string_view text, size_t width);

// The transmit frequency the function keys derive from the receive one, as
// an offset in megahertz: F4 and F6 the same, F5 5 MHz up; on a
// conventional channel F9 and F10 step 0.6 MHz down and up, on a trunked
// repeater they act as F5. The 0.6 MHz steps are single-precision
// constants, so the sums carry their rounding as the radios' own tables do.
// Nothing for any other key.
enum class TransmitKeys { kConventional, kTrunked };
std::optional<double> TransmitOffset(const Key& key, TransmitKeys keys);

}  // namespace radiobench
