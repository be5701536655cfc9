/*
 * Checks the three two-character forms of a byte: hex digits, digits that run from '0' up through
 * '?', and the checksum form that can also carry 256.
 */
#include "shell/byte_digits.h"

#include <gtest/gtest.h>

namespace radiobench {
namespace {

TEST(HexPairTest, UpperCaseOutEitherCaseIn) {
  EXPECT_EQ(HexPair(10), "0A");
  EXPECT_EQ(HexPair(255), "FF");
  EXPECT_EQ(HexPairValue('0', 'A'), 10);
  EXPECT_EQ(HexPairValue('f', 'f'), 255);
  for (auto [high, low] : {std::pair{'G', '1'}, {'1', 'g'}, {' ', '0'}, {'0', ':'}, {'\0', '0'}}) {
    EXPECT_EQ(HexPairValue(high, low), std::nullopt) << high << low;
  }
  // Every byte must come back from its own pair, so writer and reader agree over the whole range.
  for (int v = 0; v < 256; ++v) {
    const std::string pair = HexPair(static_cast<uint8_t>(v));
    EXPECT_EQ(HexPairValue(pair[0], pair[1]), v);
  }
}

// The links' digits run on past "9" into ":" to "?", never into letters.
TEST(DigitPairTest, NibblesAreTheSixteenCharactersFromZero) {
  EXPECT_EQ(DigitPair(255), "??");
  EXPECT_EQ(DigitPair(10), "0:");
  EXPECT_EQ(DigitPair(0x3A), "3:");
  EXPECT_EQ(NibbleChar(15), '?');
  for (int v = 0; v < 256; ++v) {
    const std::string pair = DigitPair(static_cast<uint8_t>(v));
    EXPECT_EQ(DigitPairValue(pair[0], pair[1]), v);
  }
  for (char bad : {'/', '@', 'A', 'a', 'J'}) {
    EXPECT_EQ(NibbleValue(bad), std::nullopt) << bad;
    EXPECT_EQ(DigitPairValue('0', bad), std::nullopt) << bad;
    EXPECT_EQ(DigitPairValue(bad, '0'), std::nullopt) << bad;
  }
}

TEST(ChecksumPairTest, TwoHundredFiftySixTravelsAsAtZero) {
  // 256 is sixteen in the high place, and '0' plus 16 is '@', which gives "@0".
  EXPECT_EQ(ChecksumPair(256), "@0");
  EXPECT_EQ(ChecksumPair(255), "??");
  EXPECT_EQ(ChecksumPair(1), "01");
  EXPECT_EQ(ChecksumPairValue('@', '0'), 256);
  EXPECT_EQ(ChecksumPairValue('?', '?'), 255);
  // "@" is a digit only in front of "0", and only in a checksum.
  EXPECT_EQ(ChecksumPairValue('@', '1'), std::nullopt);
  EXPECT_EQ(ChecksumPairValue('0', '@'), std::nullopt);
  EXPECT_EQ(DigitPairValue('@', '0'), std::nullopt);
}

}  // namespace
}  // namespace radiobench
