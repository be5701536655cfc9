#include "shell/terminal_keys.h"

#include <curses.h>

#include <utility>

#include "shell/cp437.h"

namespace radiobench {
namespace {

using keys::Char;
using keys::Extended;

// Curses key codes and the key the pages know them by. The keypad's corner
// keys (A1, A3, C1, C3) and the Find/Select pair that some terminals send
// for Home and End count as the keys they stand in for.
constexpr std::pair<int, Key> kKeyCodes[] = {
    {KEY_PPAGE, Extended(keys::kPgUp)}, {KEY_NPAGE, Extended(keys::kPgDn)},
    {KEY_UP, Extended(keys::kUp)},      {KEY_DOWN, Extended(keys::kDown)},
    {KEY_LEFT, Extended(keys::kLeft)},  {KEY_RIGHT, Extended(keys::kRight)},
    {KEY_HOME, Extended(keys::kHome)},  {KEY_END, Extended(keys::kEnd)},
    {KEY_IC, Extended(keys::kInsert)},  {KEY_DC, Extended(keys::kDelete)},
    {KEY_A1, Extended(keys::kHome)},    {KEY_A3, Extended(keys::kPgUp)},
    {KEY_C1, Extended(keys::kEnd)},     {KEY_C3, Extended(keys::kPgDn)},
    {KEY_FIND, Extended(keys::kHome)},  {KEY_SELECT, Extended(keys::kEnd)},
    {KEY_ENTER, Char(keys::kEnter)},    {KEY_BACKSPACE, Char(keys::kBackspace)},
};

// Control characters a terminal sends differently from a PC keyboard:
// Enter may come as line feed, Backspace as DEL.
constexpr std::pair<char32_t, Key> kRenamedCharacters[] = {
    {U'\n', Char(keys::kEnter)},
    {U'\x7f', Char(keys::kBackspace)},
};

constexpr int kFunctionKeys = 10;  // F1 to F10; the pages know no others

// VT220 and xterm forms, in normal and application cursor mode, and the
// Linux console's F1-F5.
constexpr KeySequence kCommonSequences[] = {
    {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},  {"\x1b[2~", KEY_IC},    {"\x1b[3~", KEY_DC},
    {"\x1b[1~", KEY_HOME},  {"\x1b[H", KEY_HOME},    {"\x1bOH", KEY_HOME},   {"\x1b[7~", KEY_HOME},
    {"\x1b[4~", KEY_END},   {"\x1b[F", KEY_END},     {"\x1bOF", KEY_END},    {"\x1b[8~", KEY_END},
    {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},
    {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},
    {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)}, {"\x1b[14~", KEY_F(4)},
    {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)}, {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)}, {"\x1b[[A", KEY_F(1)},  {"\x1b[[B", KEY_F(2)},
    {"\x1b[[C", KEY_F(3)},  {"\x1b[[D", KEY_F(4)},   {"\x1b[[E", KEY_F(5)},
};

}  // namespace

std::optional<Key> KeyFromKeyCode(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(kFunctionKeys))
    return Extended(keys::FunctionKey(code - KEY_F0));
  for (const auto& [curses_code, key] : kKeyCodes)
    if (curses_code == code) return key;
  return std::nullopt;
}

std::optional<Key> KeyFromCharacter(char32_t ch) {
  for (const auto& [sent, key] : kRenamedCharacters)
    if (sent == ch) return key;
  // NUL (Ctrl-Space) is an extended key on a PC that no page uses.
  if (ch == 0) return std::nullopt;
  if (ch < 0x80) return Char(static_cast<uint8_t>(ch));
  // Beyond ASCII only the letters and signs of codes 128-255 are typed; the
  // glyphs of the control codes (an arrow typed as a character, say) would
  // otherwise arrive as Esc or Enter.
  std::optional<uint8_t> code = UnicodeToCp437(ch);
  if (!code || *code < 0x80) return std::nullopt;
  return Char(*code);
}

std::span<const KeySequence> CommonKeySequences() { return kCommonSequences; }

}  // namespace radiobench
