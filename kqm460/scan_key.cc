/*
 * Holds the option-key helpers: the texts of the nine key functions, the two option-key nibbles of
 * one byte, and the two scan-key tests built on those nibbles and the remote SCAN status bit. It
 * also supplies the padding and placeholder helpers that the value rows use to overwrite a longer
 * earlier value.
 */
#include "kqm460/scan_key.h"

#include <array>

#include "kqm460/image.h"

namespace radiobench::kqm460 {

namespace {
constexpr std::array<std::string_view, kFunctionKeys> kKeyFunctions = {
    "Encrption", "Scan     ", "Monitor  ", "Horn     ", "Auxiliary",
    "Lock-Out ", "Disabled ", "Revert   ", kWithoutScanKey};
}  // namespace

std::string_view KeyFunctionText(int function) {
  // An index outside 0 to 8 gives an empty view, not a read past the table.
  if (function < 0 || function >= kFunctionKeys) return {};
  return kKeyFunctions[function];
}

// Key 1 is the low nibble and key 2 the high one: a byte of 0x51 gives key 1 = 1 (Scan) and key 2
// = 5 (Lock-Out).
int OptionKey1(const std::vector<uint8_t>& image) { return image[kOptionKeysByte] & 0x0F; }
int OptionKey2(const std::vector<uint8_t>& image) { return image[kOptionKeysByte] >> 4; }

bool HasScanKey(const std::vector<uint8_t>& image) {
  const bool scanStatus = image[kRemoteKeysByte] & kScanKeyBit;
  return (OptionKey1(image) == kScanKey || OptionKey2(image) == kScanKey) && scanStatus;
}

bool HasScanKeyLoose(const std::vector<uint8_t>& image) {
  const bool scanStatus = image[kRemoteKeysByte] & kScanKeyBit;
  // True when SCAN status is on and either key is 0 or 1. With key 1 = 0, key 2 = 5 and status on,
  // this gives true while HasScanKey gives false.
  return !((OptionKey1(image) > kScanKey && OptionKey2(image) > kScanKey) || !scanStatus);
}

std::string Padded(std::string_view text, size_t width) {
  std::string out(text);
  // Text longer than the width comes back whole, never cut.
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

std::string UnknownValue(size_t width) { return std::string(width, '?'); }

}  // namespace radiobench::kqm460
