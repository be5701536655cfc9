/*
 * Writes and reads numbers in the pages' plain style: a sign column, shortest digits and no
 * leading zero.
 */
#include "shell/basic_number.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace radiobench {

std::string PlainNumber(double value, int significantDigits) {
  char text[64];
  // Formats the magnitude with %g, then adds the sign column. For example, -0.5 becomes "0.5",
  // then ".5", then "-.5", and 25 becomes " 25".
  std::snprintf(text, sizeof text, "%.*g", significantDigits, value < 0 ? -value : value);
  std::string digits = text;
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return (value < 0 ? "-" : " ") + digits;
}

double TypedNumber(std::string_view text) {
  auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Starts after the blanks, so a sign stays in the text. For example, " -3.5kHz" reads "-3.5",
  // and "abc" gives an empty text, which strtod reads as 0.
  const size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (digit(i)) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  while (digit(i)) ++i;
  // Only plain digits: no exponent, hexadecimal or "inf".
  return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

}  // namespace radiobench
