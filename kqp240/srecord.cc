#include "kqp240/srecord.h"

namespace radiobench::kqp240 {

namespace {

constexpr uint8_t kCount = 19;  // two address bytes, sixteen data, one checksum
constexpr char kDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& text, uint8_t value) {
  text += kDigits[value >> 4];
  text += kDigits[value & 15];
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint8_t RecordChecksum(uint16_t address, const RecordData& data) {
  unsigned sum = kCount + (address >> 8) + (address & 0xFF);
  for (uint8_t value : data) sum += value;
  return static_cast<uint8_t>(~sum & 0xFF);
}

bool S1Record::Intact() const { return checksum == RecordChecksum(address, data); }

std::string FormatS1(uint16_t address, const RecordData& data) {
  std::string text(kS1Start);
  AppendHex(text, static_cast<uint8_t>(address >> 8));
  AppendHex(text, static_cast<uint8_t>(address & 0xFF));
  for (uint8_t value : data) AppendHex(text, value);
  AppendHex(text, RecordChecksum(address, data));
  return text;
}

std::optional<S1Record> ParseS1Body(std::string_view body) {
  if (body.size() != kS1Length - kS1Start.size()) return std::nullopt;
  std::array<uint8_t, 2 + kRecordBytes + 1> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    int high = DigitValue(body[2 * i]);
    int low = DigitValue(body[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  S1Record record;
  record.address = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  for (size_t i = 0; i < kRecordBytes; ++i) record.data[i] = bytes[2 + i];
  record.checksum = bytes.back();
  return record;
}

}  // namespace radiobench::kqp240
