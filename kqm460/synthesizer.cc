#include "kqm460/synthesizer.h"

#include <cmath>

#include "kqm460/image.h"

namespace radiobench::kqm460 {

namespace {

// Two sets of four, addressed by set start (0 or 4) + i.
constexpr std::array<double, 8> kReferenceMhz = {.00625, .01,     .00625, .006382042,
                                                 .005,   .00625,  .005,   .004999922363};
// Index 0 of the selector tables holds nothing: the radio counts from 1.
constexpr std::array<double, 8> kOscillatorMhz = {0, 14.5, 14.4, 17.15, 17.149736, 14.499774,
                                                  14.2, 14.3};
constexpr std::array<int, 8> kPrescalers = {0, 40, 64, 80, 128, 32, 20, 10};
constexpr std::array<double, 8> kIntermediateMhz = {0, -10.7, -21.4, -31, -45, 21.4, 45, 52.95};

constexpr uint8_t kOscillatorBits = 0x0F;  // byte 10
constexpr int kPrescalerShift = 4;
constexpr uint8_t kPrescalerBits = 0x07;   // byte 10 bits 4-6
constexpr uint8_t kIfBits = 0x0F;          // byte 11
constexpr int kMultiplierShift = 4;
constexpr uint8_t kMultiplierBits = 0x03;  // byte 11 bits 4-5

constexpr int kSetWithPrescaler1 = 4;

// The two bands the synthesizer tunes, bounds included.
constexpr double kLowBandBottom = 120, kLowBandTop = 230;
constexpr double kHighBandBottom = 340, kHighBandTop = 570;

constexpr int kMaxMain = 1023;
constexpr int kMaxSwallow = 127;
constexpr int kBorrowBelowPrescaler = 120;
constexpr int kBorrowBelowSwallow = 3;
// The radio sums in sixteenths of a count before it divides by R.
constexpr double kSixteenths = 16;
constexpr double kDividerRounding = 0.1;
constexpr double kDividerTolerance = 0.03;
constexpr int kMaxDivider = 64 * 256 - 1;  // what the two bytes can carry

template <typename T, size_t N>
std::optional<T> Lookup(const std::array<T, N>& table, int index) {
  if (index < kFirstIndex || index >= static_cast<int>(N)) return std::nullopt;
  return table[index];
}

bool InBand(double mhz) {
  return (mhz >= kLowBandBottom && mhz <= kLowBandTop) ||
         (mhz >= kHighBandBottom && mhz <= kHighBandTop);
}

// Within tolerance of a whole number, as the radio's checks judge it.
bool OffWhole(double ratio) {
  return !(std::abs(ratio - std::trunc(ratio + kDividerRounding)) < kDividerTolerance);
}

struct Candidate {
  bool fits = false;
  uint8_t b0 = 0, b1 = 0, b2 = 0;
  double mhz = 0;  // read back, transmit form; 0 when it does not fit
};

Candidate Evaluate(const MobileSynth& synth, uint8_t flags, double target, int i) {
  const double step = synth.multiplier * synth.references[i];
  if (!(step > 0) || synth.prescaler <= 0 || synth.dividers[i] <= 0) return {};
  const double total = std::floor(target / step + 0.5);
  double main = std::floor(total / synth.prescaler);
  double swallow = total - synth.prescaler * main;
  if (synth.prescaler < kBorrowBelowPrescaler && swallow < kBorrowBelowSwallow) {
    main -= 1;
    swallow = total - synth.prescaler * main;
  }
  if (!(main >= 0 && main <= kMaxMain && swallow >= 0 && swallow <= kMaxSwallow)) return {};
  const int n = static_cast<int>(main), a = static_cast<int>(swallow);
  Candidate c;
  c.b0 = static_cast<uint8_t>(flags | (4 * i) | (n >> 8));
  c.b1 = static_cast<uint8_t>(n & 0xFF);
  c.b2 = static_cast<uint8_t>(2 * a + 1);
  const uint8_t triple[3] = {c.b0, c.b1, c.b2};
  const std::optional<double> read = FrequencyOf(synth, triple, Direction::kTransmit);
  if (!read) return {};
  c.fits = true;
  c.mhz = *read;
  return c;
}

}  // namespace

double ReferenceFrequency(int setStart, int i) {
  return kReferenceMhz[(setStart == kSetWithPrescaler1 ? 4 : 0) + (i & 3)];
}
std::optional<double> Oscillator(int index) { return Lookup(kOscillatorMhz, index); }
std::optional<int> Prescaler(int index) { return Lookup(kPrescalers, index); }
std::optional<double> IntermediateFrequency(int index) { return Lookup(kIntermediateMhz, index); }

int OscillatorIndex(const std::vector<uint8_t>& image) { return image[kSynthByte1] & kOscillatorBits; }
int PrescalerIndex(const std::vector<uint8_t>& image) {
  return (image[kSynthByte1] >> kPrescalerShift) & kPrescalerBits;
}
int IfIndex(const std::vector<uint8_t>& image) { return image[kSynthByte2] & kIfBits; }
int Multiplier(const std::vector<uint8_t>& image) {
  return (image[kSynthByte2] >> kMultiplierShift) & kMultiplierBits;
}

int ReferenceSetOf(const std::vector<uint8_t>& image) {
  return PrescalerIndex(image) == 1 ? kSetWithPrescaler1 : 0;
}

int DividerWord(const std::vector<uint8_t>& image, int j) {
  return image[kDividersAt + 2 * j] * 64 + image[kDividersAt + 1 + 2 * j] / 4;
}

MobileSynth LoadSynth(const std::vector<uint8_t>& image, int referenceSet) {
  MobileSynth synth;
  const std::optional<double> oscillator = Oscillator(OscillatorIndex(image));
  const std::optional<int> prescaler = Prescaler(PrescalerIndex(image));
  const std::optional<double> intermediate = IntermediateFrequency(IfIndex(image));
  // A parameter the tables do not know leaves the synthesizer unable to
  // tune: every frequency reads as none and none can be stored.
  if (oscillator && prescaler && intermediate) {
    synth.oscillator = *oscillator;
    synth.prescaler = *prescaler;
    synth.intermediate = *intermediate;
    synth.multiplier = Multiplier(image);
  }
  for (int i = 0; i < kReferences; ++i) {
    synth.references[i] = ReferenceFrequency(referenceSet, i);
    synth.dividers[i] = DividerWord(image, i);
  }
  return synth;
}

DividerChecks StoreDividers(std::vector<uint8_t>& image, int referenceSet) {
  DividerChecks checks;
  const std::optional<double> oscillator = Oscillator(OscillatorIndex(image));
  const std::optional<double> intermediate = IntermediateFrequency(IfIndex(image));
  for (int j = 0; j < kReferences; ++j) {
    const double r = ReferenceFrequency(referenceSet, j);
    int word = 0;
    if (oscillator) {
      const double d = std::floor(*oscillator / r + kDividerRounding);
      if (d >= 0 && d <= kMaxDivider) word = static_cast<int>(d);
    }
    image[kDividersAt + 2 * j] = static_cast<uint8_t>(word / 64);
    image[kDividersAt + 1 + 2 * j] = static_cast<uint8_t>((word % 64) * 4);
    checks.oscillator = checks.oscillator || !oscillator || OffWhole(*oscillator / r);
    checks.intermediate =
        checks.intermediate || !intermediate || OffWhole(std::abs(*intermediate) / r);
  }
  return checks;
}

std::optional<double> FrequencyOf(const MobileSynth& synth, const uint8_t* triple,
                                  Direction direction) {
  if (triple[0] & kNoFrequencyBit) return std::nullopt;
  const int i = (triple[0] & 0x0F) >> 2;
  const int n = (triple[0] & 0x03) * 256 + triple[1];
  const int a = triple[2] >> 1;
  const int r = synth.dividers[i];
  if (r <= 0 || synth.prescaler <= 0 || synth.multiplier <= 0 || !(synth.oscillator > 0)) {
    return std::nullopt;
  }
  const double x = std::nearbyint(static_cast<double>(synth.prescaler * n + a) *
                                  (kSixteenths * synth.multiplier) * synth.oscillator);
  double mhz = std::floor(x / kSixteenths) / r;
  if (direction == Direction::kReceive) mhz -= synth.intermediate;
  return mhz;
}

FrequencyEntry StoreFrequency(const MobileSynth& synth, uint8_t* triple, double mhz,
                              Direction direction) {
  const uint8_t flags = triple[0] & kRecordFlagBits;
  if (mhz == 0) {
    triple[0] = flags | kTripleFrequencyBits;
    return FrequencyEntry::kStored;
  }
  if (!InBand(mhz)) return FrequencyEntry::kRefused;
  const double target = direction == Direction::kReceive ? mhz + synth.intermediate : mhz;
  std::array<Candidate, kReferences> candidates;
  for (int i = 0; i < kReferences; ++i) candidates[i] = Evaluate(synth, flags, target, i);
  int chosen = 0;
  double best = std::abs(candidates[0].mhz - target);
  for (int i = 1; i < kReferences; ++i) {
    const double distance = std::abs(candidates[i].mhz - target);
    if (distance < best) {
      best = distance;
      chosen = i;
    }
  }
  const Candidate& c = candidates[chosen];
  if (!c.fits) return FrequencyEntry::kMainCountTooHigh;
  triple[0] = c.b0;
  triple[1] = c.b1;
  triple[2] = c.b2;
  return FrequencyEntry::kStored;
}

}  // namespace radiobench::kqm460
