#include "kqp240/alpha_tag.h"

namespace radiobench::kqp240 {

std::optional<AlphaTag> ParseAlphaTag(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  AlphaTag tag;
  std::string text(typed.substr(0, 8));
  if (text.size() >= 4 && text[3] == '.') {
    text.erase(3, 1);
    tag.point = true;
  }
  text.resize(7, ' ');
  for (char& c : text) {
    // Characters above the grave accent are the small letters (and the
    // few signs after them), shown by the radio as capitals.
    if (static_cast<unsigned char>(c) > '`' && static_cast<unsigned char>(c) < 127) c = static_cast<char>(c - 32);
  }
  tag.chars = text;
  return tag;
}

std::string ShowAlphaTag(const AlphaTag& tag) {
  return "'" + tag.chars + (tag.point ? ". " : "' ");
}

AlphaTag ReadAlphaTag(const uint8_t* chars, bool point) {
  AlphaTag tag;
  for (int i = 0; i < 7; ++i) tag.chars += static_cast<char>(chars[i]);
  tag.point = point;
  return tag;
}

void StoreAlphaTag(const AlphaTag& tag, uint8_t* chars) {
  for (int i = 0; i < 7; ++i) chars[i] = static_cast<uint8_t>(tag.chars[i]);
}

}  // namespace radiobench::kqp240
