// Terminal check for the bench: shows all 256 characters and the 16 x 8
// colour combinations the pages use, then names every key pressed on row 25
// until "x". Run it when setting up a new terminal or terminal emulator.
#include <cstdio>
#include <string>
#include <utility>

#include "shell/key.h"
#include "shell/screen.h"
#include "shell/terminal_console.h"

namespace radiobench {
namespace {

// Rows and columns count from 1. The character chart fills rows 3-10 with eight lines of 32, and
// the colour chart rows 12-19 with one line per background.
constexpr int kFirstCharRow = 3;
constexpr int kFirstColourRow = 12;
constexpr int kHelpRow = 22;
constexpr int kKeyRow = 25;
constexpr int kChartCol = 6;
constexpr char kHex[] = "0123456789ABCDEF";

// F1-F10 are not listed here; KeyText names them from their codes.
constexpr std::pair<uint8_t, const char*> kExtendedNames[] = {
    {keys::kPgUp, "PgUp"},     {keys::kPgDn, "PgDn"}, {keys::kUp, "Up"},
    {keys::kDown, "Down"},     {keys::kLeft, "Left"}, {keys::kRight, "Right"},
    {keys::kHome, "Home"},     {keys::kEnd, "End"},   {keys::kInsert, "Insert"},
    {keys::kDelete, "Delete"},
};

constexpr std::pair<uint8_t, const char*> kCharNames[] = {
    {keys::kEnter, "Enter"}, {keys::kBackspace, "Backspace"}, {keys::kEsc, "Esc"}, {9, "Tab"},
    {' ', "Space"},
};

template <size_t N>
const char* Lookup(const std::pair<uint8_t, const char*> (&names)[N], uint8_t ch) {
  for (const auto& [code, name] : names)
    if (code == ch) return name;
  return nullptr;
}

// "ext I (PgUp)", "char 13 (Enter)", "char 130 'é'" (in code page 437).
std::string KeyText(Key key) {
  // For example, an extended key with scan letter H shows as "ext H (Up)". An unnamed control
  // character shows as Ctrl- and a letter: 3 + '@' (64) = 67, so "Ctrl-C".
  std::string text = (key.extended ? "ext " : "char ");
  if (key.extended) {
    text += static_cast<char>(key.ch);
    const char* name = Lookup(kExtendedNames, key.ch);
    // The F number is the code's distance from kF1 plus one.
    if (name == nullptr && key.ch >= keys::FunctionKey(1) && key.ch <= keys::FunctionKey(10))
      return text + " (F" + std::to_string(key.ch - keys::kF1 + 1) + ")";
    return name ? text + " (" + name + ")" : text;
  }
  text += std::to_string(key.ch);
  if (const char* name = Lookup(kCharNames, key.ch)) return text + " (" + name + ")";
  if (key.ch < ' ') return text + " (Ctrl-" + static_cast<char>(key.ch + '@') + ")";
  return text + " '" + static_cast<char>(key.ch) + "'";
}

void DrawCharacters(Screen& screen) {
  for (int line = 0; line < 8; ++line) {
    const int row = kFirstCharRow + line;
    screen.PutText(row, 1, std::string{kHex[line * 2], kHex[0], ':'});
    // Characters are put one every two columns, so the 32 of a line span columns 6 to 68.
    for (int i = 0; i < 32; ++i)
      screen.PutText(row, kChartCol + 2 * i, std::string(1, static_cast<char>(line * 32 + i)));
  }
}

// One line per background; each cell names its colours, foreground first.
void DrawColours(Screen& screen) {
  for (uint8_t bg = 0; bg < 8; ++bg) {
    const int row = kFirstColourRow + bg;
    screen.PutText(row, 1, std::string("bg ") + kHex[bg]);
    // Each cell is four columns wide, so the 16 foregrounds take 64 columns; foreground 14 on
    // background 1 reads " E1 ".
    for (uint8_t fg = 0; fg < 16; ++fg)
      screen.PutText(row, kChartCol + 4 * fg, std::string{' ', kHex[fg], kHex[bg], ' '},
                     Colour{fg, bg});
  }
}

void ShowKey(Screen& screen, const std::string& text) {
  // The row is blanked first so a shorter name leaves no tail of the one before.
  screen.Blank(kKeyRow, 1, Screen::kCols);
  screen.PutText(kKeyRow, 1, "key: " + text);
}

int Run() {
  TerminalConsole console;
  Screen screen;
  screen.PutText(1, 1, " radiobench terminal check ", kReverse);
  DrawCharacters(screen);
  DrawColours(screen);
  screen.PutText(kHelpRow, 1, "Press keys to see how they arrive; x ends.");
  screen.SetCursor(CursorShape::kBlock);
  ShowKey(screen, "(none yet)");
  for (;;) {
    // The screen is presented before each wait, so the last key's name shows while the next key is
    // awaited.
    console.Present(screen);
    const Key key = console.ReadKey();
    if (key == keys::Char('x')) return 0;
    ShowKey(screen, KeyText(key));
  }
}

}  // namespace
}  // namespace radiobench

int main() {
  try {
    return radiobench::Run();
  } catch (const radiobench::TerminalClosed& closed) {
    // A closing signal ends the program with 128 plus the signal's number, as a shell reports it;
    // SIGTERM (15) gives 143.
    return 128 + closed.signal();
  } catch (const std::exception& failure) {
    // Any other failure is reported on stderr and ends the program with status 1.
    std::fprintf(stderr, "termdemo: %s\n", failure.what());
    return 1;
  }
}
