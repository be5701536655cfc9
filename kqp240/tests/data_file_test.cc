#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "kqp240/image.h"
#include "kqp240/tests/run_fixture.h"

namespace radiobench::kqp240 {
namespace {

namespace fs = std::filesystem;

// The lines of a file written with CR LF; a bare LF anywhere fails the test.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_TRUE(end > start && bytes[end - 1] == '\r') << "line " << lines.size() + 1;
    lines.push_back(bytes.substr(start, end - start - 1));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line has no line end";
  return lines;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// Sixteen blank characters (code 32) of an empty alpha block.
std::string BlankAlphaLine() {
  std::string line;
  for (int k = 0; k < 16; ++k) line += "20";
  return line;
}

class DataFile : public ProgramRun {
 protected:
  // A buffer of the default type, saved under `name` with Enter.
  void CreateAndSave(std::string_view name) {
    Create(name);
    console_.Keys("s").Line("");
    Start();
    ASSERT_EQ(Row(1), "Saving complete...");
  }

  // Gives a buffer values everywhere the file carries them: bytes the
  // program never reads, a "%" comment, control characters and codes
  // above 127, and two systems whose rows are in use but hold no frequency
  // (system 10 for the two-digit number).
  void FillImage() {
    PortableImage image(buffer().image);
    for (int i = 0; i < 32; ++i) image.P(i) = static_cast<uint8_t>(i * 37 + 5);
    buffer().comment = "%bench\r\n7" + std::string(23, ' ');
    image.StoreText(kCommentAt, kCommentLength, buffer().comment);
    for (int system : {3, 10}) {
      for (int k = 0; k < 16; ++k) image.S(system, k) = static_cast<uint8_t>(system * 16 + k);
      image.S(system, 16) = system == 3 ? 1 : 2;
      image.S(system, 20) = 0x91;
      for (int k = 0; k < kBlockSize; ++k) image.A(system, k) = static_cast<uint8_t>(k + 60);
    }
    buffer().MarkChanged();
  }
};

// The P line of a new display radio, UHF-6/15 range 1: the new-buffer
// values, the type and its timers, the reference dividers from 2320 on,
// and the default serial number.
const std::string kNewRadioParameters =
    std::string(96, '0') +
    "FFFFFF0071000005322712000040000010" "09AA058D078804C7034402220" "1E008" +
    std::string(64, '0') + "7B73657269616C20206E756D6265727D";

TEST_F(DataFile, NewBufferSavesTheLinesOfATypeSevenRadio) {
  CreateAndSave("NEW1");
  EXPECT_EQ(buffer().state, BufferState::kFull);
  std::vector<std::string> lines = Lines(ReadFile("NEW1"));
  ASSERT_EQ(lines.size(), 125u);
  EXPECT_EQ(lines[0], "NEW1,12-12-2026,09:30:00");
  EXPECT_EQ(lines[1], "");  // the comment was never entered
  EXPECT_EQ(lines[2], "{serial  number}");
  EXPECT_EQ(lines[3], kNewRadioParameters);
  // System 1 has no channel in use: the band pass leaves it out.
  EXPECT_EQ(lines[4], "999");
  for (size_t i = 5; i < lines.size(); ++i) EXPECT_EQ(lines[i], BlankAlphaLine()) << "line " << i + 1;
}

TEST_F(DataFile, SaveLoadSaveGivesTheSameBytes) {
  Create("RT1");
  Start();
  FillImage();
  console_.Keys("s").Line("");
  Continue();
  ASSERT_EQ(Row(1), "Saving complete...");
  const std::string first = ReadFile("RT1");
  const std::vector<uint8_t> image = buffer().image;
  std::vector<std::string> lines = Lines(first);
  ASSERT_EQ(lines.size(), 125u + 24);
  EXPECT_EQ(lines[1], "%bench  7" + std::string(23, ' '));  // the line ends became blanks
  EXPECT_EQ(lines[4].substr(0, 3), " 3 ");
  EXPECT_EQ(lines[4].size(), 3u + 32);
  EXPECT_EQ(lines[16].substr(0, 4), " 10 ");
  EXPECT_EQ(lines[28], "999");

  console_.Keys("c").Keys("l").Line("RT1").Keys("y");
  Continue();
  EXPECT_EQ(Row(1), "Loading complete...");
  EXPECT_EQ(console_.tones().back(), 999);
  EXPECT_EQ(buffer().state, BufferState::kFull);
  EXPECT_EQ(buffer().image, image);
  EXPECT_EQ(buffer().name, "RT1");
  EXPECT_EQ(buffer().date, "12-12-2026");
  EXPECT_EQ(buffer().serial, "{serial  number}");

  console_.SetClock({"12-12-2026", "09:30:00"});
  console_.Keys("s").Line("").Keys("y");
  Continue();
  EXPECT_EQ(Row(1), "Saving complete...");
  EXPECT_EQ(ReadFile("RT1"), first);
}

TEST_F(DataFile, LoadTakesTheDateAndTimeOfTheFileAndLinesEndedByLineFeedOnly) {
  CreateAndSave("NEW1");
  std::string crlf = ReadFile("NEW1");
  std::string lf;
  for (char c : crlf)
    if (c != '\r') lf += c;
  WriteFile("UNIX1", Replace(lf, "12-12-2026,09:30:00", "01-02-1995,13:14:15"));
  console_.SetClock({"06-06-2027", "08:00:00"});
  console_.Keys("c").Keys("l").Line("UNIX1").Keys("\r");
  Continue();
  EXPECT_EQ(Row(1), "Loading complete...");
  EXPECT_EQ(buffer().date, "01-02-1995");
  EXPECT_EQ(buffer().time, "13:14:15");
  EXPECT_EQ(PortableImage(buffer().image).P(52), 0x71);
}

TEST_F(DataFile, LoadQuestionDeclinedLeavesAnEmptyBufferOfNow) {
  CreateAndSave("NEW1");
  WriteFile("NEW1", Replace(ReadFile("NEW1"), "\r\n\r\n{serial  number}", "\r\n%my comment\r\nSN 4711,x"));
  console_.SetClock({"06-06-2027", "08:00:00"});
  console_.Keys("c").Keys("l").Line("NEW1");
  Continue();
  EXPECT_EQ(Row(1), "   File: NEW1                      Serial#: SN 4711            Date: 12-12-2026");
  EXPECT_EQ(Row(2), "Comment: %my comment                                           Time: 09:30:00");
  EXPECT_EQ(Row(12), "                   Load file:NEW1, in buffer,[y]/n?");
  for (Key refusal : {keys::Char('n'), keys::Char('N'), keys::Char(keys::kEsc)}) {
    console_.Keys("l").Line("NEW1").Press(refusal);
    Continue();
    EXPECT_EQ(Row(1), "command ignored ...");
    EXPECT_TRUE(buffer().empty());
    EXPECT_EQ(buffer().name, "NEW1");
    EXPECT_EQ(buffer().date, "06-06-2027");
    EXPECT_EQ(buffer().comment, "");
    EXPECT_EQ(buffer().serial, "{serial  number}");
  }
}

// A damaged file gives its message, the buffer stays empty with nothing of
// the file in it, and the file on disk is left as it was.
TEST_F(DataFile, DamagedFilesAreRefusedWithTheirMessage) {
  CreateAndSave("GOOD");
  const std::string good = ReadFile("GOOD");
  const std::string alphaLine = BlankAlphaLine();
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
    bool asks = true;  // the file holds its header, so the load question comes
  };
  const Case cases[] = {
      {"cut short in the alpha blocks", good.substr(0, good.size() - 300), "? no end of file..."},
      {"cut short in line 1", "GOOD,12-12", "? no end of file...", false},
      {"empty", "", "? no end of file...", false},
      {"short radio-parameter line", Replace(good, "7D\r\n999", "\r\n999"), "? bad or wrong data file..."},
      {"pair that is not hexadecimal", Replace(good, "999\r\n2020", "999\r\n2G20"), "? bad or wrong data file..."},
      {"system 11", Replace(good, "\r\n999\r\n", "\r\n 11 " + alphaLine + "\r\n"),
       "? bad or wrong data file..."},
      {"system 0", Replace(good, "\r\n999\r\n", "\r\n 0 " + alphaLine + "\r\n"), "? bad or wrong data file..."},
      {"no 999", Replace(good, "\r\n999\r\n", "\r\n"), "? bad or wrong data file..."},
      {"system number not a number", Replace(good, "\r\n999\r\n", "\r\nx99\r\n"), "? bad or wrong data file..."},
  };
  for (const Case& c : cases) {
    WriteFile("BAD", c.bytes);
    console_.SetClock({"06-06-2027", "08:00:00"});
    console_.Keys("c").Keys("l").Line("BAD").Keys(c.asks ? "y" : "");
    Continue();
    EXPECT_EQ(Row(1), c.message) << c.what;
    EXPECT_TRUE(buffer().empty()) << c.what;
    EXPECT_EQ(Row(22), "        buffer:empty         Buffer command:") << c.what;
    EXPECT_EQ(buffer().date, "06-06-2027") << c.what;
    EXPECT_EQ(buffer().comment, "") << c.what;
    EXPECT_EQ(buffer().acceptedName, "") << c.what;
    EXPECT_EQ(PortableImage(buffer().image).P(52), 0) << c.what;
    EXPECT_EQ(ReadFile("BAD"), c.bytes) << c.what;
    EXPECT_EQ(ReadFile("GOOD"), good);
    console_.SetClock({"12-12-2026", "09:30:00"});
  }
  // Lower-case digits are hexadecimal all the same.
  std::string lower = Replace(good, "7B73657269616C", "7b73657269616c");
  WriteFile("LOWER", lower);
  console_.Keys("l").Line("LOWER").Keys("y");
  Continue();
  EXPECT_EQ(Row(1), "Loading complete...");
  EXPECT_EQ(buffer().serial, "{serial  number}");
}

// Only a regular file of a sane size is read: a device or a FIFO would
// block the load or feed it for ever.
TEST_F(DataFile, WhatIsNoDataFileIsRefusedBeforeItIsRead) {
  CreateAndSave("GOOD");
  fs::create_symlink("/dev/zero", "ZERO");
  ASSERT_EQ(::mkfifo("FIFO", 0600), 0);
  WriteFile("HUGE", ReadFile("GOOD") + std::string(Session::kMostInput, ' '));
  for (const char* name : {"ZERO", "FIFO", "HUGE"}) {
    console_.Keys("c").Keys("l").Line(name);
    Continue();
    EXPECT_EQ(Row(1), "? bad or wrong data file...") << name;
    EXPECT_TRUE(buffer().empty()) << name;
  }
}

// A comment line of any length comes in as the 32 characters the header
// holds, and goes out so again.
TEST_F(DataFile, OverlongCommentIsCutToItsWidthOnLoad) {
  CreateAndSave("GOOD");
  std::string good = ReadFile("GOOD");
  size_t line2 = good.find("\r\n") + 2;
  good.insert(line2, std::string(10000, 'w'));
  WriteFile("LONG", good);
  console_.Keys("c").Keys("l").Line("LONG").Keys("y").Keys("s").Line("").Keys("y");
  Continue();
  ASSERT_EQ(Row(1), "Saving complete...");
  EXPECT_EQ(buffer().comment, std::string(32, 'w'));
  EXPECT_EQ(Lines(ReadFile("LONG")).at(1), std::string(32, 'w'));
}

TEST_F(DataFile, SaveDialogAnswers) {
  struct Case {
    const char* typed;  // keys at the name prompt
    const char* message;
    const char* file;  // the file that exists afterwards, if any
  };
  const Case cases[] = {
      {"m\r", "command ignored ...", nullptr},
      {"M\r", "command ignored ...", nullptr},
      {"\x1b", "command ignored ...", nullptr},
      {"a b\r", "? file name not valid...", nullptr},
      {"x=y\r", "? file name not valid...", nullptr},
      {"OTHER\r", "Saving complete...", "OTHER"},
  };
  for (const Case& c : cases) {
    console_.SetClock({"12-12-2026", "09:30:00"});
    Create("FIRST");
    Start();
    console_.SetClock({"06-06-2027", "08:00:00"});
    console_.Keys("s").Keys(c.typed);
    Continue();
    EXPECT_EQ(Row(1), c.message) << c.typed;
    EXPECT_FALSE(fs::exists("FIRST")) << c.typed;
    if (c.file) {
      EXPECT_TRUE(fs::exists(c.file));
      EXPECT_EQ(buffer().name, c.file);
      EXPECT_EQ(buffer().acceptedName, c.file);
      EXPECT_EQ(buffer().date, "06-06-2027");
    } else {
      // Name, date and time are those from before the save.
      EXPECT_EQ(buffer().name, "FIRST") << c.typed;
      EXPECT_EQ(buffer().date, "12-12-2026") << c.typed;
    }
  }
}

TEST_F(DataFile, SavePromptShowsTheNameAndPutsTheDataPathBeforeANewOne) {
  fs::create_directories("data");
  console_.Keys("\\").Line("data");
  Create("FIRST");
  console_.Keys("s");
  Start();
  EXPECT_EQ(Row(20), "press <ent> to Save buffer as a file named: data/FIRST");
  EXPECT_EQ(Row(21), "or type in a new file name or M)enu:");
  console_.Keys("s").Line("SECOND");
  Continue();
  ASSERT_EQ(Row(1), "Saving complete...");
  EXPECT_EQ(Lines(ReadFile("data/SECOND")).at(0), "data/SECOND,12-12-2026,09:30:00");
  EXPECT_EQ(buffer().name, "data/SECOND");
  // The directory page never lists the files a save writes on its way.
  EXPECT_EQ(std::distance(fs::directory_iterator("data"), fs::directory_iterator{}), 1);
}

TEST_F(DataFile, ExistingFileIsKeptUnlessTheAnswerIsYes) {
  WriteFile("OLD", "earlier contents\r\n");
  Create("OLD");
  Start();
  console_.SetClock({"06-06-2027", "08:00:00"});
  console_.Keys("s").Line("").Keys("n");
  Continue();
  EXPECT_EQ(Row(1), "command ignored ...");
  EXPECT_EQ(console_.tones().back(), 800);
  EXPECT_EQ(ReadFile("OLD"), "earlier contents\r\n");
  EXPECT_EQ(buffer().date, "12-12-2026");
  EXPECT_EQ(buffer().state, BufferState::kFull);

  console_.Keys("s").Line("");
  Continue();
  EXPECT_EQ(Row(22), "");
  EXPECT_EQ(Row(23), "file:OLD, already exists on disk,delete,y/[n]?");
  console_.Keys("s").Line("").Keys("Y");
  Continue();
  EXPECT_EQ(Row(1), "Saving complete...");
  EXPECT_EQ(Lines(ReadFile("OLD")).at(0), "OLD,06-06-2027,08:00:00");
}

// The disk fills up half way through the save: in a child process whose
// files may not grow past 1000 bytes, with SIGXFSZ ignored so that the
// write fails instead.
TEST_F(DataFile, DiskFullSaveLeavesTheEarlierFileAndTheBuffer) {
  const std::string earlier = "an earlier save\r\n";
  WriteFile("KEEP", earlier);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Create("KEEP");
    Start();
    buffer().MarkChanged();
    console_.SetClock({"06-06-2027", "08:00:00"});
    console_.Keys("s").Line("").Keys("y");
    Continue();
    bool sound = Row(1) == "? disk full..." && buffer().state == BufferState::kChanged &&
                 buffer().date == "12-12-2026" && buffer().name == "KEEP" &&
                 console_.tones().back() == 9999;
    ::_exit(sound ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "message, state or header wrong after the failed save";
  EXPECT_EQ(ReadFile("KEEP"), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 1)
      << "the half-written file was left behind";
}

// A console on which the program is asked to end (a signal) during a save.
struct EndRequested {};
class EndingConsole : public ScriptedConsole {
 public:
  void EndIfAsked() override {
    if (asked) throw EndRequested{};
  }
  bool asked = false;
};

class SaveAskedToEnd : public ProgramRunOf<EndingConsole> {
 protected:
  SaveAskedToEnd() : ProgramRunOf(MakeProfile()) {}
};

TEST_F(SaveAskedToEnd, OldFileStaysAndNothingOfTheNewOneIsLeft) {
  const std::string earlier = "an earlier save\r\n";
  WriteFile("KEEP", earlier);
  console_.Keys("e").Line("KEEP").Keys("\r\r").Press(keys::Char(keys::kEsc));
  Start();
  console_.asked = true;
  console_.Keys("s").Line("").Keys("y");
  EXPECT_THROW(Continue(), EndRequested);
  EXPECT_EQ(ReadFile("KEEP"), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 1);
}

}  // namespace
}  // namespace radiobench::kqp240
