// The KQP240 portable's memory as the buffer keeps it: 128 radio-parameter
// bytes P, ten system blocks S and ten alpha blocks A of 192 bytes each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/image_text.h"
#include "shell/synthesizer.h"

namespace radiobench::kqp240 {

inline constexpr int kSystems = 10;
inline constexpr int kBlockSize = 192;
inline constexpr size_t kParamCount = 128;
inline constexpr size_t kImageSize = kParamCount + 2 * kSystems * kBlockSize;
inline constexpr int kCommentAt = 80;   // P(80..111), 32 characters
inline constexpr int kCommentLength = 32;
inline constexpr int kSerialAt = 112;   // P(112..127), 16 characters
inline constexpr int kSerialLength = 16;
inline constexpr const char* kDefaultSerial = "{serial  number}";
// An alpha tag of the display models: seven characters, the byte after
// them holding the decimal point in bit 0.
inline constexpr size_t kTagWidth = 7;

// System block S(s, k): the mode byte, the flags of rows 1 to 10 and where
// the rows' records start.
inline constexpr int kModeByte = 16;     // low nibble the mode, bit 7 companding
inline constexpr int kRowFlagsAt = 20;   // flags of row n at S(s, 19 + n)
inline constexpr uint8_t kRowInUse = 0x10;
enum SystemMode { kModeNone = 0, kConventional = 1, kStandardNkt = 2, kGroupScan = 3 };
inline constexpr int ChannelRecord(int n) { return 16 * n + 16; }   // n = 1..10
inline constexpr int RepeaterRecord(int r) { return 8 * r + 24; }   // r = 1..20

// A view of the buffer's image by the portable's own tables.
class PortableImage {
 public:
  explicit PortableImage(std::vector<uint8_t>& image) : image_(image) {}

  uint8_t& P(int i) { return image_[i]; }
  uint8_t& S(int system, int k) { return image_[kParamCount + kBlockSize * (system - 1) + k]; }
  uint8_t& A(int system, int k) {
    return image_[kParamCount + kSystems * kBlockSize + kBlockSize * (system - 1) + k];
  }

  // Texts of the radio-parameter block (comment, serial number).
  std::string Text(int at, int length) { return ImageText(image_, at, length); }
  void StoreText(int at, int length, std::string_view text) {
    StoreImageText(image_, at, length, text);
  }

  // A system with no mode, no channels and blank alpha tags. The alpha
  // block also holds repertory number s, which a change of the system's
  // mode on its page must not take with it.
  void EmptySystem(int system, bool keepRepertory = false);

  int Mode(int system) { return S(system, kModeByte) & 0x0F; }
  // The three frequency bytes S(s, k..k+2) of a channel or repeater record.
  StoredFrequency Frequency(int system, int k) {
    return StoredFrequency{S(system, k), S(system, k + 1), S(system, k + 2)};
  }
  // Display models have repertory numbers and alpha tags; the standard
  // models (P(53) high nibble 1) have neither.
  bool DisplayModel() { return (P(53) >> 4) != 1; }

 private:
  std::vector<uint8_t>& image_;
};

}  // namespace radiobench::kqp240
