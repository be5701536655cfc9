/*
 * Walks a picture once, copying literal characters and filling each text or digit field with the
 * next value in order; digit runs go to FormatNumeric for rounding, alignment and the overflow
 * mark.
 */
#include "shell/picture.h"

#include <cmath>
#include <cstdio>

namespace radiobench {

namespace {

std::string FormatNumeric(int intDigits, int fracDigits, bool point, double value) {
  char text[64];
  // Rounding happens here, so the width tests below see the rounded text.
  std::snprintf(text, sizeof text, "%.*f", fracDigits, value);
  std::string s = text;
  // "-0" and "-0.00" read as zero on a page.
  if (s[0] == '-' && std::strtod(s.c_str(), nullptr) == 0.0) s.erase(0, 1);
  std::string::size_type dot = s.find('.');
  std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
  // A leading zero before the point is dropped when the picture has no digit
  // position for it (".##" shows ".50").
  if (whole == "0" && intDigits == 0 && point) s.erase(0, 1), whole.clear();
  // With one digit position, -0.5 under "#.##" becomes "-.50": the sign takes the zero's place.
  if (whole == "-0" && intDigits <= 1 && point) s.erase(1, 1), whole = "-";
  int width = intDigits + (point ? 1 + fracDigits : 0);
  // For 123.4 under "##.#" the whole part "123" needs three positions, so "%123.4" is returned,
  // wider than the field.
  if (static_cast<int>(whole.size()) > intDigits) return "%" + s;
  return std::string(width - s.size(), ' ') + s;
}

}  // namespace

std::string FormatPicture(std::string_view picture,
                          const std::vector<PictureValue>& values) {
  std::string out;
  size_t next = 0;
  size_t i = 0;
  while (i < picture.size()) {
    char c = picture[i];
    if (c == '\\') {
      size_t end = picture.find('\\', i + 1);
      if (end == std::string_view::npos) {
        out += picture.substr(i);
        break;
      }
      size_t width = end - i + 1;
      std::string text;
      if (next < values.size()) {
        // A number given for a text field leaves it blank yet still uses up that value; a longer
        // text is cut to the width.
        if (auto* s = std::get_if<std::string>(&values[next])) text = *s;
        ++next;
      }
      text.resize(width, ' ');
      out += text;
      i = end + 1;
    } else if (c == '#' || (c == '.' && i + 1 < picture.size() && picture[i + 1] == '#')) {
      int intDigits = 0, fracDigits = 0;
      bool point = false;
      while (i < picture.size() && picture[i] == '#') ++intDigits, ++i;
      if (i + 1 < picture.size() && picture[i] == '.' && picture[i + 1] == '#') {
        point = true;
        ++i;
        while (i < picture.size() && picture[i] == '#') ++fracDigits, ++i;
      }
      // A missing or text value prints as zero.
      double value = 0;
      if (next < values.size()) {
        if (auto* d = std::get_if<double>(&values[next])) value = *d;
        ++next;
      }
      out += FormatNumeric(intDigits, fracDigits, point, value);
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string FormatNumber(std::string_view picture, double value) {
  return FormatPicture(picture, {value});
}

}  // namespace radiobench
