/*
 * Turns an image into link records and reads link records back into an image. WireRecords emits
 * the records in write order for a selection. ReceiveRecord checks and stores one record at a
 * time, carrying the channel chosen by the last "*" record. ReceiveStream splits a space-separated
 * stream and feeds each record to ReceiveRecord until the "." record.
 */
#include "kqp220/wire_records.h"

#include "shell/byte_digits.h"

namespace radiobench::kqp220 {

namespace {

// A record is the opcode, a digit for the nibble count, then one digit per nibble, so a
// four-nibble field gives six characters.
std::string Wire(char opcode, const NibbleField& f) {
  std::string r{opcode, NibbleChar(f.count)};
  for (int i = 0; i < f.count; ++i) r += NibbleChar(f.nibbles[i]);
  return r;
}

// The synthesizer fields an "R" write leaves as the radio has them.
bool Synthesizer(char letter) { return letter >= radio::kDivider0 && letter <= radio::kMultiplier; }

}  // namespace

std::vector<std::string> WireRecords(const PortableImage& image, WriteSelection selection) {
  std::vector<std::string> records;
  if (selection == WriteSelection::kEntire) records.push_back("!0");
  if (selection != WriteSelection::kChannels) {
    for (int i = 0; i < kFieldsPerRecord; ++i) {
      const char letter = static_cast<char>('a' + i);
      // The "R" selection skips the letters from kDivider0 to kMultiplier, so the radio keeps its
      // own synthesizer fields.
      if (selection == WriteSelection::kRadioAndChannels && Synthesizer(letter)) continue;
      records.push_back(Wire(letter, image.Radio(letter)));
    }
  }
  for (int c = 1; c <= kChannels; ++c) {
    if (!image.InUse(c)) continue;
    // The channel number goes as two nibbles, high then low, which ReceiveRecord reassembles as 16
    // times the first plus the second.
    records.push_back(Wire('*', NibbleField::Of({0, c})));
    for (int i = 0; i < kFieldsPerRecord; ++i) {
      const char letter = static_cast<char>('A' + i);
      records.push_back(Wire(letter, image.Channel(c, letter)));
    }
  }
  records.push_back(".0");
  return records;
}

bool ReceiveRecord(PortableImage& image, int& channel, std::string_view record) {
  if (record.size() < 2) return false;
  const char opcode = record[0];
  const std::optional<int> count = NibbleValue(record[1]);
  // The length must be exactly the two header characters plus the count, so a truncated or padded
  // record is refused before anything is stored.
  if (!count || *count > kMaxNibbles || record.size() != 2 + static_cast<size_t>(*count)) return false;
  NibbleField field;
  for (int i = 0; i < *count; ++i) {
    const std::optional<int> v = NibbleValue(record[2 + i]);
    if (!v) return false;
    field.nibbles[field.count++] = static_cast<uint8_t>(*v);
  }
  // "!" and "." are checked like any other record but store nothing.
  if (opcode == '!' || opcode == '.') return true;
  if (opcode == '*') {
    const int selected = field.Nibble(0) * 16 + field.Nibble(1);
    if (selected < 1 || selected > kChannels) return false;
    channel = selected;
    return true;
  }
  if (IsRadioLetter(opcode)) {
    image.SetRadio(opcode, field);
    return true;
  }
  // A channel field is refused until a "*" record has set `channel` to 1 or more.
  if (IsChannelLetter(opcode) && channel >= 1) {
    image.SetChannel(channel, opcode, field);
    return true;
  }
  return false;
}

bool ReceiveStream(PortableImage& image, std::string_view stream) {
  int channel = 0;
  for (;;) {
    const size_t end = stream.find(' ');
    const std::string_view record = stream.substr(0, end);
    if (!ReceiveRecord(image, channel, record)) return false;
    // Reading record[0] is safe because ReceiveRecord refuses any record shorter than two
    // characters. Any text after the "." record is ignored.
    if (record[0] == '.') return true;
    // The last record had no space after it and was not ".", so the stream ended early.
    if (end == std::string_view::npos) return false;
    stream.remove_prefix(end + 1);
  }
}

}  // namespace radiobench::kqp220
