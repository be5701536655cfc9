/*
 * Reads a report line by line, finds fixed texts in it and checks read values against a range.
 * Every line passes through Next, which hands it to the watcher. The Find methods set pos to the
 * 1-based column of the match, and At, CharAt and NumberAt read relative to that column.
 */
#include "kqp240/report_reader.h"

#include <cmath>

#include "shell/typed_pair.h"
#include "shell/data_text.h"
#include "shell/error.h"

namespace radiobench::kqp240 {

std::string FoundLine::At(int offset, int width) const {
  // Text found at column 5 with offset 3 starts at index 7, the report's column 8.
  const int from = pos + offset - 1;  // 0-based
  std::string part(static_cast<size_t>(width), ' ');
  for (int i = 0; i < width; ++i) {
    const int at = from + i;
    if (at >= 0 && at < static_cast<int>(text.size())) part[i] = text[at];
  }
  return part;
}

// At always returns `width` characters, so front() of a one-column read exists.
char FoundLine::CharAt(int offset) const { return At(offset, 1).front(); }

double FoundLine::NumberAt(int offset, int width) const { return LeadingNumber(At(offset, width)); }

FoundLine ReportReader::Next() {
  FoundLine line{in_.Line(), 0};
  if (watcher_) watcher_(line.text);
  return line;
}

namespace {

// The column where the first of `searches` that the line holds starts; 0
// when it holds none.
int Position(const std::string& text, std::initializer_list<std::string_view> searches) {
  for (std::string_view search : searches) {
    const size_t at = text.find(search);
    if (at != std::string::npos) return static_cast<int>(at) + 1;
  }
  return 0;
}

}  // namespace

FoundLine ReportReader::FindAny(std::initializer_list<std::string_view> searches) {
  // Nothing checks the end here: the loop stops only on a match or when Next fails at the end.
  for (;;) {
    FoundLine line = Next();
    line.pos = Position(line.text, searches);
    if (line.pos > 0) return line;
  }
}

std::optional<FoundLine> ReportReader::FindBeforeEnd(std::string_view search) {
  // The end is checked before each read, so an exhausted report gives nullopt instead of an error.
  while (!in_.AtEnd()) {
    FoundLine line = Next();
    line.pos = Position(line.text, {search});
    if (line.pos > 0) return line;
  }
  return std::nullopt;
}

int WholeIn(double value, int low, int high, std::string_view what) {
  const double whole = std::nearbyint(value);
  // The negated test also refuses NaN; 7.6 rounds to 8 and passes for 1 to 8.
  if (!(whole >= low && whole <= high)) {
    throw TrapError(kSubscriptOutOfRange, std::string(what) + " " + std::to_string(value));
  }
  return static_cast<int>(whole);
}

}  // namespace radiobench::kqp240
