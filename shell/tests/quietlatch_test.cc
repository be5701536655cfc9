/*
 * Checks quietlatch code handling: typed numbers are checked against the mode family and split
 * into three digit bytes, mode cycling keeps the digits and the rest of the mode byte, the display
 * cells are built, and the two help boxes are drawn. The entry cases run as a parameter table, and
 * their names become the test names.
 */
#include "shell/quietlatch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace radiobench {
namespace {

// Mode values OR-ed into the mode byte below; these cases read 0 as the tone family and 2 and 3 as
// digital families.
constexpr uint8_t kTone = 0, kDigital = 2, kInvertedDigital = 3;

// One typed entry: the mode it is checked under, the text, the expected result and the digit bytes
// it must leave behind.
struct EntryCase {
  const char* name;
  uint8_t mode;
  const char* typed;
  QuietlatchEntry outcome;
  int d3, d2, d1;  // the digits afterwards; refused entries leave 0 1 2
};

// gtest prints a parameter through PrintTo, so a failure shows the case name instead of the
// struct's raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class QuietlatchEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(QuietlatchEntryTest, ValidatesForTheModeAndSplitsIntoDigits) {
  const EntryCase& c = GetParam();
  // The digit bytes start as 2, 1, 0 (d1, d2, d3), so kRetype and kUnchanged cases can prove
  // nothing was written. The extra 0x40 bits show that entry leaves the rest of the mode byte
  // alone.
  QuietlatchCode code{static_cast<uint8_t>(0x40 | c.mode), 2, 1, 0};
  EXPECT_EQ(EnterQuietlatchNumber(code, c.typed), c.outcome);
  EXPECT_EQ(code.d3, c.d3);
  EXPECT_EQ(code.d2, c.d2);
  EXPECT_EQ(code.d1, c.d1);
  EXPECT_EQ(code.mode_byte, 0x40 | c.mode);
}

