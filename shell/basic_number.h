// Numbers printed the way the pages have always shown a plain value: a sign
// position (blank for positive), the shortest digits, no leading zero before
// the point (".25", "-.5").
#pragma once

#include <string>

namespace radiobench {

std::string PlainNumber(double value, int significantDigits = 15);
inline std::string PlainNumber(float value) { return PlainNumber(static_cast<double>(value), 7); }

}  // namespace radiobench
