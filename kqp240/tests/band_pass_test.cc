#include "kqp240/band_pass.h"

#include "kqp240/image.h"
#include "kqp240/synth_tables.h"
#include "kqp240/tests/run_fixture.h"

namespace radiobench::kqp240 {
namespace {

constexpr uint8_t kBandBits = 0x38;

class BandPassRun : public ProgramRun {
 protected:
  // A new buffer of radio-type menu answer `menu` and frequency range `range`.
  void NewRadio(int menu, int range) {
    Create("R1");
    Start();
    RadioParameters p(buffer().image.data(), kParamCount);
    StoreRadioType(p, menu);
    LoadTypeDefaults(p, menu);
    p[52] = static_cast<uint8_t>((p[52] & 0xF0) | range);
  }

  // Stores both frequencies of the record at k, as the pages would, and
  // marks row `n` of the system in use.
  void StoreRow(int system, int n, int k, double rxMhz, double txMhz) {
    const SynthesizerParams params =
        LoadSynthesizer(ConstRadioParameters(buffer().image.data(), kParamCount));
    PortableImage image = portable();
    auto put = [&](int at, double mhz, Direction direction) {
      const StoreResult r = StoreFrequency(params, {}, mhz, direction);
      ASSERT_FALSE(r.obtained.none) << mhz;
      image.S(system, at) = r.stored.b0;
      image.S(system, at + 1) = r.stored.b1;
      image.S(system, at + 2) = r.stored.b2;
    };
    put(k, rxMhz, Direction::kReceive);
    put(k + 4, txMhz, Direction::kTransmit);
    image.S(system, kRowFlagsAt + n - 1) |= kRowInUse;
  }

  PortableImage portable() { return PortableImage(buffer().image); }
};

TEST_F(BandPassRun, BandAndTuningCodesFollowTheBandTable) {
  struct Case {
    int menu, range;
    double rx, tx;
    int rxBand, txBand;
    int tuning;  // -1: the variant has no tuning code, byte 3 stays
  };
  const Case cases[] = {
      // Type 8 range 1: edges 132 | 141 151 163; IF +21.4, so no offset.
      {8, 1, 140, 140, 2, 4, 9},   // (140 - 132) x 1.14 = 9.12
      {8, 1, 135, 150, 2, 1, 3},
      {8, 1, 125, 170, 1, 3, 0},   // below the tuning base: limited to 0
      {8, 1, 175, 160, 3, 6, 31},  // 49.02 limited to 31
      // Range 5 steps 2 per MHz: edges 174 | 182 190 201.
      {8, 5, 180, 180, 3, 4, 12},
      // Type 5 range 1: edges 111 | 119 129 141; IF -21.4 gives offset -21.
      {5, 1, 150, 150, 1, 3, 20},  // (150 - 111 - 21) x 1.14 = 20.52
      {5, 1, 131, 125, 0, 1, 0},
      // Type 7 (UHF) has band codes only: edges 382 | 397 396 419.
      {7, 1, 420, 420, 2, 3, -1},
      {7, 1, 415, 390, 0, 4, -1},
  };
  constexpr int kChannel = 3, k = ChannelRecord(kChannel);
  for (const Case& c : cases) {
    NewRadio(c.menu, c.range);
    StoreRow(1, kChannel, k, c.rx, c.tx);
    PortableImage image = portable();
    image.S(1, k) |= kBandBits;  // stale codes are replaced
    image.S(1, k + 4) |= kBandBits;
    image.S(1, k + 3) = 0xD5;    // bit 7 belongs to the record, not the tuning code
    const uint8_t rx0 = image.S(1, k), tx0 = image.S(1, k + 4);

    BandPass(*session_);
    const std::string label = "type menu " + std::to_string(c.menu) + " rx " + std::to_string(c.rx);
    EXPECT_EQ((image.S(1, k) & kBandBits) >> 3, c.rxBand) << label;
    EXPECT_EQ((image.S(1, k + 4) & kBandBits) >> 3, c.txBand) << label;
    EXPECT_EQ(image.S(1, k) & ~kBandBits, rx0 & ~kBandBits) << label;
    EXPECT_EQ(image.S(1, k + 4) & ~kBandBits, tx0 & ~kBandBits) << label;
    EXPECT_EQ(image.S(1, k + 3), c.tuning < 0 ? 0xD5 : 0x80 | c.tuning) << label;
    EXPECT_EQ(image.Mode(1), kConventional);
    EXPECT_EQ(screen().Row(19, 28, 50), "check system: 1 chan: 3");
  }
}

TEST_F(BandPassRun, TrunkedSystemsPassTheirTwentyRepeaters) {
  NewRadio(8, 1);
  PortableImage image = portable();
  image.S(4, kModeByte) = kGroupScan;
  StoreRow(4, 1, RepeaterRecord(20), 140, 140);
  BandPass(*session_);
  EXPECT_EQ((image.S(4, RepeaterRecord(20)) & kBandBits) >> 3, 2);
  EXPECT_EQ(image.S(4, RepeaterRecord(20) + 3), 9);
  EXPECT_EQ(image.Mode(4), kGroupScan);
  EXPECT_EQ(screen().Row(19, 28, 50), "check system: 4 rptr:20");
}

TEST_F(BandPassRun, SystemWithoutAUsedRowLosesItsMode) {
  NewRadio(8, 1);
  PortableImage image = portable();
  // System 2 has a frequency but no row marked in use; its companding bit stays.
  StoreRow(2, 1, ChannelRecord(1), 140, 140);
  image.S(2, kRowFlagsAt) = 0;
  image.S(2, kModeByte) = 0x80 | kConventional;
  image.S(3, kModeByte) = kStandardNkt;
  const uint8_t b0 = image.S(2, ChannelRecord(1));
  BandPass(*session_);
  EXPECT_EQ(image.S(1, kModeByte), kModeNone);  // the new buffer's system 1
  EXPECT_EQ(image.S(2, kModeByte), 0x80);
  EXPECT_EQ(image.S(3, kModeByte), kModeNone);
  EXPECT_EQ(image.S(2, ChannelRecord(1)), b0);
  EXPECT_EQ(Row(19), "");
}

// The non-standard type, a type nibble no menu gives (from a file or a
// radio), or a range the band variant lacks: no band-table group, so the
// rows keep the codes they have.
TEST_F(BandPassRun, NoBandTableGroupLeavesTheRowsAlone) {
  for (uint8_t typeByte : {0x03, 0x01, 0x91, 0x70, 0x76}) {
    NewRadio(8, 1);
    StoreRow(1, 1, ChannelRecord(1), 140, 140);
    PortableImage image = portable();
    image.P(52) = typeByte;
    image.S(1, ChannelRecord(1) + 3) = 0x55;
    const std::vector<uint8_t> before = buffer().image;
    BandPass(*session_);
    EXPECT_TRUE(buffer().image == before) << "P(52) " << int(typeByte);
  }
}

}  // namespace
}  // namespace radiobench::kqp240
