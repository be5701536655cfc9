// The R900 repeater's memory as the buffer keeps it: 32 parameter bytes,
// then the comment, the CW identification text and the version text as
// character codes. The same 103 bytes, in this order, are the data file's
// body and the frame on the programming link.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/image_text.h"

namespace radiobench {
struct Buffer;
}

namespace radiobench::kqr900 {

inline constexpr int kParamCount = 32;
inline constexpr int kCommentAt = 32;
inline constexpr int kCommentLength = 32;
inline constexpr int kCwIdAt = 64;
inline constexpr int kCwIdLength = 32;
inline constexpr int kVersionAt = 96;
inline constexpr int kVersionLength = 7;
inline constexpr size_t kImageSize = kVersionAt + kVersionLength;  // 103

inline constexpr char kCwIdFill = '_';
inline constexpr std::string_view kNewVersion = "xxxxxxx";

// Parameter bytes the pages edit; every other byte is carried unchanged.
inline constexpr int kOptionBits = 0;   // bit 0 aux input, 1 local PTT, 2 courtesy beep
inline constexpr int kCwIdSpeed = 2;    // words per minute
inline constexpr int kCwIdInterval = 3; // minutes
inline constexpr int kHangTime = 4;     // half seconds
inline constexpr int kTimeOut = 5;      // minutes, 0 disabled
// The four quietlatch entries, two bytes each.
inline constexpr int kRxQl1 = 8;
inline constexpr int kTxQl1 = 10;
inline constexpr int kRxQl2 = 12;
inline constexpr int kTxQl2 = 14;

// A quietlatch entry: the first byte's high nibble is the family (0 and 1
// tone, 2 to 15 digital); its low nibble and the second byte hold the code
// number. A digital code is kept as the decimal number its octal digits
// spell ("023" is 23).
struct QuietlatchEntry {
  uint8_t first = 0;
  uint8_t second = 0;

  bool Digital() const { return (first >> 4) >= 2; }
  int Number() const { return (first & 0x0F) * 256 + second; }
  // The last three decimal digits, with leading zeros.
  std::string Text() const;
  // The family nibble stays: a digital code typed again stays digital.
  void SetNumber(int number);
};

// A view of the buffer's image by the repeater's own layout.
class RepeaterImage {
 public:
  explicit RepeaterImage(std::vector<uint8_t>& image) : image_(image) {}

  uint8_t& Param(int i) { return image_[i]; }
  QuietlatchEntry Quietlatch(int at) const { return {image_[at], image_[at + 1]}; }
  void SetQuietlatch(int at, QuietlatchEntry entry);

  std::string Comment() const { return ImageText(image_, kCommentAt, kCommentLength); }
  std::string CwId() const { return ImageText(image_, kCwIdAt, kCwIdLength); }
  std::string Version() const { return ImageText(image_, kVersionAt, kVersionLength); }
  // Each text is cut or filled to its width: the comment with blanks, the
  // CW ID with "_", the version with blanks.
  void SetComment(std::string_view text) { StoreImageText(image_, kCommentAt, kCommentLength, text); }
  void SetCwId(std::string_view text) { StoreImageText(image_, kCwIdAt, kCwIdLength, text, kCwIdFill); }
  void SetVersion(std::string_view text) { StoreImageText(image_, kVersionAt, kVersionLength, text); }

  // "l" and "r" start from this: parameters 0, comment blank, CW ID all
  // "_", version "xxxxxxx".
  void Clear();
  // A new buffer ("e"): CW ID at 20 WPM every 10 minutes, hang time 1.0 s,
  // time-out timer 3 minutes.
  void StoreNewDefaults();

 private:
  std::vector<uint8_t>& image_;
};

// The buffer's header shows the comment and the version kept in the image.
void TakeHeaderTexts(Buffer& buffer);

}  // namespace radiobench::kqr900
