// The text of a data file, item by item: lines, comma-separated fields,
// number fields, hexadecimal pairs and counted characters. Files are
// written with carriage return and line feed after each line and read
// whether their lines end that way or in a bare line feed.
#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

#include "shell/output_file.h"

namespace radiobench {

class DataWriter {
 public:
  explicit DataWriter(ByteSink& out) : out_(out) {}

  // Text typed by the technician (a comment, a serial number). Control
  // characters are written as blanks, so a stray line end can never split
  // the file's lines.
  void Text(std::string_view text);
  // Text, then the line end.
  void Line(std::string_view text = {});
  void EndLine();
  // Exact bytes, for the few items written as raw characters.
  void Raw(std::string_view bytes) { out_.Write(bytes); }
  // Each value as two upper-case hexadecimal digits, high nibble first.
  void Hex(std::span<const uint8_t> values);
  // A number as it is printed: a blank (or "-"), the digits, a blank.
  void Number(long value);

 private:
  ByteSink& out_;
};

// Reads a data file. Running out of file is the trap's "input past end"
// (62); an item that is not what the file format says is "type mismatch"
// (13), which a load reports as a bad or wrong data file.
class DataReader {
 public:
  explicit DataReader(std::istream& in) : in_(in) {}

  // The rest of the line, without its line end. A last line without a line
  // end is a line; nothing left at all is the end of the file.
  std::string Line();
  // One comma-separated field: leading blanks skipped, trailing blanks
  // dropped, a field in double quotes taken as it stands. It ends at a
  // comma or a line end, which is used up with it.
  std::string Field();
  // A number field: blanks and line ends before it skipped, the digits
  // with an optional sign, ended by a blank, a comma or a line end (used
  // up). Anything else is type mismatch.
  long Number();
  // Exactly two characters read as one hexadecimal value (either case).
  uint8_t HexPair();
  // Exactly `count` characters, line ends included.
  std::string Chars(size_t count);
  // Skips to the start of the next line; at the end of the file it simply
  // stops, so a file whose last line has no line end still loads.
  void SkipRestOfLine();
  bool AtEnd();

 private:
  int Get();   // the next character; the end of the file is a failure
  int Peek();  // the next character, or EOF
  void EndOfLine(int ch);  // uses up the LF after a CR

  std::istream& in_;
};

}  // namespace radiobench
