#include "shell/basic_number.h"

#include <cstdio>

namespace radiobench {

std::string PlainNumber(double value, int significantDigits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", significantDigits, value < 0 ? -value : value);
  std::string digits = text;
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return (value < 0 ? "-" : " ") + digits;
}

}  // namespace radiobench
