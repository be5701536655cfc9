// Numbers and texts formatted by picture strings, as every page and report
// of the suite writes them: each "#" is a digit position, "." the decimal
// point, and a run between two backslashes ("\  \") a text field exactly as
// wide as the backslashes and the blanks between them. Other characters of
// the picture are copied as they stand.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace radiobench {

using PictureValue = std::variant<double, std::string>;

// Fills the fields of `picture` with `values` in order. A number too wide for
// its field is written whole after a "%" mark, so it is never silently cut.
std::string FormatPicture(std::string_view picture,
                          const std::vector<PictureValue>& values);

// One numeric field, for the common case of a picture with a single number.
std::string FormatNumber(std::string_view picture, double value);

}  // namespace radiobench
