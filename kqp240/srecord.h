// The portable's memory on the wire: S1 records of sixteen bytes with a
// 16-bit address, in upper-case hexadecimal, closed by a fixed S9 record.
// The programmer writes and reads them; so does the simulated portable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radiobench::kqp240 {

inline constexpr size_t kRecordBytes = 16;
// "S1", count, four address digits, 32 data digits, checksum.
inline constexpr size_t kS1Length = 42;
inline constexpr std::string_view kS1Start = "S113";
inline constexpr std::string_view kEndRecord = "S9030000FC";

using RecordData = std::array<uint8_t, kRecordBytes>;

struct S1Record {
  uint16_t address = 0;
  RecordData data{};
  uint8_t checksum = 0;  // as it came; see Intact()

  // The checksum matches the count, the address and the data.
  bool Intact() const;
};

// The ones' complement of the low byte of the sum of the count (19), the
// two address bytes and the sixteen data bytes.
uint8_t RecordChecksum(uint16_t address, const RecordData& data);

std::string FormatS1(uint16_t address, const RecordData& data);

// The 38 characters that follow "S113": address, data and checksum.
// Nullopt when one of them is not a hexadecimal digit.
std::optional<S1Record> ParseS1Body(std::string_view body);

}  // namespace radiobench::kqp240
