#include "shell/synthesizer.h"

#include <algorithm>
#include <cmath>

namespace radiobench {

namespace {

// The two bands the synthesizer can tune, bounds included.
constexpr double kLowBandBottom = 120, kLowBandTop = 230;
constexpr double kHighBandBottom = 340, kHighBandTop = 570;

// Widest counts the three bytes can carry.
constexpr int kMaxSwallow = 127;
constexpr int kMaxMain = 2047;

// Below this modulus the loop cannot run with a swallow count under 3, so
// such a count borrows one turn of the main counter.
constexpr int kBorrowBelowPrescaler = 120;
constexpr int kBorrowBelowSwallow = 3;

// What the divider consistency checks tolerate of a fraction.
constexpr double kDividerTolerance = 0.03;

constexpr uint8_t kIndexAndBandBits = 0x3F;

bool InBand(double mhz) {
  return (mhz >= kLowBandBottom && mhz <= kLowBandTop) ||
         (mhz >= kHighBandBottom && mhz <= kHighBandTop);
}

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

Candidate Evaluate(const SynthesizerParams& params, double target_mhz, int index) {
  const double step = static_cast<double>(params.multiplier) * params.references_mhz[index];
  if (!(step > 0) || params.prescaler <= 0 || params.dividers[index] <= 0) return {};

  const double total = std::floor(target_mhz / step + 0.5);
  double main = std::floor(total / params.prescaler);
  double swallow = total - params.prescaler * main;
  if (params.prescaler < kBorrowBelowPrescaler && swallow < kBorrowBelowSwallow) {
    main -= 1;
    swallow = total - params.prescaler * main;
  }
  // Written as "within" so that a NaN or infinite count is refused too. An N
  // of 0 would read back as no frequency at all.
  const int limit = std::min(params.main_count_limit, kMaxMain);
  if (!(main >= 1 && main <= limit && swallow >= 0 && swallow <= kMaxSwallow)) return {};

  Candidate c;
  c.stored = EncodeCounters(index, static_cast<int>(swallow), static_cast<int>(main));
  const FrequencyReading read = FrequencyOf(params, c.stored, Direction::kTransmit);
  if (read.none) return {};
  c.storable = true;
  c.mhz = read.mhz;
  return c;
}

}  // namespace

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
  const double count =
      static_cast<double>(params.prescaler) * counts.main + counts.swallow;
  double mhz = count * static_cast<double>(params.multiplier) * params.oscillator_mhz / divider;
  if (direction == Direction::kReceive) mhz -= params.if_mhz;
  return FrequencyReading{mhz, false};
}

StoreResult StoreFrequency(const SynthesizerParams& params, StoredFrequency previous,
                           double mhz, Direction direction) {
  StoreResult result;
  if (!InBand(mhz)) {
    result.stored = StoredFrequency{static_cast<uint8_t>(previous.b0 & kIndexAndBandBits), 0, 0};
    return result;
  }

  const double target = direction == Direction::kReceive ? mhz + params.if_mhz : mhz;
  std::array<Candidate, 8> candidates;
  for (int i = 0; i < 8; ++i) candidates[i] = Evaluate(params, target, i);

  int chosen = 0;
  double best = std::abs(candidates[0].mhz - target);
  for (int i = 1; i < 8; ++i) {
    const double distance = std::abs(candidates[i].mhz - target);
    if (distance < best) {
      best = distance;
      chosen = i;
    }
  }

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
    const double r = params.references_mhz[j];
    if (!(r > 0)) continue;
    // nearbyint rounds halves to even in the default rounding mode. A word
    // that does not fit 16 bits cannot be a divider; leave it 0.
    const double d = std::nearbyint(params.oscillator_mhz / r + 0.1);
    if (d >= 0 && d <= 0xFFFF) result.words[j] = static_cast<int>(d);
  }

  if (!(check_reference_mhz > 0)) {
    result.check_oscillator = result.check_if = true;
    return result;
  }
  const auto off_whole = [&](double mhz) {
    const double ratio = mhz / check_reference_mhz;
    return !(std::abs(ratio - std::trunc(ratio + 0.1)) < kDividerTolerance);
  };
  result.check_oscillator = off_whole(params.oscillator_mhz);
  result.check_if = off_whole(std::abs(params.if_mhz));
  return result;
}

}  // namespace radiobench
