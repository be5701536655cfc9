#include "kqm460/image.h"

#include <algorithm>

namespace radiobench::kqm460 {

namespace {

constexpr int kLastSystemByte = kUnusedAt + 11;  // 1711
constexpr int kFirstCleared = kDividersAt;       // 12
// Offsets of a block that start at 0 (the IDs, groups and scan weighting).
constexpr int kIdsFrom = 2, kIdsTo = 30;
// What a new block holds above the IDs: 255, no frequencies.
constexpr int kRecordsFrom = 31;
constexpr uint8_t kHomeRepeater1 = 1;
constexpr uint8_t kNoFrequencyTriple = 0x1F;
// A repeater record's transmit triple starts with "ric" set and no frequency.
constexpr uint8_t kRicNoFrequency = 0x9F;

// The mobile's defaults of a new "e" buffer.
constexpr uint8_t kDashKeys = 0x1A;
constexpr uint8_t kDefaultTimers = 0x22;  // time-out 1.0 min, receive delay 2 s
constexpr uint8_t kDefaultOptionKeys = 0x21;  // key 1 Scan, key 2 Monitor
constexpr uint8_t kDefaultScanFlags = 0xD9;
constexpr uint8_t kNewBufferClearedBit = 0x80;  // bit 7 of a channel's triples

}  // namespace

SystemClass ClassOf(uint8_t modeByte) {
  const int mode = modeByte & kModeBits;
  if (mode > kGroupScan) return SystemClass::kNone;
  if (mode >= kStandardNkt) return SystemClass::kNkt;
  return SystemClass::kConventional;
}

std::string MobileImage::Comment() const {
  return std::string(image_.begin() + kCommentAt, image_.begin() + kCommentAt + kCommentLength);
}

void MobileImage::SetComment(std::string_view text) {
  std::string comment(text.substr(0, kCommentLength));
  comment.resize(kCommentLength, ' ');
  std::copy(comment.begin(), comment.end(), image_.begin() + kCommentAt);
}

void MobileImage::StartNew() {
  std::fill(image_.begin(), image_.begin() + kFirstCleared, 0);
  std::fill(image_.begin() + kFirstCleared, image_.begin() + kLastSystemByte + 1, 255);
  for (int s = 1; s <= kSystems; ++s) {
    Sys(s, kAreaOffset) = kHomeRepeater1;
    for (int k = kIdsFrom; k <= kIdsTo; ++k) Sys(s, k) = 0;
  }
  SetComment("");
}

void MobileImage::StoreNewDefaults() {
  for (int s = 1; s <= kSystems; ++s) {
    for (int c = 1; c <= kChannels; ++c) {
      Sys(s, ChannelRecord(c) + kChannelRx) &= ~kNewBufferClearedBit;
      Sys(s, ChannelRecord(c) + kChannelTx) &= ~kNewBufferClearedBit;
    }
  }
  image_[kRemoteKeysByte] = kDashKeys;
  image_[kTimersByte] = kDefaultTimers;
  image_[kSecondPriorityByte] = kNoPriority;
  image_[kFirstPriorityByte] = kLastSelected;
  image_[kOptionKeysByte] = kDefaultOptionKeys;
  image_[kScanByte] = kDefaultScanFlags;
  Sys(1, kModeOffset) = kConventional;
}

void MobileImage::ChangeMode(int system, int mode) {
  const uint8_t newByte = static_cast<uint8_t>(mode);
  if (ClassOf(Sys(system, kModeOffset)) == ClassOf(newByte)) {
    // Between standard NKT and group scan the block stays; so does the
    // companding bit.
    Sys(system, kModeOffset) = static_cast<uint8_t>((Sys(system, kModeOffset) & ~kModeBits) |
                                                    (newByte & kModeBits));
    if (ClassOf(newByte) == SystemClass::kNone) Sys(system, kModeOffset) = newByte;
    return;
  }
  Sys(system, kAreaOffset) = kHomeRepeater1;
  for (int k = kIdsFrom; k <= kIdsTo; ++k) Sys(system, k) = 0;
  for (int k = kRecordsFrom; k < kSystemSize; ++k) Sys(system, k) = 255;
  if (ClassOf(newByte) == SystemClass::kNkt) {
    for (int k = RepeaterRecord(0); k < kSystemSize; k += 6) {
      Sys(system, k) = kNoFrequencyTriple;
      Sys(system, k + 3) = kRicNoFrequency;
    }
  }
  Sys(system, kModeOffset) = newByte;
}

}  // namespace radiobench::kqm460
