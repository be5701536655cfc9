/*
 * Checks the synthesizer arithmetic of a radio. FrequencyOf turns three stored bytes into a
 * transmit or receive frequency, StoreFrequency turns a wanted frequency back into those bytes,
 * and ComputeDividers works out each reference's divider word and warns when the oscillator or IF
 * is off the check step. Most cases start from the Uhf parameters and damage one field, so each
 * case shows which zero or missing value makes a frequency unreadable or unstorable. Each
 * parameterised case is named through its name field, in the test name and in PrintTo.
 */
#include "shell/synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace radiobench {
namespace {

// A UHF radio: 14.5 MHz oscillator, prescaler 128, IF -21.4 MHz, no
// multiplication, and the dividers worked out by hand for its references.
SynthesizerParams Uhf() {
  SynthesizerParams p;
  p.oscillator_mhz = 14.5;
  p.prescaler = 128;
  p.if_mhz = -21.4;
  p.multiplier = 1;
  p.references_mhz = {.00625, .01, .0075, .0125, .015, .025, .05, .006382042};
  // Each divider is the oscillator over its reference, rounded: 14.5 / .00625 = 2320, 14.5 / .0075
  // = 1933.3 gives 1933, and index 3 gives 14.5 / .0125 = 1160, the divider the decoding test
  // relies on.
  p.dividers = {2320, 1450, 1933, 1160, 967, 580, 290, 2272};
  p.main_count_limit = 1023;
  return p;
}

// Index 5, band code 2, A bits 0-1 = 3, and a frequency in b1 and b2.
constexpr StoredFrequency kPrevious{0xD5, 0x77, 0x42};

TEST(FrequencyOfTest, ReadsEveryCounterField) {
  // b0 = 10 101 011: A bits 0-1 = 2, band code 5, index 3.
  // b1 = 011 00101: N bits 0-2 = 3, A bits 2-6 = 5, so A = 22.
  // b2 = 40: N = 3 + 320 = 323. (128 x 323 + 22) x 14.5 / 1160 = 517.075.
  const StoredFrequency stored{0xAB, 0x65, 40};
  const FrequencyReading tx = FrequencyOf(Uhf(), stored, Direction::kTransmit);
  EXPECT_FALSE(tx.none);
  EXPECT_NEAR(tx.mhz, 517.075, 1e-9);
  // Receive takes off the IF: 517.075 - (-21.4).
  EXPECT_NEAR(FrequencyOf(Uhf(), stored, Direction::kReceive).mhz, 538.475, 1e-9);
}

// Pairs one change to the Uhf parameters with bytes that would otherwise decode to a frequency.
struct NoFrequencyCase {
  const char* name;
  std::function<void(SynthesizerParams&)> damage;
  StoredFrequency stored;
};

void PrintTo(const NoFrequencyCase& c, std::ostream* os) { *os << c.name; }

class NoFrequencyTest : public testing::TestWithParam<NoFrequencyCase> {};

TEST_P(NoFrequencyTest, ReadsAsZero) {
  SynthesizerParams params = Uhf();
  GetParam().damage(params);
  // Both directions must give none and 0 MHz; a receive reading that still took off the IF would
  // show 21.4 MHz.
  for (Direction d : {Direction::kReceive, Direction::kTransmit}) {
    const FrequencyReading r = FrequencyOf(params, GetParam().stored, d);
    EXPECT_TRUE(r.none);
    EXPECT_EQ(r.mhz, 0);
  }
}

// MainCountZero's bytes 0xFF 0x1F 0 give index 7, A = 3 + 31 x 4 = 127 and N = 0, because b1's top
// three bits and b2 are all clear. The other cases reuse the 517.075 MHz bytes, so only the
// damaged field can explain the missing frequency; DividerZero clears divider 3, the one those
// bytes select.
INSTANTIATE_TEST_SUITE_P(
    Synthesizer, NoFrequencyTest,
    testing::Values(
        NoFrequencyCase{"MainCountZero", [](SynthesizerParams&) {}, {0xFF, 0x1F, 0}},
        NoFrequencyCase{"DividerZero", [](SynthesizerParams& p) { p.dividers[3] = 0; },
                        {0xAB, 0x65, 40}},
        NoFrequencyCase{"MultiplierZero", [](SynthesizerParams& p) { p.multiplier = 0; },
                        {0xAB, 0x65, 40}},
        NoFrequencyCase{"PrescalerZero", [](SynthesizerParams& p) { p.prescaler = 0; },
                        {0xAB, 0x65, 40}},
        NoFrequencyCase{"OscillatorZero", [](SynthesizerParams& p) { p.oscillator_mhz = 0; },
                        {0xAB, 0x65, 40}}),
    [](const testing::TestParamInfo<NoFrequencyCase>& info) { return info.param.name; });

class OutOfBandTest : public testing::TestWithParam<double> {};

// kPrevious's first byte 0xD5 holds A bits 3, band code 2 and index 5. An out-of-band frequency
// must keep the index and band code (0x15), clear A's two bits and zero b1 and b2. This holds for
// frequencies just past each tested edge and for zero, negative and NaN input.
TEST_P(OutOfBandTest, StoresNoFrequencyKeepingIndexAndBandCode) {
  const StoreResult r = StoreFrequency(Uhf(), kPrevious, GetParam(), Direction::kReceive);
  EXPECT_EQ(r.stored, (StoredFrequency{0x15, 0, 0}));
  EXPECT_FALSE(r.main_count_too_high);
  EXPECT_TRUE(r.obtained.none);
}

INSTANTIATE_TEST_SUITE_P(Synthesizer, OutOfBandTest,
                         testing::Values(119.99, 230.01, 339.99, 570.01, 0.0, -450.0, NAN));

struct UnstorableCase {
  const char* name;
  std::function<void(SynthesizerParams&)> damage;
  double mhz;
};

void PrintTo(const UnstorableCase& c, std::ostream* os) { *os << c.name; }

class UnstorableTest : public testing::TestWithParam<UnstorableCase> {};

// A frequency that cannot be stored must raise the main-count flag and leave all three previous
// bytes as they were.
TEST_P(UnstorableTest, ShowsMainCountTooHighAndKeepsThePreviousBytes) {
  SynthesizerParams params = Uhf();
  GetParam().damage(params);
  const StoreResult r = StoreFrequency(params, kPrevious, GetParam().mhz, Direction::kTransmit);
  EXPECT_TRUE(r.main_count_too_high);
  EXPECT_EQ(r.stored, kPrevious);
  // The reading is compared with kPrevious decoded under the same damaged parameters, because a
  // zero multiplier or prescaler leaves even the previous bytes unreadable.
  EXPECT_EQ(r.obtained.none, FrequencyOf(params, kPrevious, Direction::kTransmit).none);
}

INSTANTIATE_TEST_SUITE_P(
    Synthesizer, UnstorableTest,
    testing::Values(
        UnstorableCase{"MultiplierZero", [](SynthesizerParams& p) { p.multiplier = 0; }, 450},
        UnstorableCase{"PrescalerZero", [](SynthesizerParams& p) { p.prescaler = 0; }, 450},
        UnstorableCase{"NoReferences", [](SynthesizerParams& p) { p.references_mhz = {}; }, 450},
        UnstorableCase{"NoDividers", [](SynthesizerParams& p) { p.dividers = {}; }, 450},
        // Every reference gives N = 68576 / 32 = 2143, past even the long counter.
        UnstorableCase{"MainCountPastLongCounter",
                       [](SynthesizerParams& p) {
                         p.prescaler = 32;
                         p.main_count_limit = 2047;
                         // Every reference gets the same step and divider, so switching to another
                         // reference cannot bring N under the limit.
                         p.references_mhz.fill(.00625);
                         p.dividers.fill(2320);
                       },
                       428.6},
        // 400.8 / .00625 = 64128 = 250 x 256 + 128: A needs eight bits.
        UnstorableCase{"SwallowPast127",
                       [](SynthesizerParams& p) {
                         p.prescaler = 256;
                         // As above, only the 6.25 kHz step is on offer, so the eight-bit A cannot
                         // be avoided.
                         p.references_mhz.fill(.00625);
                         p.dividers.fill(2320);
                       },
                       400.8},
        // 120 / 100 rounds to 1: N = 0, and borrowing for A < 3 makes it -1.
        UnstorableCase{"MainCountBelowOne",
                       [](SynthesizerParams& p) {
                         p.prescaler = 40;
                         // All eight references are 100 MHz, so no finer step can rescue the
                         // count.
                         p.references_mhz.fill(100);
                       },
                       120}),
    [](const testing::TestParamInfo<UnstorableCase>& info) { return info.param.name; });

struct DividerCase {
  const char* name;
  double oscillator_mhz;
  double reference_mhz;  // reference 0 of the set; the others are absent
  double if_mhz;
  // The step against which the oscillator and the IF must each lie near a whole number of steps;
  // check_oscillator and check_if are the warnings expected for it.
  double check_reference_mhz;
  int word;
  bool check_oscillator;
  bool check_if;
};

void PrintTo(const DividerCase& c, std::ostream* os) { *os << c.name; }

class DividerTest : public testing::TestWithParam<DividerCase> {};

TEST_P(DividerTest, RoundsAndChecks) {
  const DividerCase& c = GetParam();
  SynthesizerParams params;
  params.oscillator_mhz = c.oscillator_mhz;
  // Only reference 0 is set. The other seven keep their default-constructed values, and each must
  // give word 0.
  params.references_mhz[0] = c.reference_mhz;
  params.if_mhz = c.if_mhz;
  const DividerResult r = ComputeDividers(params, c.check_reference_mhz);
  EXPECT_EQ(r.words[0], c.word);
  for (int j = 1; j < 8; ++j) EXPECT_EQ(r.words[j], 0) << "a reference of 0 divides nothing";
  EXPECT_EQ(r.check_oscillator, c.check_oscillator);
  EXPECT_EQ(r.check_if, c.check_if);
}

INSTANTIATE_TEST_SUITE_P(
    Synthesizer, DividerTest,
    testing::Values(
        // 14.5 / .006382042 = 2272.00009; + 0.1 rounds down.
        DividerCase{"Uhf", 14.5, .006382042, -21.4, .00625, 2272, false, false},
        // 14.5 / .015 + 0.1 = 966.77.
        DividerCase{"RoundsUp", 14.5, .015, -21.4, .00625, 967, false, false},
        // 3.2 / .5 + 0.1 = 6.5 and 2.7 / .5 + 0.1 = 5.5: halves go to even.
        DividerCase{"HalfDownToEven", 3.2, .5, 0, .00625, 6, false, false},
        DividerCase{"HalfUpToEven", 2.7, .5, 0, .00625, 6, false, false},
        // 17.149736 / .00625 = 2743.958: .042 from whole.
        DividerCase{"OscillatorOff", 17.149736, .00625, -21.4, .00625, 2744, true, false},
        // The check allows a value just under a whole number: 2319.98 is
        // taken as 2320, and 2320.02 as 2320; 2320.04 is too far.
        DividerCase{"JustUnderWhole", 2319.98, 1, 0, 1, 2320, false, false},
        DividerCase{"JustOverWhole", 2320.02, 1, 0, 1, 2320, false, false},
        DividerCase{"TooFarOver", 2320.04, 1, 0, 1, 2320, true, false},
        // 10.7 / .0075 = 1426.67; the IF's sign does not matter.
        DividerCase{"IfOff", 14.4, .0075, -10.7, .0075, 1920, false, true},
        DividerCase{"NoReference", 14.5, 0, 0, .00625, 0, false, false}),
    [](const testing::TestParamInfo<DividerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace radiobench
