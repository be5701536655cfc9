// Alpha tags: the seven characters a display model shows for a repertory
// number, a system, a channel or a group, with an optional decimal point
// after the third character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radiobench::kqp240 {

struct AlphaTag {
  std::string chars;  // exactly 7 characters
  bool point = false;
};

// A typed tag: up to 8 characters; a "." in the 4th place is taken out and
// becomes the decimal point. Anything past 7 characters is cut, so that a
// tag never spills into the flag byte after it. Small letters become
// capitals. An empty text changes nothing.
std::optional<AlphaTag> ParseAlphaTag(std::string_view typed);

// "'" + the 7 characters + "' ", or ". " when the point is set.
std::string ShowAlphaTag(const AlphaTag& tag);

// The 7 characters stored from `chars` (one character code per byte).
AlphaTag ReadAlphaTag(const uint8_t* chars, bool point);
void StoreAlphaTag(const AlphaTag& tag, uint8_t* chars);

}  // namespace radiobench::kqp240
