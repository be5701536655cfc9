/*
 * Converts bytes to and from two character forms: upper-case hexadecimal pairs, and link digits
 * that count up from '0' by nibble. Checksums add one case, 256, which no byte can hold. Every
 * parser returns nullopt for a character outside its set rather than guessing a value.
 */
#include "shell/byte_digits.h"

namespace radiobench {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kFirstNibbleChar = '0';
constexpr int kNibbles = 16;
// A checksum of 256: the nibble 16 above "0", then "0".
constexpr int kFullChecksum = 256;
constexpr char kFullChecksumHigh = kFirstNibbleChar + kNibbles;

}  // namespace

std::string HexPair(uint8_t value) { return {kHexDigits[value >> 4], kHexDigits[value & 15]}; }

std::optional<int> HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return std::nullopt;
}

std::optional<uint8_t> HexPairValue(char high, char low) {
  std::optional<int> h = HexDigitValue(high), l = HexDigitValue(low);
  if (!h || !l) return std::nullopt;
  // The largest result is 15 * 16 + 15 = 255, so the cast never loses bits.
  return static_cast<uint8_t>(*h * 16 + *l);
}

char NibbleChar(int nibble) { return static_cast<char>(kFirstNibbleChar + (nibble & 15)); }

std::optional<int> NibbleValue(char digit) {
  const int n = digit - kFirstNibbleChar;
  // A character below '0' gives a negative n, and '@' or above gives 16 or more, so '@' alone is
  // never a nibble.
  if (n < 0 || n >= kNibbles) return std::nullopt;
  return n;
}

std::string DigitPair(uint8_t value) { return {NibbleChar(value >> 4), NibbleChar(value & 15)}; }

std::optional<uint8_t> DigitPairValue(char high, char low) {
  std::optional<int> h = NibbleValue(high), l = NibbleValue(low);
  if (!h || !l) return std::nullopt;
  return static_cast<uint8_t>(*h * 16 + *l);
}

std::string ChecksumPair(int checksum) {
  // Values 0 to 255 take the ordinary byte pair; for example, 200 is nibbles 12 and 8, which gives
  // "<8".
  if (checksum == kFullChecksum) return {kFullChecksumHigh, kFirstNibbleChar};
  return DigitPair(static_cast<uint8_t>(checksum));
}

std::optional<int> ChecksumPairValue(char high, char low) {
  // '@' is tested first because DigitPairValue would refuse it; '@' followed by anything but '0'
  // is no checksum.
  if (high == kFullChecksumHigh) {
    if (low == kFirstNibbleChar) return kFullChecksum;
    return std::nullopt;
  }
  std::optional<uint8_t> value = DigitPairValue(high, low);
  if (!value) return std::nullopt;
  return *value;
}

}  // namespace radiobench
