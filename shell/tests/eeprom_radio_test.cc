#include "shell/eeprom_radio.h"

#include <gtest/gtest.h>

namespace radiobench::eeprom {
namespace {

const Synthesizer kUhf = MakeSynthesizer({1, 3, 2, 1}, 1);

// Receive 450 MHz on a UHF radio: target 428.6 MHz, the first reference
// (6.25 kHz) gives 68576 steps, N = 857, A = 16, R = 2320.
TEST(EepromRadio, StoresOnTheFirstReferenceWithinATenthOfAStep) {
  StoredCounts r = StoreFrequency(kUhf, 450, true);
  ASSERT_EQ(r.outcome, StoreOutcome::kStored);
  EXPECT_EQ(r.counts.main, 857);
  EXPECT_EQ(r.counts.swallow, 16);
  EXPECT_EQ(r.counts.divider, 2320);
  EXPECT_DOUBLE_EQ(*FrequencyOf(kUhf, r.counts, true), 450);
  // A division that leaves A below 3 borrows one N (prescaler 80).
  r = StoreFrequency(kUhf, 455, false);
  EXPECT_EQ(r.counts.main, 909);
  EXPECT_EQ(r.counts.swallow, 80);
  // 0 is no frequency; outside both bands is refused.
  EXPECT_EQ(StoreFrequency(kUhf, 0, true).outcome, StoreOutcome::kNoFrequency);
  for (double mhz : {300.0, 399.99, 514.01, 127.9, 176.1, -450.0}) {
    EXPECT_EQ(StoreFrequency(kUhf, mhz, false).outcome, StoreOutcome::kRefused) << mhz;
  }
  // Off every reference's step: refused.
  EXPECT_EQ(StoreFrequency(kUhf, 450.0031, false).outcome, StoreOutcome::kRefused);
}

TEST(EepromRadio, NoDivisionByZero) {
  // No frequency, a zero divider, zero parameters: nothing to show.
  EXPECT_FALSE(FrequencyOf(kUhf, {0, 857, kNoFrequencyDivider}, true));
  EXPECT_FALSE(FrequencyOf(kUhf, {0, 857, 0}, true));
  for (RadioIndices zero : {RadioIndices{0, 3, 2, 1}, RadioIndices{1, 0, 2, 1}, RadioIndices{1, 3, 2, 0},
                            RadioIndices{9, 15, 12, 1}}) {
    Synthesizer s = MakeSynthesizer(zero, 1);
    EXPECT_EQ(StoreFrequency(s, 450, false).outcome, StoreOutcome::kRefused);
  }
  EXPECT_EQ(OscillatorMhz(15), 0);
  EXPECT_EQ(PrescalerModulus(0), 0);
}

TEST(EepromRadio, MainCountPastTheLimitTriesTheNextReference) {
  // Prescaler 40 on High Band parameters: 514 MHz needs N above 1023 on
  // every reference of set 5.
  Synthesizer hb = MakeSynthesizer({1, 1, 2, 1}, 5);
  StoredCounts r = StoreFrequency(hb, 514, false);
  EXPECT_TRUE(r.mainCountTooHigh);
  EXPECT_EQ(r.outcome, StoreOutcome::kRefused);
  EXPECT_EQ(StoreFrequency(hb, 150, false).outcome, StoreOutcome::kStored);
}

TEST(EepromRadio, QuietlatchPacking) {
  const std::tuple<int, long, bool, int> stored[] = {
      {1, 38, false, 38}, {2, 754, true, 0xEC}, {3, 23, false, 0x13}, {0, 754, false, 0},
      {4, 12, false, 0},  {5, -3, false, 0},
  };
  for (auto [mode, number, high, low] : stored) {
    std::optional<PackedQuietlatch> p = PackQuietlatch(mode, number);
    ASSERT_TRUE(p) << mode << " " << number;
    EXPECT_EQ(p->hundredsHigh, high);
    EXPECT_EQ(p->low, low);
    if (mode >= 1 && mode <= 3) EXPECT_EQ(QuietlatchNumber(mode, *p), number);
  }
  for (auto [mode, number] : {std::pair{1, 39L}, {1, -1L}, {2, 778L}, {2, 80L}, {3, 800L}, {2, -7L}}) {
    EXPECT_FALSE(PackQuietlatch(mode, number)) << mode << " " << number;
  }
}

TEST(EepromRadio, ConsistencyChecks) {
  // 21.4 MHz is 3353.16 steps of 6.382042 kHz: more than 0.13 off.
  Consistency c = CheckConsistency(kUhf);
  EXPECT_TRUE(c.oscillator);
  EXPECT_FALSE(c.intermediate);
  // 14.4 MHz is off the same reference; 45 MHz within 0.04 of a step.
  c = CheckConsistency(MakeSynthesizer({2, 3, 4, 1}, 1));
  EXPECT_FALSE(c.oscillator);
  EXPECT_TRUE(c.intermediate);
}

}  // namespace
}  // namespace radiobench::eeprom
