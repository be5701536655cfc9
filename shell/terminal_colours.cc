/*
 * Maps the bench's PC colour numbers to curses colours and attributes for the terminal's colour
 * depth. It also hands out colour-pair numbers in the order drawing first asks for each
 * combination.
 */
#include "shell/terminal_colours.h"

#include <curses.h>

namespace radiobench {
namespace {

// The curses colour of each dark PC colour, in PC order.
constexpr short kCursesColour[8] = {
    COLOR_BLACK,    // 0 black
    COLOR_BLUE,     // 1 blue
    COLOR_GREEN,    // 2 green
    COLOR_CYAN,     // 3 cyan
    COLOR_RED,      // 4 red
    COLOR_MAGENTA,  // 5 magenta
    COLOR_YELLOW,   // 6 brown: the terminal's dark yellow
    COLOR_WHITE,    // 7 white
};
constexpr int kBright = 8;  // PC colours 8-15, and curses colours 8-15

// Example: PC 12 (bright red) gives curses COLOR_RED, and Bright is true.
short Dark(int pc) { return kCursesColour[pc % kBright]; }
bool Bright(int pc) { return pc % 16 >= kBright; }

}  // namespace

ColourDepth DepthOf(bool has_colours, int colours) {
  if (!has_colours || colours < 8) return ColourDepth::kNone;
  return colours >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
}

TerminalLook LookOf(Colour colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kNone:
      // Without colour, only bright foregrounds (as bold) and non-black backgrounds (as reverse)
      // survive.
      return {.bold = Bright(colour.fg), .reverse = colour.bg % 16 != 0};
    case ColourDepth::kEight:
      // With eight colours, bright backgrounds are lost and bright foregrounds become bold.
      return {.fg = Dark(colour.fg), .bg = Dark(colour.bg), .bold = Bright(colour.fg)};
    case ColourDepth::kSixteen:
      return {.fg = static_cast<short>(Dark(colour.fg) + (Bright(colour.fg) ? kBright : 0)),
              .bg = static_cast<short>(Dark(colour.bg) + (Bright(colour.bg) ? kBright : 0))};
  }
  return {};
}

ColourPairs::ColourPairs(int available) : available_(available) {
  numbers_.fill(-1);
  // White on black is mapped in advance to pair 0, so it is never set up.
  numbers_[COLOR_WHITE * kColours + COLOR_BLACK] = 0;
}

std::optional<ColourPairs::Pair> ColourPairs::Find(short fg, short bg) {
  if (fg < 0 || fg >= kColours || bg < 0 || bg >= kColours) return std::nullopt;
  short& number = numbers_[fg * kColours + bg];
  if (number >= 0) return Pair{number, false};
  // Pairs are numbered from 1 upward; once next_ reaches available_, new combinations get nothing.
  if (next_ >= available_) return std::nullopt;
  number = next_++;
  return Pair{number, true};
}

}  // namespace radiobench
