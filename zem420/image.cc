/*
 * Reads and writes the fields of the ZEM420 EEPROM map in place: EepromImage holds a reference to
 * the session's byte vector, so every setter changes the buffer at once. It packs and unpacks
 * four-byte frequency words, two-byte quietlatches and the radio-type nibbles of bytes 254-255,
 * and finds each channel's mask bit through LockoutPlace and BusyPlace. Masked writes go through
 * Put, so neighbouring fields in a shared byte stay as they are.
 */
#include "zem420/image.h"

#include <algorithm>

namespace radiobench::zem420 {

void EepromImage::StoreNewDefaults(const eeprom::RadioTypeRow& type) {
  std::fill(b_.begin(), b_.end(), 0xFF);
  // No lockouts, priority on the channel switch, time-out 1.0 minute, no
  // busy lockout, option keys " scan" and "monitor", both beeps on.
  b_[246] = 0x00;
  b_[247] = 0x00;
  b_[248] = 0x30;
  // 0x54 puts 2 in bits 5-7, a time-out shown as 1.0 minute, and 20 in bits 0-4, which makes the
  // channel switch the first priority.
  b_[249] = 0x54;
  b_[250] = 0x00;
  b_[251] = 0x00;
  // 0x08 gives option key 1 function 0 and option key 2 function 1.
  b_[252] = 0x08;
  // A 0 here means second priority 0 and both beep bits clear.
  b_[253] = 0x00;
  for (int c = 1; c <= kChannels; ++c) {
    for (int offset : {kTransmitQuietlatch, kReceiveQuietlatch}) {
      b_[ChannelBase(c) + offset] = 0;
      b_[ChannelBase(c) + offset + 1] = 0;
    }
  }
  StoreRadioType(type);
}

void EepromImage::StoreRadioType(const eeprom::RadioTypeRow& type) {
  b_[kPrescalerOscillator] = static_cast<uint8_t>(type.prescaler << 4 | type.oscillator);
  b_[kMultiplierIf] = static_cast<uint8_t>(type.multiplier << 4 | type.intermediate);
}

// w0: bit 0 always 1, bits 1-7 A; w1: N bits 0-7; w2: N bits 8-9, R bits
// 0-5; w3: R bits 6-13.
eeprom::FrequencyCounts EepromImage::Counts(int address) const {
  // Example: bytes 0x05 0x10 0x0E 0x01 give A 2, N 528 and R 67, while four 0xFF bytes from the
  // fill give R 16383.
  const int w0 = b_[address], w1 = b_[address + 1], w2 = b_[address + 2], w3 = b_[address + 3];
  return {w0 >> 1, (w2 & 0x03) << 8 | w1, w3 << 6 | w2 >> 2};
}

void EepromImage::SetCounts(int address, eeprom::FrequencyCounts c) {
  b_[address] = static_cast<uint8_t>(c.swallow << 1 | 1);
  b_[address + 1] = static_cast<uint8_t>(c.main & 0xFF);
  b_[address + 2] = static_cast<uint8_t>((c.divider & 0x3F) << 2 | (c.main >> 8 & 0x03));
  b_[address + 3] = static_cast<uint8_t>(c.divider >> 6 & 0xFF);
}

void EepromImage::ClearFrequency(int address) {
  b_[address + 2] = 0xFF;
  b_[address + 3] = 0xFF;
}

Quietlatch EepromImage::QuietlatchAt(int address) const {
  return {b_[address] & 0x0F, {(b_[address] & 0x80) != 0, b_[address + 1]}};
}

void EepromImage::SetQuietlatchMode(int address, int mode) { Put(address, 0x0F, mode); }

// The number's flag is g0's high nibble: 8 or 0; the mode stays.
void EepromImage::SetQuietlatchNumber(int address, eeprom::PackedQuietlatch packed) {
  Put(address, 0xF0, packed.hundredsHigh ? 0x80 : 0);
  b_[address + 1] = static_cast<uint8_t>(packed.low);
}

eeprom::RadioIndices EepromImage::Indices() const {
  return {b_[kPrescalerOscillator] & 0x0F, b_[kPrescalerOscillator] >> 4, b_[kMultiplierIf] & 0x0F,
          b_[kMultiplierIf] >> 4};
}

EepromImage::BitPlace EepromImage::LockoutPlace(int channel) {
  const int k = channel - 1;
  // Channels 1-8 fill byte 246, 9-16 fill byte 247, and 17-19 take bits 0-2 of byte 248; channel
  // 18, for example, gives byte 248 with mask 0x02. The channel is expected to be 1-19.
  if (k < 8) return {246, static_cast<uint8_t>(1 << k)};
  if (k < 16) return {247, static_cast<uint8_t>(1 << (k - 8))};
  return {248, static_cast<uint8_t>(1 << (k - 16))};
}

EepromImage::BitPlace EepromImage::BusyPlace(int channel) {
  const int k = channel - 1;
  if (k < 8) return {250, static_cast<uint8_t>(1 << k)};
  if (k < 16) return {251, static_cast<uint8_t>(1 << (k - 8))};
  // Channels 17 and 18 take bits 6 and 7 of byte 252, above the option keys, and channel 19 is bit
  // 5 of byte 253.
  if (k < 18) return {252, static_cast<uint8_t>(1 << (k - 16 + 6))};
  return {253, 0x20};
}

bool EepromImage::Lockout(int channel) const {
  BitPlace p = LockoutPlace(channel);
  return Bit(p.address, p.mask);
}
void EepromImage::ToggleLockout(int channel) {
  BitPlace p = LockoutPlace(channel);
  b_[p.address] ^= p.mask;
}
bool EepromImage::Busy(int channel) const {
  BitPlace p = BusyPlace(channel);
  return Bit(p.address, p.mask);
}
void EepromImage::ToggleBusy(int channel) {
  BitPlace p = BusyPlace(channel);
  b_[p.address] ^= p.mask;
}

}  // namespace radiobench::zem420
