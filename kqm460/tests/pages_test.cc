// The comment, remote-key, radio-parameter and non-standard pages, and the
// ring they make with the system pages.
#include "kqm460/beside_image.h"
#include "kqm460/image.h"
#include "kqm460/tests/run_fixture.h"

namespace radiobench::kqm460 {
namespace {

using CommentPage = ProgramRun;

TEST_F(CommentPage, ShowsTheBufferAndStoresATypedComment) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"%E fleet 7", "%E fleet 7"},  // "%" selects printer codes; it is kept
      {std::string(90, 'x'), std::string(80, 'x')},
      {"", ""},  // an empty answer blanks the comment
  };
  for (const Case& c : cases) {
    Create("1");
    console_.Keys("y").Line("old comment").Keys("\x1b");
    console_.Keys("e").Keys("y").Line(c.typed);
    Start();
    std::string stored(image().begin() + kCommentAt, image().end());
    std::string expected = c.stored;
    expected.resize(kCommentLength, ' ');
    EXPECT_EQ(stored, expected) << c.typed;
    EXPECT_EQ(buffer().state, BufferState::kChanged);
  }
  console_.Keys("\x1b" "e");
  Continue();
  EXPECT_EQ(Row(6), "                   Radio file being edited: M1");
  EXPECT_EQ(Row(8), "                         Date of last edit:  12-12-2026");
  EXPECT_EQ(Row(10), "                         Time of last edit:  09:30:00");
  EXPECT_EQ(Row(15), "Comment:");
  EXPECT_EQ(Row(19), "Change comment,y/[PgUp]/PgDn?");
}

TEST_F(CommentPage, TheRingSkipsTheRemoteKeysOfADashRadio) {
  const std::string comment = "Radio file being edited: M1";
  const std::string remote = "--- Remote Key Status's ---";
  const std::string parameters = "--- Radio Parameters ---";
  const std::string system1 = "--- System  1 Parameters ---";
  const std::string system10 = "--- System 10 Parameters ---";
  struct Case {
    const char* type;
    std::vector<std::string> forward;  // from the comment page with PgUp
  };
  const Case cases[] = {
      {"1", {comment, parameters, system1}},
      {"4", {comment, remote, parameters, system1}},
  };
  for (const Case& c : cases) {
    console_ = RecordingConsole();
    Create(c.type);
    for (size_t i = 1; i < c.forward.size(); ++i) PgUp();
    for (size_t i = 1; i < c.forward.size(); ++i) PgDn();
    PgDn();  // behind the comment page: system 10
    Start();
    std::vector<std::string> expected = c.forward;
    expected.insert(expected.end(), c.forward.rbegin() + 1, c.forward.rend());
    expected.push_back(system10);
    std::vector<std::string> seen;
    for (std::string row : console_.RowHistory(6)) {
      if (row.rfind("->", 0) == 0) row.erase(0, 2);  // the pointer on a system heading
      row.erase(0, row.find_first_not_of(' '));
      if (seen.empty() && row != comment) continue;  // the type menu before it
      seen.push_back(row);
    }
    EXPECT_EQ(seen, expected) << c.type;
  }
}

// ---- Remote keys ----

using RemoteKeyPage = ProgramRun;

TEST_F(RemoteKeyPage, KeysOfTheScanKeyWaitForIt) {
  Create("4");
  PgUp();
  console_.Keys(" ");  // SCAN key status off
  Down();              // over the three keys that do not apply
  console_.Keys(" ");
  Start();
  EXPECT_EQ(Row(8), "                   SCAN key sts:     no");
  for (int row : {9, 10, 11}) EXPECT_EQ(screen().Row(row, 38, 67), "n/a without a scan key        ");
  EXPECT_EQ(Row(12), "                 ->MONitor key sts:  no");
  // 0xEF less SCAN, and LOCK, P1, P2 cleared as they are drawn; MON off.
  EXPECT_EQ(image()[kRemoteKeysByte], 0x21);
}

