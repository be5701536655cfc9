// How a byte travels as characters: two hexadecimal digits (data files,
// S-records, the repeater link), or the links' own digits "0" to "?" (the
// character of code 48 + a nibble), one per nibble or two per byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace radiobench {

// Two upper-case hexadecimal digits, high nibble first ("0A" for 10).
std::string HexPair(uint8_t value);
// The value of one hexadecimal digit of either case; nullopt for any other
// character.
std::optional<int> HexDigitValue(char digit);
// The byte two hexadecimal digits spell; nullopt when either is not one.
std::optional<uint8_t> HexPairValue(char high, char low);

// The link digit of a nibble 0 to 15: "0" to "9", then ":" ";" "<" "=" ">"
// "?" (not hexadecimal letters).
char NibbleChar(int nibble);
// The nibble a link digit stands for; nullopt for a character outside
// "0" to "?".
std::optional<int> NibbleValue(char digit);

// A byte as two link digits, high nibble first (255 is "??", 10 is "0:").
std::string DigitPair(uint8_t value);
// The byte two link digits spell; nullopt when either is outside "0" to "?".
std::optional<uint8_t> DigitPairValue(char high, char low);

// A block checksum of 1 to 256 as two link digits. 256 is the one value a
// byte cannot hold: its high digit is "@" (code 48 + 16), so it travels as
// "@0".
std::string ChecksumPair(int checksum);
// The checksum two digits spell: "@0" is 256, any other "@" pair or a
// character outside "0" to "?" is nullopt.
std::optional<int> ChecksumPairValue(char high, char low);

}  // namespace radiobench
