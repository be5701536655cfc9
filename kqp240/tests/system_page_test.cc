// The system pages driven as a technician drives them: a new buffer, the
// page of a system, keys, and then the image and the screen.
#include <string>
#include <utility>
#include <vector>

#include "kqp240/image.h"
#include "kqp240/pages.h"
#include "kqp240/tests/run_fixture.h"

namespace radiobench::kqp240 {
namespace {

const Key kPgDn = keys::Extended(keys::kPgDn);
const Key kUp = keys::Extended(keys::kUp);
const Key kDown = keys::Extended(keys::kDown);
const Key kLeft = keys::Extended(keys::kLeft);
const Key kRight = keys::Extended(keys::kRight);
const Key kF4 = keys::Extended(keys::FunctionKey(4));
const Key kF5 = keys::Extended(keys::FunctionKey(5));
const Key kF6 = keys::Extended(keys::FunctionKey(6));
const Key kF9 = keys::Extended(keys::FunctionKey(9));
const Key kF10 = keys::Extended(keys::FunctionKey(10));
const Key kSpace = keys::Char(' ');

// Channel 1 of a system: its record and its flag byte.
constexpr int kChannel1 = 32;
constexpr int kChannel1Flags = 20;

class SystemPages : public ProgramRun {
 protected:
  // A new buffer of the given radio type ("\r" the display UHF type 7),
  // then the page of `system`: PgDn from the comment page is system 10, and
  // a number typed on its heading goes to any other system.
  void OpenSystem(int system, std::string_view type = "\r") {
    console_.Keys("e").Line("R1").Keys(type).Keys("\r").Press(kPgDn);
    if (system != 10) console_.Line(std::to_string(system));
  }
  // The page of system 1 with the cursor on channel 1's alpha tag.
  void OpenChannel1(std::string_view type = "\r") {
    OpenSystem(1, type);
    Press({kDown, kDown, kDown, kDown});
  }
  // System 2 made Standard NKT through the mode question, cursor on Sys Alpha.
  void OpenTrunked() {
    OpenSystem(2);
    Press({kDown, kSpace, kSpace});
    console_.Keys("y");
    Press({kDown, kDown});
  }
  void Press(const std::vector<Key>& keys) {
    for (const Key& k : keys) console_.Press(k);
  }
  void Repeat(Key key, int times) {
    for (int i = 0; i < times; ++i) console_.Press(key);
  }
  uint8_t& S(int system, int k) { return PortableImage(buffer().image).S(system, k); }
  std::vector<uint8_t> Bytes(int system, int k, int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(S(system, k + i));
    return bytes;
  }
  std::pair<int, int> Cursor() const { return {screen().row(), screen().col()}; }
};

using Bytes3 = std::vector<uint8_t>;

TEST_F(SystemPages, ConventionalPageOfANewBufferWithOneChannel) {
  OpenChannel1();
  console_.Keys("ch1").Press(kRight).Line("450").Press(kRight).Line("455");
  Start();
  // 450 MHz receive on type 7: 428.6 MHz at the synthesizer (IF -21.4), on
  // reference 0 (6.25 kHz): N = 535, A = 96. 455 MHz transmit: N = 568, A = 96.
  EXPECT_EQ(Bytes(1, kChannel1, 3), (Bytes3{0, 248, 66}));
  EXPECT_EQ(Bytes(1, kChannel1 + 4, 3), (Bytes3{0, 24, 71}));
  EXPECT_TRUE(S(1, kChannel1Flags) & 0x10);  // in use
  const std::pair<int, const char*> rows[] = {
      {6, "     --- System  1 Parameters ---"},
      {7, "     System  1 Mode: Conventional"},
      {8, "     Sys Alpha:'       '     Sys LockOut:  n"},
      {9, ""},
      {10, "  Chanl -Alpha-. Rcve-freq Xmit-freq Rcve--QL x L/O CLt Hrn Xmit--QL x TDoB H-L"},
      {11, ""},
      {12, "     1 'CH1    ' 450.00000 455.00000  QL  000 n  n   n   n   QL  000 n  n    h"},
      {13, "     2 '       '   0.00000   n/a      n/a n/a n n/a n/a n/a  n/a n/a n n/a  n/a"},
      {21, "    10 '       '   0.00000   n/a      n/a n/a n n/a n/a n/a  n/a n/a n n/a  n/a"},
  };
  for (auto [row, text] : rows) EXPECT_EQ(Row(row), text) << "row " << row;
  EXPECT_EQ(screen().At(6, 6).colour, (Colour{0, 2}));
  EXPECT_EQ(screen().Row(25, 49, 76), "F4-same as Rx F5-5 MHz+Rx   ");
  EXPECT_EQ(Cursor(), std::make_pair(12, 28));
  EXPECT_EQ(screen().cursor(), CursorShape::kBlock);
}

TEST_F(SystemPages, TypingATagShowsOnlyWhatIsTyped) {
  OpenChannel1();
  console_.Line("abcdefg").Keys("x");  // the script ends while the new tag is typed
  Start();
  EXPECT_EQ(screen().Row(12, 9, 19), "?x         ");
}

TEST_F(SystemPages, TransmitKeysDeriveFromTheReceiveFrequency) {
  const std::pair<Key, const char*> cases[] = {
      {kF4, "450.00000"}, {kF6, "450.00000"}, {kF5, "455.00000"},
      {kF9, "449.40000"}, {kF10, "450.60000"},
  };
  for (auto [key, shown] : cases) {
    OpenChannel1();
    console_.Press(kRight).Line("450").Press(kRight).Press(key);
    Start();
    EXPECT_EQ(screen().Row(12, 28, 36), shown) << shown;
  }
}

TEST_F(SystemPages, ReceiveNoneClearsTransmitAndTheInUseBit) {
  for (const char* none : {"0", "119.99", "570.01"}) {
    OpenChannel1();
    console_.Press(kRight).Line("450").Press(kRight).Line("455").Press(kLeft).Line(none);
    Start();
    EXPECT_EQ(S(1, kChannel1 + 2), 0) << none;
    EXPECT_EQ(S(1, kChannel1 + 6), 0) << none;
    EXPECT_FALSE(S(1, kChannel1Flags) & 0x10) << none;
    EXPECT_EQ(screen().Row(12, 17, 37), "   0.00000   n/a     ") << none;
  }
}

TEST_F(SystemPages, TypedTextThatIsNoNumberKeepsTheFrequency) {
  OpenChannel1();
  console_.Press(kRight).Line("450").Line("45o");  // refused: the editor opens again
  Start();
  EXPECT_EQ(S(1, kChannel1 + 2), 66);
  EXPECT_EQ(screen().Row(12, 18, 19), "? ");
}

TEST_F(SystemPages, UnreachableFrequencyAnswersNMaxAndKeepsTheOldOne) {
  // Type 5 (prescaler 80, multiplier 0.5) cannot reach 569 MHz within a
  // main count of 1023 on any reference.
  OpenChannel1("5");
  console_.Press(kRight).Line("450");
  Start();
  const Bytes3 stored = Bytes(1, kChannel1, 3);
  ASSERT_NE(stored[2], 0);

  const std::pair<std::vector<Key>, const char*> cases[] = {
      {{}, "  n>max    "},
      {{kRight}, " 450.00000 "},  // the next key takes the answer away
  };
  for (const auto& [after, shown] : cases) {
    OpenChannel1("5");
    console_.Press(kRight).Line("450").Line("569");
    Press(after);
    Start();
    EXPECT_EQ(Bytes(1, kChannel1, 3), stored);
    EXPECT_EQ(screen().Row(12, 17, 27), shown);
  }
}

TEST_F(SystemPages, FrequencyTheParametersCannotComputeShowsZero) {
  OpenChannel1();
  console_.Press(kRight).Line("450");
  Start();
  auto& image = buffer().image;
  image[64] = image[65] = 0;  // reference divider 0, as a damaged file may hold
  console_.Keys("e").Press(kPgDn).Line("1");
  Continue();
  EXPECT_EQ(screen().Row(12, 17, 37), "   0.00000   0.00000 ");
}

// Channel 1 with receive 450 and transmit 455, cursor on the receive
// quietlatch number after `modeSteps` presses of the space bar on its mode.
struct QuietlatchCase {
  int modeSteps;
  const char* typed;
  bool accepted;
  Bytes3 digits;  // d1 d2 d3 after the entry
};

TEST_F(SystemPages, QuietlatchNumberIsCheckedAgainstItsMode) {
  const QuietlatchCase cases[] = {
      {0, "38", true, {8, 3, 0}},   {0, "39", false, {0, 0, 0}},
      {2, "754", true, {4, 5, 7}},  {2, "080", false, {0, 0, 0}},
      {2, "778", false, {0, 0, 0}}, {2, "800", false, {0, 0, 0}},
      {3, "23", true, {3, 2, 0}},
  };
  for (const QuietlatchCase& c : cases) {
    OpenChannel1();
    console_.Press(kRight).Line("450").Press(kRight).Line("455").Press(kRight);
    Repeat(kSpace, c.modeSteps);
    console_.Press(kRight).Line(c.typed);
    Start();
    EXPECT_EQ(S(1, kChannel1 + 8), c.modeSteps) << c.typed;
    EXPECT_EQ(Bytes(1, kChannel1 + 9, 3), c.digits) << c.typed;
    // A refused number leaves the editor open at the cell.
    EXPECT_EQ(screen().Row(12, 43, 43) == "?", !c.accepted) << c.typed;
  }
}

TEST_F(SystemPages, QuietlatchModeCyclesAndKeepsTheDigits) {
  // 754 typed in " DQL", then the space bar on the mode; a tone mode shows
  // the same digits, though no tone has that index, until a number is typed.
  const std::pair<int, const char*> cases[] = {
      {1, "iDQL 754 "}, {2, " QL  754 "}, {3, " QL- 754 "}, {4, " DQL 754 "},
  };
  for (auto [presses, shown] : cases) {
    OpenChannel1();
    console_.Press(kRight).Line("450").Press(kRight).Line("455").Press(kRight);
    Press({kSpace, kSpace, kRight});
    console_.Line("754").Press(kLeft);
    Repeat(kSpace, presses);
    Start();
    EXPECT_EQ(screen().Row(12, 38, 46), shown);
    EXPECT_EQ(Bytes(1, kChannel1 + 9, 3), (Bytes3{4, 5, 7}));
  }
}

TEST_F(SystemPages, TransmitQuietlatchCopiesTheReceiveOne) {
  OpenChannel1();
  console_.Press(kRight).Line("450").Press(kRight).Line("455").Press(kRight);
  Press({kSpace, kSpace, kRight});
  console_.Line("754").Press(kRight).Press(kSpace);  // receive "x" state "-"
  Repeat(kRight, 4);                                  // L/O, CLt, Hrn, transmit mode
  console_.Press(kF4);
  Start();
  EXPECT_EQ(Bytes(1, kChannel1 + 12, 4), Bytes(1, kChannel1 + 8, 4));
  EXPECT_EQ(S(1, kChannel1 + 12), 0x12);  // "x" state 1, mode 2
  EXPECT_EQ(Cursor(), std::make_pair(12, 66));  // on to the transmit number
  EXPECT_EQ(screen().Row(12, 61, 71), " DQL 754 - ");
}

TEST_F(SystemPages, EncryptionOptionTurnsTheTransmitXIntoEncryption) {
  Create("R1");
  Start();
  buffer().image[63] |= 0x10;
  console_.Keys("e").Press(kPgDn).Line("1");
  Press({kDown, kDown, kDown, kDown, kRight});
  console_.Line("450").Press(kRight).Line("455");
  Repeat(kRight, 9);  // over the quietlatch and flag cells to the transmit "x"
  console_.Press(kSpace);
  Continue();
  EXPECT_TRUE(S(1, kChannel1Flags) & 0x40);
  EXPECT_EQ(S(1, kChannel1 + 12), 0);  // the transmit "x" state is left alone
  EXPECT_EQ(screen().Row(12, 70, 71), "y ");
  // A channel without frequencies shows "x " in both cells.
  EXPECT_EQ(screen().Row(13, 47, 48), "x ");
  EXPECT_EQ(screen().Row(13, 70, 71), "x ");

  // On a trunked group F6 on the TxID marks it encrypted.
  console_.Keys("e").Press(kPgDn).Line("2").Press(kDown).Press(kSpace).Press(kSpace).Keys("y");
  Press({kDown, kDown, kDown, kDown, kRight, kRight, kF6});
  Continue();
  EXPECT_TRUE(S(2, 20) & 0x40);
  EXPECT_EQ(screen().Row(7, 23, 27), "e  0 ");
  EXPECT_EQ(screen().Row(25, 63, 74), "F6- Encryp. ");
}

TEST_F(SystemPages, QuietlatchHelpScreenReturnsToTheSameCell) {
  OpenChannel1();
  console_.Press(kDown).Press(kRight).Line("450").Press(kRight).Line("455");
  Press({kRight, kRight, kF6});
  Start();
  EXPECT_EQ(screen().Row(1, 1, 3), "  \xC9");
  EXPECT_EQ(screen().Row(2, 4, 24), "< Quietlatch Tones >:");
  EXPECT_EQ(screen().Row(13, 9, 9), "\xC9");
  EXPECT_EQ(Row(23), "              <To return to the entry form,Press any key ...>");

  // Again, with any key on the help screen and then a number on the cell.
  OpenChannel1();
  console_.Press(kDown).Press(kRight).Line("450").Press(kRight).Line("455");
  Press({kRight, kRight, kF6});
  console_.Keys("x").Line("38");
  Start();
  EXPECT_EQ(Row(6), "     --- System  1 Parameters ---");
  EXPECT_EQ(Bytes(1, 48 + 9, 3), (Bytes3{8, 3, 0}));  // channel 2
  EXPECT_EQ(Cursor(), std::make_pair(13, 43));
  EXPECT_EQ(screen().Row(25, 63, 74), "F6- QL info ");
}

TEST_F(SystemPages, ModeQuestion) {
  // Channel 1 of system 1 in use, then the mode field and the keys.
  struct Case {
    const char* answers;
    uint8_t mode;
    bool emptied;
  };
  const Case cases[] = {
      {"n", 1, false},
      {"N", 1, false},
      {"y", 2, true},
      {" y", 3, true},
      {"  y", 1, false},  // after Group Scan, system 1 comes back to Conventional
  };
  for (const Case& c : cases) {
    OpenChannel1();
    console_.Keys("abc").Press(kRight).Line("450");
    Repeat(kUp, 3);
    Press({kSpace});
    console_.Keys(c.answers);
    Start();
    EXPECT_EQ(S(1, kModeByte), c.mode) << c.answers;
    EXPECT_EQ(S(1, kChannel1 + 2) == 0, c.emptied) << c.answers;
    EXPECT_EQ(PortableImage(buffer().image).A(1, 32) == 'A', !c.emptied) << c.answers;
    // A trunked mode has the trunked layout, with the repeaters' heading.
    EXPECT_EQ(Row(3).find("Rptr RIC") != std::string::npos, c.mode > 1) << c.answers;
  }
}

TEST_F(SystemPages, QuestionShowsEachModeInTurn) {
  OpenSystem(2);
  Press({kDown, kSpace, kSpace});
  Start();
  EXPECT_EQ(Row(7), "  Standard NKT = mode, are you sure,y/n/[sp]?");
}

TEST_F(SystemPages, NoneAndConventionalEmptyTheSystem) {
  Create("R1");
  Start();
  S(2, kChannel1 + 2) = 66;  // left behind in a system without a mode
  S(2, 17) = 0x81;
  console_.Keys("e").Press(kPgDn).Line("2").Press(kDown).Press(kSpace).Keys("y");
  Continue();
  EXPECT_EQ(S(2, kModeByte), 1);
  EXPECT_EQ(S(2, kChannel1 + 2), 0);
  EXPECT_EQ(S(2, 17), 0);
  EXPECT_EQ(S(2, 18), 1);
  EXPECT_EQ(Row(10).substr(2, 5), "Chanl");  // the channel table is there now

  // Back to none (systems 2 to 10 may have no mode): emptied again.
  S(2, kChannel1 + 2) = 66;
  console_.Keys("e").Press(kPgDn).Line("2").Press(kDown).Press(kSpace).Keys("  y");
  Continue();
  EXPECT_EQ(S(2, kModeByte), 0);
  EXPECT_EQ(S(2, kChannel1 + 2), 0);
  EXPECT_EQ(Row(8), "");
}

TEST_F(SystemPages, EmptyingASystemKeepsItsRepertoryNumber) {
  Create("R1");
  Start();
  PortableImage image(buffer().image);
  image.A(2, 0) = 'H';    // repertory 2's alpha tag
  image.A(2, 7) = 0x10;   // locked
  image.A(2, 21) = '7';   // last digit of its number
  image.A(2, 32) = 'X';   // a channel tag of system 2, which goes
  console_.Keys("e").Press(kPgDn).Line("2").Press(kDown).Press(kSpace).Keys("y");
  Continue();
  EXPECT_EQ(S(2, kModeByte), 1);
  EXPECT_EQ(image.A(2, 0), 'H');
  EXPECT_EQ(image.A(2, 7), 0x10);
  EXPECT_EQ(image.A(2, 21), '7');
  EXPECT_EQ(image.A(2, 32), ' ');
}

TEST_F(SystemPages, StandardNktToGroupScanKeepsTheTrunkedData) {
  OpenTrunked();
  Press({kDown, kDown, kRight});
  console_.Line("7");  // group 1 receive ID
  Press({kUp, kUp, kUp, kSpace});
  console_.Keys("y");
  Start();
  EXPECT_EQ(S(2, kModeByte), 3);
  EXPECT_EQ(S(2, 39), 7);
  EXPECT_EQ(screen().Row(7, 18, 22), "   7 ");
}

TEST_F(SystemPages, F6TogglesCompandingWithoutTheQuestion) {
  OpenSystem(1);
  Press({kDown, kF6});
  Start();
  EXPECT_EQ(S(1, kModeByte), 0x81);
  EXPECT_EQ(Row(7), "  -> System  1 Mode: Conventional Comp.");
  EXPECT_EQ(screen().At(7, 34).colour, kReverse);
  EXPECT_EQ(screen().Row(25, 63, 74), "F6- Compand.");

  OpenSystem(2);  // no mode: nothing to compand
  Press({kDown, kF6});
  Start();
  EXPECT_EQ(S(2, kModeByte), 0);
  EXPECT_EQ(screen().Row(25, 63, 74), std::string(12, ' '));
}

TEST_F(SystemPages, HeadingNumberGoesToAnotherPage) {
  struct Case {
    const char* typed;
    int row;
    const char* heading;
  };
  const Case cases[] = {
      {"3", 6, "  -> --- System  3 Parameters ---"},
      {"10", 6, "  -> --- System 10 Parameters ---"},
      {"11", 6, "  -> --- System  2 Parameters ---"},  // no such system: drawn again
      {"x", 6, "  -> --- System  2 Parameters ---"},
      {"0", 5, "                   --- Repertory #s ---"},
  };
  for (const Case& c : cases) {
    OpenSystem(2);
    console_.Keys("1").Press(keys::Char(keys::kBackspace)).Line(c.typed);
    Start();
    EXPECT_EQ(Row(c.row), c.heading) << c.typed;
  }
  // The standard models have no repertory page: 0 goes to the quick numbers.
  OpenSystem(2, "3");
  console_.Line("0");
  Start();
  EXPECT_EQ(Row(5), "                   --- Quick #s ---");
}

TEST_F(SystemPages, ConventionalCursorLeavesTheTableAtItsEnds) {
  struct Case {
    std::vector<Key> keys;  // from channel 1's alpha tag
    std::pair<int, int> cursor;
  };
  const Case cases[] = {
      {{kUp}, {8, 28}},                  // over the empty field to Sys LockOut
      {{kLeft}, {12, 70}},               // round the row over H-L and TDoB, n/a
      {{kUp, kDown}, {12, 9}},
      {{kDown}, {13, 9}},
      {std::vector<Key>(10, kDown), {6, 3}},  // from channel 10 to the heading
  };
  for (const Case& c : cases) {
    OpenChannel1();
    Press(c.keys);
    Start();
    EXPECT_EQ(Cursor(), c.cursor) << c.keys.size();
  }
}

TEST_F(SystemPages, TrunkedPageOfANewSystem) {
  OpenTrunked();
  Start();
  const std::pair<int, const char*> rows[] = {
      {1, "   File: R1                        Serial#: {serial  number}   Date: 12-12-2026"},
      {2, "     --- System  2 Parameters ---"},
      {3, "     System  2 Mode: Standard NKT             Rptr RIC Rcve-freq Xmit-freq"},
      {4, "     Sys Alpha:'       '     Sys LockOut:  n    1        0.00000   n/a"},
      {5, "     Area: 0  Home Rptr: 1   Scan Wghtg: 1      2        0.00000   n/a"},
      {6, "  Group -Alpha-. RxID TxID  L/O CLt Hrn Trp     3        0.00000   n/a"},
      {7, "     1 '       '    0    0   n   n   n   n      4        0.00000   n/a"},
      {17, " Pri 1  n/a         0  n/a  n/a  n   n  n/a    14        0.00000   n/a"},
      {19, "                                               16        0.00000   n/a"},
      {20, "  ID block  start ID  stop ID                  17        0.00000   n/a"},
      {21, "   RIC           0        0                    18        0.00000   n/a"},
      {23, "   decode        0        0                    20        0.00000   n/a"},
  };
  for (auto [row, text] : rows) EXPECT_EQ(Row(row), text) << "row " << row;
  EXPECT_EQ(Cursor(), std::make_pair(4, 17));
  EXPECT_EQ(screen().cursor(), CursorShape::kBlock);
}

TEST_F(SystemPages, TrunkedCursorCrossesBetweenTheHalves) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // from Sys Alpha
    std::pair<int, int> cursor;
  };
  const Case cases[] = {
      {"Sys Alpha left: repeater 1 transmit, n/a, so receive", {kLeft}, {4, 56}},
      {"Sys LockOut right: RIC 1", {kRight, kRight}, {4, 48}},
      {"Sys Alpha down: Area", {kDown}, {5, 11}},
      {"Area down: group 1", {kDown, kDown}, {7, 9}},
      {"group 1 up: Scan Wghtg", {kDown, kDown, kUp}, {5, 41}},
      {"group 1 alpha left: repeater 4", {kDown, kDown, kLeft}, {7, 56}},
      {"RIC 3 left: Trp of group 1", {kRight, kRight, kDown, kDown, kLeft}, {7, 41}},
      {"RIC 14 left: Hrn of group 11", {kRight, kRight, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kLeft},
       {17, 37}},
      {"RIC 18 left: stop ID of RIC", {kRight, kRight, kUp, kUp, kUp, kLeft}, {21, 25}},
      {"RIC 1 up: RIC 20", {kRight, kRight, kUp}, {23, 48}},
      {"repeater 1 receive right: over n/a to Sys Alpha", {kLeft, kRight}, {4, 17}},
      {"group 10 down: over the priority alphas to the RIC block",
       {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown},
       {21, 16}},
      {"RIC block up: group 10", {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
                                  kDown, kDown, kDown, kUp}, {16, 9}},
      {"Trp of group 4 right: RIC 7",
       {kDown, kDown, kDown, kDown, kDown, kRight, kRight, kRight, kRight, kRight, kRight, kRight},
       {10, 48}},
  };
  for (const Case& c : cases) {
    OpenTrunked();
    Press(c.keys);
    Start();
    EXPECT_EQ(Cursor(), c.cursor) << c.what;
  }
}

