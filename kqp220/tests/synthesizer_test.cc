/*
 * Checks that the divider words computed from the radio nibbles, the frequencies stored into
 * channel fields and the frequencies read back from them agree with each other. Each test starts
 * from the fixture's UHF image, whose constructor sets the nibbles in order and then runs
 * ComputeDividers, keeping its checks. The tests then change single nibbles or fields and look at
 * StoreFrequency, FrequencyOf and FindPair. Frequencies the synthesizer cannot reach must leave
 * the mark values in the channel's fields.
 */
#include "kqp220/synthesizer.h"

#include <gtest/gtest.h>

namespace radiobench::kqp220 {
namespace {

// A UHF buffer: pair 1 (6.25 and 10 kHz), 14.5 MHz, prescaler 80, IF -45.
class Synth : public ::testing::Test {
 protected:
  Synth() : image_(bytes_) {
    image_.Reset();
    image_.StoreNewRadioDefaults();
    image_.SetPair(1);
    image_.SetRadioNibble(radio::kOscillator, 1);
    image_.SetRadioNibble(radio::kPrescaler, 3);
    image_.SetRadioNibble(radio::kIntermediate, 4);
    // Dividers are computed only after every nibble above is set, so that they describe this pair,
    // oscillator, prescaler and IF.
    checks_ = ComputeDividers(image_);
  }
  // Rebuilds the count as 80 times the main count plus the swallow count. The main count is read
  // from the field two letters past SelectField's letter, and the swallow count from the field one
  // past it.
  int Total(Way way) {
    const char x = SelectField(way);
    return 80 * image_.Channel(1, x + 2).Value() + image_.Channel(1, x + 1).Value();
  }
  std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kImageSize);
  PortableImage image_;
  DividerChecks checks_;
};

TEST_F(Synth, UhfDividersAndPairFoundAgain) {
  EXPECT_EQ(image_.Radio(radio::kDivider0), NibbleField::Of({0, 9, 1, 0}));  // 2320
  EXPECT_EQ(image_.Radio(radio::kDivider1), NibbleField::Of({0, 5, 10, 10}));  // 1450
  EXPECT_FALSE(checks_.oscillator);
  EXPECT_FALSE(checks_.intermediate);
  // With the pair cleared, FindPair must recover pair 1 from the divider words alone.
  image_.SetPair(0);
  EXPECT_EQ(FindPair(image_), 1);
  image_.SetRadioNibble(radio::kOscillator, 2);  // 14.4 MHz fits no pair with these dividers
  EXPECT_EQ(FindPair(image_), 0);
}

TEST_F(Synth, BandsAndTheMark) {
  const struct {
    double mhz;
    double reads;
  } cases[] = {{520.9, 520.9}, {521.1, 0}, {227, 227}, {228, 0}, {127.9, 0}, {398, 398}};
  for (const auto& c : cases) {
    StoreFrequency(image_, 1, Way::kTransmit, c.mhz);
    EXPECT_NEAR(FrequencyOf(image_, 1, Way::kTransmit), c.reads, 1e-6) << c.mhz;
    if (c.reads == 0) {
      EXPECT_EQ(image_.Channel(1, channel::kTxSwallow).Value(), kMarkSwallow);
      EXPECT_EQ(image_.Channel(1, channel::kTxMain).Value(), kMarkMain);
    }
  }
}

TEST_F(Synth, SmallSwallowBorrowsFromMain) {
  // 450.0 MHz on 6.25 kHz: total 72000 = 80 x 900 + 0, kept as 899 and 80.
  StoreFrequency(image_, 1, Way::kTransmit, 450.0);
  EXPECT_EQ(image_.Channel(1, channel::kTxMain).Value(), 899);
  EXPECT_EQ(image_.Channel(1, channel::kTxSwallow).Value(), 80);
  EXPECT_NEAR(FrequencyOf(image_, 1, Way::kTransmit), 450.0, 1e-9);
}

TEST_F(Synth, ReceiveOf460025IsSpeltApartWithTheSameCounts) {
  StoreFrequency(image_, 1, Way::kReceive, 460.025);
  // The receive nibbles are checked as stored. Total then confirms they still give the same count,
  // 66404.
  EXPECT_EQ(image_.Channel(1, channel::kRxSwallow), NibbleField::Of({5, 4}));
  EXPECT_EQ(image_.Channel(1, channel::kRxMain), NibbleField::Of({3, 3, 13}));
  EXPECT_EQ(Total(Way::kReceive), 66404);  // 415.025 MHz on 6.25 kHz
  EXPECT_NEAR(FrequencyOf(image_, 1, Way::kReceive), 460.025, 1e-9);
}

TEST_F(Synth, NearerReferenceJudgedBeforeTheMultiplier) {
  // With M = 2 the steps are 12.5 and 20 kHz: 450.024 is nearer 450.025.
  image_.SetRadioNibble(radio::kMultiplier, 2);
  StoreFrequency(image_, 1, Way::kTransmit, 450.024);
  EXPECT_NEAR(FrequencyOf(image_, 1, Way::kTransmit), 450.025, 1e-9);
}

TEST_F(Synth, ZeroParametersNeverDivide) {
  StoreFrequency(image_, 1, Way::kTransmit, 450.0);
  // Zeroing divider 0 after a good store must make the read-back 0 rather than a division by zero.
  image_.SetRadio(radio::kDivider0, NibbleField::Of({0, 0, 0, 0}));
  EXPECT_EQ(FrequencyOf(image_, 1, Way::kTransmit), 0);
  for (char zeroed : {radio::kPrescaler, radio::kMultiplier}) {
    // Dividers are recomputed each round, because the line above zeroed divider 0.
    ComputeDividers(image_);
    image_.SetRadioNibble(zeroed, 0);
    EXPECT_FALSE(StoreFrequency(image_, 2, Way::kTransmit, 450.0));
    EXPECT_EQ(image_.Channel(2, channel::kTxMain).Value(), kMarkMain) << zeroed;
    // Each round puts back the value the fixture uses (3 for the prescaler, 1 for the multiplier),
    // so that the next round zeroes only one nibble.
    image_.SetRadioNibble(zeroed, zeroed == radio::kPrescaler ? 3 : 1);
  }
  // A nibble past the tables reads as 0, never past them.
  image_.SetRadioNibble(radio::kOscillator, 15);
  EXPECT_EQ(FrequencyOf(image_, 1, Way::kTransmit), 0);
}

TEST_F(Synth, MainCountPast1023StoresTheMark) {
  image_.SetRadioNibble(radio::kPrescaler, 5);  // 32: 450 MHz needs N = 2250
  // Unlike the zero-parameter case, the store itself reports success here. The read-back of 0
  // shows that the mark went in instead of the count.
  EXPECT_TRUE(StoreFrequency(image_, 1, Way::kTransmit, 450.0));
  EXPECT_EQ(FrequencyOf(image_, 1, Way::kTransmit), 0);
}

}  // namespace
}  // namespace radiobench::kqp220
