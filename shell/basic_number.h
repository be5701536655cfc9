// Numbers printed the way the pages have always shown a plain value: a sign
// position (blank for positive), the shortest digits, no leading zero before
// the point (".25", "-.5").
#pragma once

#include <string>
#include <string_view>

namespace radiobench {

std::string PlainNumber(double value, int significantDigits = 15);
inline std::string PlainNumber(float value) { return PlainNumber(static_cast<double>(value), 7); }
inline std::string PlainNumber(int value) { return PlainNumber(static_cast<double>(value)); }

// The number a typed line starts with, as the pages have always read one:
// leading blanks, a sign, digits and one decimal point; 0 when the line
// does not start with a number.
double TypedNumber(std::string_view text);

}  // namespace radiobench