TEST_F(SystemPages, TrunkedDownFromTheDecodeBlockGoesToTheHeading) {
  OpenTrunked();
  Repeat(kDown, 15);
  Start();
  EXPECT_EQ(screen().Row(2, 3, 4), "->");
}

// Group g's receive ID is byte 7 of repeater 2g - 1, its transmit ID byte 7
// of repeater 2g; the flag byte is S(19 + g).
constexpr int RxId(int g) { return 16 * g + 23; }
constexpr int TxId(int g) { return 16 * g + 31; }

TEST_F(SystemPages, ReceiveIdOfAGroupIsItsTransmitIdToo) {
  OpenTrunked();
  Press({kDown, kDown, kDown, kDown, kRight});  // group 3 RxID
  console_.Line("7");
  Start();
  EXPECT_EQ(S(2, RxId(3)), 7);
  EXPECT_EQ(S(2, TxId(3)), 7);
  EXPECT_TRUE(S(2, 22) & 0x10);
  EXPECT_EQ(Bytes(2, RepeaterRecord(5), 7), Bytes3(7, 0));  // repeater 5's frequencies stay
  EXPECT_EQ(screen().Row(9, 18, 27), "   7    7 ");

  const std::pair<std::vector<Key>, int> more[] = {
      {{kF6}, 7},    // F6: the receive ID alone
      {{kSpace}, 9}, // the space bar: both
  };
  for (const auto& [key, tx] : more) {
    OpenTrunked();
    Press({kDown, kDown, kDown, kDown, kRight});
    console_.Line("7");
    Press(key);
    console_.Line("9");
    Start();
    EXPECT_EQ(S(2, RxId(3)), 9);
    EXPECT_EQ(S(2, TxId(3)), tx);
  }

  OpenTrunked();
  Press({kDown, kDown, kDown, kDown, kRight});
  console_.Line("7").Line("251").Line("0");  // 251 opens the editor again
  Start();
  EXPECT_EQ(S(2, RxId(3)), 0);
  EXPECT_FALSE(S(2, 22) & 0x10);
}

