/*
 * Turns typed text into quietlatch numbers, reads and changes the mode nibble and digit bytes of a
 * QuietlatchCode, formats a row's two cells and builds the two framed help tables.
 * EnterQuietlatchNumber picks the number rule from the code's own Family, so changing the mode
 * first changes which numbers a later entry accepts. AcceptQuietlatchNumber trims, parses, rounds
 * and only then range-checks, so "2.6" is judged as 3. The tables are cells from ThreeDigits and
 * ToneCell, joined into lines of a fixed width and wrapped by Frame; their column counts and cell
 * widths are sized so that each line fills its box exactly.
 */
#include "shell/quietlatch.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace radiobench {

namespace {

constexpr std::array<std::string_view, 4> kModeTexts = {" QL ", " QL-", " DQL", "iDQL"};
constexpr int kModeCount = static_cast<int>(kModeTexts.size());
constexpr int kFirstDigitalMode = 2;

constexpr int kHighestTone = 38;
constexpr int kHighestCode = 777;
constexpr int kHighestOctalDigit = 7;

// Index 0 is no tone at all.
constexpr std::array<std::string_view, kHighestTone + 1> kToneTexts = {
    "carrier", "67.0",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
    "88.5",    "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9",
    "114.8",   "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2",
    "151.4",   "156.7", "162.2", "167.9", "173.8", "179.9", "186.2", "192.8",
    "203.5",   "210.7", "218.1", "225.7", "233.6", "241.8", "250.3",
};

// The codes we recommend, in octal digits, ascending.
constexpr std::array<int, 83> kRecommendedCodes = {
    23,  25,  26,  31,  32,  43,  47,  51,  54,  65,  71,  72,  73,  74,  114, 115, 116,
    125, 131, 132, 134, 143, 152, 155, 156, 162, 165, 172, 174, 205, 223, 226, 243, 244,
    245, 251, 261, 263, 265, 271, 306, 311, 315, 331, 343, 346, 351, 364, 365, 371, 411,
    412, 413, 423, 431, 432, 445, 464, 465, 466, 503, 506, 516, 532, 546, 565, 606, 612,
    624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754,
};

// Code page 437 double-line box pieces.
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kVertical = static_cast<char>(186);

constexpr int kToneBoxWidth = 71;
constexpr int kToneRows = 8;
constexpr int kToneColumns = 5;
constexpr std::string_view kToneBoxIndent = "  ";
constexpr std::string_view kToneTitle = "< Quietlatch Tones >:";

constexpr int kCodeBoxWidth = 58;
constexpr int kCodeRows = 7;
constexpr int kCodeColumns = 12;
constexpr std::string_view kCodeBoxIndent = "        ";
constexpr std::string_view kCodeTitle = "< Recommended Digital Quietlatch Codes >:";

std::string ThreeDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// Never cuts a longer text, so Frame's lines stay even only while every inside line is at most
// `width` characters.
std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

// A box of double lines around lines of exactly `width` characters.
std::vector<std::string> Frame(std::string_view indent, int width,
                               const std::vector<std::string>& inside) {
  std::vector<std::string> lines;
  lines.push_back(std::string(indent) + kTopLeft + std::string(width, kHorizontal) + kTopRight);
  for (const std::string& text : inside) {
    lines.push_back(std::string(indent) + kVertical + PadRight(text, width) + kVertical);
  }
  lines.push_back(std::string(indent) + kBottomLeft + std::string(width, kHorizontal) +
                  kBottomRight);
  return lines;
}

// One cell of the tone table. The first column holds "carrier" and the
// tones below 100 flush left; the others right-align the tone in five places.
std::string ToneCell(int index, int column) {
  const std::string_view tone = kToneTexts[index];
  // The first column is 3 + 1 + 7 = 11 characters and the others 3 + 1 + 5 + 3 = 12, so with the "
  // | " joins a full line is 11 + 4 × (3 + 12) = 71, which is kToneBoxWidth.
  if (column == 0) return ThreeDigits(index) + " " + PadRight(std::string(tone), 7);
  return ThreeDigits(index) + " " + PadLeft(tone, 5) + "   ";
}

bool IsValidNumber(QuietlatchFamily family, double number) {
  // Written as a negation so that a NaN, which from_chars can parse and which fails every
  // comparison, is refused too; negative numbers fail the first test, and 778 fails the second.
  if (!(number >= 0 && number <= kHighestCode)) return false;
  const int n = static_cast<int>(number);
  if (family == QuietlatchFamily::kTone) return n <= kHighestTone;
  // Only the tens and units digits are checked here, because the hundreds digit is already at most
  // 7 from the limit of 777; for example 758 is refused for its units digit 8, and 707 is
  // accepted.
  return n / 10 % 10 <= kHighestOctalDigit && n % 10 <= kHighestOctalDigit;
}

}  // namespace

