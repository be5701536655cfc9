// Texts a device keeps in its memory, one character code per image byte:
// comments, serial numbers, version and identification texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace radiobench {

// The `length` characters from image byte `at`.
std::string ImageText(const std::vector<uint8_t>& image, int at, int length);

// Stores `text` in `length` bytes from `at`: cut to the width, or filled
// with `fill` after its end.
void StoreImageText(std::vector<uint8_t>& image, int at, int length, std::string_view text,
                    char fill = ' ');

}  // namespace radiobench
