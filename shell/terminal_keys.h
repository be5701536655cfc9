// How a terminal key press becomes a bench key. Curses reports either a key
// code (cursor, function and editing keys) or a typed character; the pages
// expect what a PC keyboard gives: extended keys by their scan-code
// character, Enter as 13, Backspace as 8 and letters in code page 437.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "shell/key.h"

namespace radiobench {

// A curses key code (KEY_UP, KEY_F(3), ...); nothing for keys the bench has
// no use for.
std::optional<Key> KeyFromKeyCode(int code);

// A typed character, control characters included (raw mode passes Ctrl-C
// as 3); nothing for characters code page 437 lacks.
std::optional<Key> KeyFromCharacter(char32_t ch);

// The sequences that nearly every terminal sends for the keys the pages
// need, with their curses key codes. A bench terminal set to a plainer type
// than it is (a serial console left at vt100) would otherwise deliver PgUp
// or F10 as loose characters; the console teaches curses the ones the
// terminal type does not define.
struct KeySequence {
  std::string_view sequence;
  int code;
};
std::span<const KeySequence> CommonKeySequences();

}  // namespace radiobench
