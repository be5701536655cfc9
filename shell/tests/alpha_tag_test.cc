/*
 * Checks how typed alpha tags are fitted to a fixed width, and how a display tag with a decimal
 * point is read and shown again.
 */
#include "shell/alpha_tag.h"

#include <gtest/gtest.h>

namespace radiobench {
namespace {

TEST(AlphaTag, TypedTagsAreFittedAndShownInCapitals) {
  struct Case {
    const char* typed;
    size_t width;
    const char* fitted;
  };
  // Letters and the four signs after them move down by 32 ('a' to 'A', '{' to '['); short input is
  // padded with spaces and long input is cut at the width.
  const Case cases[] = {
      {"abc", 10, "ABC       "},
      {"Fire-Dept.1x", 10, "FIRE-DEPT."},
      {"{a|}~", 5, "[A\\]^"},  // the signs after the small letters too
      {"", 3, "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(FitAlphaTag(c.typed, c.width), c.fitted) << c.typed;
}

TEST(AlphaTag, APointInTheFourthPlaceIsTheDisplaysDecimalPoint) {
  struct Case {
    const char* typed;
    const char* chars;
    bool point;
  };
  // At a width of 7, a '.' at index 3 leaves the characters and sets the point; in "ab.cd" it is
  // at index 2, so it stays a character and the tag is padded.
  const Case cases[] = {
      {"abc.defg", "ABCDEFG", true},
      {"abc.defghij", "ABCDEFG", true},
      {"abcdefghij", "ABCDEFG", false},  // never into the flag byte after it
      {"ab.cd", "AB.CD  ", false},
  };
  for (const Case& c : cases) {
    const std::optional<DisplayTag> tag = ParseDisplayTag(c.typed, 7);
    ASSERT_TRUE(tag) << c.typed;
    EXPECT_EQ(tag->chars, c.chars) << c.typed;
    EXPECT_EQ(tag->point, c.point) << c.typed;
  }
  EXPECT_FALSE(ParseDisplayTag("", 7));
  // The closing quote gives way to '.' when the point is set.
  EXPECT_EQ(ShowDisplayTag({"ABCDEFG", true}), "'ABCDEFG. ");
  EXPECT_EQ(ShowDisplayTag({"ABCDEFG", false}), "'ABCDEFG' ");
}

}  // namespace
}  // namespace radiobench
