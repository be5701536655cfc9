/*
 * Tests the main menu: the rows it draws, which commands an empty or a full buffer refuses, the
 * port choice, the version date key, the new-buffer header page and clearing. Each test scripts
 * keys, runs the program with Start, optionally with command-line switches, or carries on with
 * Continue, then checks screen rows, status row 1, buffer row 21 and the session's port and flags.
 */
#include <fstream>

#include "kqr900/image.h"
#include "kqr900/tests/run_fixture.h"

namespace radiobench::kqr900 {
namespace {

using MainMenu = ProgramRun;

TEST_F(MainMenu, StartsWithTheRepeaterRows) {
  Start();
  EXPECT_EQ(Row(1), "buffer cleared");
  // The title runs from column 20 to 52, its 33 characters in bright white on black.
  EXPECT_EQ(screen().Row(3, 20, 52), "R900 TKV Repeater Programmer v1.1");
  EXPECT_EQ(screen().At(3, 20).colour, (Colour{15, 0}));
  const std::pair<int, const char*> rows[] = {
      {6, "        ------------------------------------------------------------"},
      {7, ""},
      {8, "        [e]-Edit buffer or create a new buffer"},
      {9, "         c -Clear buffer"},
      {10, ""},
      {11, "         l -Load from a data file"},
      {12, "         s -Save to a data file"},
      {13, ""},
      {14, "         p -Print to an english file or printer"},
      {15, ""},
      {16, "         t -Transmit buffer to repeater"},
      {17, "         r -Receive buffer from repeater       2 - for COM2:"},
      {18, ""},
      {19, "         x -eXit programming software"},
      {20, ""},
      {21, "        buffer:empty         Buffer command:"},
      {22, ""},
  };
  for (auto [row, text] : rows) EXPECT_EQ(Row(row), text) << "row " << row;
  // Column 16 of row 21 is where the buffer name starts, after "        buffer:".
  EXPECT_EQ(screen().At(21, 16).colour, kReverse);
}

// Upper-case "T" is refused like "t", while keys of the other programs give only "command
// ignored".
TEST_F(MainMenu, EmptyBufferRefusesWhatNeedsOne) {
  const std::pair<char, const char*> cases[] = {
      {'s', "? empty buffer,no data to save..."},
      {'p', "? empty buffer,no data to print..."},
      {'t', "? empty buffer,no data to transmit to repeater..."},
      {'T', "? empty buffer,no data to transmit to repeater..."},
      {'c', "? empty buffer,no data to clear..."},
      // Commands of the other programs are no commands here.
      {'b', "command ignored ..."},
      {'f', "command ignored ..."},
      {'y', "command ignored ..."},
      {'q', "command ignored ..."},
  };
  for (auto [key, message] : cases) {
    console_.Keys(std::string(1, key));
    Start();
    EXPECT_EQ(Row(1), message) << key;
    EXPECT_EQ(Row(21), "        buffer:empty         Buffer command:") << key;
  }
}

TEST_F(MainMenu, FullBufferRefusesLoadAndReceive) {
  Create("rpt1");
  // Of the keys "rl" the status row keeps the message of the last one, so "r" is sent again alone
  // to see its own message.
  console_.Keys("rl");
  Start();
  EXPECT_EQ(Row(1), "? clear buffer before loading a file ...");
  console_.Keys("r");
  Continue();
  EXPECT_EQ(Row(1), "? clear buffer before receiving repeater data...");
  EXPECT_EQ(Row(21), "        buffer:rpt1         Buffer command:");
}

TEST_F(MainMenu, PortChoiceFollowsSwitchAndSettingsFile) {
  // Key "2" switches to COM2, and row 17 then offers COM1.
  console_.Keys("2");
  Start();
  EXPECT_EQ(Row(17), "         r -Receive buffer from repeater       1 - for COM1:");
  EXPECT_EQ(session_->PortName(), "com2");

  // An empty settings file in the working directory; with it present the port is still com2, and
  // it is removed before the switch cases.
  std::ofstream("kqr900.def").close();
  Start();
  EXPECT_EQ(session_->PortName(), "com2");
  std::filesystem::remove("kqr900.def");
  Start({"/2"});
  EXPECT_EQ(session_->PortName(), "com2");
  // There is no monochrome switch.
  Start({"/B"});
  // "/B" changes neither the monochrome flag nor the port, which is com1 in that run.
  EXPECT_FALSE(session_->flags().monochrome);
  EXPECT_EQ(session_->PortName(), "com1");
}

TEST_F(MainMenu, VersionDateBeforeThePath) {
  // The backslash key shows the profile's version date and the path on row 22.
  console_.Keys("\\");
  Start();
  EXPECT_EQ(Row(22), "31dec91,path,");
}

TEST_F(MainMenu, NewBufferOpensTheHeaderPageWithDefaults) {
  console_.Keys("e").Line("rpt1");
  Start();
  // The header row is split into file (columns 1 to 31), version (32 to 63) and date (64 to 79).
  EXPECT_EQ(screen().Row(1, 1, 31), "   File: rpt1" + std::string(18, ' '));
  EXPECT_EQ(screen().Row(1, 32, 63), "Version: xxxxxxx" + std::string(16, ' '));
  EXPECT_EQ(screen().Row(1, 64, 79), "Date: 12-12-2026");
  EXPECT_EQ(Row(3), std::string(36, '-') + "KQR900" + std::string(37, '-'));
  EXPECT_EQ(screen().At(3, 1).colour, kReverse);
  EXPECT_EQ(Row(6), "                   repeater file being edited: rpt1");
  EXPECT_EQ(Row(19), "change comment,y/[PgUp]/PgDn?");
  EXPECT_EQ(buffer().state, BufferState::kFull);
  RepeaterImage img(buffer().image);
  // New-buffer defaults as stored bytes; the parameter page test shows how they are drawn.
  EXPECT_EQ(img.Param(kCwIdSpeed), 20);
  EXPECT_EQ(img.Param(kCwIdInterval), 10);
  EXPECT_EQ(img.Param(kHangTime), 2);
  EXPECT_EQ(img.Param(kTimeOut), 3);
  EXPECT_EQ(img.CwId(), std::string(32, '_'));
  EXPECT_EQ(img.Comment(), std::string(32, ' '));
}

// The repeater has no default serial number: before the first buffer the
// page header has no version text to show.
TEST_F(MainMenu, NoVersionBeforeTheFirstBuffer) {
  console_.Keys("e");
  Start();
  EXPECT_EQ(screen().Row(1, 32, 63), "Version:" + std::string(24, ' '));
}

TEST_F(MainMenu, ClearRestartsAndChangedBufferAsksFirst) {
  Create("rpt1");
  console_.Keys("c");
  Start();
  EXPECT_EQ(Row(1), "buffer cleared");
  EXPECT_TRUE(buffer().empty());

  Create("rpt2");
  // Editing the comment makes the buffer changed, so "c" asks first: "n" keeps it, "y" clears it.
  console_.Keys("ey").Line("new words").Press(keys::Char(keys::kEsc)).Keys("cn");
  Continue();
  EXPECT_EQ(buffer().state, BufferState::kChanged);
  EXPECT_EQ(Row(1), "command ignored ...");
  console_.Keys("cy");
  Continue();
  EXPECT_TRUE(buffer().empty());
}

}  // namespace
}  // namespace radiobench::kqr900
