#include "kqm460/synthesizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "kqm460/image.h"

namespace radiobench::kqm460 {
namespace {

// A dash UHF radio on defaults row U: set 0, 14.5 MHz, prescaler 80,
// IF -21.4 MHz, multiplier 1.
std::vector<uint8_t> RowU() {
  std::vector<uint8_t> image(kImageSize, 0);
  image[kSynthByte1] = kRowU.byte10;
  image[kSynthByte2] = kRowU.byte11;
  StoreDividers(image, kRowU.referenceSet);
  return image;
}

TEST(MobileSynthesizer, DividersAreFlooredAndPackedInSixBitsAndTwo) {
  std::vector<uint8_t> image = RowU();
  // 14.5 / .00625 = 2320; / .01 = 1450; / .006382042 = 2272.0001.
  const int words[] = {2320, 1450, 2320, 2272};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(image[12 + 2 * j], words[j] / 64) << j;
    EXPECT_EQ(image[13 + 2 * j], (words[j] % 64) * 4) << j;
    EXPECT_EQ(DividerWord(image, j), words[j]);
  }
  // 21.4 / .006382042 = 3353.16: the IF check fails on the fourth reference.
  const DividerChecks checks = StoreDividers(image, 0);
  EXPECT_FALSE(checks.oscillator);
  EXPECT_TRUE(checks.intermediate);
}

struct EntryCase {
  const char* what;
  double mhz;
  Direction direction;
  FrequencyEntry result;
  uint8_t b0, b1, b2;
};

TEST(MobileSynthesizer, StoresTheNearestReferenceWithTiesToTheLowerIndex) {
  // Worked by hand on row U. A receive target is the frequency + IF.
  const EntryCase cases[] = {
      // 428.6 MHz: 68576 steps of 6.25 kHz, N 857, A 16; index 1 (10 kHz)
      // gives 428.6 as well, and the tie goes to index 0.
      {"exact fit, tie", 450, Direction::kReceive, FrequencyEntry::kStored, 0xE3, 89, 33},
      // Lowest band edge: 98.6 MHz target, N 197, A 16.
      {"120 MHz edge", 120, Direction::kReceive, FrequencyEntry::kStored, 0xE0, 197, 33},
      {"230 MHz edge", 230, Direction::kReceive, FrequencyEntry::kStored, 0xE1, 161, 33},
      {"340 MHz edge", 340, Direction::kReceive, FrequencyEntry::kStored, 0xE2, 125, 33},
      // 548.6 MHz: with 6.25 kHz N would be 1097; only 10 kHz (index 1)
      // keeps N within 1023: N 685, A 60.
      {"570 MHz edge", 570, Direction::kReceive, FrequencyEntry::kStored, 0xE6, 173, 121},
      // 24880 steps: A would be 0, below 3 with a prescaler under 120, so
      // N gives one turn: N 310, A 80.
      {"swallow borrows", 155.5, Direction::kTransmit, FrequencyEntry::kStored, 0xE1, 54, 161},
      {"zero is no frequency", 0, Direction::kReceive, FrequencyEntry::kStored, 0xFF, 7, 7},
      {"below 120", 119.99, Direction::kReceive, FrequencyEntry::kRefused, 0xE7, 7, 7},
      {"between the bands", 300, Direction::kTransmit, FrequencyEntry::kRefused, 0xE7, 7, 7},
      {"above 570", 570.01, Direction::kReceive, FrequencyEntry::kRefused, 0xE7, 7, 7},
  };
  const std::vector<uint8_t> image = RowU();
  const MobileSynth synth = LoadSynth(image, 0);
  for (const EntryCase& c : cases) {
    // The record's flags in bits 5-7 are never touched.
    uint8_t triple[3] = {0xE7, 7, 7};
    EXPECT_EQ(StoreFrequency(synth, triple, c.mhz, c.direction), c.result) << c.what;
    EXPECT_EQ(triple[0], c.b0) << c.what;
    EXPECT_EQ(triple[1], c.b1) << c.what;
    EXPECT_EQ(triple[2], c.b2) << c.what;
    if (c.result == FrequencyEntry::kStored && c.mhz != 0) {
      EXPECT_NEAR(*FrequencyOf(synth, triple, c.direction), c.mhz, 1e-9) << c.what;
    }
  }
}

TEST(MobileSynthesizer, ReadsNoFrequencyFromBitFour) {
  const MobileSynth synth = LoadSynth(RowU(), 0);
  for (uint8_t b0 : {0x1F, 0xFF, 0x10}) {
    const uint8_t triple[3] = {b0, 89, 33};
    EXPECT_FALSE(FrequencyOf(synth, triple, Direction::kReceive)) << int(b0);
  }
}

TEST(MobileSynthesizer, WhenNoReferenceFitsTheOldBytesStay) {
  struct Case {
    const char* what;
    uint8_t byte10, byte11;
  };
  const Case cases[] = {
      // Prescaler 20: 428.6 MHz needs N above 1023 with every reference.
      {"main count too high", 0x61, 0x12},
      // Multiplier 0, which the non-standard page can reach: no step to
      // divide by.
      {"multiplier 0", 0x31, 0x02},
      // Oscillator index 0 and IF index 9 point past their tables.
      {"unknown oscillator", 0x30, 0x12},
      {"unknown IF", 0x31, 0x19},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = RowU();
    image[kSynthByte1] = c.byte10;
    image[kSynthByte2] = c.byte11;
    StoreDividers(image, 0);
    const MobileSynth synth = LoadSynth(image, 0);
    uint8_t triple[3] = {0x23, 89, 33};
    EXPECT_EQ(StoreFrequency(synth, triple, 450, Direction::kReceive),
              FrequencyEntry::kMainCountTooHigh)
        << c.what;
    EXPECT_EQ(triple[0], 0x23) << c.what;
    EXPECT_EQ(triple[1], 89) << c.what;
    EXPECT_EQ(triple[2], 33) << c.what;
  }
}

TEST(MobileSynthesizer, LookupsPastTheirTablesGiveNothing) {
  EXPECT_FALSE(Oscillator(0));
  EXPECT_FALSE(Oscillator(8));
  EXPECT_FALSE(Prescaler(15));
  EXPECT_FALSE(IntermediateFrequency(-1));
  EXPECT_EQ(*Oscillator(7), 14.3);
  EXPECT_EQ(*Prescaler(7), 10);
  EXPECT_EQ(*IntermediateFrequency(7), 52.95);
}

}  // namespace
}  // namespace radiobench::kqm460
