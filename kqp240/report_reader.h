// Reading a KQP240 report back: the fill finds its way through the report
// by searching for fixed texts and reads each value at a fixed distance
// from where the text was found. Positions are 1-based columns of the
// report line, as the page drew them.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace radiobench {
class DataReader;
}

namespace radiobench::kqp240 {

// A line that holds a searched text, and the column where the text starts.
struct FoundLine {
  std::string text;
  int pos = 0;

  // The `width` characters from column pos + `offset`; columns past the end
  // of the line read as blanks.
  std::string At(int offset, int width) const;
  char CharAt(int offset) const;
  // The number those characters start with, as a printed value is read
  // back: blanks skipped, a sign and a point allowed, no digits read as 0.
  double NumberAt(int offset, int width) const;
  bool Has(std::string_view part) const { return text.find(part) != std::string::npos; }
};

class ReportReader {
 public:
  explicit ReportReader(DataReader& in) : in_(in) {}

  // The next line; running out of report is "input past end".
  FoundLine Next();
  // Reads lines until one holds `search`.
  FoundLine Find(std::string_view search) { return FindAny({search}); }
  // Reads lines until one holds any of `searches`; the position is that of
  // the first of them the line holds.
  FoundLine FindAny(std::initializer_list<std::string_view> searches);
  // The same, but the end of the report is an answer: nothing found.
  std::optional<FoundLine> FindBeforeEnd(std::string_view search);

  // Called with every line read from now on, until cleared.
  void Watch(std::function<void(const std::string&)> watcher) { watcher_ = std::move(watcher); }

 private:
  DataReader& in_;
  std::function<void(const std::string&)> watcher_;
};

// A value read from the report, rounded to the nearest whole number, must
// lie within its field's range; anything else means the report is damaged
// or is no report: "subscript out of range", which the fill's trap shows
// as a bad or wrong data file.
int WholeIn(double value, int low, int high, std::string_view what);

}  // namespace radiobench::kqp240
