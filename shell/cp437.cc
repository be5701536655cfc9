#include "shell/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace radiobench {
namespace {

// The PC's glyph for every code, 16 codes a line. Code 0 is a blank and
// code 255 the no-break space.
constexpr std::u32string_view kGlyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./"
    U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO"
    U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno"
    U"pqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kGlyphs.size() == 256);

// Characters a keyboard may give for a glyph the PC used twice over: Greek
// beta for ß, Greek mu for the micro sign, the ohm sign for Omega and the
// summation sign for Sigma.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {U'\u03B2', 225}, {U'\u03BC', 230}, {U'\u2126', 234}, {U'\u2211', 228}};

using Entry = std::pair<char32_t, uint8_t>;

// Every glyph with its code, sorted by glyph for a binary search. Code 0 is
// left out: a typed blank is the space, code 32.
constexpr auto kByGlyph = [] {
  std::array<Entry, 255 + std::size(kAliases)> table{};
  size_t n = 0;
  for (int code = 1; code < 256; ++code) table[n++] = {kGlyphs[code], static_cast<uint8_t>(code)};
  for (const Entry& alias : kAliases) table[n++] = alias;
  std::sort(table.begin(), table.end());
  return table;
}();
static_assert(std::adjacent_find(kByGlyph.begin(), kByGlyph.end(),
                                 [](const Entry& a, const Entry& b) {
                                   return a.first == b.first;
                                 }) == kByGlyph.end(),
              "each glyph stands for one code");

// Stand-ins for a terminal without Unicode. kPlain* hold the nearest ASCII
// character; kLine* the VT100 line-drawing letter, or a blank where the code
// has none. Codes 32 to 126 are ASCII already.
constexpr std::string_view kPlainLow = " oo*****#o#%%dd*><|!PS-|^v><L-^v";
constexpr std::string_view kLineLow =
    "    `  ~        "
    "+,      -.+,  -.";
constexpr char kPlainHouse = '^';  // code 127
constexpr std::string_view kPlainHigh =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
constexpr std::string_view kLineHigh =
    "                "
    "            }   "
    "                "
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl0    "
    "   {            "
    " gzy    f~      ";
static_assert(kPlainLow.size() == 32 && kLineLow.size() == 32);
static_assert(kPlainHigh.size() == 128 && kLineHigh.size() == 128);

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return kGlyphs[code]; }

std::optional<uint8_t> UnicodeToCp437(char32_t ch) {
  auto it = std::lower_bound(kByGlyph.begin(), kByGlyph.end(), Entry{ch, 0});
  if (it == kByGlyph.end() || it->first != ch) return std::nullopt;
  return it->second;
}

NarrowGlyph Cp437ToNarrow(uint8_t code) {
  auto pick = [](char plain, char line) {
    return line == ' ' ? NarrowGlyph{plain, false} : NarrowGlyph{line, true};
  };
  if (code < 32) return pick(kPlainLow[code], kLineLow[code]);
  if (code < 127) return {static_cast<char>(code), false};
  if (code == 127) return {kPlainHouse, false};
  return pick(kPlainHigh[code - 128], kLineHigh[code - 128]);
}

}  // namespace radiobench
