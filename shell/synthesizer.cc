/*
 * Converts between a typed frequency and the three stored counter bytes of a dual-modulus loop.
 * StoreFrequency tries each of the eight references: Evaluate splits the target into counts, packs
 * them and reads them back through FrequencyOf, and the nearest read-back wins. ComputeDividers
 * derives the divider words and the two fit warnings.
 */
#include "shell/synthesizer.h"

#include <algorithm>
#include <cmath>

#include "shell/synth_steps.h"

namespace radiobench {

namespace {

// The two bands the synthesizer can tune, bounds included.
constexpr double kLowBandBottom = 120, kLowBandTop = 230;
constexpr double kHighBandBottom = 340, kHighBandTop = 570;

// Widest counts the three bytes can carry.
constexpr int kMaxSwallow = 127;
// 2047 fills N's eleven bits: three in b1 and eight in b2.
constexpr int kMaxMain = 2047;

// The target rounds to the nearest step; moduli under 120 borrow.
constexpr CountRule kCounts{0.5, CountRule::Borrow::kBelowModulus120};

// What the divider consistency checks tolerate of a fraction.
constexpr FitRule kDividerFit{0.1, 0.03};

// b0's reference index and band code, which are kept when the frequency is out of band.
constexpr uint8_t kIndexAndBandBits = 0x3F;

bool InBand(double mhz) {
  return (mhz >= kLowBandBottom && mhz <= kLowBandTop) ||
         (mhz >= kHighBandBottom && mhz <= kHighBandTop);
}

// Example: index 2, A = 5, N = 300 gives b0 = 0x42, b1 = 0x81 and b2 = 37, since 300 = 37 × 8 + 4.
StoredFrequency EncodeCounters(int reference_index, int swallow, int main) {
  return StoredFrequency{
      static_cast<uint8_t>((reference_index & 7) | ((swallow & 3) << 6)),
      static_cast<uint8_t>(((main & 7) << 5) | ((swallow >> 2) & 0x1F)),
      static_cast<uint8_t>((main >> 3) & 0xFF),
  };
}

// The counts one reference gives for a synthesizer target.
struct Candidate {
  bool storable = false;
  StoredFrequency stored;
  double mhz = 0;  // read back, transmit form; 0 when not storable
};

// The candidate is unstorable at 0 MHz when its divider word is 0 or less, when its counts run
// past the field widths or the main limit, or when its read-back gives no frequency.
Candidate Evaluate(const SynthesizerParams& params, double target_mhz, int index) {
  const double step = static_cast<double>(params.multiplier) * params.references_mhz[index];
  if (params.dividers[index] <= 0) return {};
  const std::optional<Counts> counts = SplitCounts(target_mhz, step, params.prescaler, kCounts);
  if (!counts || !counts->Within(std::min(params.main_count_limit, kMaxMain), kMaxSwallow)) return {};

  Candidate c;
  c.stored = EncodeCounters(index, static_cast<int>(counts->swallow), static_cast<int>(counts->main));
  const FrequencyReading read = FrequencyOf(params, c.stored, Direction::kTransmit);
  if (read.none) return {};
  c.storable = true;
  c.mhz = read.mhz;
  return c;
}

}  // namespace

// Unpacking b0 = 0x42, b1 = 0x81, b2 = 37 gives index 2, A = 1 + 1 × 4 = 5 and N = 4 + 37 × 8 =
// 300.
CounterValues DecodeCounters(StoredFrequency stored) {
  return CounterValues{
      stored.b0 & 7,
      (stored.b0 >> 3) & 7,
      (stored.b0 >> 6) + (stored.b1 & 0x1F) * 4,
      (stored.b1 >> 5) + stored.b2 * 8,
  };
}

FrequencyReading FrequencyOf(const SynthesizerParams& params, StoredFrequency stored,
                             Direction direction) {
  const CounterValues counts = DecodeCounters(stored);
  const int divider = params.dividers[counts.reference_index];
  if (counts.main == 0 || divider <= 0 || params.prescaler <= 0 || !(params.multiplier > 0) ||
      !(params.oscillator_mhz > 0)) {
    return {};
  }
  // Example: P = 64, N = 200, A = 10 gives 12810 counts; with M = 1, a 12.8 MHz oscillator and R =
  // 1024 that is 160.125 MHz.
  const double count =
      static_cast<double>(params.prescaler) * counts.main + counts.swallow;
  double mhz = count * static_cast<double>(params.multiplier) * params.oscillator_mhz / divider;
  if (direction == Direction::kReceive) mhz -= params.if_mhz;
  return FrequencyReading{mhz, false};
}

StoreResult StoreFrequency(const SynthesizerParams& params, StoredFrequency previous,
                           double mhz, Direction direction) {
  StoreResult result;
  // A and N are zeroed, and N = 0 reads back as no frequency.
  if (!InBand(mhz)) {
    result.stored = StoredFrequency{static_cast<uint8_t>(previous.b0 & kIndexAndBandBits), 0, 0};
    return result;
  }

  // The IF is added so that the receive read-back, which subtracts it, lands on the typed value.
  const double target = direction == Direction::kReceive ? mhz + params.if_mhz : mhz;
  std::array<Candidate, 8> candidates;
  std::array<double, 8> candidates_mhz;
  for (int i = 0; i < 8; ++i) {
    candidates[i] = Evaluate(params, target, i);
    candidates_mhz[i] = candidates[i].mhz;
  }
  // An unstorable candidate at 0 MHz wins only when no storable read-back lies nearer the target.
  const int chosen = ChooseNearest(candidates_mhz, target);

  if (candidates[chosen].storable) {
    result.stored = candidates[chosen].stored;
  } else {
    result.stored = previous;
    result.main_count_too_high = true;
  }
  result.obtained = FrequencyOf(params, result.stored, direction);
  return result;
}

DividerResult ComputeDividers(const SynthesizerParams& params, double check_reference_mhz) {
  DividerResult result;
  for (int j = 0; j < 8; ++j) {
    result.words[j] =
        DividerWord(params.oscillator_mhz, params.references_mhz[j], DividerRounding::kNearestEven);
  }
  // Only the one check reference is tested, and it must come within 0.03 of a whole number.
  const FitCheck check = CheckFit(params.oscillator_mhz, params.if_mhz,
                                  std::span(&check_reference_mhz, 1), kDividerFit,
                                  FitNeeded::kEveryReference);
  result.check_oscillator = check.oscillator_off;
  result.check_if = check.if_off;
  return result;
}

}  // namespace radiobench