TEST_F(RemoteKeyPage, TurnOffDelayAndHornHonkKeyLiveInTheSettingsByte) {
  Create("4");
  PgUp();
  Down(6);
  const char* delays[] = {"10 min", "20 min", "30 min", " 1 hr", " 2 hrs", " 4 hrs", "disabled",
                          " 0 min", "10 min"};
  for (size_t i = 1; i < std::size(delays); ++i) console_.Keys(" ");
  Down();
  console_.Keys(" ");
  Start();
  std::vector<std::string> seen;
  for (const std::string& row : console_.RowHistory(17)) {
    if (row.find("->Turn-Off-Delay:") != std::string::npos) seen.push_back(row.substr(38));
  }
  // 0x31 after the type: delay 1, "10 min".
  EXPECT_EQ(seen, std::vector<std::string>(std::begin(delays), std::end(delays)));
  EXPECT_EQ(Row(18), "                 ->Horn Honk key:     no");
  EXPECT_EQ(buffer().state, BufferState::kChanged);
}

// ---- Radio parameters ----

class RadioParameters : public ProgramRun {
 protected:
  // A dash buffer at the menu, its bytes then set by the test, and the
  // keys to its radio-parameter page.
  void Dash() {
    Create("1");
    Esc();
    Start();
  }
  // Opens the page with the keys queued so far run on it.
  void Open() { Continue(); }
  void ToPage() {
    console_.Keys("e");
    PgUp();
  }
  std::string Value(int row) { return screen().Row(row, 39, 68); }
};

TEST_F(RadioParameters, DrawingRewritesTheBitsThatFollowFromTheKeys) {
  Dash();
  image()[kOptionKeysByte] = 0x32;  // Monitor and Horn: no scan key at all
  image()[kScanByte] = 0xB6;
  image()[kTimersByte] = 0x75;
  image()[kFirstPriorityByte] = 0x23;
  image()[kSecondPriorityByte] = 0x35;
  image()[kRemoteKeysByte] = 0xC0;
  ToPage();
  Open();
  // Bits 1, 2, 4, 5 of byte 9 cleared, 0, 3, 6 set; receive delay 2 s;
  // last selected and none; the dash radio's key statuses all on.
  EXPECT_EQ(image()[kScanByte], 0xC9);
  EXPECT_EQ(image()[kTimersByte], 0x25);
  EXPECT_EQ(image()[kFirstPriorityByte], 0xB0);
  EXPECT_EQ(image()[kSecondPriorityByte], 0);
  EXPECT_EQ(image()[kRemoteKeysByte], 0x0F);
  const std::pair<int, const char*> rows[] = {
      {8, "2.5 min"},    {9, "yes"},       {10, "Horn Honk"}, {11, "Monitor"},
      {12, "Horn"},      {13, "External"},
      {14, "n/a without a scan key"},      {15, "n/a without a scan key"},
      {16, "n/a without a scan key"},      {17, "n/a without a lock-out key"},
      {18, "n/a without a scan key"},      {19, "n/a without a scan key"},
      {20, "n/a without a scan key"},      {21, "n/a without a scan key"},
      {22, "n/a without a scan key"},      {23, "n/a without a scan key"},
  };
  for (auto [row, text] : rows) {
    std::string value = Value(row);
    value.erase(value.find_last_not_of(' ') + 1);
    EXPECT_EQ(value, text) << "row " << row;
  }
}

TEST_F(RadioParameters, DownCrossesEveryRowThatDoesNotApply) {
  Dash();
  image()[kOptionKeysByte] = 0x32;
  ToPage();
  Down(6);  // to Ext. or Encryption, then round to the first row
  Open();
  EXPECT_EQ(screen().Row(8, 18, 19), "->");
}

