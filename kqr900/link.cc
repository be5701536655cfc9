#include "kqr900/link.h"

#include "shell/byte_digits.h"
#include "shell/serial_link.h"

namespace radiobench::kqr900 {

namespace {

// How many "S" of programming mode may come before the repeater's answer:
// about two seconds of a repeater that sends nothing else.
constexpr int kMostSignals = 2048;

void Expect(SerialLink& link, char got, char wanted) {
  if (got != wanted) link.Fail();
}

}  // namespace

uint8_t FrameSum(const std::vector<uint8_t>& image) {
  unsigned sum = 0;
  for (uint8_t value : image) {
    for (char digit : HexPair(value)) sum += static_cast<unsigned char>(digit);
  }
  return static_cast<uint8_t>(sum % 256);
}

void SendImage(SerialLink& link, const std::vector<uint8_t>& image,
               const std::function<void()>& started) {
  link.ReadUntil('S', kMostSignals);
  link.Write("M");
  Expect(link, link.ReadPast('S', kMostSignals), 'O');
  if (started) started();
  link.Write("O");

  unsigned sum = 0;
  // Both digits go out and both echoes come back before the byte is
  // judged; the first byte that fails ends the frame.
  auto sendByte = [&](uint8_t value, bool counted) {
    bool echoed = true;
    for (char digit : HexPair(value)) {
      link.Write(std::string(1, digit));
      char echo = link.ReadChar();
      if (counted) sum += static_cast<unsigned char>(digit);
      if (echo != digit) echoed = false;
    }
    if (!echoed) link.Fail();
  };
  for (uint8_t value : image) sendByte(value, true);
  sendByte(static_cast<uint8_t>(sum % 256), false);
}

void ReceiveImage(SerialLink& link, std::vector<uint8_t>& image,
                  const std::function<void()>& started) {
  if (link.ReadChar() != 'S' && link.AbortKeyPressed()) link.Abandon();
  link.Write("G");
  Expect(link, link.ReadPast('S', kMostSignals), 'M');
  if (started) started();
  link.Write("O");
  Expect(link, link.ReadChar(), 'O');

  unsigned sum = 0;
  // Each digit goes straight back as its echo; the sum counts the data
  // digits only.
  auto receiveByte = [&](bool counted) {
    char digits[2];
    for (char& digit : digits) {
      digit = link.ReadChar();
      link.Write(std::string(1, digit));
      if (counted) sum += static_cast<unsigned char>(digit);
    }
    sum %= 256;
    // Characters that are not hexadecimal digits give 0.
    return HexPairValue(digits[0], digits[1]).value_or(0);
  };
  std::vector<uint8_t> frame(image.size());
  for (uint8_t& value : frame) value = receiveByte(true);
  if (receiveByte(false) != sum) link.Fail();
  image = std::move(frame);
}

}  // namespace radiobench::kqr900
