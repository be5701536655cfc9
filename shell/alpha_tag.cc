#include "shell/alpha_tag.h"

namespace radiobench {

std::string FitAlphaTag(std::string_view typed, size_t width) {
  std::string text(typed.substr(0, width));
  text.resize(width, ' ');
  for (char& c : text) {
    // Characters above the grave accent are the small letters (and the
    // few signs after them), shown by the radio as capitals.
    const auto code = static_cast<unsigned char>(c);
    if (code > '`' && code < 127) c = static_cast<char>(code - 32);
  }
  return text;
}

std::optional<DisplayTag> ParseDisplayTag(std::string_view typed, size_t width) {
  if (typed.empty()) return std::nullopt;
  DisplayTag tag;
  std::string text(typed.substr(0, width + 1));
  if (text.size() >= 4 && text[3] == '.') {
    text.erase(3, 1);
    tag.point = true;
  }
  tag.chars = FitAlphaTag(text, width);
  return tag;
}

std::string ShowDisplayTag(const DisplayTag& tag) {
  return "'" + tag.chars + (tag.point ? ". " : "' ");
}

DisplayTag ReadDisplayTag(const uint8_t* chars, size_t width, bool point) {
  return DisplayTag{std::string(chars, chars + width), point};
}

void StoreDisplayTag(const DisplayTag& tag, uint8_t* chars) {
  for (size_t i = 0; i < tag.chars.size(); ++i) chars[i] = static_cast<uint8_t>(tag.chars[i]);
}

}  // namespace radiobench
