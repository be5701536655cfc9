// Quietlatch codes: the sub-audible tone or digital code that opens a
// channel's receiver and that its transmitter sends with every call. A code
// is a mode and a three-digit number: a tone index 000-038 or a digital
// code written in octal digits 000-777.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radiobench {

// Whether a number is a tone index or a digital code. Every program shares
// the number rules; each names and packs its own modes.
enum class QuietlatchFamily { kTone, kDigital };

// The rounded number a typed text stands for when it is valid for the
// family: tones 0-38; digital codes up to 777 whose tens and units digits
// are 0-7. A text that is not a number is refused like a bad number.
std::optional<int> AcceptQuietlatchNumber(QuietlatchFamily family, std::string_view typed);

// The portable's four quietlatch bytes m, d1, d2, d3. The mode is m's low
// nibble: 0 tone " QL ", 1 tone " QL-", 2 digital " DQL", 3 inverted
// digital "iDQL"; m's high nibble belongs to another field and is kept.
// A mode nibble outside 0-3, as a damaged file may hold, is read as 0.
struct QuietlatchCode {
  uint8_t mode_byte = 0;
  uint8_t d1 = 0;  // units
  uint8_t d2 = 0;  // tens
  uint8_t d3 = 0;  // hundreds

  int Mode() const;
  QuietlatchFamily Family() const;
  std::string_view ModeText() const;
  // d3 d2 d1 read as a decimal number; each byte gives its last digit.
  int Number() const;
  // The number column: "ddd ".
  std::string NumberText() const;
  // The mode after this one; after 3 comes 0. The digits stay.
  void NextMode();
  // Splits 0-999 into the three digit bytes.
  void SetNumber(int number);
};

// A typed number on a quietlatch field: an empty text leaves the code as it
// was, a refused one sends the editor back to the field, a valid one is stored.
enum class QuietlatchEntry { kUnchanged, kRetype, kStored };
QuietlatchEntry EnterQuietlatchNumber(QuietlatchCode& code, std::string_view typed);

// The mode and number columns of a row; " n/a " and "n/a " when the row has
// no frequency in the code's direction.
struct QuietlatchCells {
  std::string mode;
  std::string number;
};
QuietlatchCells ShowQuietlatch(const QuietlatchCode& code, bool has_frequency);

// The help screen's two boxes, one string of code-page-437 bytes per line,
// without line ends: the tone table (11 lines) and the recommended digital
// codes (10 lines).
std::vector<std::string> QuietlatchToneBox();
std::vector<std::string> QuietlatchCodeBox();
inline constexpr std::string_view kQuietlatchHelpPrompt =
    "              <To return to the entry form,Press any key ...>";

}  // namespace radiobench