std::optional<int> AcceptQuietlatchNumber(QuietlatchFamily family, std::string_view typed) {
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // find_last_not_of cannot fail here because at least one non-blank was found, so the trimmed
  // text is never empty.
  typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  // from_chars accepts a minus sign but not a plus. A lone "+" leaves an empty range, which
  // from_chars rejects.
  if (typed.front() == '+') typed.remove_prefix(1);

  double value = 0;
  const auto [end, error] =
      std::from_chars(typed.data(), typed.data() + typed.size(), value);
  // The whole trimmed text must be consumed, so "12a" or "1 2" is refused rather than read as 12
  // or 1.
  if (error != std::errc() || end != typed.data() + typed.size()) return std::nullopt;
  // A typed fraction is rounded to the nearest whole number, halves to even.
  const double rounded = std::nearbyint(value);
  if (!IsValidNumber(family, rounded)) return std::nullopt;
  return static_cast<int>(rounded);
}

int QuietlatchCode::Mode() const {
  const int mode = mode_byte & 0x0F;
  // A damaged nibble, for example 5, reads as mode 0, so ModeText can index kModeTexts without
  // going past its four entries.
  return mode < kModeCount ? mode : 0;
}

QuietlatchFamily QuietlatchCode::Family() const {
  return Mode() >= kFirstDigitalMode ? QuietlatchFamily::kDigital : QuietlatchFamily::kTone;
}

std::string_view QuietlatchCode::ModeText() const { return kModeTexts[Mode()]; }

// Each byte gives only its last digit, so d3 = 1, d2 = 4, d1 = 17 reads as 147.
int QuietlatchCode::Number() const { return d3 % 10 * 100 + d2 % 10 * 10 + d1 % 10; }

std::string QuietlatchCode::NumberText() const { return ThreeDigits(Number()) + " "; }

void QuietlatchCode::NextMode() {
  // The mode wraps from 3 back to 0. The mask keeps the high nibble: a mode byte of 0x23 becomes
  // 0x20.
  const int next = (Mode() + 1) % kModeCount;
  mode_byte = static_cast<uint8_t>((mode_byte & 0xF0) | next);
}

void QuietlatchCode::SetNumber(int number) {
  // Only the last three decimal digits are stored, so this relies on callers passing 0-999; 147
  // gives d3 = 1, d2 = 4, d1 = 7.
  d3 = static_cast<uint8_t>(number / 100 % 10);
  d2 = static_cast<uint8_t>(number / 10 % 10);
  d1 = static_cast<uint8_t>(number % 10);
}

QuietlatchEntry EnterQuietlatchNumber(QuietlatchCode& code, std::string_view typed) {
  // Only a truly empty text leaves the code unchanged. A text of spaces reaches
  // AcceptQuietlatchNumber, is refused there and gives kRetype.
  if (typed.empty()) return QuietlatchEntry::kUnchanged;
  const std::optional<int> number = AcceptQuietlatchNumber(code.Family(), typed);
  if (!number) return QuietlatchEntry::kRetype;
  code.SetNumber(*number);
  return QuietlatchEntry::kStored;
}

QuietlatchCells ShowQuietlatch(const QuietlatchCode& code, bool has_frequency) {
  // The number cell is four characters wide in both cases, "n/a " and "ddd ".
  if (!has_frequency) return {" n/a ", "n/a "};
  return {std::string(code.ModeText()), code.NumberText()};
}

std::vector<std::string> QuietlatchToneBox() {
  std::vector<std::string> inside = {std::string(kToneTitle)};
  for (int row = 0; row < kToneRows; ++row) {
    std::string line;
    for (int column = 0; column < kToneColumns; ++column) {
      if (column > 0) line += " | ";
      // The tones run down the columns. The grid has 5 × 8 = 40 places for 39 entries, so index 39
      // (last column, last row) is left empty and Frame pads that shorter line.
      const int index = column * kToneRows + row;
      if (index < static_cast<int>(kToneTexts.size())) line += ToneCell(index, column);
    }
    inside.push_back(line);
  }
  return Frame(kToneBoxIndent, kToneBoxWidth, inside);
}

std::vector<std::string> QuietlatchCodeBox() {
  std::vector<std::string> inside = {std::string(kCodeTitle)};
  // The codes run down the columns, so a line takes every seventh code.
  for (int row = 0; row < kCodeRows; ++row) {
    std::string line;
    for (int column = 0; column < kCodeColumns; ++column) {
      const int index = column * kCodeRows + row;
      // The grid has 12 × 7 = 84 places for 83 codes, so the last row stops after eleven codes; a
      // full line is 12 × 3 + 11 × 2 = 58 characters, which is kCodeBoxWidth.
      if (index >= static_cast<int>(kRecommendedCodes.size())) break;
      if (column > 0) line += "  ";
      line += ThreeDigits(kRecommendedCodes[index]);
    }
    inside.push_back(line);
  }
  // With the title and the two border lines, the box comes to 1 + 7 + 2 = 10 lines.
  return Frame(kCodeBoxIndent, kCodeBoxWidth, inside);
}

}  // namespace radiobench