TEST_F(SystemPages, PriorityGroupOffersItsReceiveIdToGroupOne) {
  // Group 1's IDs before, then 12 typed as the receive ID of priority group 11.
  struct Case {
    const char* rx;
    const char* tx;
    uint8_t rxAfter, txAfter;
    const char* shown;  // group 1's RxID and TxID cells
  };
  const Case cases[] = {
      {nullptr, nullptr, 12, 12, "  12   12 "},
      {"5", "0", 5, 12, "   5   12 "},  // only a transmit ID of 0 is replaced
      {"5", "6", 5, 6, "   5    6 "},
  };
  for (const Case& c : cases) {
    OpenTrunked();
    Press({kDown, kDown, kRight});  // group 1 RxID
    if (c.rx) {
      console_.Line(c.rx).Press(kRight).Line(c.tx).Press(kLeft);
    }
    Repeat(kDown, 10);
    console_.Line("12");
    Start();
    EXPECT_EQ(S(2, 8), 12);
    EXPECT_TRUE(S(2, 30) & 0x10);
    EXPECT_EQ(S(2, RxId(1)), c.rxAfter);
    EXPECT_EQ(S(2, TxId(1)), c.txAfter);
    EXPECT_TRUE(S(2, 20) & 0x10);
    EXPECT_EQ(screen().Row(7, 18, 27), c.shown);
  }
}

