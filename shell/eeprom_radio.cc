/*
 * Holds the synthesizer tables of these radios and the arithmetic between frequency words and MHz.
 * MakeSynthesizer resolves the 1-based indices and copies the four references of a set.
 * FrequencyOf, StoreFrequency and CheckConsistency all work from that Synthesizer. Storing takes
 * the first reference where the target lies near a whole step and the counts fit, then forms the
 * divider from the oscillator. Quietlatch numbers are packed as octal digits for digital modes and
 * as a tone index for mode 1.
 */
#include "shell/eeprom_radio.h"

#include "shell/synth_steps.h"

namespace radiobench::eeprom {

namespace {

constexpr std::array<double, 8> kReferences = {.00625, .01, .00625, .006382042,
                                               .005,   .00625, .005, .004999922363};
constexpr std::array<double, 7> kOscillators = {14.5, 14.4, 17.15, 17.149736, 14.49977485, 0, 0};
constexpr std::array<int, 7> kPrescalers = {40, 64, 80, 128, 0, 0, 0};
constexpr std::array<double, 7> kIntermediates = {-10.7, -21.4, -31, -45, 0, 0, 0};

// A count is "on" a reference when it lies within 0.13 of a whole step.
constexpr FitRule kStepFit{.rounding = 0.5, .tolerance = 0.13};
constexpr CountRule kCountRule{.total_rounding = 0.5, .borrow = CountRule::Borrow::kUnlessModulus128};
constexpr long kMostSwallow = 127;
constexpr int kHighestTone = 38;
constexpr int kHighestCode = 777;

template <typename T, size_t N>
T Entry(const std::array<T, N>& table, int index) {
  // Index 1 is the first entry; 0, negatives and indices past the end give 0.
  return index >= 1 && index <= static_cast<int>(N) ? table[index - 1] : T{};
}

bool InBand(double mhz) { return (mhz >= 400 && mhz <= 514) || (mhz >= 128 && mhz <= 176); }

}  // namespace

std::string_view OptionKeyText(int function) {
  // A function outside 0 to 5 gives an empty text.
  return function >= 0 && function < kOptionKeyCount ? kOptionKeyTexts[function] : "";
}

int QuietlatchNumber(int mode, PackedQuietlatch packed) {
  if (mode == 1) return packed.low;
  if (!IsDigitalMode(mode)) return 0;
  // For example, hundredsHigh set and a low byte of 107 (01 101 011) give hundreds 4+1, tens 5 and
  // units 3, which is 553.
  const int hundreds = (packed.hundredsHigh ? 4 : 0) + (packed.low >> 6);
  return hundreds * 100 + (packed.low >> 3 & 7) * 10 + (packed.low & 7);
}

std::optional<PackedQuietlatch> PackQuietlatch(int mode, long number) {
  if (mode == 1) {
    if (number < 0 || number > kHighestTone) return std::nullopt;
    return PackedQuietlatch{false, static_cast<int>(number)};
  }
  if (!IsDigitalMode(mode)) return PackedQuietlatch{};
  if (number < 0 || number > kHighestCode) return std::nullopt;
  // Packing is the reverse: 553 gives the flag for hundreds 5 and a low byte of 1·64+5·8+3, which
  // is 107. Digits above 7, as in 580, are refused because they are octal.
  const int hundreds = static_cast<int>(number / 100), tens = number / 10 % 10, units = number % 10;
  if (tens > 7 || units > 7) return std::nullopt;
  return PackedQuietlatch{hundreds >= 4, hundreds % 4 * 64 + tens * 8 + units};
}

// Set 5 means references 5 to 8 of the table; set 1 means references 1 to 4.
int ReferenceSetFor(int prescalerIndex) { return prescalerIndex == 1 ? 5 : 1; }

double OscillatorMhz(int index) { return Entry(kOscillators, index); }
int PrescalerModulus(int index) { return Entry(kPrescalers, index); }
double IntermediateMhz(int index) { return Entry(kIntermediates, index); }

Synthesizer MakeSynthesizer(const RadioIndices& indices, int set) {
  Synthesizer s;
  s.oscillator = OscillatorMhz(indices.oscillator);
  s.prescaler = PrescalerModulus(indices.prescaler);
  s.intermediate = IntermediateMhz(indices.intermediate);
  s.multiplier = indices.multiplier;
  s.set = set == 5 ? 5 : 1;
  // Any set other than 5 is taken as 1, so the copy starts at index 0 or 4.
  for (int i = 0; i < 4; ++i) s.references[i] = kReferences[s.set - 1 + i];
  return s;
}

std::optional<double> FrequencyOf(const Synthesizer& synth, FrequencyCounts counts, bool receive) {
  if (counts.divider == kNoFrequencyDivider || counts.divider == 0) return std::nullopt;
  // f = (P·N + A) · multiplier · oscillator / R. Subtracting the IF for receive adds to f, because
  // the table IFs are negative.
  double f = (static_cast<double>(synth.prescaler) * counts.main + counts.swallow) *
             synth.multiplier * synth.oscillator / counts.divider;
  return receive ? f - synth.intermediate : f;
}

StoredCounts StoreFrequency(const Synthesizer& synth, double mhz, bool receive) {
  StoredCounts result;
  // Exactly 0 stores no frequency, before the band check.
  if (mhz == 0) {
    result.outcome = StoreOutcome::kNoFrequency;
    return result;
  }
  // A frequency out of band, or a zero multiplier, leaves kRefused with zero counts.
  if (!InBand(mhz) || synth.multiplier == 0) return result;
  // For example, a receive frequency of 450 with an IF of -21.4 and multiplier 1 gives 428.6,
  // which FrequencyOf turns back into 450.
  const double target = (receive ? mhz + synth.intermediate : mhz) / synth.multiplier;
  // A reference whose N runs past the limit is passed for the next; one
  // without a divider (an oscillator of 0) cannot be stored at all.
  auto storable = [&](const Counts& c) { return c.Within(kMainCountLimit, kMostSwallow); };
  const FirstFit fit = ChooseFirstFit(synth.references, target, kStepFit, synth.prescaler, kCountRule, storable);
  // Copied from passed_over whatever the outcome, including when a later reference is stored.
  result.mainCountTooHigh = fit.passed_over;
  if (!fit.index) return result;
  // Rounded down, with 16382 passed as the limit, one below the no-frequency value; for example
  // 14.4 / .00625 = 2304. A result of 0 refuses the store.
  const int divider = DividerWord(synth.oscillator, synth.references[*fit.index], DividerRounding::kDown,
                                  kNoFrequencyDivider - 1);
  if (divider == 0) return result;
  result.outcome = StoreOutcome::kStored;
  result.counts = {static_cast<int>(fit.counts.swallow), static_cast<int>(fit.counts.main), divider};
  return result;
}

Consistency CheckConsistency(const Synthesizer& synth) {
  // Every reference of the set must fit; the off flags are inverted, so true means the check
  // passed.
  const FitCheck c = CheckFit(synth.oscillator, synth.intermediate, synth.references, kStepFit,
                              FitNeeded::kEveryReference);
  return {!c.oscillator_off, !c.if_off};
}

}  // namespace radiobench::eeprom
