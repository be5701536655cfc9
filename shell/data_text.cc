/*
 * Turns data-file items into text and back. DataWriter cleans typed text and writes CR LF line
 * ends, hexadecimal pairs and numbers into a ByteSink. DataReader takes lines, fields, numbers,
 * hexadecimal pairs and counted characters from an istream. Every read goes through Peek, which
 * reports a failed stream as a device I/O trap. Every reader that consumes a line end calls
 * EndOfLine, so a CR LF pair counts as one line end.
 */
#include "shell/data_text.h"

#include <charconv>
#include <cstdio>

#include "shell/basic_number.h"
#include "shell/byte_digits.h"
#include "shell/error.h"

namespace radiobench {

namespace {

constexpr char kLineEnd[] = "\r\n";

bool IsLineEnd(int ch) { return ch == '\r' || ch == '\n'; }

}  // namespace

void DataWriter::Text(std::string_view text) {
  std::string clean(text);
  // Bytes 0-31 and 127 become blanks; the cast to unsigned keeps bytes from 128 up unchanged.
  for (char& c : clean)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  out_.Write(clean);
}

void DataWriter::Line(std::string_view text) {
  Text(text);
  EndLine();
}

void DataWriter::EndLine() { out_.Write(kLineEnd); }

void DataWriter::Hex(std::span<const uint8_t> values) {
  std::string digits;
  digits.reserve(values.size() * 2);
  for (uint8_t v : values) digits += HexPair(v);
  out_.Write(digits);
}

// The blank added here ends the number, and DataReader::Number stops at it.
void DataWriter::Number(long value) { out_.Write(PlainNumber(static_cast<double>(value)) + " "); }

int DataReader::Peek() {
  int ch = in_.peek();
  // Only a bad stream is a device error; a plain end of data comes back as EOF.
  if (ch == std::char_traits<char>::eof() && in_.bad()) throw TrapError(kDeviceIoError, "data file");
  // Bytes come back as 0-255, so a 0xFF byte is never taken for EOF.
  return ch == std::char_traits<char>::eof() ? EOF : static_cast<unsigned char>(ch);
}

int DataReader::Get() {
  int ch = Peek();
  if (ch == EOF) throw TrapError(kInputPastEnd, "data file");
  in_.get();
  return ch;
}

bool DataReader::AtEnd() { return Peek() == EOF; }

void DataReader::EndOfLine(int ch) {
  // Only a CR followed by LF uses up the extra character; a bare CR or a bare LF is a whole line
  // end on its own.
  if (ch == '\r' && Peek() == '\n') in_.get();
}

std::string DataReader::Line() {
  // Nothing left at all throws, while a last line without a line end is still returned by the
  // loop.
  if (AtEnd()) throw TrapError(kInputPastEnd, "data file");
  std::string text;
  for (int ch = Peek(); ch != EOF; ch = Peek()) {
    in_.get();
    if (IsLineEnd(ch)) {
      EndOfLine(ch);
      break;
    }
    text += static_cast<char>(ch);
  }
  return text;
}

void DataReader::SkipRestOfLine() {
  for (int ch = Peek(); ch != EOF; ch = Peek()) {
    in_.get();
    if (IsLineEnd(ch)) {
      EndOfLine(ch);
      return;
    }
  }
}

std::string DataReader::Field() {
  while (Peek() == ' ') in_.get();
  // After the blanks are skipped, running out of file is the end of the file, not an empty field.
  if (AtEnd()) throw TrapError(kInputPastEnd, "data file");
  std::string text;
  // A quoted field keeps everything up to the closing quote, commas and blanks included; the loop
  // below then skips to the comma or line end without adding anything, so `"a, b" x,` gives "a,
  // b".
  bool quoted = Peek() == '"';
  if (quoted) {
    in_.get();
    for (int ch = Peek(); ch != EOF && ch != '"' && !IsLineEnd(ch); ch = Peek()) {
      text += static_cast<char>(ch);
      in_.get();
    }
    if (Peek() == '"') in_.get();
  }
  for (int ch = Peek(); ch != EOF; ch = Peek()) {
    in_.get();
    if (ch == ',') break;
    if (IsLineEnd(ch)) {
      EndOfLine(ch);
      break;
    }
    if (!quoted) text += static_cast<char>(ch);
  }
  if (!quoted) {
    // An all-blank text yields npos and is emptied, so "  12  ," gives "12".
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
  }
  return text;
}

long DataReader::Number() {
  while (Peek() == ' ' || IsLineEnd(Peek())) in_.get();
  if (AtEnd()) throw TrapError(kInputPastEnd, "data file");
  std::string token;
  int ch = Peek();
  for (; ch != EOF && ch != ' ' && ch != ',' && !IsLineEnd(ch); ch = Peek()) {
    token += static_cast<char>(ch);
    in_.get();
  }
  if (ch != EOF) {
    in_.get();
    EndOfLine(ch);
  }
  std::string_view digits = token;
  // from_chars accepts a minus but no plus, so a plus is stripped here; a lone "+" leaves nothing
  // and is type mismatch.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long value = 0;
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // An empty token, a value out of the range of long, or trailing characters such as "12x" are
  // refused; the message quotes at most 20 characters.
  if (digits.empty() || err != std::errc{} || end != digits.data() + digits.size())
    throw TrapError(kTypeMismatch, "not a number: " + token.substr(0, 20));
  return value;
}

uint8_t DataReader::HexPair() {
  int high = Get();
  int low = Get();
  // EOF is no character: it must not pass as one that happens to be a digit.
  std::optional<uint8_t> value;
  if (high != EOF && low != EOF) value = HexPairValue(static_cast<char>(high), static_cast<char>(low));
  if (!value) throw TrapError(kTypeMismatch, "not a hexadecimal pair");
  return *value;
}

std::string DataReader::Chars(size_t count) {
  std::string text;
  text.reserve(count);
  // Get throws at the end of the file, so a short file never yields fewer than count characters.
  for (size_t i = 0; i < count; ++i) text += static_cast<char>(Get());
  return text;
}

}  // namespace radiobench
