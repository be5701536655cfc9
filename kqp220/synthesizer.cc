/*
 * Converts between a channel's MHz and its stored select nibble, swallow count A and main count N,
 * reading the synthesizer parameters afresh from the image on every call through
 * Synthesizer::From. Read computes (prescaler x N + A) x multiplier x oscillator / divider, with
 * the divider picked by the select nibble. FrequencyOf subtracts the intermediate for receive, and
 * StoreFrequency adds it before splitting the counts. ComputeDividers writes the two divider
 * fields from the oscillator and the pair, and FindPair works the other way, finding the pair
 * those dividers fit. Nothing is cached, so changing a parameter field changes every channel's
 * frequency at once.
 */
#include "kqp220/synthesizer.h"

#include <cmath>

#include "shell/synth_steps.h"

namespace radiobench::kqp220 {

namespace {

// Band edges in MHz, both ends included. InBand tests the typed frequency, not the receive target
// after the intermediate shift.
constexpr double kLowBottom = 128, kLowTop = 227;
constexpr double kHighBottom = 398, kHighTop = 521;
constexpr CountRule kCountRule{0.5, CountRule::Borrow::kBelowModulus120};
constexpr FitRule kFitRule{0.5, 0.03};
constexpr int kMostSwallow = 0xFF;  // two nibbles
// FindPair's tolerances: the first for divider0's reference, the looser second for divider1's.
constexpr double kPairTolerance0 = 1.0e-7, kPairTolerance1 = 1.0e-6;
// The receive frequency the radio wants spelt with A + 80 and N - 1.
constexpr float kSpeltApart = 460.025f;
constexpr int kSpeltApartPrescaler = 80;

bool InBand(double mhz) {
  return (mhz >= kLowBottom && mhz <= kLowTop) || (mhz >= kHighBottom && mhz <= kHighTop);
}

// A record's three frequency fields. The defaults are the no-frequency mark, so
// StoredCounts{select} marks a channel while keeping its select nibble.
struct StoredCounts {
  int select = 0;
  int swallow = kMarkSwallow;
  int main = kMarkMain;
};

// Writes three consecutive field letters starting at SelectField, e.g. A, B, C: the select nibble,
// then A as two nibbles high first, then N as three.
void Write(PortableImage& image, int channel, Way way, const StoredCounts& c) {
  const char x = SelectField(way);
  image.SetChannelNibble(channel, x, c.select);
  image.SetChannel(channel, x + 1, NibbleField::Of({c.swallow >> 4, c.swallow}));
  image.SetChannel(channel, x + 2, NibbleField::Of({c.main >> 8, c.main >> 4, c.main}));
}

double Read(const Synthesizer& s, int select, int swallow, int main) {
  // Select 1 reads through divider1; any other select reads through divider0.
  const int divider = select == 1 ? s.divider1 : s.divider0;
  if (main == 0 || (swallow == kMarkSwallow && main == kMarkMain)) return 0;
  // Guards the division and rejects a non-positive or NaN oscillator, so a partly set-up image
  // reads 0 rather than a meaningless frequency.
  if (divider <= 0 || s.multiplier <= 0 || !(s.oscillator > 0)) return 0;
  return (static_cast<double>(s.prescaler) * main + swallow) * s.multiplier * s.oscillator / divider;
}

}  // namespace

// An index outside 0 to 7 gives 0, which Read and StoreFrequency then treat as no frequency.
double OscillatorOf(int i) { return i >= 0 && i < kTableSize ? kOscillators[i] : 0; }
int PrescalerOf(int i) { return i >= 0 && i < kTableSize ? kPrescalers[i] : 0; }
double IntermediateOf(int i) { return i >= 0 && i < kTableSize ? kIntermediates[i] : 0; }
// kPairs has 11 entries with index 0 unused. Callers add the select to the pair, so pair 10 with
// select 1 asks for 11 and gets 0.
double ReferenceOf(int n) { return n >= 1 && n <= 10 ? kPairs[n] : 0; }

Synthesizer Synthesizer::From(const PortableImage& image) {
  Synthesizer s;
  s.oscillator = OscillatorOf(image.RadioNibble(radio::kOscillator));
  s.prescaler = PrescalerOf(image.RadioNibble(radio::kPrescaler));
  s.intermediate = IntermediateOf(image.RadioNibble(radio::kIntermediate));
  s.multiplier = image.RadioNibble(radio::kMultiplier);
  s.divider0 = image.Radio(radio::kDivider0).Value();
  s.divider1 = image.Radio(radio::kDivider1).Value();
  s.pair = image.Pair();
  return s;
}

char SelectField(Way way) { return way == Way::kTransmit ? channel::kTxSelect : channel::kRxSelect; }

bool IsNoFrequency(const PortableImage& image, int channel, Way way) {
  return FrequencyOf(image, channel, way) == 0;
}

double FrequencyOf(const PortableImage& image, int channel, Way way) {
  const Synthesizer s = Synthesizer::From(image);
  const char x = SelectField(way);
  const double f = Read(s, image.ChannelNibble(channel, x), image.Channel(channel, x + 1).Value(),
                        image.Channel(channel, x + 2).Value());
  // A 0 stays 0 for receive instead of becoming minus the intermediate, so IsNoFrequency works
  // both ways. With intermediate -45, a synthesizer reading of 415.0 shows as receive 460.0.
  if (f == 0) return 0;
  return way == Way::kReceive ? f - s.intermediate : f;
}

bool StoreFrequency(PortableImage& image, int channel, Way way, double mhz) {
  const Synthesizer s = Synthesizer::From(image);
  // Out of band, or with unusable parameters, this mark is stored, keeping the select nibble the
  // channel already has.
  const StoredCounts mark{image.ChannelNibble(channel, SelectField(way))};
  // Receive stores the synthesizer frequency: with intermediate -45, a receive of 460.0 MHz
  // targets 415.0.
  const double target = way == Way::kReceive ? mhz + s.intermediate : mhz;
  if (!InBand(mhz) || s.multiplier <= 0 || s.prescaler <= 0) {
    Write(image, channel, way, mark);
    return false;
  }
  // Each reference of the pair gives its counts for the target less the
  // multiplier; the one whose frequency comes nearer the target wins. A
  // reference that gives no storable counts counts as 0 MHz.
  StoredCounts candidate[2] = {StoredCounts{0}, StoredCounts{1}};
  bool tooHigh[2] = {false, false};
  double obtained[2] = {0, 0};
  for (int select = 0; select < 2; ++select) {
    const std::optional<Counts> split =
        SplitCounts(target / s.multiplier, ReferenceOf(s.pair + select), s.prescaler, kCountRule);
    // A reference that yields nothing leaves its candidate as the mark with its own select, and
    // its obtained value at 0.
    if (!split) continue;
    // Recorded before the range test, so a main count above 1023 is still reported even though
    // that reference's counts are not stored.
    tooHigh[select] = split->main > kMarkMain;
    if (!split->Within(kMarkMain, kMostSwallow)) continue;
    candidate[select] = StoredCounts{select, static_cast<int>(split->swallow), static_cast<int>(split->main)};
    // The frequency actually reached is computed back through Read, so rounding in the split is
    // judged against the target.
    obtained[select] = Read(s, select, candidate[select].swallow, candidate[select].main);
  }
  const int chosen = ChooseNearest(obtained, target);
  Write(image, channel, way, candidate[chosen]);

  // Checked on the frequency just written, and compared as float so a double slightly off 460.025
  // still matches. Applies only to receive with prescaler 80.
  if (way == Way::kReceive && s.prescaler == kSpeltApartPrescaler &&
      static_cast<float>(FrequencyOf(image, channel, way)) == kSpeltApart) {
    NibbleField e = image.Channel(channel, channel::kRxSwallow);
    NibbleField f = image.Channel(channel, channel::kRxMain);
    // The two nibbles are rewritten only when both hold the values this path produces; any other
    // counts are left as stored.
    if (e.nibbles[0] == 0 && f.nibbles[2] == 14) {
      e.nibbles[0] = 5;
      f.nibbles[2] = 13;
      image.SetChannel(channel, channel::kRxSwallow, e);
      image.SetChannel(channel, channel::kRxMain, f);
    }
  }
  // Reports only the chosen reference's overflow; the other reference may have overflowed unseen.
  return tooHigh[chosen];
}

DividerChecks ComputeDividers(PortableImage& image) {
  // Uses the parameters as they stood before the call. The dividers written below do not feed the
  // fit check, which takes the references directly.
  const Synthesizer s = Synthesizer::From(image);
  const double references[2] = {ReferenceOf(s.pair), ReferenceOf(s.pair + 1)};
  for (int j = 0; j < 2; ++j) {
    // d is spread over four nibbles, highest first.
    const int d = DividerWord(s.oscillator, references[j], DividerRounding::kNearestEven);
    image.SetRadio(j == 0 ? radio::kDivider0 : radio::kDivider1,
                   NibbleField::Of({d >> 12, d >> 8, d >> 4, d}));
  }
  const FitCheck fit = CheckFit(s.oscillator, s.intermediate, references, kFitRule, FitNeeded::kEveryReference);
  return DividerChecks{fit.oscillator_off, fit.if_off};
}

int FindPair(const PortableImage& image) {
  const Synthesizer s = Synthesizer::From(image);
  // Either divider at 0 means no pair, and this also keeps the divisions below from dividing by
  // zero.
  if (s.divider0 == 0 || s.divider1 == 0) return 0;
  // Pairs are tried as k and k+1 for odd k (1-2, 3-4 and so on up to 9-10); the first match wins.
  for (int k = 1; k <= 9; k += 2) {
    if (std::abs(s.oscillator / s.divider0 - kPairs[k]) < kPairTolerance0 &&
        std::abs(s.oscillator / s.divider1 - kPairs[k + 1]) < kPairTolerance1) {
      return k;
    }
  }
  return 0;
}

}  // namespace radiobench::kqp220
