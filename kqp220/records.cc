/*
 * Reads and writes the portable's data-file records, each a letter, a nibble count and that many
 * nibbles. ReadRecords fills the image channel by channel. It initialises channels skipped between
 * '*' records and all channels after the last one at '.', and it returns an overlong count rather
 * than throwing. WriteRecords writes "!,0", the radio record, then each channel in use with its
 * name, then ".,0".
 */
#include "kqp220/records.h"

#include <cctype>

#include "shell/data_text.h"
#include "shell/error.h"

namespace radiobench::kqp220 {

namespace {

constexpr int kMaxNibble = 15;

std::string RecordLine(char letter, const NibbleField& f) {
  std::string line{letter};
  line += "," + std::to_string(f.count);
  for (int i = 0; i < f.count; ++i) line += "," + std::to_string(f.nibbles[i]);
  return line;
}

int CountOf(const std::string& text) {
  // Only the first character is the count, and only when it is a digit. A 'T' line carries the
  // name after it, so "0ABC" counts 0.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
  return text[0] - '0';
}

}  // namespace

RecordsRead ReadRecords(DataReader& in, PortableImage& image, const LoadObserver& observe) {
  int current = 0;  // no channel yet
  auto initialise = [&](int from, int to) {
    for (int c = from; c <= to; ++c) {
      if (observe.initialised) observe.initialised(c);
      image.InitialiseChannel(c);
    }
  };
  for (;;) {
    const std::string letterText = in.Field();
    const std::string countText = in.Field();
    const char letter = letterText.empty() ? 0 : letterText[0];
    if (letter == '.') {
      initialise(current + 1, kChannels);
      return {};
    }
    const int count = CountOf(countText);
    // The raw letter and count texts are returned with the failure.
    if (count > kMaxNibbles) return {true, letterText, countText};
    NibbleField field;
    field.count = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) {
      const long v = in.Number();
      if (v < 0 || v > kMaxNibble) throw TrapError(kTypeMismatch, "nibble out of range");
      field.nibbles[i] = static_cast<uint8_t>(v);
    }
    // A name line that comes before any channel falls through and, with count 0, is skipped.
    if (letter == 'T' && current > 0) {
      image.SetName(current, countText.substr(1));
      continue;
    }
    if (count == 0) continue;
    if (letter == '*') {
      // The channel is the high nibble times 16 plus the low nibble, so "*,2,0,7" gives 7. A
      // repeated or backward channel throws.
      const int channel = field.nibbles[0] * 16 + field.nibbles[1];
      if (channel <= current || channel > kChannels) throw TrapError(kTypeMismatch, "channel out of order");
      initialise(current + 1, channel - 1);
      current = channel;
      if (observe.loading) observe.loading(channel);
    } else if (IsRadioLetter(letter)) {
      image.SetRadio(letter, field);
    } else if (IsChannelLetter(letter)) {
      if (current == 0) throw TrapError(kTypeMismatch, "channel field before a channel");
      image.SetChannel(current, letter, field);
    }
  }
}

void WriteRecords(DataWriter& out, const PortableImage& image,
                  const std::function<void(int channel)>& saving) {
  // ReadRecords reads "!,0" as a record with count 0 and skips it.
  out.Line("!,0");
  for (int i = 0; i < kFieldsPerRecord; ++i) {
    const char letter = static_cast<char>('a' + i);
    out.Line(RecordLine(letter, image.Radio(letter)));
  }
  for (int c = 1; c <= kChannels; ++c) {
    if (saving) saving(c);
    // Unused channels are left out. ReadRecords initialises them again when the next channel or
    // '.' arrives.
    if (!image.InUse(c)) continue;
    out.Line("*,2,0," + std::to_string(c));
    out.Line("T,0" + image.Name(c));
    for (int i = 0; i < kFieldsPerRecord; ++i) {
      const char letter = static_cast<char>('A' + i);
      out.Line(RecordLine(letter, image.Channel(c, letter)));
    }
  }
  out.Line(".,0");
}

}  // namespace radiobench::kqp220
