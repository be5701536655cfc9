#include <fstream>

#include "shell/error.h"

#include "zem420/tests/run_fixture.h"

namespace radiobench::zem420 {
namespace {

using MainMenu = ProgramRun;

TEST_F(MainMenu, ShowsTheEditorRows) {
  Start();
  EXPECT_EQ(Row(1), "buffer cleared");
  EXPECT_EQ(screen().Row(3, 19, 58), "Vantorelle M420 EEPROM File Editor, v1.3");
  EXPECT_EQ(screen().At(3, 19).colour, (Colour{10, 0}));
  EXPECT_EQ(Row(9), "        [E] - Edit buffer or create a new buffer");
  EXPECT_EQ(Row(20), "         X  - eXit");
  EXPECT_EQ(Row(22), "        Buffer: EMPTY      Buffer Command");
  EXPECT_EQ(screen().At(22, 17).colour, kReverse);
}

// The command is a typed line: Enter alone is "e", capitals act as small
// letters, and a line of more than one character selects nothing.
TEST_F(MainMenu, ReadsTheCommandAsATypedLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "type in file name to create "},
      {"E", "type in file name to create "},
      {"e", "type in file name to create "},
      {"L", "type in file name to  load  "},
      {"r", "type in file name to receive"},
  };
  for (auto [line, prompt] : cases) {
    Command(line);
    Start();
    EXPECT_EQ(screen().Row(21, 1, 28), prompt) << '"' << line << '"';
  }
  for (const char* refused : {"ex", "ee", "q", "\\x"}) {
    Command(refused);
    Start();
    EXPECT_EQ(Row(1), " command ignored ...") << refused;
    EXPECT_TRUE(buffer().empty());
  }
}

TEST_F(MainMenu, EmptyBufferRefusesWhatNeedsOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"s", "? empty buffer, no data to save ..."},
      {"p", "? empty buffer, no data to print ..."},
      {"T", "? empty buffer, no data to transmit to radio ..."},
      {"c", "? empty buffer, no data to clear ..."},
  };
  for (auto [line, message] : cases) {
    Command(line);
    Start();
    EXPECT_EQ(Row(1), message) << line;
  }
}

// A full buffer is never "changed", yet it is never lost without the
// warning and a "y", even just after a save.
TEST_F(MainMenu, ClearAndExitAlwaysAskOnAFullBuffer) {
  Create("ab1");
  Command("s"), console_.Line("");
  Command("c"), console_.Keys("n");
  Start();
  EXPECT_EQ(Row(1), " command ignored ...");
  EXPECT_EQ(buffer().state, BufferState::kFull);
  EXPECT_EQ(Row(22), "        Buffer: ab1      Buffer Command");

  Command("c");
  Continue();
  EXPECT_EQ(Row(2), "**WARNING** The buffer contains: ab1");
  EXPECT_EQ(Row(3), "(buffer will be lost unless saved as a file on disk)");
  EXPECT_EQ(Row(5), "clear buffer,y/[n]?");

  Create("ab1");
  Command("c"), console_.Keys("Y");
  Start();
  EXPECT_EQ(Row(1), "buffer cleared");
  EXPECT_TRUE(buffer().empty());

  Create("ab2");
  Command("x"), console_.Keys("x");
  Command("x"), console_.Keys("y");
  Start();
  EXPECT_TRUE(ended_);
  EXPECT_EQ(Row(6), "buffer cleared");
  EXPECT_EQ(Row(7), "returning to MS-DOS...");
}

TEST_F(MainMenu, SettingsFileOrSwitchSelectsTheSecondPort) {
  Start();
  EXPECT_EQ(session_->PortName(), "com1");
  std::ofstream("zem420.def").close();
  Start();
  EXPECT_EQ(session_->PortName(), "com2");
  std::filesystem::remove("zem420.def");
  Start({"/2"});
  EXPECT_EQ(session_->PortName(), "com2");
}

}  // namespace
}  // namespace radiobench::zem420

namespace radiobench::zem420 {
namespace {

// Failures of files, printer and port end the command with a message and
// leave the program at its menu: an input/output error, a write-protected
// or unreadable file never pass for a success or stop the program.
TEST_F(MainMenu, ErrorTrapTurnsFailuresIntoMessages) {
  const std::tuple<char, int, const char*> cases[] = {
      {'p', kDeviceTimeout, "? printer not found ..."},
      {'p', kDeviceIoError, "? disk or drive ..."},
      {'s', kDeviceIoError, "? disk or drive ..."},
      {'p', kPermissionDenied, "? disk or drive ..."},
      {'s', kPermissionDenied, "? disk or drive ..."},
      {'l', kDiskNotReady, "? disk or drive ..."},
      {'l', kPermissionDenied, "? disk or drive ..."},
      {'s', kDiskFull, "? disk full ..."},
      {'l', kInputPastEnd, "? not enough data in file ..."},
      {'p', kPathNotFound, "? path not found ..."},
      {'l', kFileNotFound, " ? file name not found on disk ..."},
  };
  for (auto [key, code, message] : cases) {
    for (radiobench::Command& c : profile_.commands) {
      if (c.key == key) c.run = [code](Session&) { throw TrapError(code); };
    }
    if (key == 'l') {
      WriteFile("van", "");
      Command("l"), console_.Line("van");
    } else {
      Create("ab1");
      Command(std::string(1, key));
    }
    Start();
    EXPECT_EQ(Row(1), message) << key << " " << code;
    EXPECT_FALSE(ended_) << key << " " << code;
    profile_ = MakeProfile();
  }
}

}  // namespace
}  // namespace radiobench::zem420
