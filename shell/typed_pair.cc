/*
 * Reads the numbers a technician types for a system and a group. LeadingNumber scans only blanks,
 * a sign, digits and one decimal point, and hands just that prefix to strtod. ReadSlashPair reads
 * each side of the first slash in this way. SystemAndRow packs a pair into one byte only when both
 * numbers are whole and 1 to 10.
 */
#include "shell/typed_pair.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace radiobench {

namespace {
constexpr int kHighestSystem = 10;
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool InSystemRange(double v) { return v >= 1 && v <= kHighestSystem && v == std::trunc(v); }
}  // namespace

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  // For "  -7.5x" the scan starts at the "-" and stops at the "x", so strtod gets "-7.5"; with no
  // digits strtod gives 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < text.size() && Digit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && Digit(text[i])) ++i;
  // Only plain digits are read: no exponent, hexadecimal or "inf".
  const std::string number(text.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

std::optional<SlashPair> ReadSlashPair(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return SlashPair{LeadingNumber(text.substr(0, slash)), LeadingNumber(text.substr(slash + 1))};
}

std::optional<uint8_t> SystemAndRow(const SlashPair& pair) {
  if (!InSystemRange(pair.first) || !InSystemRange(pair.second)) return std::nullopt;
  // The largest pair, 10/10, gives 160 + 10 = 170, which still fits in a byte.
  return static_cast<uint8_t>(pair.first * 16 + pair.second);
}

}  // namespace radiobench
