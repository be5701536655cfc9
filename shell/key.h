// One key from the keyboard. Ordinary keys carry their character; extended
// keys (cursor and function keys) carry the scan-code character by which the
// pages know them, as a PC keyboard reports them.
#pragma once

#include <cstdint>

namespace radiobench {

struct Key {
  uint8_t ch = 0;
  bool extended = false;
  bool operator==(const Key&) const = default;
};

namespace keys {
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kBackspace = 8;

// Scan-code characters of the extended keys.
inline constexpr uint8_t kPgUp = 'I';
inline constexpr uint8_t kPgDn = 'Q';
inline constexpr uint8_t kUp = 'H';
inline constexpr uint8_t kDown = 'P';
inline constexpr uint8_t kLeft = 'K';
inline constexpr uint8_t kRight = 'M';
inline constexpr uint8_t kHome = 'G';
inline constexpr uint8_t kEnd = 'O';
inline constexpr uint8_t kInsert = 'R';
inline constexpr uint8_t kDelete = 'S';
inline constexpr uint8_t kF1 = ';';  // F1 to F10 are ';' to 'D' in order
inline constexpr uint8_t FunctionKey(int n) { return static_cast<uint8_t>(kF1 + n - 1); }

inline constexpr Key Char(uint8_t c) { return Key{c, false}; }
inline constexpr Key Extended(uint8_t scan) { return Key{scan, true}; }
}  // namespace keys

}  // namespace radiobench