TEST_F(RadioParameters, OptionKeysSkipWhatTheOtherKeyForbids) {
  struct Case {
    const char* what;
    uint8_t keys;
    int field;  // 0 key 1, 1 key 2
    std::vector<int> steps;  // the function after each space
  };
  const Case cases[] = {
      // Monitor is key 2's; after Disabled comes Scan again.
      {"from Scan", 0x21, 0, {3, 4, 5, 6, 1}},
      // Lock-Out does not go with Scan on the other key.
      {"beside Scan", 0x14, 0, {6, 2, 3}},
      {"key 2", 0x21, 1, {3, 4, 6, 2}},
      // A function past the list is shown as Scan.
      {"past the list", 0x2C, 0, {3}},
  };
  for (const Case& c : cases) {
    for (size_t n = 1; n <= c.steps.size(); ++n) {
      Dash();
      image()[kOptionKeysByte] = c.keys;
      ToPage();
      Down(3 + c.field);
      for (size_t i = 0; i < n; ++i) console_.Keys(" ");
      Open();
      const int shift = 4 * c.field;
      EXPECT_EQ((image()[kOptionKeysByte] >> shift) & 0x0F, c.steps[n - 1]) << c.what << " " << n;
    }
  }
}

TEST_F(RadioParameters, ARemoteRadioHasScanAndLockOutOnItsKeys) {
  Create("4");
  PgUp();
  PgUp();
  Down(3);  // Key Ack., Horn Hk, then over both key rows
  Start();
  EXPECT_EQ(image()[kOptionKeysByte], 0x51);
  EXPECT_EQ(Value(11), std::string(30, ' '));
  EXPECT_EQ(Value(17).substr(0, 3), "no ");  // the lock-out key makes it apply
  EXPECT_EQ(screen().Row(13, 18, 19), "->");
}

TEST_F(RadioParameters, PriorityEntries) {
  struct Case {
    const char* what;
    uint8_t first, second;
    int field;              // 0 first, 1 second
    std::vector<std::string> lines;  // typed, each ended by Enter
    uint8_t stored;
  };
  const Case cases[] = {
      {"system and channel", 0xB0, 0, 1, {"3/7"}, 0x37},
      {"channel 11 asked again", 0xB0, 0, 1, {"3/11", "3/10"}, 0x3A},
      {"0 is none", 0xB0, 0x37, 1, {"0"}, 0},
      {"any other number", 0x21, 0x37, 1, {"7"}, 0xB0},
      {"last selected twice", 0xB0, 0x37, 1, {"7", ""}, 0x37},
      {"same as the other", 0x37, 0x21, 1, {"3/7", "2/2"}, 0x22},
      // A refused duplicate is never kept: nothing typed after it leaves
      // the value the field had.
      {"duplicate then nothing", 0x37, 0x21, 1, {"3/7", ""}, 0x21},
      {"none for both", 0, 0x21, 1, {"0"}, 0},
      {"typed on the first", 0xB0, 0x21, 0, {"4/4"}, 0x44},
  };
  for (const Case& c : cases) {
    Dash();
    image()[kFirstPriorityByte] = c.first;
    image()[kSecondPriorityByte] = c.second;
    ToPage();
    Down(7 + c.field);
    console_.Keys(" ");  // a refused text opens the editor again by itself
    for (const std::string& line : c.lines) console_.Line(line);
    Open();
    const int byte = c.field == 0 ? kFirstPriorityByte : kSecondPriorityByte;
    EXPECT_EQ(image()[byte], c.stored) << c.what;
  }
}

TEST_F(RadioParameters, ScanForAnOpenChannelTakesTxDuringScanAndStopScan) {
  Dash();  // key 1 Scan: the radio has a scan key
  ToPage();
  Down(9);  // Scan Open Tx Chn, Save LockOut sts passed over
  console_.Keys(" ");
  Open();
  EXPECT_EQ(Value(19), "n/a if scan for open tx chn   ");
  EXPECT_EQ(Value(20), "n/a if scan for open tx chn   ");
  EXPECT_EQ(image()[kScanByte] & (kTxLastSelectedBit | kStopScanBit), 0);
}

