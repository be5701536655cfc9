// The system pages: the mode and its question, the channel table and the
// NKT layout.
#include "kqm460/beside_image.h"
#include "kqm460/image.h"
#include "kqm460/tests/run_fixture.h"

namespace radiobench::kqm460 {
namespace {

class SystemPage : public ProgramRun {
 protected:
  // A dash buffer at the menu; the test may set bytes before ToSystem.
  void Dash() {
    Create("1");
    Esc();
    Start();
  }
  // The keys from the menu to system `s`, typed on system 1's heading.
  void ToSystem(int s) {
    console_.Keys("e");
    PgUp();
    PgUp();
    if (s != 1) console_.Line(std::to_string(s));
  }
  void Right(int times = 1) {
    for (int i = 0; i < times; ++i) console_.Extended(keys::kRight);
  }
  uint8_t* Channel(int s, int c) { return &image()[SystemAt(s) + ChannelRecord(c)]; }
};

TEST_F(SystemPage, ChannelFrequencies) {
  Dash();
  ToSystem(1);
  Down(2);  // the mode, then channel 1's name
  Right();
  console_.Line("450");
  Right();
  console_.Extended(keys::FunctionKey(5));  // 5 MHz above the receive frequency
  Continue();
  EXPECT_EQ(screen().Row(11, 18, 37), "450.00000 455.00000 ");
  // 428.6 MHz target: index 0, N 857, A 16; the flags above stay.
  EXPECT_EQ(Channel(1, 1)[0], 0x63);
  EXPECT_EQ(Channel(1, 1)[1], 89);
  EXPECT_EQ(Channel(1, 1)[2], 33);

  // 0 takes the transmit frequency with it; out of band is asked again.
  Dash();
  ToSystem(1);
  Down(2);
  Right();
  console_.Line("450");
  Right();
  console_.Extended(keys::FunctionKey(4));
  console_.Extended(keys::kLeft);
  console_.Line("0");
  Continue();
  EXPECT_EQ(screen().Row(11, 18, 37), "  0.00000   n/a     ");
  EXPECT_EQ(Channel(1, 1)[0] & 0x1F, 0x1F);
  EXPECT_EQ(Channel(1, 1)[5] & 0x1F, 0x1F);

  Dash();
  ToSystem(1);
  Down(2);
  Right();
  console_.Line("600").Line("300").Line("155.5");
  Continue();
  EXPECT_EQ(screen().Row(11, 18, 27), "155.50000 ");
}

TEST_F(SystemPage, QuietlatchCodes) {
  struct Case {
    const char* what;
    int spaces;  // on the receive mode, from none
    std::vector<std::string> typed;
    uint8_t mode, code;
    std::string shown;
  };
  const Case cases[] = {
      {"tone 39 then 38", 1, {"39", "38"}, 0x01, 38, " QL  038"},
      {"digital 754", 2, {"754"}, 0x82, 0xEC, " DQL 754"},
      {"digital 778, 129, then 023", 2, {"778", "129", "023"}, 0x02, 0x13, " DQL 023"},
      {"inverted digital", 3, {"754"}, 0x83, 0xEC, "iDQL 754"},
      {"external 255", 4, {"256", "255"}, 0x04, 255, "Ext+ 255"},
  };
  for (const Case& c : cases) {
    Dash();
    ToSystem(1);
    Down(2);
    Right();
    console_.Line("450");
    Right();
    Right();  // the receive mode
    for (int i = 0; i < c.spaces; ++i) console_.Keys(" ");
    Right();
    for (const std::string& line : c.typed) console_.Line(line);
    Continue();
    EXPECT_EQ(Channel(1, 1)[3], c.mode) << c.what;
    EXPECT_EQ(Channel(1, 1)[4], c.code) << c.what;
    EXPECT_EQ(screen().Row(11, 38, 45), c.shown) << c.what;
  }
}

TEST_F(SystemPage, TheEncryptionOptionTakesTheExternalModes) {
  Dash();
  image()[kSynthByte2] |= kEncryptionOption;
  ToSystem(1);
  Down(2);
  Right();
  console_.Line("450");
  Right(2);
  console_.Keys("    ");  // QL, DQL, iDQL, then none again
  Continue();
  EXPECT_EQ(Channel(1, 1)[3] & 0x07, 0);
}

TEST_F(SystemPage, ModeChangesOfSystemOne) {
  Dash();
  ToSystem(1);
  Down(2);
  Right();
  console_.Line("450");
  console_.Extended(keys::kUp);  // the mode
  console_.Keys(" y");           // Standard NKT
  Continue();
  EXPECT_EQ(image()[SystemAt(1)], kStandardNkt);
  // Every repeater "ric", no frequencies.
  for (int k = 0; k <= kRepeaters; ++k) {
    EXPECT_EQ(image()[SystemAt(1) + RepeaterRecord(k)], 0x1F) << k;
    EXPECT_EQ(image()[SystemAt(1) + RepeaterRecord(k) + 3], 0x9F) << k;
  }
  EXPECT_EQ(Row(2), "->   --- System  1 Parameters ---");

  image()[SystemAt(1) + kGroupRxIdOffset + 10] = 77;  // priority group 1
  console_.Keys("e");
  PgUp();
  PgUp();
  Down();
  console_.Keys(" y");  // Group Scan keeps the block and offers the ID
  Continue();
  EXPECT_EQ(image()[SystemAt(1)], kGroupScan);
  EXPECT_EQ(image()[SystemAt(1) + kGroupRxIdOffset], 77);
  EXPECT_EQ(image()[SystemAt(1) + kGroupTxIdOffset], 77);

  console_.Keys("e");
  PgUp();
  PgUp();
  Down();
  console_.Keys(" ");  // after Group Scan, system 1 goes back to Conventional
  Continue();
  EXPECT_EQ(Row(3).substr(0, 45), "->Conventional = mode, are you sure,y/n/[sp]?");
  console_.Keys("e");
  PgUp();
  PgUp();
  Down();
  console_.Keys(" y");
  Continue();
  EXPECT_EQ(image()[SystemAt(1)], kConventional);
  EXPECT_EQ(Channel(1, 1)[0], 0xFF);  // the channel is gone
}

TEST_F(SystemPage, AnotherSystemCanBeNone) {
  Dash();
  ToSystem(2);
  Down();
  console_.Keys(" y");  // none to Conventional
  console_.Keys(" nn");  // Standard NKT, no: stays
  Continue();
  EXPECT_EQ(image()[SystemAt(2)], kConventional);
  EXPECT_EQ(image()[SystemAt(2) + kAreaOffset], 1);
  EXPECT_EQ(Row(11).substr(17), "  0.00000   n/a      n/a n/a x n/a    n/a n/a n/a x  n/a n/a");
  // A channel without a receive frequency has no quietlatch.
  EXPECT_EQ(Channel(2, 1)[3], 0);
}

TEST_F(SystemPage, AQuietlatchModePastTheListShowsPlaceholdersUntilStepped) {
  Dash();
  uint8_t* channel = Channel(1, 1);
  channel[0] = 0x03;  // 450 MHz receive on row U
  channel[1] = 89;
  channel[2] = 33;
  channel[3] = 0x07;
  channel[4] = 12;
  ToSystem(1);
  Continue();
  EXPECT_EQ(screen().Row(11, 38, 46), "???? ??? ");
  Dash();
  channel = Channel(1, 1);
  channel[0] = 0x03;
  channel[1] = 89;
  channel[2] = 33;
  channel[3] = 0x57;  // the quote and L/O bits stay
  channel[4] = 12;
  ToSystem(1);
  Down(2);
  Right(3);
  console_.Keys(" ");
  Continue();
  EXPECT_EQ(Channel(1, 1)[3], 0x50);
  EXPECT_EQ(Channel(1, 1)[4], 0);
}

class NktPage : public SystemPage {
 protected:
  // A dash buffer whose system 1 is standard NKT, at the menu.
  void Nkt() {
    Dash();
    MobileImage(image()).ChangeMode(1, kStandardNkt);
  }
  // "U", "D", "L", "R" for the cursor keys; other characters as typed.
  void Moves(std::string_view keys) {
    for (char c : keys) {
      switch (c) {
        case 'U': console_.Extended(keys::kUp); break;
        case 'D': console_.Extended(keys::kDown); break;
        case 'L': console_.Extended(keys::kLeft); break;
        case 'R': console_.Extended(keys::kRight); break;
        default: console_.Keys(std::string(1, c));
      }
    }
  }
  uint8_t& Sys(int offset) { return image()[SystemAt(1) + offset]; }
};

TEST_F(NktPage, TheCursorKeysCrossBetweenTheHalves) {
  struct Case {
    const char* keys;  // from the heading
    int row, col;      // where the cursor stands then
  };
  const Case cases[] = {
      {"DD", 5, 11},                  // area
      {"DDL", 5, 56},                 // over repeater 2's transmit (n/a) to its receive
      {"DDRRR", 5, 48},               // scan weighting to repeater 2's number
      {"DDRRRL", 5, 41},              // and back
      {"DDD", 7, 6},                  // area to group 1's name
      {"DDDU", 5, 11},                // group 1 up to the area
      {"U", 23, 16},                  // heading up to the Decode block's start
      {"UD", 2, 1},                   // Decode block down to the heading
      {"UUUU", 16, 6},                // RIC block up to group 10's name
      {"DDRRRDDDDDDDDDDDDL", 17, 37}, // repeater 14's number left to Hrn of priority group 1
      {"DDRRRUL", 5, 41},             // repeater 1 left to scan weighting
      {"DDRRRUUL", 23, 25},           // repeater 1 up wraps to 20, left to the Decode stop
      {"DDDDDLLLLLLL", 9, 23},        // group 3 across repeater 6 and round to its transmit ID
      {"DDDRDDDDDDDDDDDD", 21, 16},   // group 12's receive ID down to the RIC block
      {"DDDDDDDDDDDDD", 21, 16},      // down the names, over both priority groups
  };
  for (const Case& c : cases) {
    Nkt();
    ToSystem(1);
    Moves(c.keys);
    Continue();
    EXPECT_EQ(screen().row(), c.row) << c.keys;
    EXPECT_EQ(screen().col(), c.col) << c.keys;
  }
}

TEST_F(NktPage, GroupsAndIdBlocks) {
  Nkt();
  ToSystem(1);
  // Priority group 1's receive ID goes to group 1 as well.
  Moves("DDDRDDDDDDDDDD");
  console_.Line("251").Line("40");
  // RIC block: a stop below the start becomes the start, and back.
  Moves("DD");
  console_.Line("30");
  Moves("R");
  console_.Line("20");
  Moves("L");
  console_.Line("50");
  Continue();
  EXPECT_EQ(Sys(kGroupRxIdOffset + 10), 40);
  EXPECT_EQ(Sys(kGroupRxIdOffset), 40);
  EXPECT_EQ(Sys(kGroupTxIdOffset), 40);
  EXPECT_EQ(Sys(kRicBlockOffset), 50);
  EXPECT_EQ(Sys(kRicBlockOffset + 1), 50);
  EXPECT_EQ(Row(17).substr(0, 28), "  Pri 1 n/a       40   n/a  ");
}

TEST_F(NktPage, AreaHomeRepeaterAndScanWeighting) {
  Nkt();
  ToSystem(1);
  Moves("DD R");
  console_.Line("21").Line("20");
  Moves("R");
  console_.Line("9");  // past 8: stored as 0, shown 1
  Moves(" ");
  Continue();
  EXPECT_EQ(Sys(kAreaOffset), 0x80 | 20);
  EXPECT_EQ(Sys(kScanWeightOffset), 1);
  EXPECT_EQ(Row(5).substr(0, 44), "     Area: 1  Home Rptr:20   Scan Wghtg: 2  ");
}

TEST_F(NktPage, RepeaterNumbersAndOptions) {
  Nkt();
  image()[kSynthByte2] |= kEncryptionOption;
  ToSystem(1);
  Moves("DDRRR");
  console_.Line("0");  // repeater 10
  console_.Extended(keys::FunctionKey(6));  // its "ric" off
  Moves("R");
  console_.Line("450");
  Moves("R");
  console_.Extended(keys::FunctionKey(9));  // 5 MHz up on a trunked repeater
  Moves("RL");  // across to group 7's name and back
  Continue();
  EXPECT_EQ(Row(13).substr(46), " 10      450.00000 455.00000");
  EXPECT_EQ(Sys(RepeaterRecord(10) + 3) & 0x80, 0);

  // F6 on a talk group's transmit ID marks it encrypted.
  Nkt();
  image()[kSynthByte2] |= kEncryptionOption;
  ToSystem(1);
  Moves("DDDRR");
  console_.Extended(keys::FunctionKey(6));
  Continue();
  EXPECT_EQ(Sys(RepeaterRecord(11) + 3) & 0x20, 0x20);
  EXPECT_EQ(Row(7).substr(17, 10), "  0    0e ");
}

}  // namespace
}  // namespace radiobench::kqm460
