/*
 * Writes and reads single S1 records. FormatS1 emits the fixed start, the address high byte first,
 * the sixteen data bytes and the checksum as hex pairs. ParseS1Body decodes the 19 bytes back and
 * stores the received checksum without checking it, so the caller tests Intact().
 */
#include "kqp240/srecord.h"

#include "shell/byte_digits.h"

namespace radiobench::kqp240 {

namespace {

constexpr uint8_t kCount = 19;  // two address bytes, sixteen data, one checksum

}  // namespace

uint8_t RecordChecksum(uint16_t address, const RecordData& data) {
  // The sum is kept in an unsigned int, so carries past a byte stay until the final mask; only the
  // complement of the low byte is returned.
  unsigned sum = kCount + (address >> 8) + (address & 0xFF);
  for (uint8_t value : data) sum += value;
  return static_cast<uint8_t>(~sum & 0xFF);
}

bool S1Record::Intact() const { return checksum == RecordChecksum(address, data); }

std::string FormatS1(uint16_t address, const RecordData& data) {
  std::string text(kS1Start);
  text += HexPair(static_cast<uint8_t>(address >> 8));
  text += HexPair(static_cast<uint8_t>(address & 0xFF));
  for (uint8_t value : data) text += HexPair(value);
  text += HexPair(RecordChecksum(address, data));
  return text;
}

std::optional<S1Record> ParseS1Body(std::string_view body) {
  if (body.size() != kS1Length - kS1Start.size()) return std::nullopt;
  std::array<uint8_t, 2 + kRecordBytes + 1> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::optional<uint8_t> value = HexPairValue(body[2 * i], body[2 * i + 1]);
    if (!value) return std::nullopt;
    bytes[i] = *value;
  }
  S1Record record;
  record.address = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  for (size_t i = 0; i < kRecordBytes; ++i) record.data[i] = bytes[2 + i];
  record.checksum = bytes.back();
  return record;
}

}  // namespace radiobench::kqp240
