// Alpha tags: the names a radio's display shows for a channel, a system, a
// group or a repertory number, as the technician types them and as the
// radio keeps them, one character code per byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radiobench {

// A typed tag fitted to its place: cut to `width`, filled with blanks, and
// small letters (with the few signs after them) made capitals, as the
// displays show them.
std::string FitAlphaTag(std::string_view typed, size_t width);

// A tag on a display with a decimal point after its third character.
struct DisplayTag {
  std::string chars;  // as many as the radio keeps
  bool point = false;
};

// A typed tag: a "." in the 4th place is taken out and becomes the decimal
// point; the rest is fitted to `width`, so that a tag never spills into
// the byte after it. An empty text changes nothing.
std::optional<DisplayTag> ParseDisplayTag(std::string_view typed, size_t width);

// "'" + the characters + "' ", or ". " when the point is set.
std::string ShowDisplayTag(const DisplayTag& tag);

// The `width` characters stored from `chars`, and storing them back.
DisplayTag ReadDisplayTag(const uint8_t* chars, size_t width, bool point);
void StoreDisplayTag(const DisplayTag& tag, uint8_t* chars);

}  // namespace radiobench
