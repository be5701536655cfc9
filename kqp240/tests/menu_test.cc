/*
 * Drives the program's main menu through the ProgramRun fixture. Keys and lines are queued on
 * console_, Start begins a run with them and Continue resumes it with more, then screen rows,
 * colours, tones, the end flag and the session's flags and buffer are checked. The cases cover the
 * opening screen, refusals on an empty buffer, port and colour choices from keys, switches and a
 * settings file, the file name prompt, clear and exit confirmations and the data path. The last
 * two tests build their own Session from MakeProfile with every command replaced by one that
 * throws TrapError, so only the error trap turns the failure into a message or a fatal exit.
 */
#include <fstream>

#include "kqp240/tests/run_fixture.h"
#include "shell/command_line.h"
#include "shell/error.h"

namespace radiobench::kqp240 {
namespace {

using MainMenu = ProgramRun;

TEST_F(MainMenu, StartsWithEveryRowInPlace) {
  Start();
  EXPECT_EQ(Row(1), "buffer cleared");
  EXPECT_EQ(screen().At(1, 1).colour, kReverse);
  EXPECT_EQ(screen().Row(3, 20, 56), "NKT P240 EEPROM Radio Programmer v1.3");
  // Title, banner and rule are one block in the title colour; the menu
  // lines below are back in normal colours.
  for (auto [row, col] : {std::pair{3, 20}, {4, 16}, {5, 12}, {6, 9}, {6, 68}})
    EXPECT_EQ(screen().At(row, col).colour, (Colour{13, 0})) << row << "," << col;
  EXPECT_EQ(screen().At(8, 9).colour, kNormal);
  // The rule is eight spaces followed by sixty dashes.
  EXPECT_EQ(Row(6), std::string(8, ' ') + std::string(60, '-'));
  const std::pair<int, const char*> rows[] = {
      {7, ""},
      {8, "        [e]-Edit buffer or create a new buffer"},
      {9, "         c -Clear buffer"},
      {10, ""},
      {11, "         l -Load from a data file"},
      {12, "         s -Save to a data file"},
      {13, ""},
      {14, "         p -Print to an english file or printer"},
      {15, "         f -Fill from an english file"},
      {16, ""},
      {17, "         t -Transmit buffer to radio            b-for B&W"},
      {18, "         r -Receive buffer from radio           2-for COM2:"},
      {19, ""},
      {20, "         x -eXit programming software"},
      {21, ""},
      {22, "        buffer:empty         Buffer command:"},
  };
  for (auto [row, text] : rows) EXPECT_EQ(Row(row), text) << "row " << row;
  // Columns 16 to 20 hold the buffer name "empty"; the name is in reverse and column 21, after it,
  // is normal.
  EXPECT_EQ(screen().At(22, 16).colour, kReverse);
  EXPECT_EQ(screen().At(22, 21).colour, kNormal);
  EXPECT_EQ(screen().cursor(), CursorShape::kHidden);
}

TEST_F(MainMenu, CommandsThatNeedABufferRefuseAnEmptyOne) {
  const std::pair<char, const char*> cases[] = {
      {'s', "? empty buffer,no data to save..."},
      {'p', "? empty buffer,no data to print..."},
      {'t', "? empty buffer,no data to transmit to radio..."},
      {'y', "? empty buffer,no data to type..."},
      {'c', "? empty buffer,no data to clear..."},
      {'S', "? empty buffer,no data to save..."},
      {'z', "command ignored ..."},
      {'q', "command ignored ..."},
      {'Q', "command ignored ..."},
  };
  // Each key is queued before Start, so it is the first command of a fresh run. Capital S behaves
  // like s, while q, Q and z are ignored.
  for (auto [key, message] : cases) {
    console_.Keys(std::string(1, key));
    Start();
    EXPECT_EQ(Row(1), message) << key;
    EXPECT_EQ(Row(22), "        buffer:empty         Buffer command:");
  }
}

TEST_F(MainMenu, PortAndMonochromeChoices) {
  // Choosing COM2 makes row 18 offer the other port.
  console_.Keys("2");
  Start();
  EXPECT_EQ(Row(18), "         r -Receive buffer from radio           1-for COM1:");
  EXPECT_EQ(session_->PortName(), "com2");
  // "1" returns to COM1 and "b" turns on monochrome, so row 17 then offers colour.
  console_.Keys("1b");
  Continue();
  EXPECT_EQ(session_->PortName(), "com1");
  EXPECT_EQ(Row(17), "         t -Transmit buffer to radio            b-for color");
  console_.Keys("R");  // a capital R receives; it does not change the port
  Continue();
  EXPECT_EQ(Row(21), "type in file name to receive (or [M] for menu):");
  EXPECT_EQ(session_->PortName(), "com1");
}

TEST_F(MainMenu, SwitchesCountOnlyAsWholeArguments) {
  struct Case {
    std::vector<std::string> args;
    bool monochrome, secondPort;
  };
  // Only the exact arguments "/B" and "/2" count; "/Backup", "/22" and a lower-case "/b" change
  // nothing.
  const Case cases[] = {
      {{}, false, false},
      {{"/B"}, true, false},
      {{"/2"}, false, true},
      {{"/2", "/B"}, true, true},
      {{"/Backup", "/22", "/b"}, false, false},
  };
  for (const Case& c : cases) {
    Start(c.args);
    EXPECT_EQ(session_->flags().monochrome, c.monochrome);
    EXPECT_EQ(session_->flags().secondPort, c.secondPort);
  }
}

TEST_F(MainMenu, SettingsFileSelectsSecondPortUntilItIsGone) {
  // An empty settings file is enough to select COM2.
  std::ofstream("kqp240.def").close();
  Start();
  EXPECT_EQ(Row(18), "         r -Receive buffer from radio           1-for COM1:");
  std::filesystem::remove("kqp240.def");
  std::ofstream("KQP240.DEF").close();  // the name is matched exactly
  Start();
  EXPECT_EQ(session_->PortName(), "com1");
}

TEST_F(MainMenu, EnterAndPageKeysAskForANameToCreate) {
  // Enter, PgUp, PgDn and capital E all lead to the create prompt.
  for (Key key : {keys::Char(keys::kEnter), keys::Extended(keys::kPgUp), keys::Extended(keys::kPgDn),
                  keys::Char('E')}) {
    console_.Press(key);
    Start();
    EXPECT_EQ(Row(21), "type in file name to create  (or [M] for menu):");
    EXPECT_EQ(Row(22), std::string(50, ' ') + "------------");
    EXPECT_EQ(Row(18), "Buffer:EMPTY");
  }
}

TEST_F(MainMenu, FileNamePromptRefusesBadNamesAndCancels) {
  // A space or a slash makes a name invalid; m, M or an empty line cancel. In every case the
  // buffer stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"a b", "? file name not valid..."},
      {"dir/a", "? file name not valid..."},
      {"m", "command ignored ..."},
      {"M", "command ignored ..."},
      {"", "command ignored ..."},
  };
  for (auto [typed, message] : cases) {
    console_.Keys("e").Line(typed);
    Start();
    EXPECT_EQ(Row(1), message) << typed;
    EXPECT_TRUE(buffer().empty());
  }
}

TEST_F(MainMenu, CreatingABufferShowsItsNameOnTheMenu) {
  Create("RADIO1");
  Start();
  EXPECT_FALSE(buffer().empty());
  EXPECT_EQ(buffer().name, "RADIO1");
  EXPECT_EQ(Row(22), "        buffer:RADIO1         Buffer command:");
  // Loading needs an empty buffer, so it is refused once one is created.
  console_.Keys("l");
  Continue();
  EXPECT_EQ(Row(1), "? clear buffer before loading a file ...");
}

TEST_F(MainMenu, ClearAsksOnlyForAChangedBuffer) {
  // An unchanged buffer is cleared without a question.
  Create("RADIO1"); console_.Keys("c");
  Start();
  EXPECT_TRUE(buffer().empty());
  EXPECT_EQ(Row(1), "buffer cleared");

  Create("RADIO2");
  Continue();
  buffer().MarkChanged();
  console_.Keys("cn");
  Continue();
  EXPECT_EQ(Row(1), "command ignored ...");
  EXPECT_EQ(buffer().state, BufferState::kChanged);
  // Answering no ends with a 500 Hz tone and the buffer still changed.
  EXPECT_EQ(console_.tones().back(), 500);

  console_.Keys("c");  // the script ends at the question
  Continue();
  EXPECT_EQ(Row(2), "**WARNING** the buffer contains:RADIO2");
  EXPECT_EQ(screen().At(2, 1).colour, kReverse);
  EXPECT_EQ(Row(3), "(buffer will be lost unless Saved as a file on disk)");
  EXPECT_EQ(Row(5), "clear buffer,y/[n]?");

  // A capital Y also confirms.
  console_.Keys("cY");
  Continue();
  EXPECT_TRUE(buffer().empty());
  EXPECT_EQ(Row(1), "buffer cleared");
}

TEST_F(MainMenu, ClearRestartsEveryValueOfTheRun) {
  // Sets monochrome, COM2 and the data path /tmp, then creates R1 and clears it. Every value
  // returns to its start except those given again on the command line.
  console_.Keys("b2\\").Line("/tmp");
  Create("R1");
  console_.Keys("c");
  Start({"/2"});
  EXPECT_EQ(session_->flags().dataPath, "");
  EXPECT_FALSE(session_->flags().monochrome);
  EXPECT_TRUE(session_->flags().secondPort);  // from the command line again
  EXPECT_EQ(buffer().name, "");
  EXPECT_EQ(buffer().acceptedName, "");
}

TEST_F(MainMenu, ExitWarnsOnlyForAChangedBuffer) {
  console_.Keys("x");
  Start();
  EXPECT_TRUE(ended_);
  EXPECT_EQ(Row(1), "returning to MS-DOS...");

  Create("R1");
  Start();
  buffer().MarkChanged();
  // On a changed buffer, exit asks first; "n" keeps the program running.
  console_.Keys("xn");
  Continue();
  EXPECT_FALSE(ended_);
  EXPECT_EQ(Row(1), "command ignored ...");
  console_.Keys("xy");
  Continue();
  EXPECT_TRUE(ended_);
  EXPECT_EQ(Row(6), "buffer cleared");
  EXPECT_EQ(Row(7), "returning to MS-DOS...");
}

TEST_F(MainMenu, DataPathIsShownSetAndPutBeforeEveryName) {
  std::filesystem::create_directories("data");
  std::ofstream("data/old.dat") << "x";
  console_.Keys("\\");
  Start();
  EXPECT_EQ(Row(23), "10jun94,path,");
  console_.Keys("\\").Line("data");
  Create("NEW1");
  Continue();
  // The data path and the name are joined with a slash.
  EXPECT_EQ(buffer().name, "data/NEW1");
  // The path is given again with a trailing slash, and "e" then lists the files found under it.
  console_.Keys("c").Keys("\\").Line("data/").Keys("e");
  Continue();
  EXPECT_EQ(Row(4), std::string(31, ' ') + "File Directory:data/");
  EXPECT_EQ(Row(5), "old.dat");
}

TEST_F(MainMenu, MissingDataPathIsPathNotFound) {
  console_.Keys("\\").Line("nowhere").Keys("e");
  Start();
  EXPECT_EQ(Row(1), "? path not found...");
  // The path error comes with a 9999 Hz tone.
  EXPECT_EQ(console_.tones().back(), 9999);
}

TEST_F(MainMenu, LoadingAMissingFileLeavesTheBufferEmpty) {
  console_.Keys("l").Line("NOFILE");
  Start();
  EXPECT_EQ(Row(1), "? file name not found on disk...");
  EXPECT_TRUE(buffer().empty());
}

// The trap by error number and command, through a command that fails.
TEST_F(MainMenu, ErrorTrapTurnsFailuresIntoMessages) {
  struct Case {
    char command;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {'t', kDeviceIoError, "? disk or drive..."},  // retried by the link itself first
      {'s', kDeviceIoError, "? disk or drive..."},
      {'s', kDiskFull, "? disk full..."},
      {'p', kDeviceTimeout, "? printer not found..."},
      {'p', kDeviceFault, "? printer not found..."},
      {'l', kSubscriptOutOfRange, "? bad or wrong data file..."},
      {'l', kTypeMismatch, "? bad or wrong data file..."},
      {'r', kOverflow, "? bad file..."},
      {'s', kOverflow, "? overflow try again..."},
      {'s', kPermissionDenied, "? disk or drive..."},
      {'s', kBadFileName, "? bad file name..."},
      {'s', kPathNotFound, "? path not found..."},
      {'l', kFileNotFound, "? file name not found on disk..."},
  };
  for (const Case& c : cases) {
    // A fresh profile per case, in which every command throws the case's error number, so the
    // message depends only on the trap. The same kOverflow gives different messages for r and s.
    ProgramProfile profile = MakeProfile();
    int code = c.code;
    for (Command& cmd : profile.commands) {
      cmd.run = [code](Session&) { throw TrapError(code); };
      cmd.opensFile = false;
    }
    profile.edit = nullptr;
    ScriptedConsole console;
    // Creates R1 and returns to the menu before pressing the command key.
    console.Keys("e").Line("R1").Keys("\r\r").Press(keys::Char(keys::kEsc)).Keys(std::string(1, c.command));
    // l and r need an empty buffer, so it is cleared first and the file name F is typed.
    if (c.command == 'l' || c.command == 'r') console.Keys("c").Keys(std::string(1, c.command)).Line("F");
    Session session(profile, console, {});
    try {
      // ScriptEnded is thrown when the queued input runs out; it is caught so the screen can still
      // be checked.
      session.Run();
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(session.screen().TrimmedRow(1), c.message) << c.command << " " << c.code;
  }
}

TEST_F(MainMenu, UnknownFailureStopsWithItsNumberAndLine) {
  ProgramProfile profile = MakeProfile();
  // 99 is a number the trap has no message for.
  for (Command& cmd : profile.commands) cmd.run = [](Session&) { throw TrapError(99); };
  ScriptedConsole console;
  console.Keys("e").Line("R1").Keys("\r\r").Press(keys::Char(keys::kEsc)).Keys("s");
  Session session(profile, console, {});
  RunResult result = session.Run();
  EXPECT_EQ(result.status, kExitFatal);  // not 2, a command-line error
  // Row 24 must start with the error number followed by "in line".
  EXPECT_EQ(session.screen().TrimmedRow(24).substr(0, 11), "99 in line ");
}

}  // namespace
}  // namespace radiobench::kqp240
