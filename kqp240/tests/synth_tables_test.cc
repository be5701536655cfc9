#include "kqp240/synth_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace radiobench::kqp240 {
namespace {

using Params = std::array<uint8_t, 128>;

constexpr int kUhfStandard = 3;  // band variant 7, defaults row D
constexpr int kUhfDisplay = 7;
constexpr int kVhfStandard = 1;  // band variant 5, defaults row B: prescaler 80, multiplier .5

// Sets one of the selectors, the high nibbles of P(54..58).
void SetHighNibble(Params& p, int byte, int value) {
  p[byte] = static_cast<uint8_t>(value << 4 | (p[byte] & 0x0F));
}

Params NewRadio(int menu_number) {
  Params p{};
  StoreRadioType(p, menu_number);
  LoadTypeDefaults(p, menu_number);
  return p;
}

// Index 5, band code 2, A bits 0-1 = 3, and a frequency in b1 and b2.
constexpr StoredFrequency kPrevious{0xD5, 0x77, 0x42};

struct FrequencyCase {
  const char* name;
  int menu_number;
  std::function<void(Params&)> adjust;
  double typed_mhz;
  Direction direction;
  StoredFrequency stored;
  bool main_count_too_high;
  double shown_mhz;  // 0 for no frequency
};

void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << c.name; }

void Keep(Params&) {}

class FrequencyEntryTest : public testing::TestWithParam<FrequencyCase> {};

TEST_P(FrequencyEntryTest, StoresCountsAndReadsThemBack) {
  const FrequencyCase& c = GetParam();
  Params p = NewRadio(c.menu_number);
  c.adjust(p);
  const SynthesizerParams params = LoadSynthesizer(p);

  const StoreResult r = StoreFrequency(params, kPrevious, c.typed_mhz, c.direction);
  EXPECT_EQ(r.stored, c.stored) << "b0 " << int{r.stored.b0} << " b1 " << int{r.stored.b1}
                                << " b2 " << int{r.stored.b2};
  EXPECT_EQ(r.main_count_too_high, c.main_count_too_high);
  EXPECT_EQ(r.obtained.none, c.shown_mhz == 0);
  EXPECT_NEAR(r.obtained.mhz, c.shown_mhz, 1e-9);
  EXPECT_NEAR(FrequencyOf(params, r.stored, c.direction).mhz, c.shown_mhz, 1e-9);
}

// Expected bytes worked out by hand. For the UHF radio (14.5 MHz, prescaler
// 128, IF -21.4, multiplier 1) reference .00625 gives total = target / .00625,
// N = total div 128, A = total mod 128; b0 = index + (A mod 4) x 64,
// b1 = (N mod 8) x 32 + A div 4, b2 = N div 8.
INSTANTIATE_TEST_SUITE_P(
    Kqp240, FrequencyEntryTest,
    testing::Values(
        // Target 428.6: .00625 gives 68576 = 535 x 128 + 96 and .01 gives
        // 42860; both read back 428.6 exactly, so the lower index wins.
        FrequencyCase{"ReceiveTieGoesToLowerIndex", kUhfStandard, Keep, 450,
                      Direction::kReceive, {0, 248, 66}, false, 450},
        // 19200 = 150 x 128.
        FrequencyCase{"LowBandBottom", kUhfStandard, Keep, 120, Direction::kTransmit,
                      {0, 192, 18}, false, 120},
        FrequencyCase{"BelowLowBand", kUhfStandard, Keep, 119.99, Direction::kTransmit,
                      {0x15, 0, 0}, false, 0},
        // 36800 = 287 x 128 + 64.
        FrequencyCase{"LowBandTop", kUhfStandard, Keep, 230, Direction::kTransmit,
                      {0, 240, 35}, false, 230},
        // 54400 = 425 x 128.
        FrequencyCase{"HighBandBottom", kUhfStandard, Keep, 340, Direction::kTransmit,
                      {0, 32, 53}, false, 340},
        // 91200 = 712 x 128 + 64.
        FrequencyCase{"HighBandTop", kUhfStandard, Keep, 570, Direction::kTransmit,
                      {0, 16, 89}, false, 570},
        FrequencyCase{"AboveHighBand", kUhfStandard, Keep, 570.01, Direction::kTransmit,
                      {0x15, 0, 0}, false, 0},
        // VHF: reference .0125 x .5; 160 / .00625 = 25600 = 320 x 80, A = 0
        // borrows: N = 319, A = 80.
        FrequencyCase{"BorrowsWhenSwallowIsZero", kVhfStandard, Keep, 160,
                      Direction::kTransmit, {0, 244, 39}, false, 160},
        // 25602: A = 2 borrows, A = 82 puts 2 in b0's top bits.
        FrequencyCase{"BorrowsWhenSwallowIsTwo", kVhfStandard, Keep, 160.0125,
                      Direction::kTransmit, {128, 244, 39}, false, 160.0125},
        // 25603: A = 3 stays, N = 320.
        FrequencyCase{"NoBorrowFromThree", kVhfStandard, Keep, 160.01875, Direction::kTransmit,
                      {192, 0, 40}, false, 160.01875},
        // Prescaler 10: only reference .05 comes near, with 10243 = 1024 x 10 + 3.
        // The short counter stops at 1023; the field keeps its old value, which
        // reads (531 x 10 + 95) x 14.5 / 580.
        FrequencyCase{"MainCountPastShortCounter", kUhfStandard,
                      [](Params& p) {
                        SetHighNibble(p, 56, 6);
                        StoreDividers(p);
                      },
                      512.15, Direction::kTransmit, kPrevious, true, 135.125},
        // With the long counter the same entry takes index 6, even though
        // index 7, looked at last, is past the limit.
        FrequencyCase{"LongCounterTakesIt", kUhfStandard,
                      [](Params& p) {
                        SetHighNibble(p, 56, 6);
                        StoreDividers(p);
                        p[63] |= 0x80;
                      },
                      512.15, Direction::kTransmit, {198, 0, 128}, false, 512.15},
        // Prescaler 256: references 0-2 would need A = 128, 144 and 192;
        // .0125 gives 32064 = 125 x 256 + 64.
        FrequencyCase{"Prescaler256PassesOverSwallowPast127", kUhfStandard,
                      [](Params& p) {
                        SetHighNibble(p, 56, 7);
                        StoreDividers(p);
                      },
                      400.8, Direction::kTransmit, {3, 176, 15}, false, 400.8},
        // R(0) = 0: reference .01 gives 12000 = 93 x 128 + 96.
        FrequencyCase{"ZeroDividerPassesOverItsReference", kUhfStandard,
                      [](Params& p) { p[64] = p[65] = 0; }, 120, Direction::kTransmit,
                      {1, 184, 11}, false, 120},
        FrequencyCase{"ZeroMultiplierStoresNothing", kUhfStandard,
                      [](Params& p) { SetHighNibble(p, 58, 0); }, 450, Direction::kReceive,
                      kPrevious, true, 0}),
    [](const testing::TestParamInfo<FrequencyCase>& info) { return info.param.name; });

