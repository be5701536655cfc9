#include "kqr900/link.h"

#include "shell/serial_link.h"

namespace radiobench::kqr900 {

namespace {

// How many "S" of programming mode may come before the repeater's answer:
// about two seconds of a repeater that sends nothing else.
constexpr int kMostSignals = 2048;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void Expect(SerialLink& link, char got, char wanted) {
  if (got != wanted) link.Fail();
}

}  // namespace

std::string HexDigits(uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[value >> 4], kDigits[value & 15]};
}

uint8_t HexValue(char high, char low) {
  int h = DigitValue(high), l = DigitValue(low);
  if (h < 0 || l < 0) return 0;
  return static_cast<uint8_t>(h * 16 + l);
}

uint8_t FrameSum(const std::vector<uint8_t>& image) {
  unsigned sum = 0;
  for (uint8_t value : image) {
    for (char digit : HexDigits(value)) sum += static_cast<unsigned char>(digit);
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
    for (char digit : HexDigits(value)) {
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

bool ReceiveImage(SerialLink& link, std::vector<uint8_t>& image,
                  const std::function<bool()>& abortKey, const std::function<void()>& started) {
  if (link.ReadChar() != 'S' && abortKey && abortKey()) return false;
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
    return HexValue(digits[0], digits[1]);
  };
  std::vector<uint8_t> frame(image.size());
  for (uint8_t& value : frame) value = receiveByte(true);
  if (receiveByte(false) != sum) link.Fail();
  image = std::move(frame);
  return true;
}

}  // namespace radiobench::kqr900
