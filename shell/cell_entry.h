// Values typed into the cells of the edit pages: the editor opens at the
// cell, and a text the cell cannot take opens it again at the same place,
// until the technician types something valid or nothing at all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/entry_form.h"

namespace radiobench {

// A typed text read as a number: blanks around it are dropped; a sign and a
// decimal point are allowed. Nothing when the text is not wholly a number,
// so a slip of the finger never reads as 0 and clears a value.
std::optional<double> ReadTypedNumber(std::string_view text);

// A typed number rounded to the nearest whole number (halves to even) when
// it lies within low..high.
std::optional<int> WholeNumberIn(std::string_view text, int low, int high);

// Blanks `width` columns at (row, col) and opens the editor there, starting
// with `first`; again, without a first character, while `accept` refuses
// the text. An empty text gives nothing: the cell keeps its value.
template <typename T>
std::optional<T> EditCell(EntryForm& form, int row, int col, int width,
                          std::optional<uint8_t> first,
                          const std::function<std::optional<T>(std::string_view)>& accept) {
  for (;;) {
    form.screen().Blank(row, col, width);
    const std::string text = form.Edit(row, col, first);
    if (text.empty()) return std::nullopt;
    if (std::optional<T> value = accept(text)) return value;
    first.reset();
  }
}

// The key that opened a typed entry: a typed character starts the text,
// the space bar and the function keys open an empty editor.
inline std::optional<uint8_t> FirstCharacter(const PageKey& key) {
  if (key.code == kTypeKey) return key.key.ch;
  return std::nullopt;
}

}  // namespace radiobench