TEST_F(RadioParameters, TxDuringScanSteps) {
  const char* texts[] = {"Temporary", "Last Received", "Last Selected", "Temporary"};
  const std::pair<uint8_t, uint8_t> bits[] = {{0, 0}, {kLastReceivedBit, 0}, {0, kTxLastSelectedBit},
                                              {0, 0}};
  for (int n = 0; n < 4; ++n) {
    Dash();
    image()[kScanByte] &= ~kTxLastSelectedBit;  // Temporary
    ToPage();
    Down(10);
    for (int i = 0; i < n; ++i) console_.Keys(" ");
    Open();
    EXPECT_EQ(Value(19).substr(0, std::string(texts[n]).size()), texts[n]) << n;
    EXPECT_EQ(image()[kTxScanByte] & kLastReceivedBit, bits[n].first) << n;
    EXPECT_EQ(image()[kScanByte] & kTxLastSelectedBit, bits[n].second) << n;
  }
}

TEST_F(RadioParameters, ATimeOutPastTheListShowsAPlaceholderUntilStepped) {
  Dash();
  image()[kTimersByte] = 0x2C;
  ToPage();
  Open();
  EXPECT_EQ(Value(8).substr(0, 9), "???????? ");
  Dash();
  image()[kTimersByte] = 0x2C;
  ToPage();
  console_.Keys(" ");
  Open();
  EXPECT_EQ(Value(8).substr(0, 8), "disabled");
  EXPECT_EQ(image()[kTimersByte], 0x20);
}

// ---- Non-standard synthesizer ----

using NonStandardPage = ProgramRun;

TEST_F(NonStandardPage, ShowsTheSetAndStepsEachSelector) {
  console_.Keys("e").Line("M1").Keys("0");
  Start();
  EXPECT_EQ(Row(7), "          --- nonstandard ---");
  EXPECT_EQ(Row(10), "-> ref. freqs:        6.2500000    10.0000000");
  EXPECT_EQ(Row(11), "                      6.2500000     6.3820420");
  EXPECT_EQ(Row(13), "   ref. oscillator:   14.5");
  EXPECT_EQ(Row(15), "   pre scaler:        80");
  EXPECT_EQ(Row(17), "   receiver if:      -21.4");
  EXPECT_EQ(Row(19), "   vco multiplier:    1");
}

TEST_F(NonStandardPage, ARemoteRadioKeepsItsOptionsAndTheOtherIndex) {
  console_.Keys("e").Line("M1").Keys("3");
  Down();
  console_.Keys(" ");  // oscillator 1 -> 2 (14.4 MHz)
  Down();
  console_.Keys("      ");  // prescaler 3 -> 4, 5, 6, 1, 2, 3
  Down(2);
  console_.Keys("      ");  // multiplier bits 4-6: 1 -> 2, 3, 4, 5, 6, 1
  Start();
  EXPECT_EQ(image()[kSynthByte1], 0x80 | 0x30 | 2);
  EXPECT_EQ(image()[kSynthByte2], 0x12);
  // 14.4 MHz is no whole multiple of 6.382042 kHz, nor 21.4 MHz.
  EXPECT_EQ(Row(5), "   check ref. osc. and freq. data      check IF and ref. freq. data");
  // 14.4 MHz / 6.25 kHz = 2304.
  EXPECT_EQ(image()[kDividersAt] * 64 + image()[kDividersAt + 1] / 4, 2304);
}

TEST_F(NonStandardPage, TheMultiplierRunsOneTwoThreeZero) {
  std::vector<std::string> seen;
  console_.Keys("e").Line("M1").Keys("0");
  Down(4);
  console_.Keys("      ");
  Start();
  for (const std::string& row : console_.RowHistory(19)) {
    if (row.find("vco multiplier:") == std::string::npos) continue;
    const std::string shown = row.substr(row.size() - 1);
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "0", "1", "2", "1"}));
}

TEST_F(NonStandardPage, LeavesForTheCommentPageOrTheMenu) {
  console_.Keys("e").Line("M1").Keys("0");
  PgUp();
  Start();
  EXPECT_EQ(Row(19), "Change comment,y/[PgUp]/PgDn?");
  console_ = RecordingConsole();
  console_.Keys("e").Line("M2").Keys("0");
  Esc();
  Start();
  EXPECT_EQ(Row(22), "        Buffer: M2         Buffer command:");
}

}  // namespace
}  // namespace radiobench::kqm460
