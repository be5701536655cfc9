/*
 * Tests the KQR900 parameter page: how its twelve fields are drawn, what Space, typed entries, F4
 * and F6 do to each, how the cursor wraps, which keys mark the buffer changed, and RepeaterKeyCode
 * on its own. ParameterPageTest starts each case from a new buffer at the menu, reaches the page
 * through "e" and "n", reads fields back from the screen rows listed in kFieldRows and reads
 * stored bytes through Image(). Print mode is checked by calling ParameterPage directly.
 */
#include "kqr900/image.h"
#include "kqr900/pages.h"
#include "kqr900/tests/run_fixture.h"
#include "shell/entry_form.h"

namespace radiobench::kqr900 {
namespace {

// Screen row of each field, field 1 first; field n is at kFieldRows[n - 1].
constexpr int kFieldRows[] = {7, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23};

class ParameterPageTest : public ProgramRun {
 protected:
  // A new buffer "rpt1" at the main menu.
  void NewBuffer() {
    Create("rpt1");
    Start();
  }
  // From the menu to the parameter page, with the cursor on field `n`
  // (1 aux input ... 12 CW ID); the keys that follow are the test's.
  ScriptedConsole& At(int n) {
    // "e" opens the header page and "n" declines its comment question, which leads on to the
    // parameter page.
    console_.Keys("en");
    // The cursor starts on field 1, so n - 1 Down keys reach field n.
    for (int i = 1; i < n; ++i) console_.Extended(keys::kDown);
    return console_;
  }
  // The field's text from the label column on, without trailing blanks.
  std::string Field(int n) const {
    std::string text = screen().Row(kFieldRows[n - 1], 20, 80);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, giving an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // The pointer "->" is drawn in columns 18 and 19, just left of the label.
  bool PointerOn(int n) const { return screen().Row(kFieldRows[n - 1], 18, 19) == "->"; }
  RepeaterImage Image() { return RepeaterImage(buffer().image); }
};

TEST_F(ParameterPageTest, NewBufferPage) {
  NewBuffer();
  At(1);
  Continue();
  EXPECT_EQ(screen().Row(5, 20, 46), "--- Repeater Parameters ---");
  EXPECT_EQ(screen().At(5, 20).colour, kReverse);
  const char* fields[] = {
      "aux input:          QL select",
      "local PTT:          enabled",
      "courtesy beep:      disabled",
      "CW ID speed:        20 WPM",
      "CW ID interval:     10 minutes",
      "Hang-Time-Timer:    1.0 seconds",
      "Time-Out-Timer:      3 minutes",
      "Rx QL 1:            000",
      "Tx QL 1:            000",
      "Rx QL 2:            000",
      "Tx QL 2:            000",
      "CW ID: ________________________________",
  };
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(Field(n), fields[n - 1]) << "field " << n;
  EXPECT_TRUE(PointerOn(1));
  EXPECT_EQ(Row(25), "  choose one:Esc-menu Pg-UpDn Sp-change \x18 \x19");
  EXPECT_EQ(screen().At(25, 3).colour, kReverse);
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

// Space on each choice field, again and again: what the field shows after
// each press, from the values of a new buffer.
TEST_F(ParameterPageTest, SpaceCyclesEachChoice) {
  struct Case {
    int field;
    std::vector<std::string> shown;  // after 1, 2, ... presses
  };
  // Each list ends where the value wraps: speed 20 goes to 25, then 5 and 10; the interval runs
  // from 10 to 14, then 5; the hang time comes back to 1.0 after ten presses.
  const Case cases[] = {
      {1, {"aux input:          Bat alarm", "aux input:          QL select"}},
      {2, {"local PTT:          disabled", "local PTT:          enabled"}},
      {3, {"courtesy beep:      enabled", "courtesy beep:      disabled"}},
      {4, {"CW ID speed:        25 WPM", "CW ID speed:         5 WPM", "CW ID speed:        10 WPM"}},
      {5, {"CW ID interval:     11 minutes", "CW ID interval:     12 minutes",
           "CW ID interval:     13 minutes", "CW ID interval:     14 minutes",
           "CW ID interval:      5 minutes"}},
      {6, {"Hang-Time-Timer:    2.0 seconds", "Hang-Time-Timer:    3.0 seconds",
           "Hang-Time-Timer:    4.0 seconds", "Hang-Time-Timer:    5.0 seconds",
           "Hang-Time-Timer:   10.0 seconds", "Hang-Time-Timer:   15.0 seconds",
           "Hang-Time-Timer:   20.0 seconds", "Hang-Time-Timer:    0.0 seconds",
           "Hang-Time-Timer:    0.5 seconds", "Hang-Time-Timer:    1.0 seconds"}},
      {7, {"Time-Out-Timer:      4 minutes"}},
  };
  for (const Case& c : cases) {
    for (size_t presses = 1; presses <= c.shown.size(); ++presses) {
      // Every press count starts from a new buffer, so presses never build on an earlier case.
      NewBuffer();
      At(c.field).Keys(std::string(presses, ' '));
      Continue();
      EXPECT_EQ(Field(c.field), c.shown[presses - 1]) << "field " << c.field;
      EXPECT_TRUE(PointerOn(c.field));
      EXPECT_EQ(buffer().state, BufferState::kChanged);
    }
  }
}

TEST_F(ParameterPageTest, TimeOutTimerWrapsToDisabled) {
  NewBuffer();
  // Thirteen presses from the new buffer's 3 minutes reach "disabled", stored as 0; one more press
  // starts again at 1 minute.
  At(7).Keys(std::string(13, ' '));
  Continue();
  EXPECT_EQ(Field(7), "Time-Out-Timer:     disabled");
  EXPECT_EQ(Image().Param(kTimeOut), 0);
  At(7).Keys(" ");
  Continue();
  EXPECT_EQ(Field(7), "Time-Out-Timer:      1 minutes");
}

TEST_F(ParameterPageTest, CursorWrapsBothWays) {
  NewBuffer();
  // Up from field 1 goes to field 12, and Down from field 12 back to field 1.
  At(1).Extended(keys::kUp);
  Continue();
  EXPECT_TRUE(PointerOn(12));
  EXPECT_FALSE(PointerOn(1));
  At(12).Extended(keys::kDown);
  Continue();
  EXPECT_TRUE(PointerOn(1));
}

TEST_F(ParameterPageTest, SideKeysDoNothing) {
  NewBuffer();
  // No typing mode: Left, Right, F3, F5, F9, F10 and Enter do nothing, and
  // none of them marks the buffer.
  At(1);
  for (uint8_t scan : {keys::kLeft, keys::kRight, keys::FunctionKey(3), keys::FunctionKey(5),
                       keys::FunctionKey(9), keys::FunctionKey(10)}) {
    console_.Extended(scan);
  }
  console_.Keys("\r");
  Continue();
  EXPECT_TRUE(PointerOn(1));
  EXPECT_EQ(Field(1), "aux input:          QL select");
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

TEST_F(ParameterPageTest, KeyCodesOfThePage) {
  // The same key can give different codes with letters on: "a" gives no code without letters and a
  // typing code with them, "Q" a page key without and a typing code with.
  const std::tuple<Key, bool, int> cases[] = {
      {keys::Extended(keys::FunctionKey(4)), false, kRightKey},
      {keys::Extended(keys::FunctionKey(6)), false, kAltActionKey},
      {keys::Extended(keys::kLeft), false, kNoCode},
      {keys::Extended(keys::kRight), false, kNoCode},
      {keys::Extended(keys::FunctionKey(3)), false, kNoCode},
      {keys::Extended(keys::FunctionKey(5)), false, kNoCode},
      {keys::Extended(keys::kPgUp), false, kPageKey},
      {keys::Char(' '), false, kChangeKey},
      {keys::Char('7'), false, kTypeKey},
      {keys::Char('a'), false, kNoCode},
      {keys::Char('a'), true, kTypeKey},
      {keys::Char('Q'), false, kPageKey},
      {keys::Char('Q'), true, kTypeKey},
      {keys::Char('P'), false, kDownKey},
      {keys::Char('>'), false, kRightKey},
      {keys::Char(keys::kEnter), false, kNoCode},
      {keys::Char(keys::kEsc), true, kEscKey},
  };
  for (auto [key, letters, code] : cases) {
    EXPECT_EQ(RepeaterKeyCode(key, letters), code) << int(key.ch) << " " << key.extended;
  }
}

// F6 marks the buffer changed on any field, even where it changes nothing;
// F4 marks it only where it stores a value.
TEST_F(ParameterPageTest, WhichKeysMarkTheBufferChanged) {
  struct Case {
    int field;
    uint8_t scan;
    BufferState after;
  };
  // Fields 9 and 11 are the Tx quietlatch entries, where F4 stores a copy of the Rx entry above.
  const Case cases[] = {
      {1, keys::FunctionKey(6), BufferState::kChanged},
      {1, keys::FunctionKey(4), BufferState::kFull},
      {8, keys::FunctionKey(4), BufferState::kFull},
      {9, keys::FunctionKey(4), BufferState::kChanged},
      {11, keys::FunctionKey(4), BufferState::kChanged},
  };
  for (const Case& c : cases) {
    NewBuffer();
    At(c.field).Extended(c.scan);
    Continue();
    EXPECT_EQ(buffer().state, c.after) << "field " << c.field;
    EXPECT_TRUE(PointerOn(c.field)) << "field " << c.field;
  }
}

TEST_F(ParameterPageTest, TypedDigitsThenDownStoreAndMove) {
  NewBuffer();
  // Digits typed without Space are taken as the entry, and Down stores 12 (shown "012") before
  // moving.
  At(8).Keys("12").Extended(keys::kDown);
  Continue();
  EXPECT_EQ(Field(8), "Rx QL 1:            012");
  EXPECT_TRUE(PointerOn(9));
  EXPECT_EQ(Image().Quietlatch(kRxQl1).Number(), 12);
  EXPECT_EQ(buffer().state, BufferState::kChanged);
}

TEST_F(ParameterPageTest, SameAsRxCopiesTheReceiveEntry) {
  NewBuffer();
  At(8).Keys("12").Extended(keys::kDown).Extended(keys::FunctionKey(4));
  Continue();
  EXPECT_EQ(Field(9), "Tx QL 1:            012");
  EXPECT_TRUE(PointerOn(9));
  // A digital Rx code stays digital in the Tx entry.
  buffer().image[kRxQl2] = 0x20;
  buffer().image[kRxQl2 + 1] = 23;
  At(11).Extended(keys::FunctionKey(4));
  Continue();
  EXPECT_EQ(buffer().image[kTxQl2], 0x20);
  EXPECT_EQ(buffer().image[kTxQl2 + 1], 23);
  // A received Rx code that its family does not take is not copied.
  buffer().image[kRxQl2] = 0x00;
  buffer().image[kRxQl2 + 1] = 50;
  At(11).Extended(keys::FunctionKey(4));
  Continue();
  EXPECT_EQ(buffer().image[kTxQl2], 0x20);
  EXPECT_EQ(buffer().image[kTxQl2 + 1], 23);
}

TEST_F(ParameterPageTest, QuietlatchEntryChecksTheFamily) {
  struct Case {
    uint8_t first;      // the entry's first byte before typing
    std::string typed;  // typed after Space, then Enter
    std::string shown;
    uint8_t storedFirst, storedSecond;
  };
  // In family 0x00 typed text is read as a number, rounded (12.6 gives 13), with non-digits giving
  // 0; in family 0x20 some numbers, such as 777, change the first byte as well as the second.
  const Case cases[] = {
      {0x00, "38", "038", 0x00, 38},
      {0x00, "12.6", "013", 0x00, 13},
      {0x00, "abc", "000", 0x00, 0},
      {0x00, " 7 tone", "007", 0x00, 7},
      {0x20, "777", "777", 0x23, 9},
      {0x20, "077", "077", 0x20, 77},
      {0x20, "007", "007", 0x20, 7},
      // Retyping a digital code keeps it digital.
      {0x20, "023", "023", 0x20, 23},
      {0x31, "700", "700", 0x32, 0xBC},
  };
  for (const Case& c : cases) {
    NewBuffer();
    buffer().image[kRxQl1] = c.first;
    At(8).Keys(" ").Line(c.typed);
    Continue();
    EXPECT_EQ(Field(8), "Rx QL 1:            " + c.shown) << c.typed;
    EXPECT_EQ(buffer().image[kRxQl1], c.storedFirst) << c.typed;
    EXPECT_EQ(buffer().image[kRxQl1 + 1], c.storedSecond) << c.typed;
  }
}

TEST_F(ParameterPageTest, RefusedCodeAsksAgainUntilEmpty) {
  const std::pair<uint8_t, std::vector<std::string>> cases[] = {
      {0x00, {"39", "-1", "778"}},
      {0x20, {"078", "080", "800", "778"}},
  };
  for (const auto& [family, refused] : cases) {
    for (bool endWithEmpty : {false, true}) {
      NewBuffer();
      buffer().image[kRxQl1] = family;
      buffer().image[kRxQl1 + 1] = 5;
      At(8).Keys(" ");
      for (const std::string& typed : refused) console_.Line(typed);
      // An empty Enter ends the entry, and the field shows the old value again.
      if (endWithEmpty) console_.Keys("\r");
      Continue();
      // Until an empty entry ends it, a new entry waits: the editor's "?"
      // at column 39 of the row.
      EXPECT_EQ(Field(8), endWithEmpty ? "Rx QL 1:            005" : "Rx QL 1:           ?");
      EXPECT_EQ(buffer().image[kRxQl1], family);
      EXPECT_EQ(buffer().image[kRxQl1 + 1], 5);
      EXPECT_EQ(buffer().state, BufferState::kChanged);  // the Space did
    }
  }
}

TEST_F(ParameterPageTest, ReceivedDigitalEntryShowsItsNumber) {
  NewBuffer();
  buffer().image[kRxQl2] = 0x21;
  buffer().image[kRxQl2 + 1] = 0x0D;
  At(1);
  Continue();
  // A code as a repeater sends it is drawn as its three-digit number.
  EXPECT_EQ(Field(10), "Rx QL 2:            269");
}

TEST_F(ParameterPageTest, CwIdEntry) {
  NewBuffer();
  // A character the CW ID does not take, here "#", is stored as a blank, and the text is padded
  // with underscores to 32.
  At(12).Line("de ab#1/rp");
  Continue();
  EXPECT_EQ(Image().CwId(), "de ab 1/rp" + std::string(22, '_'));
  EXPECT_EQ(Field(12), "CW ID: de ab 1/rp" + std::string(22, '_'));
  EXPECT_EQ(buffer().state, BufferState::kChanged);
  // Space opens an empty entry; an empty entry keeps the text.
  console_.Keys(" \r");
  Continue();
  EXPECT_EQ(Image().CwId(), "de ab 1/rp" + std::string(22, '_'));
  // A 40-character entry is cut to the field's 32 characters.
  At(12).Keys(" ").Line(std::string(40, 'K'));
  Continue();
  EXPECT_EQ(Image().CwId(), std::string(32, 'K'));
}

TEST_F(ParameterPageTest, QuietlatchInfoScreenAndBack) {
  NewBuffer();
  // F6 on a quietlatch field shows the tone table; any key then returns to the page with the
  // pointer on the same field.
  At(9).Extended(keys::FunctionKey(6));
  Continue();
  EXPECT_EQ(Row(2), "  \xBA< Quietlatch Tones >:" + std::string(50, ' ') + "\xBA");
  EXPECT_EQ(Row(3), "  \xBA" "000 carrier | 008  88.5    | 016 114.8    | 024 151.4    | 032 203.5   \xBA");
  EXPECT_EQ(Row(10), "  \xBA" "007 85.4    | 015 110.9    | 023 146.2    | 031 192.8    |             \xBA");
  EXPECT_EQ(Row(13), "              <To return to the entry form, Press any key ...>");
  At(9).Extended(keys::FunctionKey(6)).Keys("x");
  Continue();
  EXPECT_EQ(screen().Row(5, 20, 46), "--- Repeater Parameters ---");
  EXPECT_TRUE(PointerOn(9));
  // On a quietlatch field the footer also offers F4 and F6.
  EXPECT_EQ(Row(25).substr(48), "F4-same as Rx F6- QL info");
}

TEST_F(ParameterPageTest, PageKeysGoToTheHeaderPageAndEscToTheMenu) {
  NewBuffer();
  // PgDn leaves the parameter page for the header page; there "n" returns to the parameters and
  // Esc to the menu.
  At(3).Extended(keys::kPgDn);
  Continue();
  EXPECT_EQ(Row(19), "change comment,y/[PgUp]/PgDn?");
  console_.Keys("n").Press(keys::Char(keys::kEsc));
  Continue();
  EXPECT_EQ(Row(21), "        buffer:rpt1         Buffer command:");
}

TEST_F(ParameterPageTest, PrintModeDrawsOnceWithoutAKey) {
  NewBuffer();
  // With the print command set, ParameterPage draws the page once, returns 1 without waiting for a
  // key, and draws no pointer.
  session_->SetCommand('p');
  EXPECT_EQ(ParameterPage(*session_), 1);
  EXPECT_EQ(Field(12), "CW ID: " + std::string(32, '_'));
  EXPECT_FALSE(PointerOn(1));
}

}  // namespace
}  // namespace radiobench::kqr900
