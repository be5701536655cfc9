// What a KQM460 buffer keeps beside the radio's image and never sends to
// the radio: the channel and group names for the control unit, the control
// unit's settings byte, and which reference-frequency set the synthesizer
// runs on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace radiobench::kqm460 {

// Ten characters per channel or group, indexed 15 x row + system (row 0 to
// 12, system 0 to 14). Rows 1 to 10 are channels or groups; the priority
// groups (rows 11, 12) have none.
inline constexpr int kTagLength = 10;
inline constexpr int kTagRows = 13;
inline constexpr int kTagSystems = 15;
inline constexpr std::string_view kBlankTag = "__________";

class AlphaTags {
 public:
  AlphaTags() { Clear(); }
  void Clear() { tags_.fill(std::string(kBlankTag)); }
  const std::string& At(int row, int system) const { return tags_[Index(row, system)]; }
  // Cut or padded with blanks to ten characters, small letters as capitals.
  void Set(int row, int system, std::string_view typed);

 private:
  static int Index(int row, int system) { return kTagSystems * row + system; }
  std::array<std::string, kTagRows * kTagSystems> tags_;
};

// The control unit's settings byte: bits 0-3 the turn-off delay, bits 4-6
// keys of the unit (carried as they are), bit 7 set when the unit has no
// horn-honk key.
inline constexpr uint8_t kRemoteSettings = 0x31;
inline constexpr uint8_t kNoHornHonkKey = 0x80;
inline constexpr uint8_t kTurnOffDelayBits = 0x0F;

struct BesideImage {
  AlphaTags tags;
  // Set when a remote type is chosen or a file loaded; a clear keeps it.
  uint8_t rcuSettings = 0;
  // The first of the four reference frequencies in use: 0 or 4.
  int referenceSet = 0;
};

}  // namespace radiobench::kqm460