using enum QuietlatchEntry;
// Tone indices run 0 to 38 and 39 is refused; fractions round, so 37.6 stores 038. Digital codes
// take digits 0 to 7 in each place, short input is padded on the left ("7" becomes 007), and an 8
// in any place is refused. The inverted digital mode refuses 9 as well. Empty input leaves the
// code as it was.
INSTANTIATE_TEST_SUITE_P(
    Quietlatch, QuietlatchEntryTest,
    testing::Values(
        EntryCase{"ToneTopIndex", kTone, "38", kStored, 0, 3, 8},
        EntryCase{"TonePastTable", kTone, "39", kRetype, 0, 1, 2},
        EntryCase{"ToneCarrier", kTone, "0", kStored, 0, 0, 0},
        EntryCase{"ToneFractionRounded", kTone, "37.6", kStored, 0, 3, 8},
        EntryCase{"ToneAboveCodes", kTone, "999", kRetype, 0, 1, 2},
        EntryCase{"Negative", kTone, "-1", kRetype, 0, 1, 2},
        EntryCase{"NotANumber", kTone, "abc", kRetype, 0, 1, 2},
        EntryCase{"TrailingLetters", kTone, "12x", kRetype, 0, 1, 2},
        EntryCase{"EmptyKeepsCode", kTone, "", kUnchanged, 0, 1, 2},
        EntryCase{"DigitalCode", kDigital, "754", kStored, 7, 5, 4},
        EntryCase{"DigitalTopCode", kDigital, "777", kStored, 7, 7, 7},
        EntryCase{"DigitalOneDigit", kDigital, "7", kStored, 0, 0, 7},
        EntryCase{"DigitalTensEight", kDigital, "080", kRetype, 0, 1, 2},
        EntryCase{"DigitalUnitsEight", kDigital, "778", kRetype, 0, 1, 2},
        EntryCase{"DigitalHundredsEight", kDigital, "800", kRetype, 0, 1, 2},
        EntryCase{"InvertedUnitsNine", kInvertedDigital, "079", kRetype, 0, 1, 2},
        EntryCase{"InvertedCode", kInvertedDigital, "754", kStored, 7, 5, 4}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// NextMode steps only the low nibble, 2 to 3 to 0 and on to the next, while the high nibble 5 and
// the digit bytes stay as they were.
TEST(QuietlatchCodeTest, NextModeCyclesAndKeepsDigitsAndOtherField) {
  QuietlatchCode code{0x52, 4, 5, 7};  // " DQL" 754, another field's 5 above it
  code.NextMode();
  EXPECT_EQ(code.mode_byte, 0x53);
  EXPECT_EQ(code.ModeText(), "iDQL");
  code.NextMode();
  EXPECT_EQ(code.mode_byte, 0x50);
  EXPECT_EQ(code.ModeText(), " QL ");
  // The digits are now read as a tone index, shown as they are until retyped.
  EXPECT_EQ(code.Family(), QuietlatchFamily::kTone);
  EXPECT_EQ(code.NumberText(), "754 ");
  code.NextMode();
  EXPECT_EQ(code.ModeText(), " QL-");
}

// A low nibble outside the known modes (0xE) reads as mode 0. NextMode then goes on from there to
// 1 and keeps the high nibble 3.
TEST(QuietlatchCodeTest, DamagedModeNibbleReadsAsFirstTone) {
  QuietlatchCode code{0x3E, 0, 0, 0};
  EXPECT_EQ(code.ModeText(), " QL ");
  EXPECT_EQ(code.Family(), QuietlatchFamily::kTone);
  code.NextMode();
  EXPECT_EQ(code.mode_byte, 0x31);
}

// Only the last decimal digit of each byte counts: d1 13 gives 3, d2 24 gives 4 and d3 7 gives 7.
// Number is therefore 743, and the cell reads "743 ".
TEST(QuietlatchCodeTest, EachDigitByteGivesItsLastDecimalDigit) {
  const QuietlatchCode code{kDigital, 13, 24, 7};
  EXPECT_EQ(code.Number(), 743);
  const QuietlatchCells cells = ShowQuietlatch(code, true);
  EXPECT_EQ(cells.mode, " DQL");
  EXPECT_EQ(cells.number, "743 ");
}

// With no frequency on the row, both cells show n/a whatever the code holds; the mode cell is one
// character wider than the number cell.
TEST(QuietlatchCodeTest, RowWithoutFrequencyShowsNotApplicable) {
  const QuietlatchCells cells = ShowQuietlatch(QuietlatchCode{kDigital, 4, 5, 7}, false);
  EXPECT_EQ(cells.mode, " n/a ");
  EXPECT_EQ(cells.number, "n/a ");
}

// Builds a string of single bytes from their values, for the frame characters the boxes are drawn
// with.
std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// The tone box is 11 lines indented two spaces: frame top, title, 8 rows and frame bottom, with 71
// characters inside the frame. Indices run down the columns in eights from 000 to 038, so the
// fifth column of the last row is blank.
TEST(QuietlatchHelpTest, ToneBoxLines) {
  const std::vector<std::string> box = QuietlatchToneBox();
  ASSERT_EQ(box.size(), 11u);
  const std::string v = Bytes({186});
  EXPECT_EQ(box[0], "  " + Bytes({201}) + std::string(71, '\xCD') + Bytes({187}));
  EXPECT_EQ(box[1], "  " + v + "< Quietlatch Tones >:" + std::string(50, ' ') + v);
  EXPECT_EQ(box[2], "  " + v +
                        "000 carrier | 008  88.5    | 016 114.8    | 024 151.4    | 032 203.5   " +
                        v);
  EXPECT_EQ(box[3], "  " + v +
                        "001 67.0    | 009  91.5    | 017 118.8    | 025 156.7    | 033 210.7   " +
                        v);
  EXPECT_EQ(box[9], "  " + v +
                        "007 85.4    | 015 110.9    | 023 146.2    | 031 192.8    |             " +
                        v);
  EXPECT_EQ(box[10], "  " + Bytes({200}) + std::string(71, '\xCD') + Bytes({188}));
}

// The code box is indented eight spaces and is 58 characters wide inside the frame. It has 7 rows
// of 12 columns filled down each column, and the last column of the bottom row is blank.
TEST(QuietlatchHelpTest, CodeBoxRunsDownTheColumns) {
  const std::vector<std::string> box = QuietlatchCodeBox();
  ASSERT_EQ(box.size(), 10u);
  const std::string indent(8, ' ');
  const std::string v = Bytes({186});
  EXPECT_EQ(box[0], indent + Bytes({201}) + std::string(58, '\xCD') + Bytes({187}));
  EXPECT_EQ(box[1],
            indent + v + "< Recommended Digital Quietlatch Codes >:" + std::string(17, ' ') + v);
  EXPECT_EQ(box[2], indent + v + "023  051  114  143  174  251  315  371  445  532  631  723" + v);
  EXPECT_EQ(box[8], indent + v + "047  074  134  172  245  311  365  432  516  627  712     " + v);
  EXPECT_EQ(box[9], indent + Bytes({200}) + std::string(58, '\xCD') + Bytes({188}));
}

}  // namespace
}  // namespace radiobench