TEST_F(SystemPages, HomeRepeaterKeepsTheArea) {
  OpenTrunked();
  Press({kDown, kSpace, kRight});
  console_.Line("0").Line("21").Line("5");  // 0 and 21 open the editor again
  Start();
  EXPECT_EQ(S(2, 18), 133);
  EXPECT_EQ(Row(5).substr(0, 45), "     Area: 1  Home Rptr: 5   Scan Wghtg: 1   ");
}

TEST_F(SystemPages, ScanWeightTakesADigitAtOnce) {
  const std::pair<const char*, uint8_t> cases[] = {
      {"9", 1}, {"8", 8}, {"0", 1}, {"3", 3}, {"8 ", 1}, {"3 ", 4}, {"38", 8},
  };
  for (auto [keys, weight] : cases) {
    OpenTrunked();
    Press({kDown, kRight, kRight});
    console_.Keys(keys);
    Start();
    EXPECT_EQ(S(2, 19), weight) << keys;
  }
}

TEST_F(SystemPages, IdBlockStartAndStopKeepTheirOrder) {
  struct Case {
    const char* start;
    const char* stop;
    bool stopFirst;
    uint8_t startAfter, stopAfter;
  };
  const Case cases[] = {
      {"200", "100", true, 200, 200},   // the stop ID is raised
      {"200", "150", false, 150, 150},  // the start ID is lowered
      {"10", "20", false, 10, 20},
  };
  for (const Case& c : cases) {
    OpenTrunked();
    Repeat(kDown, 12);  // the RIC block's start ID
    if (c.stopFirst) {
      console_.Press(kRight).Line(c.stop).Press(kLeft).Line(c.start);
    } else {
      console_.Line(c.start).Press(kRight).Line(c.stop);
    }
    Start();
    EXPECT_EQ(S(2, 10), c.startAfter) << c.start << "/" << c.stop;
    EXPECT_EQ(S(2, 11), c.stopAfter) << c.start << "/" << c.stop;
  }
}