struct RadioTypeCase {
  const char* name;
  int menu_number;
  uint8_t type_byte;
  uint8_t model_byte;
  std::array<int, 5> selectors;  // high nibbles of P(54..58)
};

void PrintTo(const RadioTypeCase& c, std::ostream* os) { *os << c.name; }

class RadioTypeTest : public testing::TestWithParam<RadioTypeCase> {};

TEST_P(RadioTypeTest, StoresTypeBytesAndDefaults) {
  const RadioTypeCase& c = GetParam();
  Params p{};
  p[52] = 0x33;
  p[53] = 0x2F;
  for (int k = 0; k < 5; ++k) p[54 + k] = static_cast<uint8_t>(0xF0 | (k + 1));
  StoreRadioType(p, c.menu_number);
  LoadTypeDefaults(p, c.menu_number);
  EXPECT_EQ(p[52], c.type_byte);
  EXPECT_EQ(p[53], c.model_byte);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(p[54 + k] >> 4, c.selectors[k]) << "P" << 54 + k;
    EXPECT_EQ(p[54 + k] & 0x0F, k + 1) << "P" << 54 + k << " low nibble is another field's";
  }
}

constexpr std::array<int, 5> kRowA = {2, 0, 2, 3, 5}, kRowB = {2, 0, 2, 2, 5},
                             kRowC = {0, 0, 3, 4, 1}, kRowD = {0, 0, 3, 2, 1};

INSTANTIATE_TEST_SUITE_P(
    Kqp240, RadioTypeTest,
    testing::Values(RadioTypeCase{"UhfDisplay", kUhfDisplay, 112, 0, kRowD},
                    RadioTypeCase{"UhfStandard", kUhfStandard, 112, 16, kRowD},
                    RadioTypeCase{"NonStandard", 0, 0, 0, kRowA},
                    RadioTypeCase{"VhfStandard", 1, 80, 16, kRowB},
                    RadioTypeCase{"Display6", 6, 96, 0, kRowC},
                    RadioTypeCase{"Display8", 8, 128, 0, kRowA},
                    // Not on the menu: taken as non-standard.
                    RadioTypeCase{"PastMenu", 9, 0, 0, kRowA}),
    [](const testing::TestParamInfo<RadioTypeCase>& info) { return info.param.name; });

