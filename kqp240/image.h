// The KQP240 portable's memory as the buffer keeps it: 128 radio-parameter
// bytes P, ten system blocks S and ten alpha blocks A of 192 bytes each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A view of the buffer's image by the portable's own tables.
class PortableImage {
 public:
  explicit PortableImage(std::vector<uint8_t>& image) : image_(image) {}

  uint8_t& P(int i) { return image_[i]; }
  uint8_t& S(int system, int k) { return image_[kParamCount + kBlockSize * (system - 1) + k]; }
  uint8_t& A(int system, int k) {
    return image_[kParamCount + kSystems * kBlockSize + kBlockSize * (system - 1) + k];
  }

  std::string Text(int at, int length);
  void StoreText(int at, int length, const std::string& text);

  // A system with no mode, no channels and blank alpha tags.
  void EmptySystem(int system);

 private:
  std::vector<uint8_t>& image_;
};

}  // namespace radiobench::kqp240
