/*
 * Checks picture formatting: each # is a digit place with numbers right-aligned and rounded, a
 * point fixes the decimals, and a backslash pair marks a text field as wide as both backslashes
 * and what lies between them. A missing value prints as 0.
 */
#include "shell/picture.h"

#include <gtest/gtest.h>

namespace radiobench {
namespace {

struct PictureCase {
  const char* picture;
  std::vector<PictureValue> values;
  const char* expected;
};

TEST(Picture, FillsDigitPointAndTextFields) {
  const PictureCase cases[] = {
      {"##", {7.0}, " 7"},
      {"###.#####", {450.0125}, "450.01250"},
      {"    ##.#######", {6.25}, "     6.2500000"},
      {"###.###", {-10.7}, "-10.700"},
      {"#.##", {0.0}, "0.00"},
      {"##", {-0.2}, " 0"},
      {"check system:## \\  \\:##", {3.0, std::string("chan"), 10.0}, "check system: 3 chan:10"},
      {"\\  \\|", {std::string("ab")}, "ab  |"},
      {"\\  \\|", {std::string("abcdef")}, "abcd|"},
      {"Qnr ##", {}, "Qnr  0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPicture(c.picture, c.values), c.expected) << c.picture;
}

TEST(Picture, NumberTooWideIsMarkedNotCut) {
  // Too wide a number is printed whole with a leading %, after rounding to the picture's decimals.
  EXPECT_EQ(FormatNumber("##", 123), "%123");
  EXPECT_EQ(FormatNumber("##.#", 123.45), "%123.5");
}

}  // namespace
}  // namespace radiobench
