#include <string>
#include <vector>

#include "kqp240/image.h"
#include "kqp240/pages.h"
#include "kqp240/tests/run_fixture.h"

namespace radiobench::kqp240 {
namespace {

const Key kPgUp = keys::Extended(keys::kPgUp);
const Key kPgDn = keys::Extended(keys::kPgDn);
const Key kUp = keys::Extended(keys::kUp);
const Key kDown = keys::Extended(keys::kDown);
const Key kLeft = keys::Extended(keys::kLeft);
const Key kRight = keys::Extended(keys::kRight);
const Key kF6 = keys::Extended(keys::FunctionKey(6));
const Key kEsc = keys::Char(keys::kEsc);

constexpr int kRepertoryPage = 1, kQuickPage = 2, kRadioPage = 3;  // PgUps from the comment page

class EditPages : public ProgramRun {
 protected:
  // A new display buffer (type 7, range 1), back at the main menu.
  void NewBuffer() {
    Create("R1");
    Start();
  }
  // Opens the pages of the buffer again and goes `forward` pages on from
  // the comment page; the keys after it are the test's.
  void Open(int forward) {
    console_.Keys("e");
    for (int i = 0; i < forward; ++i) console_.Press(kPgUp);
  }
  void Press(const std::vector<Key>& keys) {
    for (const Key& k : keys) console_.Press(k);
  }
  void Repeat(Key key, int times) {
    for (int i = 0; i < times; ++i) console_.Press(key);
  }

