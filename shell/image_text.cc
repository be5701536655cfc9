/*
 * Copies fixed-width texts between device image bytes and strings.
 */
#include "shell/image_text.h"

namespace radiobench {

std::string ImageText(const std::vector<uint8_t>& image, int at, int length) {
  return std::string(image.begin() + at, image.begin() + at + length);
}

void StoreImageText(std::vector<uint8_t>& image, int at, int length, std::string_view text,
                    char fill) {
  for (int i = 0; i < length; ++i) {
    // Past the text's end the fill is stored: "AB" in four bytes gives A, B, fill, fill.
    image[at + i] = static_cast<uint8_t>(i < static_cast<int>(text.size()) ? text[i] : fill);
  }
}

}  // namespace radiobench