TEST(DividerWordsTest, UhfDefaultsGiveTheDividersLowByteFirst) {
  Params p{};
  StoreRadioType(p, kUhfStandard);
  const DividerResult r = LoadTypeDefaults(p, kUhfStandard);
  // 2320, 1450, 1933, 1160, 967, 580, 290, 2272.
  const std::array<uint8_t, 16> words = {16,  9, 170, 5, 141, 7, 136, 4,
                                         199, 3, 68,  2, 34,  1, 224, 8};
  EXPECT_TRUE(std::equal(words.begin(), words.end(), p.begin() + 64));
  EXPECT_FALSE(r.check_oscillator);
  EXPECT_FALSE(r.check_if);
}

TEST(DividerWordsTest, PrescalerFlagIsNoPartOfTheDivider) {
  Params p = NewRadio(kUhfStandard);
  SetHighNibble(p, 56, 1);  // modulus 64
  StoreDividers(p);
  EXPECT_EQ(p[64], 16);
  EXPECT_EQ(p[65], 9 + 64);
  EXPECT_EQ(p[79], 8 + 64);
  const SynthesizerParams params = LoadSynthesizer(p);
  EXPECT_EQ(params.prescaler, 64);
  EXPECT_EQ(params.dividers[0], 2320);
  EXPECT_EQ(params.dividers[7], 2272);
}

TEST(DividerWordsTest, ChecksAgainstTheFirstReferenceOfSetZero) {
  // 17.149736 MHz with set 2: 17.149736 / .0125 = 1371.98 would pass, but
  // the check divides by .00625: 2743.958 is .042 from whole.
  Params p = NewRadio(kUhfStandard);
  SetHighNibble(p, 54, 2);
  SetHighNibble(p, 55, 3);
  const DividerResult r = StoreDividers(p);
  EXPECT_TRUE(r.check_oscillator);
  EXPECT_FALSE(r.check_if);
  EXPECT_EQ(p[64] + 256 * p[65], 1372);
}

TEST(DamagedParametersTest, SelectorsPastTheirTablesGiveNoFrequency) {
  Params p = NewRadio(kUhfStandard);
  for (int byte = 54; byte <= 58; ++byte) SetHighNibble(p, byte, 15);
  StoreDividers(p);
  const SynthesizerParams params = LoadSynthesizer(p);
  EXPECT_EQ(params.oscillator_mhz, 0);
  EXPECT_EQ(params.prescaler, 0);
  EXPECT_EQ(params.if_mhz, 0);
  EXPECT_EQ(params.multiplier, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(params.dividers[i], 0);

  const StoreResult r = StoreFrequency(params, kPrevious, 450, Direction::kReceive);
  EXPECT_TRUE(r.main_count_too_high);
  EXPECT_EQ(r.stored, kPrevious);
  EXPECT_TRUE(FrequencyOf(params, kPrevious, Direction::kReceive).none);
}

TEST(TableLookupTest, LastEntriesAreReadAndOnePastIsZero) {
  EXPECT_EQ(ReferenceFrequency(2, 7), .012);
  EXPECT_EQ(ReferenceFrequency(1, 7), .0049999223);
  EXPECT_EQ(ReferenceFrequency(3, 0), 0);
  EXPECT_EQ(ReferenceFrequency(0, 8), 0);
  EXPECT_EQ(ReferenceFrequency(-1, 0), 0);
  EXPECT_EQ(Oscillator(7), 14.6);
  EXPECT_EQ(Oscillator(8), 0);
  EXPECT_EQ(Prescaler(7), 256);
  EXPECT_EQ(Prescaler(8), 0);
  EXPECT_EQ(IntermediateFrequency(9), -74.7);
  EXPECT_EQ(IntermediateFrequency(10), 0);
  EXPECT_EQ(Multiplier(7), .25f);
  EXPECT_EQ(Multiplier(8), 0);
}

struct BandCase {
  const char* name;
  int type_nibble;
  int range_nibble;
  BandGroup group;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandGroupTest : public testing::TestWithParam<BandCase> {};

TEST_P(BandGroupTest, PicksTheGroupForTypeAndRange) {
  const BandCase& c = GetParam();
  EXPECT_EQ(BandGroupFor(c.type_nibble, c.range_nibble), c.group);
}

INSTANTIATE_TEST_SUITE_P(
    Kqp240, BandGroupTest,
    testing::Values(
        // 110.6 is held as 111, 418.6 as 419.
        BandCase{"VhfRange1", 5, 1, {111, 119, 129, 141, 156}},
        BandCase{"UhfRange3", 7, 3, {419, 432, 431, 450, 470}},
        BandCase{"LastGroup", 8, 7, {208, 216, 224, 234, 247}},
        BandCase{"UnusedGroup", 6, 6, {0, 0, 0, 0, 0}},
        // Type 0 lands on line 3 of the range before last.
        BandCase{"NonStandardRange3", 0, 3, {132, 141, 151, 163, 178}},
        BandCase{"NonStandardRange1", 0, 1, {0, 0, 0, 0, 0}},
        BandCase{"RangePastTable", 8, 15, {0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

}  // namespace
}  // namespace radiobench::kqp240
