// The M460 mobile's memory as the buffer keeps it: the 20 global bytes, ten
// system blocks of 168 bytes, and the comment, in the radio's address order
// (memory pages 1 to 7). One place for every offset the pages, the file and
// the link use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace radiobench::kqm460 {

inline constexpr size_t kImageSize = 1792;

// Global bytes.
inline constexpr int kTxScanByte = 2;      // bit 1: Tx During Scan = Last Received
inline constexpr int kRadioKindByte = 3;   // 2 dash, 3 remote
inline constexpr int kRemoteKeysByte = 4;  // remote key statuses
inline constexpr int kTimersByte = 5;      // low nibble time-out, high nibble receive delay
inline constexpr int kSecondPriorityByte = 6;
inline constexpr int kFirstPriorityByte = 7;
inline constexpr int kOptionKeysByte = 8;  // low nibble key 1, high nibble key 2
inline constexpr int kScanByte = 9;        // the scan and beep flags
inline constexpr int kSynthByte1 = 10;     // oscillator, prescaler, companding option
inline constexpr int kSynthByte2 = 11;     // IF, multiplier, encryption option
inline constexpr int kDividersAt = 12;     // four divider words, two bytes each
inline constexpr int kDividerWords = 4;
inline constexpr int kUnusedAt = 1700;     // to 1711
inline constexpr int kCommentAt = 1712;
inline constexpr int kCommentLength = 80;

inline constexpr uint8_t kDashRadio = 2;
inline constexpr uint8_t kRemoteRadio = 3;

// Byte 4.
inline constexpr uint8_t kAuxKeyBit = 0x01, kMonitorKeyBit = 0x02, kLockKeyBit = 0x04,
                         kScanKeyBit = 0x08, kP2KeyBit = 0x40, kP1KeyBit = 0x80;
// Byte 2.
inline constexpr uint8_t kLastReceivedBit = 0x02;
// Byte 9.
inline constexpr uint8_t kCallDelayBit = 0x01, kScanOpenTxBit = 0x02, kSaveLockOutBit = 0x04,
                         kStopScanBit = 0x08, kTxLastSelectedBit = 0x10,
                         kPriorityQlScanBit = 0x20, kPriorityBeepBit = 0x40,
                         kKeyAckBeepBit = 0x80;
// Bytes 10 and 11.
inline constexpr uint8_t kCompandingOption = 0x80;  // byte 10; else horn honk
inline constexpr uint8_t kEncryptionOption = 0x80;  // byte 11; else external quietlatch

// Priority bytes (6, 7): 16 x system + channel, below 16 none, above 170
// last selected.
inline constexpr uint8_t kNoPriority = 0;
inline constexpr uint8_t kLastSelected = 0xB0;

// Systems.
inline constexpr int kSystems = 10;
inline constexpr int kSystemSize = 168;
inline constexpr int SystemAt(int system) { return 20 + kSystemSize * (system - 1); }

// Offset 0 of a block: the mode in bits 0-4, companding in bit 7.
inline constexpr int kModeOffset = 0;
inline constexpr uint8_t kModeBits = 0x1F;
inline constexpr uint8_t kSystemCompanding = 0x80;
inline constexpr int kConventional = 0;
inline constexpr int kStandardNkt = 16;
inline constexpr int kGroupScan = 17;
inline constexpr int kNoSystem = 255;  // what the program writes for "none"
// What a mode byte means for the pages.
enum class SystemClass { kConventional, kNkt, kNone };
SystemClass ClassOf(uint8_t modeByte);

// Conventional channels: ten records of 10 bytes.
inline constexpr int kChannels = 10;
inline constexpr int ChannelRecord(int channel) { return 38 + 10 * channel; }
inline constexpr int kChannelRx = 0;      // receive triple
inline constexpr int kChannelRxQl = 3;    // mode byte, then code byte
inline constexpr int kChannelTx = 5;      // transmit triple
inline constexpr int kChannelTxQl = 8;

// NKT systems.
inline constexpr int kAreaOffset = 1;       // bit 7 area, bits 0-4 home repeater
inline constexpr int kRicBlockOffset = 2;   // start, stop
inline constexpr int kDecodeBlockOffset = 4;
inline constexpr int kGroupRxIdOffset = 6;  // groups 1 to 12
inline constexpr int kTxInhibitOffset = 18;
inline constexpr int kGroupTxIdOffset = 20; // groups 1 to 10
inline constexpr int kScanWeightOffset = 30;
inline constexpr int kRepeaters = 20;
inline constexpr int kGroups = 12;
inline constexpr int RepeaterRecord(int k) { return 48 + 6 * (k - 1); }  // k = 0 to 20

// A frequency triple's first byte.
inline constexpr uint8_t kTripleFrequencyBits = 0x1F;  // bits 0-4; 0x1F or bit 4: none
inline constexpr uint8_t kNoFrequencyBit = 0x10;
inline constexpr uint8_t kRecordFlagBits = 0xE0;

// A view of the buffer's image by the mobile's own layout.
class MobileImage {
 public:
  explicit MobileImage(std::vector<uint8_t>& image) : image_(image) {}

  uint8_t& operator[](int at) { return image_[at]; }
  uint8_t& Sys(int system, int offset) { return image_[SystemAt(system) + offset]; }
  uint8_t* Triple(int at) { return &image_[at]; }

  bool Remote() const { return image_[kRadioKindByte] == kRemoteRadio; }
  SystemClass Class(int system) const { return ClassOf(image_[SystemAt(system)]); }

  std::string Comment() const;
  // Cut or padded with blanks to 80 characters.
  void SetComment(std::string_view text);

  // Every new buffer ("e", "l", "r") starts here: nothing of an earlier
  // buffer, a failed load or a failed receive is left in bytes 0 to 11;
  // bytes 12 to 1711 are 255, each system's home repeater 1 and its IDs 0,
  // and the comment blank.
  void StartNew();
  // What "e" adds: the mobile's own defaults and system 1 conventional.
  void StoreNewDefaults();

  // A new mode for a system as its page sets it. A change of class
  // (conventional, NKT, none) initialises the block afresh.
  void ChangeMode(int system, int mode);

 private:
  std::vector<uint8_t>& image_;
};

}  // namespace radiobench::kqm460
