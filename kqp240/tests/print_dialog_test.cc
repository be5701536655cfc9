/*
 * Tests of the print command's dialog. Each test starts with a new buffer named R1 at the main
 * menu, with the LPT1 lookup pointed at a file in the test's own directory. The tests type keys on
 * the console to choose the printer (empty, p or P), a disk file, or an answer that prints
 * nothing. They then read the printer file or the named report to check its title, its printer
 * codes, its form feeds and the buffer state afterwards.
 */
#include <fstream>
#include <sstream>

#include "kqp240/image.h"
#include "kqp240/tests/run_fixture.h"

namespace radiobench::kqp240 {
namespace {

namespace fs = std::filesystem;

const std::string kTitle = std::string(31, ' ') + "NKT P240 Portable\r\n";
const std::string kEpsonSetUp = "\x1b" "0" "\x1b" "M" "\x1b" "l" "\x08";
// The end codes close with a NUL byte, appended as a char because a string literal would stop at
// it.
const std::string kEpsonEnd = std::string("\x1b" "2" "\x1b" "P" "\x1b" "l") + '\0';

// A buffer to print, with LPT1 sent to a file of the test's own.
class PrintDialog : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    Create("R1");
    Start();
    UsePrinter((dir_ / "lpt1.out").string());
  }
  void UsePrinter(std::string path) {
    // The environment hook answers only RADIOBENCH_LPT1, so every other variable reads as unset.
    session_->SetEnvironment([path](std::string_view name) -> std::optional<std::string> {
      if (name == "RADIOBENCH_LPT1") return path;
      return std::nullopt;
    });
  }
  void SetComment(const std::string& comment) {
    buffer().comment = comment;
    // The comment is set both on the buffer and in the image, so the two copies agree.
    PortableImage(buffer().image).StoreText(kCommentAt, kCommentLength, comment);
  }
};

TEST_F(PrintDialog, PrinterGetsTheFormFeedAndAFileDoesNot) {
  console_.Keys("p");
  Continue();
  EXPECT_EQ(Row(20), "press <ent> to Print buffer on printer,");
  EXPECT_EQ(Row(21), "type in a disk file name or M)enu:");

  // All three answers go to the printer, so the printer file ends up holding three reports, each
  // followed by a form feed. The disk file gets the same report text without the form feed.
  for (const char* printer : {"", "p", "P"}) {
    console_.Keys("p").Line(printer);
    Continue();
    EXPECT_EQ(Row(1), "Printing complete...") << printer;
  }
  console_.Keys("p").Line("REPORT.TXT");
  Continue();
  EXPECT_EQ(Row(1), "Printing complete...");
  const std::string report = ReadFile("REPORT.TXT");
  EXPECT_EQ(report.substr(0, kTitle.size()), kTitle);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
  // The printer's file is appended to, one report after another.
  EXPECT_EQ(ReadFile("lpt1.out"), report + "\f" + report + "\f" + report + "\f");
  // Printing does not mark the buffer as changed.
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

TEST_F(PrintDialog, PercentCommentAddsTheEpsonCodesEvenToAFile) {
  SetComment("%bench 4");
  console_.Keys("p").Line("");
  Continue();
  console_.Keys("p").Line("EPSON.TXT");
  Continue();
  const std::string report = ReadFile("EPSON.TXT");
  EXPECT_EQ(report.substr(0, kEpsonSetUp.size() + kTitle.size()), kEpsonSetUp + kTitle);
  EXPECT_EQ(report.substr(report.size() - kEpsonEnd.size() - 2), "\r\n" + kEpsonEnd);
  // Only the one printer run reaches the printer file, with the same coded text plus a form feed.
  EXPECT_EQ(ReadFile("lpt1.out"), report + "\f");
}

TEST_F(PrintDialog, ReportFileIsNamedAsTypedWithoutTheDataPath) {
  fs::create_directories("data");
  // The backslash command sets the data path to "data", yet the report is still written in the
  // current directory.
  console_.Keys("\\").Line("data").Keys("p").Line("REPORT.TXT");
  Continue();
  EXPECT_EQ(Row(1), "Printing complete...");
  EXPECT_TRUE(fs::exists("REPORT.TXT"));
  EXPECT_FALSE(fs::exists("data/REPORT.TXT"));
}

TEST_F(PrintDialog, DialogAnswersThatPrintNothing) {
  std::ofstream("OLD.TXT") << "earlier report";
  struct Case {
    const char* keys;
    const char* message;
  };
  // Menu answers and Esc cancel, a name with a blank is refused, and "n" at the overwrite question
  // keeps OLD.TXT.
  const Case cases[] = {
      {"m\r", "command ignored ..."},
      {"M\r", "command ignored ..."},
      {"\x1b", "command ignored ..."},
      {"a b\r", "? file name not valid..."},
      {"OLD.TXT\rn", "command ignored ..."},
  };
  for (const Case& c : cases) {
    console_.Keys("p").Keys(c.keys);
    Continue();
    EXPECT_EQ(Row(1), c.message) << c.keys;
  }
  EXPECT_EQ(ReadFile("OLD.TXT"), "earlier report");
  EXPECT_FALSE(fs::exists("lpt1.out"));
  EXPECT_EQ(console_.tones().back(), 800);  // the beep before the question

  console_.Keys("p").Line("OLD.TXT");
  Continue();
  EXPECT_EQ(Row(23), "file:OLD.TXT, already exists on disk,delete,y/[n]?");
  console_.Keys("p").Line("OLD.TXT").Keys("y");
  Continue();
  EXPECT_EQ(ReadFile("OLD.TXT").substr(0, kTitle.size()), kTitle);
}

TEST_F(PrintDialog, PrinterThatCannotBeOpenedIsNotFound) {
  // A path inside a missing directory cannot be opened, so printing fails before any output is
  // written.
  UsePrinter((dir_ / "no-such-dir" / "lpt1").string());
  console_.Keys("p").Line("");
  Continue();
  EXPECT_EQ(Row(1), "? printer not found...");
  EXPECT_EQ(console_.tones().back(), 9999);
  EXPECT_EQ(Row(22), "        buffer:R1         Buffer command:");
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

}  // namespace
}  // namespace radiobench::kqp240
