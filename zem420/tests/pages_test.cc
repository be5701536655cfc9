#include "zem420/image.h"
#include "zem420/tests/run_fixture.h"

namespace radiobench::zem420 {
namespace {

class Pages : public ProgramRun {
 protected:
  // A new UHF buffer at the main menu, ready for bytes set by the test.
  void NewBuffer() {
    Create("ab1");
    Start();
  }
  // The value place of a row, columns 28 to 47, without trailing blanks.
  std::string Value(int row) const {
    std::string text = screen().Row(row, 28, 47);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  bool PointerAt(int row) const { return screen().Row(row, 1, 2) == "->"; }
  uint8_t& At(int address) { return buffer().image[address]; }

  int Parameters(std::string_view keys) {
    console_.Keys(keys);
    return OnPage([&] { return ParameterPage(*session_, state_); });
  }
  int Channel(int c, std::string_view keys) {
    console_.Keys(keys);
    return OnPage([&] { return ChannelPage(*session_, state_, c); });
  }
  EditState state_;
};

TEST_F(Pages, RadioTypeMenuSetsTheTypeBytes) {
  const std::tuple<const char*, uint8_t, uint8_t> cases[] = {
      {"", 0x31, 0x12}, {"1", 0x31, 0x12}, {"x", 0x31, 0x12}, {"2", 0x11, 0x12}};
  for (auto [answer, b254, b255] : cases) {
    Create("ab1", answer);
    Start();
    EXPECT_EQ(image()[254], b254) << answer;
    EXPECT_EQ(image()[255], b255) << answer;
    EXPECT_EQ(buffer().state, BufferState::kFull);
  }
}

// The nonstandard page steps each table index, checks the parameters on
// rows 23 and 24, and N goes on to the header page.
TEST_F(Pages, NonstandardPageStepsTheTablesAndChecksThem) {
  Command("e"), console_.Line("ab1").Line("0");
  console_.Keys("dc");     // oscillator index 1 -> 2 (14.4 MHz)
  console_.Keys("dddcc");  // multiplier 1 -> 3
  Start();
  EXPECT_EQ(screen().Row(10, 27, 38), " 6.250000000");
  EXPECT_EQ(Row(7), "                 --- nonstansard ---");
  EXPECT_EQ(Value(15), " 14.4");
  EXPECT_EQ(image()[254], 0x32);
  EXPECT_EQ(image()[255], 0x32);
  EXPECT_EQ(Row(23), "Check Ref. Osc. and Freq. Data");

  Command("e"), console_.Line("ab1").Line("0").Keys("n");
  Start();
  EXPECT_EQ(Row(19), "Change comment,y/[n]?");
}

// Every index wraps to 0 from 7 or from any value past it (a damaged
// file), the multiplier to 1, and only the field's own nibble changes.
TEST_F(Pages, NonstandardNibblesWrapAtEight) {
  const std::tuple<const char*, uint8_t, uint8_t, uint8_t, uint8_t> cases[] = {
      {"dc", 0xF7, 0xFF, 0xF0, 0xFF},    // oscillator 7 -> 0
      {"dc", 0x3F, 0x00, 0x30, 0x00},    // oscillator 15 -> 0
      {"ddc", 0x91, 0x00, 0x01, 0x00},   // prescaler 9 -> 0
      {"dddc", 0x00, 0x5C, 0x00, 0x50},  // IF 12 -> 0
      {"uc", 0x00, 0xF2, 0x00, 0x12},    // multiplier 15 -> 1
      {"uc", 0x00, 0x72, 0x00, 0x12},    // multiplier 7 -> 1
  };
  for (auto [keys, b254, b255, w254, w255] : cases) {
    NewBuffer();
    At(254) = b254, At(255) = b255;
    console_.Keys(keys);
    OnPage([&] { NonstandardPage(*session_, state_); });
    EXPECT_EQ(image()[254], w254) << keys;
    EXPECT_EQ(image()[255], w255) << keys;
  }
}

TEST_F(Pages, HeaderPageTakesANewComment) {
  NewBuffer();
  Command("e"), console_.Keys("y").Line("spare car");
  Continue();
  EXPECT_EQ(buffer().comment, "spare car");
  EXPECT_EQ(Row(3).substr(0, 18), "Comment: spare car");
  EXPECT_EQ(screen().Row(8, 9, 32), "*** Radio Parameters ***");
}

// Stepping option key 2 passes key 1's function unless it is "disabled";
// a function outside the table shows blank and steps to the first free
// one. The busy bits that share the byte stay.
TEST_F(Pages, OptionKeysSkipTheOtherKeysFunction) {
  const std::tuple<int, int, const char*> cases[] = {
      {0, 1, " call"}, {0, 5, "monitor"}, {5, 4, "disabled"}, {1, 7, " scan"}, {0, 6, "monitor"},
  };
  for (auto [key1, key2, after] : cases) {
    NewBuffer();
    At(kOptionKeys) = static_cast<uint8_t>(0xC0 | key2 << 3 | key1);
    Parameters("ddc");
    EXPECT_EQ(Value(13), after) << key1 << "," << key2;
    EXPECT_EQ(image()[kOptionKeys] & 0xC7, 0xC0 | key1);
  }
  NewBuffer();
  At(kOptionKeys) = 7;
  Parameters("");
  EXPECT_EQ(Value(12), "");
}

// Without a " scan" key the priority fields show why they do not apply,
// force their values into the image, and one D from option key 2 passes
// them all to the key acknowledge beep.
TEST_F(Pages, FieldsThatDoNotApplyAreForcedAndPassedOver) {
  NewBuffer();
  At(kOptionKeys) = 0x11;       // monitor and call
  At(kPriorityTimeOut) = 0x23;  // time-out 1, first priority 3
  At(kSecondPriority) = 0x45;   // message beep off, second priority 5
  At(kScanFlags) = 0x40;        // transmit on channel switch
  Parameters("ddd");
  EXPECT_TRUE(PointerAt(20));
  EXPECT_EQ(Value(15), "N/A without scan");
  EXPECT_EQ(Value(17), "N/A without scan");
  EXPECT_EQ(image()[kPriorityTimeOut], 0x20 | kChannelSwitch);
  EXPECT_EQ(image()[kSecondPriority], 0x00);
  EXPECT_EQ(image()[kScanFlags], 0x30);
  // U from there passes them again, up to option key 2.
  Parameters("dddu");
  EXPECT_TRUE(PointerAt(13));
}

TEST_F(Pages, PriorityQuietlatchScanNeedsASecondPriorityChannel) {
  NewBuffer();
  Parameters("dddc");
  EXPECT_NE(console_.Shown(15, "? 2nd Priority req'd"), nullptr);
  EXPECT_EQ(Value(15), "disabled");
  EXPECT_EQ(image()[kScanFlags] & kPriorityQlScanBit, 0);

  NewBuffer();
  At(kSecondPriority) = 4;
  Parameters("dddc");
  EXPECT_EQ(Value(15), "enabled");
  EXPECT_EQ(Value(17), "N/A with priority QL");
  EXPECT_EQ(Value(23), "N/A with priority QL");
  EXPECT_EQ(image()[kPriorityTimeOut] & 0x1F, 0);
}

// Cycles that wrap at a limit wrap any value at or above it and write only
// their own bits.
TEST_F(Pages, CyclesWrapAndKeepTheirNeighbours) {
  const std::tuple<const char*, int, uint8_t, uint8_t> cases[] = {
      {"c", kPriorityTimeOut, 0xF4, 0x14},        // time-out 7 -> 0, priority 20 stays
      {"ddddc", kPriorityTimeOut, 0x54, 0x40},    // first priority 20 -> 0
      {"ddddc", kPriorityTimeOut, 0x5E, 0x40},    // first priority 30 -> 0
      {"dddddc", kSecondPriority, 0xFE, 0xE0},    // second priority 30 -> 0, beeps stay
      {"dddddc", kSecondPriority, 0x14, 0x00},    // second priority 20 -> 0
  };
  for (auto [keys, address, before, after] : cases) {
    NewBuffer();
    At(address) = before;
    Parameters(keys);
    EXPECT_EQ(image()[address], after) << keys << " " << int(before);
  }
}

TEST_F(Pages, ChannelHeadingJumps) {
  const std::tuple<const char*, int> cases[] = {{"7", 7}, {"0", kParameterPage}, {"x", kParameterPage},
                                                {"", 1}};
  for (auto [typed, page] : cases) {
    NewBuffer();
    console_.Keys("c").Line(typed);
    EXPECT_EQ(OnPage([&] { return ChannelPage(*session_, state_, 1); }), page) << typed;
  }
  // A number that is no channel leaves the page as it was.
  NewBuffer();
  console_.Keys("c").Line("25");
  OnPage([&] { return ChannelPage(*session_, state_, 1); });
  EXPECT_EQ(Row(8), "->            --- Channel  1 Parameters ---               < Control Keys >");
  // N on the last channel goes round to the header page.
  EXPECT_EQ(Channel(19, "n"), kHeaderPage);
  EXPECT_EQ(Channel(4, "n"), 5);
  EXPECT_EQ(Channel(4, "m"), kMenu);
}

// Receive 450 MHz on a UHF buffer: target 428.6 MHz on the first 6.25 kHz
// reference; the offset keys then set the transmit frequency from it.
TEST_F(Pages, FrequenciesAndTheOffsetKeys) {
  NewBuffer();
  console_.Keys("dc").Line("450");
  Channel(1, "");
  EXPECT_EQ(Value(11), "450.00000");
  const std::vector<uint8_t> word(image().begin() + kReceiveWord, image().begin() + kReceiveWord + 4);
  EXPECT_EQ(word, (std::vector<uint8_t>{33, 89, 67, 36}));

  const std::pair<const char*, const char*> offsets[] = {
      {"5", "455.00000"}, {"-", "449.40000"}, {"=", "450.60000"}, {"s", "450.00000"}};
  for (auto [key, shown] : offsets) {
    Channel(1, std::string("dd") + key);
    EXPECT_EQ(Value(12), shown) << key;
  }
  // 0 is no frequency: R = 16383, the counts stay.
  console_.Keys("dc").Line("0");
  Channel(1, "");
  EXPECT_EQ(Value(11), "  0.00000");
  EXPECT_EQ(image()[kReceiveWord + 2], 0xFF);
  EXPECT_EQ(image()[kReceiveWord + 3], 0xFF);
  EXPECT_EQ(image()[kReceiveWord + 1], 89);
}

TEST_F(Pages, RefusedFrequencyReopensItsEntry) {
  NewBuffer();
  console_.Keys("dc").Line("300").Line("450.1");
  Channel(2, "");
  EXPECT_NE(console_.Shown(11, "? invalid"), nullptr);
  EXPECT_NE(console_.Shown(24, "type in frequency, then press <ent> ..."), nullptr);
  EXPECT_EQ(Value(11), "450.10000");
  EXPECT_EQ(Row(24), "");
  // "5" from no receive frequency gives 5 MHz, refused: the entry opens.
  NewBuffer();
  console_.Keys("dd5").Line("460");
  Channel(3, "");
  EXPECT_EQ(Value(12), "460.00000");
}

TEST_F(Pages, QuietlatchModesAndNumbers) {
  NewBuffer();
  // Receive mode to DQL, then code 754.
  console_.Keys("dddcc").Keys("dc").Line("754");
  Channel(1, "");
  EXPECT_EQ(Value(14), "DQL");
  EXPECT_EQ(Value(15), "754");
  EXPECT_EQ(image()[kReceiveQuietlatch], 0x82);
  EXPECT_EQ(image()[kReceiveQuietlatch + 1], 0xEC);
  // S on the transmit mode copies mode and number, and the pointer moves
  // on to the transmit number.
  Channel(1, "ddddds");
  EXPECT_EQ(Value(17), "DQL");
  EXPECT_EQ(Value(18), "754");
  EXPECT_TRUE(PointerAt(18));
  EXPECT_EQ(image()[kTransmitQuietlatch], 0x82);
  EXPECT_EQ(image()[kTransmitQuietlatch + 1], 0xEC);
  // An external receive mode copies as none, and the number is cleared.
  At(kReceiveQuietlatch) = 0x04;
  Channel(1, "ddddds");
  EXPECT_EQ(Value(17), "None");
  EXPECT_EQ(Value(18), "000");
  EXPECT_EQ(image()[kTransmitQuietlatch], 0x00);
}

// A stored number its mode refuses is met as the page is drawn: the
// refusal, and the entry until an accepted number is typed (an empty line
// leaves it and brings the entry back).
TEST_F(Pages, RefusedStoredQuietlatchOpensTheEntry) {
  NewBuffer();
  At(kReceiveQuietlatch) = 0x01;
  At(kReceiveQuietlatch + 1) = 40;
  console_.Line("").Line("99").Line("12");
  Channel(1, "");
  EXPECT_NE(console_.Shown(15, "? invalid"), nullptr);
  EXPECT_EQ(image()[kReceiveQuietlatch + 1], 12);
  EXPECT_EQ(Value(15), "012");
  // A mode above 5 is drawn as none and stored so.
  NewBuffer();
  At(kTransmitQuietlatch) = 0x09;
  Channel(1, "");
  EXPECT_EQ(Value(17), "None");
  EXPECT_EQ(image()[kTransmitQuietlatch], 0x00);
}

TEST_F(Pages, LockoutAndBusyToggleOneBit) {
  const std::tuple<int, const char*, int, uint8_t> cases[] = {
      {17, "dddddddc", 248, 0x31}, {9, "dddddddc", 247, 0x01},
      {18, "ddddddddc", 252, 0x88}, {19, "ddddddddc", 253, 0x20},
  };
  for (auto [channel, keys, address, after] : cases) {
    NewBuffer();
    Channel(channel, keys);
    EXPECT_EQ(image()[address], after) << channel;
  }
  // Without a " scan" key the lockout does not apply and is passed.
  NewBuffer();
  At(kOptionKeys) = 0x11;
  Channel(1, "ddddddd");
  EXPECT_EQ(Value(20), "N/A without scan");
  EXPECT_TRUE(PointerAt(22));
}

}  // namespace
}  // namespace radiobench::zem420
