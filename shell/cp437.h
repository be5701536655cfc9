// The character set of the bench screen. Every cell holds a code page 437
// code; a modern terminal shows Unicode, so each code is drawn as the glyph
// the PC showed for it. Codes 1 to 31 and 127 are glyphs too (a comment may
// hold them), never control characters sent raw to the terminal.
#pragma once

#include <cstdint>
#include <optional>

namespace radiobench {

// The glyph of one code; code 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t code);

// The code of a typed character, when code page 437 has it (é gives 130);
// nothing for characters the screen cannot show.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// How a code is drawn on a terminal whose locale has no Unicode: either a
// letter of the VT100 line-drawing set (box lines, blocks, arrows), or the
// nearest plain ASCII character (é as e).
struct NarrowGlyph {
  char ch;
  bool line_drawing;
  bool operator==(const NarrowGlyph&) const = default;
};
NarrowGlyph Cp437ToNarrow(uint8_t code);

}  // namespace radiobench
