// How the 16 text colours of the bench screen are shown on a terminal. The
// PC numbers its colours blue-first (1 blue, 4 red), curses red-first
// (1 red, 4 blue); a terminal may have 16 colours, only 8 (bright forms then
// come from bold), or none at all (a coloured background becomes reverse
// video, as in the programs' own monochrome mode).
#pragma once

#include <array>
#include <optional>

#include "shell/screen.h"

namespace radiobench {

enum class ColourDepth { kNone, kEight, kSixteen };

ColourDepth DepthOf(bool has_colours, int colours);

// One cell colour as drawn: curses colour numbers (-1 without colour) and
// the attributes that stand in for what the terminal cannot show.
struct TerminalLook {
  short fg = -1;
  short bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const TerminalLook&) const = default;
};

TerminalLook LookOf(Colour colour, ColourDepth depth);

// Curses colour pairs, numbered as the screen first needs each foreground
// and background, so that no more pairs are set up than the terminal has.
// Pair 0 is curses' own white on black, the bench's normal text.
class ColourPairs {
 public:
  // `available` is the terminal's number of pairs, pair 0 included.
  explicit ColourPairs(int available);

  struct Pair {
    short number;
    bool fresh;  // first use: the caller must set the pair up (init_pair)
  };
  // The pair for curses colours fg and bg (0-15); nothing once every pair
  // the terminal has is taken.
  std::optional<Pair> Find(short fg, short bg);

 private:
  static constexpr int kColours = 16;
  std::array<short, kColours * kColours> numbers_;  // -1: not yet set up
  int available_;
  short next_ = 1;
};

}  // namespace radiobench