TEST_F(SystemPages, RicCellPicksTheRepeaterAndItsRicBit) {
  OpenTrunked();
  Press({kRight, kRight});
  console_.Keys("0");
  Start();
  EXPECT_EQ(Cursor(), std::make_pair(13, 48));

  OpenTrunked();
  Press({kRight, kRight, kF6, kSpace});
  Start();
  EXPECT_TRUE(S(2, RepeaterRecord(1) + 3) & 0x80);
  EXPECT_EQ(screen().Row(4, 48, 55), " 1  ric ");
  EXPECT_EQ(Cursor(), std::make_pair(5, 48));  // the space bar: the next repeater
  EXPECT_EQ(screen().Row(25, 63, 74), "F6- RIC     ");
}

TEST_F(SystemPages, RepeaterFrequenciesAndTheirTransmitKeys) {
  const std::pair<Key, const char*> cases[] = {
      {kF4, "450.00000"}, {kF5, "455.00000"}, {kF9, "455.00000"}, {kF10, "455.00000"},
  };
  for (auto [key, shown] : cases) {
    OpenTrunked();
    Press({kLeft});  // repeater 1's receive frequency
    console_.Line("450").Press(kRight).Press(key);
    Start();
    EXPECT_EQ(screen().Row(4, 56, 64), "450.00000");
    EXPECT_EQ(screen().Row(4, 66, 74), shown);
  }
  OpenTrunked();
  Press({kLeft});
  console_.Line("450").Press(kRight).Line("455").Press(kLeft).Line("0");
  Start();
  EXPECT_EQ(S(2, RepeaterRecord(1) + 6), 0);  // the transmit frequency went with it
}

TEST_F(SystemPages, PrintingDrawsEveryRowOnceWithoutWaiting) {
  OpenChannel1();
  console_.Press(kRight).Line("450");
  Start();
  for (int system : {1, 2}) {
    PortableImage(buffer().image).S(2, kModeByte) = kStandardNkt;
    session_->SetCommand('p');
    int jump = 0;
    EXPECT_EQ(SystemPage(*session_, system, jump), 1);  // a key read would end the test
  }
  EXPECT_EQ(Row(23), "   decode        0        0                    20        0.00000   n/a");
  session_->SetCommand('p');
  int jump = 0;
  SystemPage(*session_, 1, jump);
  EXPECT_EQ(Row(12).substr(0, 36), "     1 '       ' 450.00000   0.00000");
  EXPECT_EQ(Row(21).substr(0, 6), "    10");
}

}  // namespace
}  // namespace radiobench::kqp240
