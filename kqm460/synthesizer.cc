/*
 * Turns the synthesizer bytes of an image into numbers and back. Selector nibbles in bytes 10 and
 * 11 index the oscillator, prescaler and IF tables, and bytes 12 to 19 carry four divider words.
 * StoreDividers writes those words from the oscillator and reference set. LoadSynth then reads
 * everything into a MobileSynth, so it must run after the dividers are stored for any frequency to
 * read back. FrequencyOf decodes a three-byte frequency triple with that MobileSynth.
 * StoreFrequency encodes a typed frequency by trying each of the four references and keeping the
 * one whose read-back is nearest.
 */
#include "kqm460/synthesizer.h"

#include <cmath>

#include "kqm460/image.h"
#include "shell/synth_steps.h"

namespace radiobench::kqm460 {

namespace {

// Two sets of four, addressed by set start (0 or 4) + i.
constexpr std::array<double, 8> kReferenceMhz = {.00625, .01,     .00625, .006382042,
                                                 .005,   .00625,  .005,   .004999922363};
// Index 0 of the selector tables holds nothing: the radio counts from 1.
constexpr std::array<double, 8> kOscillatorMhz = {0, 14.5, 14.4, 17.15, 17.149736, 14.499774,
                                                  14.2, 14.3};
// Prescaler index 1 (40) is the one that switches ReferenceSetOf to the second reference set.
constexpr std::array<int, 8> kPrescalers = {0, 40, 64, 80, 128, 32, 20, 10};
constexpr std::array<double, 8> kIntermediateMhz = {0, -10.7, -21.4, -31, -45, 21.4, 45, 52.95};

// Worked with the defaults rows: kRowU byte 10 = 49 = 0x31 gives oscillator index 1 (14.5 MHz) and
// prescaler index 3 (80). kRowW byte 10 = 17 = 0x11 gives oscillator 1 and prescaler 1 (40). Byte
// 11 = 18 = 0x12 gives IF index 2 (-21.4 MHz) and multiplier 1.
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
// The radio sums in sixteenths of a count before it divides by R.
constexpr double kSixteenths = 16;
// The radio's checks: a ratio within 0.03 of a whole number, on each of
// the four references.
constexpr FitRule kDividerFit{0.1, 0.03};
// 16383: word / 64 is then at most 255 and (word mod 64) x 4 at most 252, so both divider bytes
// hold without loss.
constexpr int kMaxDivider = 64 * 256 - 1;  // what the two bytes can carry

template <typename T, size_t N>
std::optional<T> Lookup(const std::array<T, N>& table, int index) {
  // Index 0 is refused as well as indexes past the table, so a nibble of 0 or of 8 to 15 looks up
  // nothing.
  if (index < kFirstIndex || index >= static_cast<int>(N)) return std::nullopt;
  return table[index];
}

bool InBand(double mhz) {
  return (mhz >= kLowBandBottom && mhz <= kLowBandTop) ||
         (mhz >= kHighBandBottom && mhz <= kHighBandTop);
}

// One reference's attempt at a frequency. The three bytes are only meaningful when fits is set.
struct Candidate {
  bool fits = false;
  uint8_t b0 = 0, b1 = 0, b2 = 0;
  double mhz = 0;  // read back, transmit form; 0 when it does not fit
};

// Splits the target by multiplier x reference i into main count N and swallow count A, and encodes
// them. It then reads the triple back through FrequencyOf, so the result carries the frequency the
// radio would really tune, not the typed one.
Candidate Evaluate(const MobileSynth& synth, uint8_t flags, double target, int i) {
  if (synth.dividers[i] <= 0) return {};
  const std::optional<Counts> counts =
      SplitCounts(target, synth.multiplier * synth.references[i], synth.prescaler, CountRule{});
  if (!counts || !counts->Within(kMaxMain, kMaxSwallow)) return {};
  const int n = static_cast<int>(counts->main), a = static_cast<int>(counts->swallow);
  Candidate c;
  // N is at most 1023, so N >> 8 takes bits 0-1 and the reference index takes bits 2-3. For
  // example, i = 2 and N = 700 (0x2BC) give flags | 0x0A and b1 = 0xBC.
  c.b0 = static_cast<uint8_t>(flags | (4 * i) | (n >> 8));
  c.b1 = static_cast<uint8_t>(n & 0xFF);
  // A is at most 127, so 2A + 1 fits a byte. FrequencyOf's shift drops the low 1, so A = 33 is
  // stored as 67 and reads back as 33.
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
  // Any set start other than 4 selects the first set, and i & 3 keeps the index inside the four
  // entries of either set.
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
  // The inverse of the bytes StoreDividers writes. R = 2320 is stored as 36 and 64 and reads back
  // as 36 x 64 + 64 / 4 = 2320.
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
  // References and dividers are filled even when a selector is unknown, while the tuning
  // parameters stay 0.
  for (int i = 0; i < kReferences; ++i) {
    synth.references[i] = ReferenceFrequency(referenceSet, i);
    synth.dividers[i] = DividerWord(image, i);
  }
  return synth;
}

DividerChecks StoreDividers(std::vector<uint8_t>& image, int referenceSet) {
  const std::optional<double> oscillator = Oscillator(OscillatorIndex(image));
  const std::optional<double> intermediate = IntermediateFrequency(IfIndex(image));
  std::array<double, kReferences> references;
  for (int j = 0; j < kReferences; ++j) {
    references[j] = ReferenceFrequency(referenceSet, j);
    // With the oscillator unknown every word is written as 0, which later makes FrequencyOf give
    // nothing for every triple. With 14.5 MHz on the 0.00625 MHz reference the word is 2320.
    const int word =
        oscillator ? DividerWord(*oscillator, references[j], DividerRounding::kDown, kMaxDivider) : 0;
    image[kDividersAt + 2 * j] = static_cast<uint8_t>(word / 64);
    image[kDividersAt + 1 + 2 * j] = static_cast<uint8_t>((word % 64) * 4);
  }
  // A selector past its table cannot be checked; both warnings stand.
  const FitCheck fit = CheckFit(oscillator.value_or(0), intermediate.value_or(0), references,
                                kDividerFit, FitNeeded::kEveryReference);
  // Each flag is true when its selector is unknown or when the fit check found that quantity off.
  return DividerChecks{!oscillator || fit.oscillator_off, !intermediate || fit.if_off};
}

std::optional<double> FrequencyOf(const MobileSynth& synth, const uint8_t* triple,
                                  Direction direction) {
  if (triple[0] & kNoFrequencyBit) return std::nullopt;
  const int i = (triple[0] & 0x0F) >> 2;
  const int n = (triple[0] & 0x03) * 256 + triple[1];
  const int a = triple[2] >> 1;
  const int r = synth.dividers[i];
  // Refuses a zero divider or an unknown table value before the division by r below. A multiplier
  // nibble of 0 also ends here.
  if (r <= 0 || synth.prescaler <= 0 || synth.multiplier <= 0 || !(synth.oscillator > 0)) {
    return std::nullopt;
  }
  // The result is (P x N + A) x M x F_osc, rounded to sixteenths and floored to a whole count
  // before division by R, matching the radio's arithmetic.
  const double x = std::nearbyint(static_cast<double>(synth.prescaler * n + a) *
                                  (kSixteenths * synth.multiplier) * synth.oscillator);
  double mhz = std::floor(x / kSixteenths) / r;
  // The IF table is signed, so for a negative IF the receive frequency comes out above the
  // transmit one.
  if (direction == Direction::kReceive) mhz -= synth.intermediate;
  return mhz;
}

FrequencyEntry StoreFrequency(const MobileSynth& synth, uint8_t* triple, double mhz,
                              Direction direction) {
  // Bits 5-7 of b0 are kept in every stored form, including the no-frequency one.
  const uint8_t flags = triple[0] & kRecordFlagBits;
  if (mhz == 0) {
    // Only b0 changes. Bytes 1 and 2 keep their old values.
    triple[0] = flags | kTripleFrequencyBits;
    return FrequencyEntry::kStored;
  }
  if (!InBand(mhz)) return FrequencyEntry::kRefused;
  // The IF is added for receive so that FrequencyOf, which subtracts it, reads back the typed
  // frequency.
  const double target = direction == Direction::kReceive ? mhz + synth.intermediate : mhz;
  std::array<Candidate, kReferences> candidates;
  for (int i = 0; i < kReferences; ++i) candidates[i] = Evaluate(synth, flags, target, i);
  std::array<double, kReferences> obtained;
  for (int i = 0; i < kReferences; ++i) obtained[i] = candidates[i].mhz;
  // A reference that did not fit offers 0 MHz. When the chosen one does not fit, the triple is
  // left exactly as it was.
  const int chosen = ChooseNearest(obtained, target);
  const Candidate& c = candidates[chosen];
  if (!c.fits) return FrequencyEntry::kMainCountTooHigh;
  triple[0] = c.b0;
  triple[1] = c.b1;
  triple[2] = c.b2;
  return FrequencyEntry::kStored;
}

}  // namespace radiobench::kqm460
