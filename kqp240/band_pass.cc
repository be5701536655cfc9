#include "kqp240/band_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kqp240/image.h"
#include "kqp240/synth_tables.h"
#include "shell/picture.h"
#include "shell/session.h"
#include "shell/synthesizer.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kTypeByte = 52;
constexpr int kCheckRow = 19, kCheckCol = 28;
constexpr const char* kCheckPicture = "check system:## \\  \\:##";

constexpr int kFirstBandVariant = 5, kLastBandVariant = 8;
// The UHF variants tune without a receive tuning code.
constexpr int kUntunedVariants[] = {6, 7};
// Ranges above this one step the tuning code by 2 per MHz instead of 1.14.
constexpr int kLastNarrowRange = 4;
constexpr int kMaxTuningCode = 31;

constexpr uint8_t kBandCodeBits = 0x38;  // bits 3-5 of b0
constexpr uint8_t kTuningBits = 0x7F;    // bits 0-6 of record byte 3

// The codes a frequency gets below band edge 1, 2, 3 and above edge 3.
using BandCodes = std::array<int, 4>;
constexpr BandCodes kTransmitCodes = {4, 1, 6, 3};
constexpr BandCodes kReceiveCodes = {0, 1, 2, 3};

struct RowKind {
  int count;
  int (*record)(int);
  const char* name;  // as the check line shows it
};
constexpr RowKind kChannels{10, ChannelRecord, "chan"};
constexpr RowKind kRepeaters{20, RepeaterRecord, "rptr"};

std::optional<RowKind> RowsOf(int mode) {
  switch (mode) {
    case kConventional: return kChannels;
    case kStandardNkt:
    case kGroupScan: return kRepeaters;
    default: return std::nullopt;  // a mode no page can set: rows unknown
  }
}

bool HasUsedRow(PortableImage& image, int system) {
  for (int n = 1; n <= kChannels.count; ++n)
    if (image.S(system, kRowFlagsAt + n - 1) & kRowInUse) return true;
  return false;
}

// The band-table group P(52) selects. The non-standard type and any type
// nibble outside the band variants (as a loaded file or a radio may carry)
// have no group, and neither has a range the variant's line does not fill;
// their rows keep the codes they came with rather than get codes computed
// from an empty group.
std::optional<BandGroup> GroupOf(uint8_t typeByte) {
  const int type = typeByte >> 4, range = typeByte & 0x0F;
  if (type < kFirstBandVariant || type > kLastBandVariant) return std::nullopt;
  const BandGroup group = BandGroupFor(type, range);
  if (group == BandGroup{}) return std::nullopt;
  return group;
}

int BandCode(const BandGroup& group, double mhz, const BandCodes& codes) {
  for (int edge = 1; edge <= 3; ++edge)
    if (mhz < group[edge]) return codes[edge - 1];
  return codes[3];
}

void StoreBandCode(uint8_t& b0, int code) {
  b0 = static_cast<uint8_t>((b0 & ~kBandCodeBits) | ((code << 3) & kBandCodeBits));
}

int TuningCode(const BandGroup& group, int range, double receiveMhz, double ifMhz) {
  const double offset = ifMhz > 0 ? 0 : std::nearbyint(ifMhz);
  const double above = receiveMhz - group[0] + offset;
  const double t = range <= kLastNarrowRange ? std::trunc(above * 1.14 + 0.00114)
                                             : std::trunc(above * 2 + 0.002);
  return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(kMaxTuningCode)));
}

// Band codes for both frequencies of the record at k, and the receive
// tuning code where the variant has one.
void PassRow(PortableImage& image, int system, int k, const SynthesizerParams& params,
             const FrequencyReading& rx, const BandGroup& group, uint8_t typeByte) {
  const FrequencyReading tx =
      FrequencyOf(params, image.Frequency(system, k + 4), Direction::kTransmit);
  StoreBandCode(image.S(system, k + 4), BandCode(group, tx.mhz, kTransmitCodes));
  StoreBandCode(image.S(system, k), BandCode(group, rx.mhz + params.if_mhz, kReceiveCodes));
  const int type = typeByte >> 4;
  if (std::find(std::begin(kUntunedVariants), std::end(kUntunedVariants), type) !=
      std::end(kUntunedVariants))
    return;
  uint8_t& tuning = image.S(system, k + 3);
  tuning = static_cast<uint8_t>((tuning & ~kTuningBits) |
                                TuningCode(group, typeByte & 0x0F, rx.mhz, params.if_mhz));
}

}  // namespace

void BandPass(Session& session) {
  std::vector<uint8_t>& bytes = session.buffer().image;
  PortableImage image(bytes);
  const SynthesizerParams params = LoadSynthesizer(ConstRadioParameters(bytes.data(), kParamCount));
  const uint8_t typeByte = image.P(kTypeByte);
  const std::optional<BandGroup> group = GroupOf(typeByte);
  for (int system = 1; system <= kSystems; ++system) {
    if (image.Mode(system) == kModeNone) continue;
    if (!HasUsedRow(image, system)) {
      image.S(system, kModeByte) &= 0xF0;
      continue;
    }
    const std::optional<RowKind> rows = RowsOf(image.Mode(system));
    if (!rows) continue;
    for (int n = 1; n <= rows->count; ++n) {
      const int k = rows->record(n);
      const FrequencyReading rx = FrequencyOf(params, image.Frequency(system, k), Direction::kReceive);
      if (rx.none) continue;
      session.screen().PutText(kCheckRow, kCheckCol,
                               FormatPicture(kCheckPicture, {static_cast<double>(system),
                                                             std::string(rows->name),
                                                             static_cast<double>(n)}));
      if (group) PassRow(image, system, k, params, rx, *group, typeByte);
    }
  }
}

}  // namespace radiobench::kqp240
