// Numbers and system/row pairs read from what the technician types.
#include <gtest/gtest.h>

#include <optional>

#include "shell/cell_entry.h"
#include "shell/typed_pair.h"

namespace radiobench {
namespace {

TEST(TypedNumber, OnlyAWholeNumberTextIsANumber) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  // Blanks around the number and a leading sign are allowed; trailing text, a bare sign, "inf" and
  // a value beyond double's range all give nothing.
  const Case cases[] = {
      {" 451.125 ", 451.125}, {"+5", 5}, {"-0.6", -0.6}, {"", std::nullopt},
      {"   ", std::nullopt},  {"+", std::nullopt},       {"12a", std::nullopt},
      {"inf", std::nullopt},  {"1e999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTypedNumber(c.text), c.number) << c.text;
}

TEST(TypedNumber, WholeNumbersAreRoundedThenBounded) {
  // The number is rounded before the bounds are checked: 9.6 becomes 10 and is taken, 10.6 becomes
  // 11 and is refused.
  EXPECT_EQ(WholeNumberIn("2.5", 0, 10), 2);  // halves to even
  EXPECT_EQ(WholeNumberIn("9.6", 0, 10), 10);
  EXPECT_EQ(WholeNumberIn("10.6", 0, 10), std::nullopt);
  EXPECT_EQ(WholeNumberIn("-0.4", 0, 10), 0);
  EXPECT_EQ(WholeNumberIn("x", 0, 10), std::nullopt);
}

TEST(TypedPair, SystemAndRowTakeOnlyWholeNumbersOneToTen) {
  struct Case {
    const char* text;
    std::optional<uint8_t> stored;  // s x 16 + g
  };
  // Every text here holds a slash, so a pair is always read. Both numbers must then be whole and
  // 1-10: "3/7" gives 3 x 16 + 7 = 0x37, and "1/1 tail" passes because only each side's leading
  // number counts.
  const Case cases[] = {
      {"3/7", 0x37}, {" 10 / 10", 0xAA}, {"1/1 tail", 0x11}, {"3/11", std::nullopt},
      {"0/4", std::nullopt}, {"2.5/3", std::nullopt}, {"a/b", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<SlashPair> pair = ReadSlashPair(c.text);
    ASSERT_TRUE(pair) << c.text;
    EXPECT_EQ(SystemAndRow(*pair), c.stored) << c.text;
  }
  EXPECT_EQ(ReadSlashPair("37"), std::nullopt);
  EXPECT_EQ(LeadingNumber("  -7.5x"), -7.5);
  // The scan stops at the "e", so only "1" is read.
  EXPECT_EQ(LeadingNumber("1e5"), 1);  // plain digits only
  EXPECT_EQ(LeadingNumber("x7"), 0);
}

}  // namespace
}  // namespace radiobench
