/*
 * Parses the text typed into a cell into a number, refusing anything that is not wholly a finite
 * number, so the edit loop opens again instead of storing a wrong value.
 */
#include "shell/cell_entry.h"

#include <charconv>
#include <cmath>

namespace radiobench {

std::optional<double> ReadTypedNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // A blank-only text has already returned, so the trimmed text is never empty and front() is
  // valid.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // from_chars takes a minus sign but no plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  // A lone "+" becomes empty here.
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters such as "12x" leave end short of the text's end; inf and nan are refused.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> WholeNumberIn(std::string_view text, int low, int high) {
  const std::optional<double> value = ReadTypedNumber(text);
  if (!value) return std::nullopt;
  const double whole = std::nearbyint(*value);
  // The negated test also refuses NaN, and it keeps the int cast within range.
  if (!(whole >= low && whole <= high)) return std::nullopt;
  return static_cast<int>(whole);
}

}  // namespace radiobench