  // The page on the screen, by its heading.
  std::string Shown() const {
    if (Row(6).find("radio file being edited") != std::string::npos) return "comment";
    if (Row(22).find("Buffer command:") != std::string::npos) return "menu";
    const std::string heading = Row(5);
    return heading.size() > 19 ? heading.substr(19) : heading;
  }
  bool PointerAt(int row) const { return screen().Row(row, 18, 19) == "->"; }
  std::vector<uint8_t>& image() { return buffer().image; }
  PortableImage portable() { return PortableImage(buffer().image); }
};

TEST_F(EditPages, RingWalksBothWaysAndStandardModelsHaveNoRepertory) {
  struct Case {
    const char* type;  // radio-type menu answer
    std::vector<Key> keys;
    const char* shown;
  };
  const char* kDisplay = "\r";
  const char* kStandard = "3";
  const Case cases[] = {
      {kDisplay, {kPgUp}, "--- Repertory #s ---"},
      {kDisplay, {kPgUp, kPgUp}, "--- Quick #s ---"},
      {kDisplay, {kPgUp, kPgUp, kPgUp}, "--- Radio Parameters ---"},
      {kDisplay, {kPgUp, kPgUp, kPgUp, kPgUp, kPgDn}, "--- Radio Parameters ---"},  // from system 1
      {kDisplay, {kPgUp, kPgUp, kPgUp, kPgDn}, "--- Quick #s ---"},
      {kDisplay, {kPgUp, kPgUp, kPgUp, kPgDn, kPgDn}, "--- Repertory #s ---"},
      {kDisplay, {kPgUp, kPgUp, kPgUp, kPgDn, kPgDn, kPgDn}, "comment"},
      {kDisplay, {kPgUp, kEsc}, "menu"},
      {kDisplay, {kPgUp, kPgUp, kEsc}, "menu"},
      {kDisplay, {kPgUp, kPgUp, kPgUp, kEsc}, "menu"},
      {kStandard, {kPgUp}, "--- Quick #s ---"},
      {kStandard, {kPgUp, kPgUp}, "--- Radio Parameters ---"},
      {kStandard, {kPgUp, kPgUp, kPgDn}, "--- Quick #s ---"},
      {kStandard, {kPgUp, kPgDn}, "comment"},
  };
  for (const Case& c : cases) {
    console_.Keys("e").Line("R1").Keys(c.type).Keys("\r");
    Press(c.keys);
    Start();
    EXPECT_EQ(Shown(), c.shown) << "type " << c.type << ", after " << c.keys.size() << " keys";
  }
}

TEST_F(EditPages, RepertoryPageOfANewBuffer) {
  NewBuffer();
  Open(kRepertoryPage);
  Continue();
  EXPECT_EQ(Row(5), std::string(19, ' ') + "--- Repertory #s ---");
  EXPECT_EQ(screen().At(5, 20).colour, (Colour{0, 3}));
  EXPECT_EQ(Row(7), std::string(35, ' ') + "-Alpha-   Number          Lock");
  for (int r = 1; r <= 10; ++r) {
    std::string number = (r < 10 ? " " : "") + std::to_string(r);
    EXPECT_EQ(Row(r + 8), std::string(19, ' ') + "Repertory " + number +
                              " = '       ' '              '  no")
        << "repertory " << r;
  }
  EXPECT_EQ(Row(19), "");
  // Typing mode: a block cursor on the alpha tag, arrows on the help line.
  EXPECT_EQ(screen().cursor(), CursorShape::kBlock);
  EXPECT_EQ(screen().row(), 9);
  EXPECT_EQ(screen().col(), 36);
  EXPECT_EQ(screen().Row(25, 45, 47), "\x1b \x1a");
}

TEST_F(EditPages, QuickNumbersPageOfANewBuffer) {
  NewBuffer();
  Open(kQuickPage);
  Continue();
  EXPECT_EQ(Row(5), std::string(19, ' ') + "--- Quick #s ---");
  EXPECT_EQ(screen().At(5, 20).colour, (Colour{0, 5}));
  EXPECT_EQ(Row(7), std::string(30, ' ') + "sys/grp   Lock");
  EXPECT_EQ(Row(8), std::string(17, ' ') + "->Quick  1  =  0/ 0     no");
  EXPECT_EQ(Row(16), std::string(19, ' ') + "Quick  9  =  0/ 0     no");
  EXPECT_EQ(Row(22), std::string(19, ' ') + "Quick 15  =  0/ 0     no");
  EXPECT_EQ(Row(23), "");
  EXPECT_EQ(screen().Row(25, 45, 78), "    0 for none    F6-lck/unlck    ");
}

TEST_F(EditPages, RadioParametersPageOfANewBuffer) {
  NewBuffer();
  Open(kRadioPage);
  Continue();
  EXPECT_EQ(Row(5), std::string(19, ' ') + "--- Radio Parameters ---");
  EXPECT_EQ(screen().At(5, 20).colour, (Colour{0, 5}));
  const char* rows[] = {
      "Time-Out-Timer:    1.0 min",
      "Nap Mode Status:   always",
      "Proceed Tone:      yes",
      "Rx Ext. Delay:     disabled",
      "Ext. or Encryption:External",
      "Scan Enable:       yes",
      "Priority QL Scan:  yes",
      "1st Pri. sys/chn:  last selected sys/chn",
      "2nd Pri. sys/chn:  none",
      "Save LockOut sts:  use 2ND/RCL",
      "Tx During Scan:    Last Selected",
      "Stop Scan w/Hngr:  yes",
      "Priority Beep:     yes",
      "Rx Delay Timer:     2.00 sec(s)",
      "Call Delay Timer:   5.00 sec(s)",
      "Scan Continue:     disabled",
  };
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(screen().TrimmedRow(7 + i).substr(19), rows[i]) << "row " << 7 + i;
  EXPECT_TRUE(PointerAt(7));
  EXPECT_EQ(Row(23), "");
}

TEST_F(EditPages, RadioParameterValuesStepWithTheSpaceBar) {
  struct Case {
    int field;  // 3 to 18
    int presses;
    int byte;
    uint8_t expected;
    const char* shown;
  };
  // New buffer: P(53) 0x00, P(55) 0x05, P(57) 0x27, P(58) 0x12, P(61) 64.
  const Case cases[] = {
      {3, 1, 58, 0x13, "1.5 min"},
      {3, 14, 58, 0x10, "disabled"},  // 15 wraps to 0
      {4, 1, 57, 0x20, "disabled"},   // always wraps to disabled
      {4, 2, 57, 0x21, "scanning"},
      {6, 15, 53, 0x0F, "60.00 sec(s)"},
      {7, 1, 63, 0x10, "Encryption"},
      {9, 1, 61, 65, "no"},
      {13, 1, 61, 64 + 8, "Temporary"},
      {13, 2, 61, 64 + 8 + 128, "Last Received"},
      {13, 3, 61, 64, "Last Selected"},
      {17, 1, 55, 0x06, " 6.00 sec(s)"},
      {18, 1, 54, 0x01, " 4.00 sec(s)"},
  };
  for (const Case& c : cases) {
    NewBuffer();
    Open(kRadioPage);
    Repeat(kDown, c.field - 3 - (c.field > 12 ? 1 : 0));  // Down passes over field 12
    Repeat(keys::Char(' '), c.presses);
    Continue();
    const int row = c.field + 4;
    EXPECT_EQ(image()[c.byte], c.expected) << "field " << c.field << " x" << c.presses;
    EXPECT_EQ(screen().TrimmedRow(row).substr(38), c.shown) << "row " << row;
    EXPECT_EQ(buffer().state, BufferState::kChanged);
  }
}

TEST_F(EditPages, ScanEnableNoPassesOverTheScanFields) {
  NewBuffer();
  Open(kRadioPage);
  Repeat(kDown, 5);
  console_.Keys(" ");     // Scan Enable: no
  console_.Press(kDown);  // over fields 9 to 18 back to the first
  Continue();
  EXPECT_EQ(image()[61], 64 + 32);
  EXPECT_TRUE(PointerAt(7));
  for (int row : {13, 14, 15, 17, 18, 19, 20, 21, 22})
    EXPECT_EQ(screen().Row(row, 39, 59), "n/a without scan     ") << "row " << row;
  EXPECT_EQ(Row(16).substr(19), "Save LockOut sts:  use 2ND/RCL");

  // Up from the first field crosses the same run back to Scan Enable; the
  // priorities cannot be opened on the way.
  console_.Keys("e").Press(kPgUp);
  Repeat(kPgUp, 2);
  console_.Press(kUp);
  Continue();
  EXPECT_TRUE(PointerAt(12));
  EXPECT_EQ(image()[50], 255);

  // Scanning on again: every value comes back whole, with nothing of the
  // longer not-applicable text left after it.
  Open(kRadioPage);
  console_.Press(kUp).Keys(" ");
  Continue();
  EXPECT_EQ(image()[61], 64);
  EXPECT_EQ(Row(14).substr(19), "1st Pri. sys/chn:  last selected sys/chn");
  EXPECT_EQ(Row(15).substr(19), "2nd Pri. sys/chn:  none");
  EXPECT_EQ(Row(17).substr(19), "Tx During Scan:    Last Selected");
  EXPECT_EQ(Row(22).substr(19), "Scan Continue:     disabled");
}

TEST_F(EditPages, PriorityEntryRules) {
  struct Case {
    int field;  // 10 first priority, 11 second
    uint8_t first, second;
    std::vector<std::string> lines;  // opened with the space bar
    uint8_t expected;                // the field's byte afterwards
    const char* shown;
  };
  const Case cases[] = {
      {10, 0x11, 0x00, {"2/3"}, 0x23, " 2/ 3"},
      {10, 0x11, 0x00, {"10/10"}, 0xAA, "10/10"},
      {10, 0x11, 0x00, {"0"}, 0x00, "none"},
      {10, 0x11, 0x00, {"5"}, 255, "last selected sys/chn"},
      {10, 0x11, 0x00, {""}, 0x11, " 1/ 1"},            // empty: unchanged
      {10, 0x11, 0x23, {"2/3", "4/5"}, 0x45, " 4/ 5"},  // equal to the 2nd, typed again
      // Refused texts leave the byte alone and open the editor again.
      {10, 0x11, 0x23, {"2/3"}, 0x11, "?"},
      {10, 0x11, 0x00, {"11/3"}, 0x11, "?"},
      {10, 0x11, 0x00, {"3/0"}, 0x11, "?"},
      {10, 0x11, 0x00, {"0/0"}, 0x11, "?"},
      {11, 255, 0x00, {"7"}, 0x00, "?"},    // both last selected
      {11, 255, 0x00, {"7", ""}, 0x00, "none"},
      {11, 0x00, 0x23, {"0"}, 0x00, "none"},  // both none is fine
  };
  for (const Case& c : cases) {
    NewBuffer();
    image()[50] = c.first;
    image()[51] = c.second;
    Open(kRadioPage);
    Repeat(kDown, c.field - 3);
    console_.Keys(" ");
    for (const std::string& line : c.lines) console_.Line(line);
    Continue();
    const int byte = c.field == 10 ? 50 : 51;
    EXPECT_EQ(image()[byte], c.expected) << c.field << " " << c.lines[0];
    EXPECT_EQ(screen().TrimmedRow(c.field + 4).substr(38), c.shown) << c.lines[0];
  }
}

TEST_F(EditPages, PriorityHintAndTypedFirstDigit) {
  NewBuffer();
  Open(kRadioPage);
  Repeat(kDown, 8);
  console_.Keys("4/");  // the digit opens the editor as its first character
  Continue();
  EXPECT_EQ(screen().Row(25, 49, 77), "1 for last selec., 0 for none");
  EXPECT_EQ(screen().Row(15, 39, 42), "?4/ ");
}

TEST_F(EditPages, QuickNumberEntryRules) {
  struct Case {
    uint8_t before;
    std::vector<std::string> lines;  // the first opens the editor with its digit
    uint8_t expected;
    const char* shown;  // columns 32 to 44
  };
  const Case cases[] = {
      {0x00, {"3/4"}, 0x34, " 3/ 4     no "},
      {0x00, {"10/10"}, 0xAA, "10/10     no "},
      {0x12, {"0"}, 0x00, " 0/ 0     no "},
      {0x12, {"3"}, 0x00, " 0/ 0     no "},  // no "/": none
      {0x12, {"0/0"}, 0x00, " 0/ 0     no "},
      {0x12, {"11/3"}, 0x12, "?         no "},  // refused: typed again
      {0x12, {"11/3", ""}, 0x12, " 1/ 2     no "},
      {0x12, {"3/0", "2/10"}, 0x2A, " 2/10     no "},
  };
  for (const Case& c : cases) {
    NewBuffer();
    image()[33] = c.before;
    Open(kQuickPage);
    for (const std::string& line : c.lines) console_.Line(line);
    Continue();
    EXPECT_EQ(image()[33], c.expected) << c.lines[0];
    EXPECT_EQ(screen().Row(8, 32, 44), c.shown) << c.lines[0];
  }
}

TEST_F(EditPages, RefusedQuickNumberForgetsTheKeyThatEndedIt) {
  NewBuffer();
  Open(kQuickPage);
  console_.Keys("11/3").Press(kDown);  // refused: the editor opens again
  console_.Line("3/4");
  Continue();
  EXPECT_EQ(image()[33], 0x34);
  EXPECT_TRUE(PointerAt(8));  // still on quick number 1
}

TEST_F(EditPages, QuickNumberLocksToggleWithF6AndTheCursorWraps) {
  NewBuffer();
  Open(kQuickPage);
  console_.Press(kF6);
  Continue();
  EXPECT_EQ(image()[48], 255 - 2);  // bit 1: quick number 1
  EXPECT_EQ(screen().Row(8, 42, 44), "yes");

  Open(kQuickPage);
  Press({kF6, kUp, kF6});  // 1 unlocked again; Up from 1 is quick number 15
  Repeat(kUp, 7);          // quick number 8
  console_.Press(kF6);
  Continue();
  EXPECT_EQ(image()[48], 255);
  EXPECT_EQ(image()[49], 255 - 128 - 1);  // bits 7 and 0: quick numbers 15 and 8
  EXPECT_EQ(screen().Row(22, 42, 44), "yes");
  EXPECT_EQ(screen().Row(15, 42, 44), "yes");
  EXPECT_TRUE(PointerAt(15));
}

TEST_F(EditPages, RepertoryAlphaNumberAndLock) {
  NewBuffer();
  Open(kRepertoryPage);
  console_.Line("abc.defg");                // the letter opens the alpha entry
  console_.Press(kRight).Line("12ab#*-9x");  // then the number
  console_.Press(kRight).Keys(" ");          // and the lock
  Continue();
  PortableImage p = portable();
  EXPECT_EQ(std::string(&p.A(1, 0), &p.A(1, 0) + 7), "ABCDEFG");
  EXPECT_EQ(p.A(1, 7), 0x20 | 0x01 | 0x10);  // decimal point and lock; the blank's bit kept
  EXPECT_EQ(std::string(&p.A(1, 8), &p.A(1, 8) + 14), "     12  #*-9 ");
  EXPECT_EQ(Row(9), std::string(19, ' ') + "Repertory  1 = 'ABCDEFG. '     12  #*-9 '  yes");
  EXPECT_EQ(p.A(1, 22), ' ');  // the unused bytes after the number stay blank
}

TEST_F(EditPages, RepertoryTypingModeMovesAlongAndRoundTheRepertories) {
  NewBuffer();
  Open(kRepertoryPage);
  Press({kLeft, kUp});  // the lock of repertory 10
  console_.Keys(" ");
  Press({kDown, kDown, kRight});  // the alpha tag of repertory 2
  console_.Line("x");
  Continue();
  PortableImage p = portable();
  EXPECT_EQ(p.A(10, 7), 0x20 | 0x10);
  EXPECT_EQ(p.A(2, 0), 'X');
  EXPECT_EQ(p.A(2, 7), 0x20);  // no point without a "." in the 4th place
  EXPECT_EQ(screen().Row(18, 63, 65), "yes");
  EXPECT_EQ(screen().Row(10, 35, 44), "'X      ' ");
  EXPECT_EQ(screen().cursor(), CursorShape::kBlock);
  EXPECT_EQ(screen().row(), 10);
  EXPECT_EQ(screen().col(), 36);
}

TEST_F(EditPages, PrintingDrawsEachPageOnceAndGoesOn) {
  NewBuffer();
  portable().A(10, 7) = 0x10;
  image()[61] |= 0x20;
  session_->SetCommand('p');
  EXPECT_EQ(RepertoryPage(*session_), 1);
  EXPECT_EQ(Row(18), std::string(19, ' ') + "Repertory 10 = '       ' '              '  yes");
  EXPECT_EQ(QuickNumbersPage(*session_), 1);
  EXPECT_EQ(Row(22), std::string(19, ' ') + "Quick 15  =  0/ 0     no");
  EXPECT_FALSE(PointerAt(8));
  EXPECT_EQ(RadioParametersPage(*session_), 1);
  EXPECT_EQ(Row(14).substr(19), "1st Pri. sys/chn:  n/a without scan");
  EXPECT_FALSE(PointerAt(7));
}

}  // namespace
}  // namespace radiobench::kqp240
