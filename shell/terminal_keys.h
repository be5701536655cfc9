// How a terminal key press becomes a bench key. Curses reports either a key
// code (cursor, function and editing keys) or a typed character; the pages
// expect what a PC keyboard gives: extended keys by their scan-code
// character, Enter as 13, Backspace as 8 and letters in code page 437.
#pragma once

#include <optional>

#include "shell/key.h"

namespace radiobench {

// A curses key code (KEY_UP, KEY_F(3), ...); nothing for keys the bench has
// no use for.
std::optional<Key> KeyFromKeyCode(int code);

// A typed character, control characters included (raw mode passes Ctrl-C
// as 3); nothing for characters code page 437 lacks.
std::optional<Key> KeyFromCharacter(char32_t ch);

}  // namespace radiobench
