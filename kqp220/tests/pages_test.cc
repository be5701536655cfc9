/*
 * Walks the editing pages from the main menu of a new UHF buffer. It covers the page ring, the
 * time-out values, how scan mode and the priority watch interact, channel names and wrap-around,
 * frequencies set by function keys, the band check, the quietlatch number following its mode, and
 * the nonstandard page. Each test queues keys and runs them with Continue, then reads screen rows,
 * image fields and the buffer state.
 */
#include "kqp220/tests/run_fixture.h"

namespace radiobench::kqp220 {
namespace {

// Each check runs a fresh key path from the main menu on a UHF buffer.
class Pages : public ProgramRun {
 protected:
  // Creates the buffer and runs to the main menu, so each test starts with a full buffer at the
  // menu.
  void SetUp() override {
    ProgramRun::SetUp();
    Create("uhf1");
    Start();
  }
  // Channel c is drawn on row 6 + c, so channel 1 is on row 7.
  std::string ChannelRow(int c) { return Row(6 + c); }
  std::string RadioValue(int row) { return Row(row).substr(19); }
  bool PointerAt(int row) { return screen().Row(row, 18, 19) == "->"; }
};

// One PgDn reaches the channel page, two the radio page and three the comment prompt; paging alone
// leaves the buffer full.
TEST_F(Pages, RingGoesRoundThreePages) {
  const struct {
    int pgDns;
    int row;
    const char* text;
  } cases[] = {{1, 5, "                          --- Channel Parameters ---"},
               {2, 5, "                            --- Radio Parameters ---"},
               {3, 19, "Change comment,y/[PgUp]/PgDn?"}};
  for (const auto& c : cases) {
    console_.Keys("e");
    for (int i = 0; i < c.pgDns; ++i) console_.Extended(keys::kPgDn);
    Continue();
    EXPECT_EQ(Row(c.row), c.text) << c.pgDns;
  }
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

TEST_F(Pages, TimeOutShowsMinutes) {
  const struct {
    const char* keys;
    const char* shows;
  } cases[] = {{"4444", "3.0 minute(s)"}, {"4", "5.0 minute(s)"}, {"4", "disabled"}};
  // The cases share one buffer, so each press carries on from the last setting: four presses show
  // 3.0, a fifth 5.0 and a sixth disabled.
  for (const auto& c : cases) {
    ToRadio().Keys(c.keys);
    Continue();
    EXPECT_EQ(RadioValue(7), std::string("   Time Out Timer   =  ") + c.shows);
  }
}

TEST_F(Pages, ScanModeSharesItsChannelWithThePriorityWatch) {
  // Space on scan mode turns priority on for channel 1 with the watch off. Setting the watch to
  // channel 2 moves scan mode's channel with it, 13 presses of 1 then reach 15, and a space turns
  // priority off, which stores channel 1 and makes the watch n/a.
  ToRadio().Extended(keys::kDown).Keys(" ");
  Continue();
  EXPECT_EQ(RadioValue(9), "   Scan Mode        =  Pri. on  1");
  EXPECT_EQ(RadioValue(19), "   Priority watch   =  no");
  ToRadio().Extended(keys::kUp).Keys("  ");  // the watch, on channel 2
  Continue();
  EXPECT_EQ(RadioValue(19), "   Priority watch   =   2");
  EXPECT_EQ(RadioValue(9), "   Scan Mode        =  Pri. on  2");
  ToRadio().Extended(keys::kDown);
  for (int i = 0; i < 13; ++i) console_.Keys("1");
  Continue();
  EXPECT_EQ(RadioValue(9), "   Scan Mode        =  Pri. on  15");
  ToRadio().Extended(keys::kDown).Keys(" ");
  Continue();
  EXPECT_EQ(RadioValue(9), "   Scan Mode        =  no priority");
  EXPECT_EQ(Image().Radio(radio::kPriorityChannel), NibbleField::Of({0, 1}));
  EXPECT_EQ(RadioValue(19), "   Priority watch   =  n/a");
  EXPECT_EQ(Image().RadioNibble(radio::kPriorityWatch), 1);
  // The watch is passed over both ways.
  ToRadio().Extended(keys::kUp);
  Continue();
  EXPECT_TRUE(PointerAt(18));
  ToRadio().Extended(keys::kUp).Extended(keys::kDown);
  Continue();
  EXPECT_TRUE(PointerAt(7));
}

// Left and right neither move the pointer nor change the time-out, so the state stays full. F5
// changes the field in place, storing nibble 2 and marking the buffer changed.
TEST_F(Pages, LeftRightAndFunctionKeysLeaveARadioFieldAlone) {
  ToRadio().Extended(keys::kLeft).Extended(keys::kRight);
  Continue();
  EXPECT_TRUE(PointerAt(7));
  EXPECT_EQ(buffer().state, BufferState::kFull);
  ToRadio().Extended(keys::FunctionKey(5));
  Continue();
  EXPECT_TRUE(PointerAt(7));
  EXPECT_EQ(Image().RadioNibble(radio::kTimeOut), 2);
  EXPECT_EQ(buffer().state, BufferState::kChanged);
}

TEST_F(Pages, ChannelNamesAndWrapAround) {
  // Commas become underscores, and a longer name is cut to seven letters.
  ToChannels().Keys("AB,CD,E\r").Keys("NINELETTERS\r");
  Continue();
  EXPECT_EQ(Image().Name(1), "AB_CD_E");
  EXPECT_EQ(Image().Name(2), "NINELET");
  EXPECT_EQ(ChannelRow(2).substr(0, 14), "  NINELET    2");
  // Up from channel 1 wraps to channel 15. Space then sets its talk-down nibble to 0, which shows
  // as yes.
  ToChannels().Extended(keys::kUp).Keys("last\r").Extended(keys::kLeft).Keys(" ");
  Continue();
  EXPECT_EQ(Image().Name(15), "last   ");
  EXPECT_EQ(Image().ChannelNibble(15, channel::kTalkDown), 0);
  EXPECT_EQ(ChannelRow(15).substr(68), "yes");
}

// F-keys on the transmit frequency of a channel received on 460.0 MHz,
// each a store that changes the buffer.
TEST_F(Pages, TransmitFrequencyByFunctionKeys) {
  const struct {
    uint8_t key;
    const char* shows;
  } cases[] = {{keys::FunctionKey(4), "460.00000"},
               {keys::FunctionKey(5), "465.00000"},
               {keys::FunctionKey(9), "459.40000"},
               {keys::FunctionKey(10), "460.60000"}};
  // Saving after every case puts the state back to full, so each F-key must change it on its own.
  // As the shown values give, F4 copies the receive frequency, F5 and F10 add to it, and F9
  // subtracts.
  ToChannels().Extended(keys::kRight).Keys("460\r");
  Esc().Keys("s\r");
  Continue();
  for (const auto& c : cases) {
    ASSERT_EQ(buffer().state, BufferState::kFull);
    ToChannels().Extended(keys::kRight).Extended(keys::kRight).Extended(c.key);
    Continue();
    EXPECT_EQ(ChannelRow(1).substr(27, 9), c.shows);
    EXPECT_EQ(buffer().state, BufferState::kChanged);
    Esc().Keys("s\ry");
    Continue();
  }
}

TEST_F(Pages, ReceiveOutsideTheBandsTakesTheChannelOutOfUse) {
  // 600 MHz lies outside both bands, so the no-frequency mark is stored; the channel drops out of
  // use and shows 0.
  ToChannels().Extended(keys::kRight).Keys("460\r");
  Continue();
  EXPECT_TRUE(Image().InUse(1));
  ToChannels().Extended(keys::kRight).Keys("600\r");
  Continue();
  EXPECT_FALSE(Image().InUse(1));
  EXPECT_EQ(ChannelRow(1).substr(16, 9), "  0.00000");
}

TEST_F(Pages, QuietlatchNumberFollowsItsMode) {
  // Receive mode DQL with 114, then cycled on to " QL ": the number is
  // refused as the cursor reaches it, and the entry opens at once.
  ToChannels().Extended(keys::kRight).Extended(keys::kRight).Extended(keys::kRight).Keys(" ")
      .Extended(keys::kRight).Keys("114\r");
  Continue();
  EXPECT_EQ(ChannelRow(1).substr(38, 8), "DQL  114");
  // Six spaces cycle the receive mode on to QL; then 39 is refused and 38 accepted.
  ToChannels().Extended(keys::kLeft).Extended(keys::kLeft).Extended(keys::kLeft).Extended(keys::kLeft)
      .Extended(keys::kLeft).Extended(keys::kLeft).Keys("      ").Extended(keys::kRight).Keys("39\r38\r");
  Continue();
  EXPECT_EQ(ChannelRow(1).substr(38, 8), " QL  038");
  // F4 on the transmit mode copies mode and number and moves on to the number.
  ToChannels().Extended(keys::kLeft).Extended(keys::kLeft).Extended(keys::kLeft).Extended(keys::kLeft)
      .Extended(keys::FunctionKey(4)).Keys("7\r");
  Continue();
  EXPECT_EQ(ChannelRow(1).substr(47, 8), " QL  007");
}

TEST_F(Pages, NonstandardKeysChangeTheField) {
  // Radio type 0 gives the nonstandard page. The keys that follow set pair 7 and oscillator nibble
  // 2, which the fit check flags on row 20, and PgDn still reaches the channel page from there.
  console_.Keys("c").Keys("e").Line("ns").Keys("0").Extended(keys::kLeft).Extended(keys::kDown).Keys("x");
  Continue();
  EXPECT_EQ(Row(7), "                              --- nonstandard ---");
  EXPECT_EQ(Row(10).substr(3), "   Ref. Freq. Pair =  6.2500000   6.3820420");
  EXPECT_EQ(Image().Pair(), 7);
  EXPECT_EQ(Image().RadioNibble(radio::kOscillator), 2);
  EXPECT_EQ(Row(20).substr(1, 28), "Check Ref. Osc. & Freq. Data");
  EXPECT_EQ(buffer().state, BufferState::kChanged);
  console_.Keys("e").Extended(keys::kPgDn);
  Continue();
  EXPECT_EQ(Row(5), "                          --- Channel Parameters ---");
}

}  // namespace
}  // namespace radiobench::kqp220
