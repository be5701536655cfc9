/*
 * Reads and writes the repeater image's quietlatch entries and texts, and fills the image for a
 * fresh start or a new buffer.
 */
#include "kqr900/image.h"

#include <algorithm>
#include <cstdio>

#include "shell/buffer.h"

namespace radiobench::kqr900 {

std::string QuietlatchEntry::Text() const {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", Number() % 1000);
  return text;
}

void QuietlatchEntry::SetNumber(int number) {
  // Keeps the family nibble and splits the number over the low nibble and the second byte: 511
  // gives low nibble 1 and second byte 255.
  first = static_cast<uint8_t>((first & 0xF0) | ((number / 256) & 0x0F));
  second = static_cast<uint8_t>(number % 256);
}

void RepeaterImage::SetQuietlatch(int at, QuietlatchEntry entry) {
  image_[at] = entry.first;
  image_[at + 1] = entry.second;
}

void RepeaterImage::Clear() {
  std::fill(image_.begin(), image_.begin() + kParamCount, 0);
  SetComment("");
  SetCwId("");
  SetVersion(kNewVersion);
}

void RepeaterImage::StoreNewDefaults() {
  Param(kCwIdSpeed) = 20;
  Param(kCwIdInterval) = 10;
  Param(kHangTime) = 2;
  Param(kTimeOut) = 3;
}

void TakeHeaderTexts(Buffer& buffer) {
  RepeaterImage image(buffer.image);
  buffer.comment = image.Comment();
  buffer.serial = image.Version();
}

}  // namespace radiobench::kqr900
