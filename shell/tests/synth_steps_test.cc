#include "shell/synth_steps.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace radiobench {
namespace {

constexpr CountRule kNearest{0.5, CountRule::Borrow::kBelowModulus120};
constexpr CountRule kJustUnder{0.1, CountRule::Borrow::kUnlessModulus128};

// The mobiles' step set 1 and 5 (6.25, 10, 6.25, 6.382042 kHz; 5, 6.25, 5,
// 4.999922363 kHz).
constexpr std::array<double, 4> kSet1{.00625, .01, .00625, .006382042};
constexpr std::array<double, 4> kSet5{.005, .00625, .005, .004999922363};

struct SplitCase {
  const char* name;
  double target_mhz;
  double step_mhz;
  int prescaler;
  CountRule rule;
  long main;
  long swallow;
};

TEST(SplitCountsTest, RoundsAndBorrowsByTheRadiosRule) {
  const SplitCase cases[] = {
      // 428.6 MHz on 6.25 kHz: 68576 steps, 857 turns of 80 and 16 over.
      {"Plain", 428.6, .00625, 80, kNearest, 857, 16},
      // 450 MHz: 72000 = 900 x 80 + 0; A under 3 borrows a turn of N.
      {"BorrowsBelow120", 450, .00625, 80, kJustUnder, 899, 80},
      {"NoBorrowAt128", 450, .00625, 128, kJustUnder, 562, 64},
      // 128 x 500 + 2: modulus 128 borrows under neither rule; 256 borrows
      // where every modulus but 128 does.
      {"128KeepsSmallA", 64002 * .00625, .00625, 128, kJustUnder, 500, 2},
      {"128KeepsSmallAToo", 64002 * .00625, .00625, 128, kNearest, 500, 2},
      {"256Borrows", 64002 * .00625, .00625, 256, kJustUnder, 249, 258},
      {"256KeepsSmallA", 64002 * .00625, .00625, 256, kNearest, 250, 2},
      // A target 0.3 step under a whole count: the nearest rounding takes
      // the whole count, the "just under" rounding the count below.
      {"NearestRoundsUp", 99.7 * .01, .01, 40, kNearest, 2, 20},
      {"JustUnderRoundsDown", 99.7 * .01, .01, 40, kJustUnder, 2, 19},
  };
  for (const SplitCase& c : cases) {
    const std::optional<Counts> counts = SplitCounts(c.target_mhz, c.step_mhz, c.prescaler, c.rule);
    ASSERT_TRUE(counts) << c.name;
    EXPECT_EQ(counts->main, c.main) << c.name;
    EXPECT_EQ(counts->swallow, c.swallow) << c.name;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(SplitCounts(450, 0, 80, kNearest));
  EXPECT_FALSE(SplitCounts(450, .00625, 0, kNearest));
  EXPECT_FALSE(SplitCounts(nan, .00625, 80, kNearest));
  EXPECT_FALSE(SplitCounts(450, 1e-300, 80, kNearest));
}

TEST(ChooseNearestTest, NearestWinsAndTiesGoLow) {
  EXPECT_EQ(ChooseNearest(std::array{450.01, 449.999, 450.002}, 450), 1);
  EXPECT_EQ(ChooseNearest(std::array{450.001, 449.999}, 450), 0);
  // An unstorable candidate counts as 0 MHz: chosen only when all are.
  EXPECT_EQ(ChooseNearest(std::array{0.0, 460.0}, 450), 1);
  EXPECT_EQ(ChooseNearest(std::array{0.0, 0.0}, 450), 0);
}

TEST(ChooseFirstFitTest, TakesTheFirstStepThatDividesAndIsStorable) {
  constexpr FitRule kFit{0.1, 0.13};
  const auto anyCounts = [](const Counts&) { return true; };
  // 450 MHz fits 6.25 kHz, the first step.
  FirstFit fit = ChooseFirstFit(kSet1, 450, kFit, 80, kJustUnder, anyCounts);
  ASSERT_EQ(fit.index, 0);
  EXPECT_EQ(fit.counts.main, 899);
  EXPECT_EQ(fit.counts.swallow, 80);
  // 450.0025 MHz leaves 0.4, 0.25, 0.4 and 0.74 of a step: none fits.
  EXPECT_FALSE(ChooseFirstFit(kSet1, 450.0025, kFit, 80, kJustUnder, anyCounts).index);
  EXPECT_EQ(ChooseFirstFit(kSet1, 461.0125, kFit, 80, kJustUnder, anyCounts).index, 0);
  // 450 MHz on 5 kHz needs N = 1125: passed over for the 6.25 kHz step.
  const auto upTo1023 = [](const Counts& c) { return c.main <= 1023; };
  fit = ChooseFirstFit(kSet5, 450, kFit, 80, kJustUnder, upTo1023);
  EXPECT_EQ(fit.index, 1);
  EXPECT_TRUE(fit.passed_over);
  EXPECT_EQ(fit.counts.main, 899);
  // The M420's rule rounds to the nearest step before it measures the fit.
  fit = ChooseFirstFit(kSet1, 428.6, FitRule{0.5, 0.13}, 80, kNearest, upTo1023);
  EXPECT_EQ(fit.index, 0);
  EXPECT_EQ(fit.counts.main, 857);
  EXPECT_EQ(fit.counts.swallow, 16);
  EXPECT_FALSE(ChooseFirstFit(kSet5, 900, kFit, 80, kJustUnder, upTo1023).index);
}

TEST(DividerWordTest, AddsATenthThenRoundsByTheRadiosRule) {
  EXPECT_EQ(DividerWord(14.5, .00625, DividerRounding::kNearestEven), 2320);
  EXPECT_EQ(DividerWord(14.5, .01, DividerRounding::kDown), 1450);
  // 14.5 / .015 + 0.1 = 966.77.
  EXPECT_EQ(DividerWord(14.5, .015, DividerRounding::kNearestEven), 967);
  EXPECT_EQ(DividerWord(14.5, .015, DividerRounding::kDown), 966);
  // 3.2 / .5 + 0.1 = 6.5: halves go to even.
  EXPECT_EQ(DividerWord(3.2, .5, DividerRounding::kNearestEven), 6);
  EXPECT_EQ(DividerWord(14.5, 0, DividerRounding::kDown), 0);
  // A 14-bit word cannot hold 2 x 14.5 / .00125.
  EXPECT_EQ(DividerWord(29, .00125, DividerRounding::kDown, 16383), 0);
}

TEST(CheckFitTest, EveryOrAnyReference) {
  // 17.149736 MHz is 0.042 off a whole number of 6.25 kHz steps, 0.026 off
  // one of 10 kHz and 0.19 off one of 6.382042 kHz.
  constexpr FitRule kFit{0.1, 0.03};
  FitCheck check = CheckFit(17.149736, -21.4, kSet1, kFit, FitNeeded::kEveryReference);
  EXPECT_TRUE(check.oscillator_off);
  EXPECT_TRUE(check.if_off) << "21.4 MHz is no whole number of 6.382042 kHz";
  check = CheckFit(17.149736, -21.4, kSet1, kFit, FitNeeded::kAnyReference);
  EXPECT_FALSE(check.oscillator_off);
  EXPECT_FALSE(check.if_off);
  check = CheckFit(14.4, -10.7, std::array{.0075}, kFit, FitNeeded::kEveryReference);
  EXPECT_FALSE(check.oscillator_off);
  EXPECT_TRUE(check.if_off);
  // Nothing to divide by: both warnings.
  check = CheckFit(14.5, -21.4, std::array{0.0}, kFit, FitNeeded::kAnyReference);
  EXPECT_TRUE(check.oscillator_off && check.if_off);
}

}  // namespace
}  // namespace radiobench
