#include "shell/cp437.h"

#include <gtest/gtest.h>

#include <string_view>

namespace radiobench {
namespace {

TEST(Cp437, GlyphsOfKnownCodes) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {
      {0, U' '},        {1, U'\u263A'},   {24, U'\u2191'},  {25, U'\u2193'},
      {26, U'\u2192'},  {27, U'\u2190'},  {'A', U'A'},      {127, U'\u2302'},
      {130, U'\u00E9'}, {176, U'\u2591'}, {186, U'\u2551'}, {201, U'\u2554'},
      {205, U'\u2550'}, {219, U'\u2588'}, {227, U'\u03C0'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.code), c.glyph) << "code " << int{c.code};
}

// No code may reach the terminal as a control character, and every glyph
// must lead back to its own code when typed.
TEST(Cp437, EveryCodeIsAPrintableGlyphThatLeadsBack) {
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && (glyph < 0x80 || glyph > 0x9F))
        << "code " << code;
    EXPECT_EQ(UnicodeToCp437(glyph), code) << "code " << code;
  }
}

TEST(Cp437, TypedCharacters) {
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  EXPECT_EQ(UnicodeToCp437(U'\u00E9'), 130);           // é
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 225);           // Greek beta, drawn as ß
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), 230);           // Greek mu, drawn as µ
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(UnicodeToCp437(U'\u0142'), std::nullopt);  // ł
  EXPECT_EQ(UnicodeToCp437(U'\u0000'), std::nullopt);
}

TEST(Cp437, NarrowFormsForTerminalsWithoutUnicode) {
  struct Case {
    uint8_t code;
    NarrowGlyph form;
  };
  const Case cases[] = {
      {'A', {'A', false}}, {130, {'e', false}}, {154, {'U', false}}, {201, {'l', true}},
      {205, {'q', true}},  {186, {'x', true}},  {206, {'n', true}},  {219, {'0', true}},
      {176, {'a', true}},  {24, {'-', true}},   {0, {' ', false}},   {127, {'^', false}},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToNarrow(c.code), c.form) << "code " << int{c.code};

  // Whatever the code, only printable ASCII or a VT100 line-drawing letter
  // goes out.
  constexpr std::string_view kLineDrawing = "+,-.0`afghijklmnopqrstuvwxyz{|}~";
  for (int code = 0; code < 256; ++code) {
    const NarrowGlyph form = Cp437ToNarrow(static_cast<uint8_t>(code));
    EXPECT_TRUE(form.ch >= 0x20 && form.ch < 0x7F) << "code " << code;
    if (form.line_drawing) {
      EXPECT_NE(kLineDrawing.find(form.ch), std::string_view::npos) << "code " << code;
    }
  }
}

}  // namespace
}  // namespace radiobench
