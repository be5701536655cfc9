// Texts typed on the fields that name a system and a group or channel (quick
// numbers, priority channels): "s/g", or a single number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace radiobench {

// The number a typed text starts with (after blanks, with an optional sign
// and decimal point); 0 when it starts with none.
double LeadingNumber(std::string_view text);

struct SlashPair {
  double first = 0;   // before the "/"
  double second = 0;  // after it
};
// The two numbers of a text with a "/"; nothing for a text without one.
std::optional<SlashPair> ReadSlashPair(std::string_view text);

// s x 16 + g when both numbers are whole and 1 to 10; nothing otherwise.
std::optional<uint8_t> SystemAndRow(const SlashPair& pair);

}  // namespace radiobench
