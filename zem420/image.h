// The M420's 256-byte configuration EEPROM: 19 channels of two frequency
// words and two quietlatches, then the scan-lockout and busy masks, the
// priority, time-out, option-key and beep settings, and the radio-type
// bytes. One place for every address and bit of the map.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/eeprom_radio.h"

namespace radiobench::zem420 {

inline constexpr size_t kImageSize = 256;
inline constexpr int kChannels = 19;
inline constexpr int kChannelBytes = 12;

// Offsets inside a channel's 12 bytes.
inline constexpr int kTransmitWord = 0;
inline constexpr int kTransmitQuietlatch = 4;
inline constexpr int kReceiveWord = 6;
inline constexpr int kReceiveQuietlatch = 10;

// Radio-wide bytes.
inline constexpr int kLockoutMask = 246;      // 246, 247, 248 bits 0-3
inline constexpr int kScanFlags = 248;        // bit 7 priority QL scan, bit 6 xmit on ch sw
inline constexpr int kPriorityTimeOut = 249;  // bits 0-4 1st priority, 5-7 time-out
inline constexpr int kBusyMaskLow = 250;      // 250, 251, 252 bits 6-7, 253 bit 5
inline constexpr int kOptionKeys = 252;       // bits 0-2 key 1, bits 3-5 key 2
inline constexpr int kSecondPriority = 253;   // bits 0-4; bit 6 msg beep, bit 7 key beep
inline constexpr int kPrescalerOscillator = 254;  // high, low nibble
inline constexpr int kMultiplierIf = 255;         // high, low nibble

inline constexpr uint8_t kPriorityQlScanBit = 0x80;
inline constexpr uint8_t kXmitOnSwitchBit = 0x40;
inline constexpr uint8_t kXmitOnSwitchMarks = 0x30;  // set whenever that field is changed or n/a
inline constexpr uint8_t kMessageBeepBit = 0x40;
inline constexpr uint8_t kKeyBeepBit = 0x80;

// Priority channels: 0 disabled, 1-19, 20 channel switch.
inline constexpr int kChannelSwitch = 20;
inline constexpr int kPriorityLimit = 21;  // steps wrap here
inline constexpr int kTimeOutLimit = 8;

// A quietlatch's two bytes: mode in g0's low nibble, g0 bit 7 and g1 the
// packed number.
struct Quietlatch {
  int mode = 0;
  eeprom::PackedQuietlatch packed;
};

class EepromImage {
 public:
  explicit EepromImage(std::vector<uint8_t>& bytes) : b_(bytes) {}

  uint8_t& operator[](int address) { return b_[address]; }
  uint8_t operator[](int address) const { return b_[address]; }

  // A new buffer: every byte 0xFF, the radio-wide defaults, quietlatches 0,
  // and the radio type's bytes.
  void StoreNewDefaults(const eeprom::RadioTypeRow& type);
  void StoreRadioType(const eeprom::RadioTypeRow& type);

  static int ChannelBase(int channel) { return (channel - 1) * kChannelBytes; }

  eeprom::FrequencyCounts Counts(int address) const;
  void SetCounts(int address, eeprom::FrequencyCounts counts);
  // No frequency: R = 16383; the counts A and N stay.
  void ClearFrequency(int address);

  Quietlatch QuietlatchAt(int address) const;
  void SetQuietlatchMode(int address, int mode);
  void SetQuietlatchNumber(int address, eeprom::PackedQuietlatch packed);

  eeprom::RadioIndices Indices() const;
  int ReferenceSet() const { return eeprom::ReferenceSetFor(b_[kPrescalerOscillator] >> 4); }
  eeprom::Synthesizer Synth(int set) const { return eeprom::MakeSynthesizer(Indices(), set); }

  // The per-channel bits of the two 19-channel masks.
  bool Lockout(int channel) const;
  void ToggleLockout(int channel);
  bool Busy(int channel) const;
  void ToggleBusy(int channel);

  int TimeOut() const { return b_[kPriorityTimeOut] >> 5; }
  void SetTimeOut(int v) { Put(kPriorityTimeOut, 0xE0, v << 5); }
  int FirstPriority() const { return b_[kPriorityTimeOut] & 0x1F; }
  void SetFirstPriority(int v) { Put(kPriorityTimeOut, 0x1F, v); }
  int SecondPriority() const { return b_[kSecondPriority] & 0x1F; }
  void SetSecondPriority(int v) { Put(kSecondPriority, 0x1F, v); }
  int OptionKey1() const { return b_[kOptionKeys] & 0x07; }
  int OptionKey2() const { return (b_[kOptionKeys] >> 3) & 0x07; }
  void SetOptionKey1(int f) { Put(kOptionKeys, 0x07, f); }
  void SetOptionKey2(int f) { Put(kOptionKeys, 0x38, f << 3); }
  bool Bit(int address, uint8_t mask) const { return (b_[address] & mask) != 0; }
  void SetBit(int address, uint8_t mask, bool on) { Put(address, mask, on ? mask : 0); }

 private:
  // Writes `value` into the bits of `mask` only.
  void Put(int address, uint8_t mask, int value) {
    b_[address] = static_cast<uint8_t>((b_[address] & ~mask) | (value & mask));
  }
  struct BitPlace {
    int address;
    uint8_t mask;
  };
  static BitPlace LockoutPlace(int channel);
  static BitPlace BusyPlace(int channel);

  std::vector<uint8_t>& b_;
};

}  // namespace radiobench::zem420
