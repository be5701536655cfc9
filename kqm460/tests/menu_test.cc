// The main menu, the radio-type menu of "e" and "y", and a new buffer.
#include <algorithm>

#include "kqm460/beside_image.h"
#include "kqm460/image.h"
#include "kqm460/tests/run_fixture.h"

namespace radiobench::kqm460 {
namespace {

using MainMenu = ProgramRun;

TEST_F(MainMenu, StartsWithEveryRowInPlace) {
  Start();
  EXPECT_EQ(Row(1), "buffer cleared");
  EXPECT_EQ(screen().Row(3, 15, 62), "Vantorelle M460/NKT EEPROM Radio Programmer v2.5");
  for (auto [row, col] : {std::pair{3, 15}, {6, 9}}) {
    EXPECT_EQ(screen().At(row, col).colour, (Colour{12, 0})) << row << "," << col;
  }
  const std::pair<int, const char*> rows[] = {
      {7, ""},
      {8, "        [e] - Edit buffer or create a new buffer"},
      {9, ""},
      {10, "         l  - Load a file from disk into buffer"},
      {11, "         s  - Save buffer as a file on disk"},
      {12, ""},
      {13, "         p  - Print buffer"},
      {14, "         c  - Clear buffer"},
      {15, ""},
      {16, "         t  - Transmit buffer to radio           b - for B&W"},
      {17, "         r  - Receive buffer from radio          2 - for COM2:"},
      {18, "         u  - transmit to remote control Unit"},
      {19, ""},
      {20, "         x  - eXit programming software"},
      {21, ""},
      {22, "        Buffer: empty         Buffer command:"},
  };
  for (auto [row, text] : rows) EXPECT_EQ(Row(row), text) << "row " << row;
  EXPECT_EQ(screen().At(22, 17).colour, kReverse);
}

// Each key is queued alone and run by a fresh Start on an empty buffer, so every refusal lands on
// row 1; "f" is not a menu command at all, so it gets the generic message.
TEST_F(MainMenu, RefusalsAsTheMobileWordsThem) {
  const std::pair<char, const char*> empty[] = {
      {'s', "? empty buffer, no data to save..."},
      {'p', "? empty buffer, no data to print..."},
      {'t', "? empty buffer, no data to transmit to radio..."},
      {'y', "? empty buffer, no data to type..."},
      {'u', "? empty buffer, no data to transmit to RCU..."},
      {'c', "? empty buffer, no data to clear..."},
      {'f', "command ignored ..."},
  };
  for (auto [key, message] : empty) {
    console_.Keys(std::string(1, key));
    Start();
    EXPECT_EQ(Row(1), message) << key;
  }
  // The name "a b" holds a space, and the program refuses it before any radio-type menu is shown.
  console_.Keys("e").Line("a b");
  Start();
  EXPECT_EQ(Row(1), "?  file name not valid...");

  const std::pair<char, const char*> full[] = {
      {'l', "? clear buffer before loading a file ..."},
      {'r', "? clear buffer before receiving radio data..."},
  };
  // Create followed by Esc leaves a full buffer at the main menu, so load and receive both ask for
  // the buffer to be cleared first.
  for (auto [key, message] : full) {
    Create("1");
    Esc();
    console_.Keys(std::string(1, key));
    Start();
    EXPECT_EQ(Row(1), message) << key;
  }
}

TEST_F(MainMenu, PagesCarryTheFourRowHeader) {
  Create("4");
  console_.Keys("y").Line("service van 12");
  Start();
  EXPECT_EQ(Row(1), "   File: M1" + std::string(52, ' ') + "Date: 12-12-2026");
  EXPECT_EQ(Row(2), "Comment:" + std::string(55, ' ') + "Time: 09:30:00");
  EXPECT_EQ(Row(3), "service van 12");
  // The rule is 36 dashes, the six-letter type and 37 dashes, 79 columns in all; its cell at
  // column 1 is drawn in colour {0, 12}.
  EXPECT_EQ(Row(4), std::string(36, '-') + "KQM460" + std::string(37, '-'));
  EXPECT_EQ(screen().At(4, 1).colour, (Colour{0, 12}));
  EXPECT_EQ(Row(6), "                   --- Remote Key Status's ---");
}

// ---- The radio-type menu ----

using RadioTypeMenu = ProgramRun;

TEST_F(RadioTypeMenu, ShowsTheDashAndRemoteTypes) {
  console_.Keys("e").Line("M1");
  Start();
  EXPECT_EQ(Row(6), std::string(22, ' ') + "*** Vantorelle NKT radio types ***");
  EXPECT_EQ(screen().At(6, 23).colour, (Colour{0, 6}));
  EXPECT_EQ(Row(10), std::string(16, ' ') + "Vantorelle NKT dash      Vantorelle NKT remote");
  EXPECT_EQ(Row(11), std::string(16, ' ') + "-------------------      ---------------------");
  EXPECT_EQ(Row(12), std::string(16, ' ') + " 0 -non-standard           3 -non-standard");
  EXPECT_EQ(Row(14), std::string(16, ' ') + "[1]-uhf                    4 -uhf");
  EXPECT_EQ(Row(18), std::string(16, ' ') + "select radio type?");
}

// byte10 and byte11 are the defaults expected in the two synthesizer bytes; nonStandardPage tells
// whether the key leads to the non-standard page or to the comment page.
TEST_F(RadioTypeMenu, EveryKeyGivesItsKindAndDefaults) {
  struct Case {
    std::string keys;
    uint8_t kind, byte10, byte11;
    bool nonStandardPage;
  };
  const Case cases[] = {
      {"\r", kDashRadio, 49, 18, false},
      {"1", kDashRadio, 49, 18, false},
      {"0", kDashRadio, 49, 18, true},
      {"x", kDashRadio, 49, 18, true},  // no digit: type 0
      {"2", kDashRadio, 17, 18, false},
      // Remote radios get the companding option.
      {"3", kRemoteRadio, 49 | 0x80, 18, true},
      {"4", kRemoteRadio, 49 | 0x80, 18, false},
      {"5", kRemoteRadio, 17 | 0x80, 18, false},
      // 6 to 9 would be neither kind: the menu asks again.
      {"6789\r", kDashRadio, 49, 18, false},
  };
  for (const Case& c : cases) {
    console_.Keys("e").Line("M1").Keys(c.keys);
    Start();
    EXPECT_EQ(image()[kRadioKindByte], c.kind) << c.keys;
    EXPECT_EQ(image()[kSynthByte1], c.byte10) << c.keys;
    EXPECT_EQ(image()[kSynthByte2], c.byte11) << c.keys;
    EXPECT_EQ(buffer().state, BufferState::kFull) << c.keys;
    // The non-standard page shows its heading on row 7, and the comment page shows its prompt on
    // row 19, so one row check tells which page the key opened.
    const std::string pageRow = c.nonStandardPage ? "          --- nonstandard ---"
                                                  : "Change comment,y/[PgUp]/PgDn?";
    EXPECT_EQ(Row(c.nonStandardPage ? 7 : 19), pageRow) << c.keys;
  }
}

// Part of every new "e" buffer: the mobile's blank memory and its defaults.
void ExpectNewSystems(const std::vector<uint8_t>& im) {
  // Every system block starts with 0 for system 1 and 255 for the others, then 1, then bytes 2 to
  // 30 all zero.
  for (int s = 1; s <= kSystems; ++s) {
    const int at = SystemAt(s);
    EXPECT_EQ(im[at], s == 1 ? 0 : 255) << s;
    EXPECT_EQ(im[at + 1], 1) << s;
    for (int k = 2; k <= 30; ++k) EXPECT_EQ(im[at + k], 0) << s << "/" << k;
    for (int k = 31; k < kSystemSize; ++k) {
      // Bit 7 of each channel's two frequency triples is cleared.
      const int r = k - 48;
      const bool cleared = k >= 48 && k < 148 && (r % 10 == 0 || r % 10 == 5);
      EXPECT_EQ(im[at + k], cleared ? 0x7F : 0xFF) << s << "/" << k;
    }
  }
  // Bytes 1700 to 1711 are 255, and the 80 bytes from 1712 are the blank comment in spaces.
  for (int i = 1700; i < 1712; ++i) EXPECT_EQ(im[i], 255) << i;
  for (int i = 1712; i < 1792; ++i) EXPECT_EQ(im[i], ' ') << i;
}

TEST_F(RadioTypeMenu, NewDashAndRemoteBuffersByteForByte) {
  struct Case {
    const char* type;
    std::vector<uint8_t> global;  // bytes 0 to 19
  };
  // Dividers of set 0 at 14.5 MHz: 2320 (36, 64), 1450 (22, 168), 2320,
  // 2272 (35, 128).
  const Case cases[] = {
      {"1", {0, 0, 0, 2, 0x1A, 0x22, 0, 0xB0, 0x21, 0xD9, 49, 18, 36, 64, 22, 168, 36, 64, 35, 128}},
      {"4", {0, 0, 0, 3, 0xEF, 0x22, 0, 0xB0, 0x21, 0xD9, 49 | 0x80, 18, 36, 64, 22, 168, 36, 64, 35, 128}},
  };
  // The first 20 bytes are compared whole; the dash and remote cases differ only in bytes 3, 4 and
  // 10.
  for (const Case& c : cases) {
    Create(c.type);
    Start();
    const std::vector<uint8_t> global(image().begin(), image().begin() + 20);
    EXPECT_EQ(global, c.global) << c.type;
    ExpectNewSystems(image());
  }
}

TEST_F(RadioTypeMenu, ANewBufferKeepsNothingOfTheOneBefore) {
  Start();
  // What a failed receive or load could leave behind.
  std::fill(image().begin(), image().end(), 0x5A);
  // Create runs after the fill on the same run, so every byte checked below must have been
  // rewritten by the new buffer rather than left at 0x5A.
  Create("1");
  Continue();
  for (int i : {0, 1, 2}) EXPECT_EQ(image()[i], 0) << i;
  ExpectNewSystems(image());
}

TEST_F(RadioTypeMenu, YKeepsEveryEditInTheState) {
  struct Case {
    const char* what;
    std::string before;  // keys after the buffer is made, at the menu
    std::string type;
    BufferState state;
  };
  // Each case builds a type-1 buffer, runs `before` at the menu, then picks `type` with "y". The
  // state shows whether the choice or the earlier edit marked the buffer changed.
  const Case cases[] = {
      // The same type again changes nothing.
      {"full, same type", "", "1", BufferState::kFull},
      // Another type rewrites bytes 3, 4, 10 and 11.
      {"full, remote now", "", "4", BufferState::kChanged},
      {"full, row W now", "", "2", BufferState::kChanged},
      // An edit made before "y" is not lost by it.
      {"changed, same type", "eyhello\r\x1b", "1", BufferState::kChanged},
  };
  for (const Case& c : cases) {
    Create("1");
    Esc();
    // "eyhello\r\x1b" opens the comment page, types a new comment and leaves, so the buffer is
    // already changed before "y".
    console_.Keys(c.before).Keys("y").Keys(c.type);
    Esc();
    Start();
    EXPECT_EQ(buffer().state, c.state) << c.what;
  }
}

TEST_F(RadioTypeMenu, YOnAChangedBufferResetsTheOptionBytes) {
  Create("4");
  Esc();
  Start();
  // The encryption bit is set and the state is marked changed by hand. "y5" then writes type 5's
  // defaults into bytes 10 and 11, which drops that bit, while the state stays changed.
  image()[kSynthByte2] |= kEncryptionOption;
  buffer().state = BufferState::kChanged;
  console_.Keys("y5");
  Esc();
  Continue();
  EXPECT_EQ(image()[kSynthByte1], 17 | 0x80);
  EXPECT_EQ(image()[kSynthByte2], 18);
  EXPECT_EQ(buffer().state, BufferState::kChanged);
}

}  // namespace
}  // namespace radiobench::kqm460
