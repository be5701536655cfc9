/*
 * Tests the report writer against an in-memory sink: copying screen rows with heading codes and
 * progress marks, page breaks that keep sections together, and start and finish codes chosen by
 * the buffer comment and the destination. It then tests the printer ports: a spooler process fed
 * through a pipe and a named device that is appended to, with their failure codes and time limits.
 * Each case sets the profile's printer codes and the buffer comment before its writer is made.
 */
#include "shell/report_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "shell/error.h"
#include "shell/printer_port.h"
#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {
namespace {

namespace fs = std::filesystem;

// Keeps every byte written and whether Close was called, so tests can compare the exact output.
class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text += bytes; }
  void Close() override { closed = true; }
  std::string text;
  bool closed = false;
};

// Counts occurrences of `what`, resuming one past each hit so that overlapping occurrences count
// too.
size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ReportWriterTest : public ::testing::Test {
 protected:
  // Sets the buffer comment before building the writer, since the codes and page length tested
  // below depend on it; `printer` says whether output goes to a printer or to a file.
  ReportWriter Writer(const std::string& comment, bool printer) {
    session_.buffer().comment = comment;
    return ReportWriter(session_, sink_, printer);
  }

  ProgramProfile profile_;
  ScriptedConsole console_;
  Session session_{profile_, console_, {}};
  StringSink sink_;
};

TEST_F(ReportWriterTest, CopiesRowsAsDrawnAndMarksThem) {
  Screen& screen = session_.screen();
  screen.PutText(6, 1, "--- System  3 ---");
  screen.PutText(7, 3, "chan 1");
  ReportWriter report = Writer("", false);
  // Copies row 6, columns 1 to 20, wrapped in the heading codes; the 17-character title is padded
  // to 20 with the screen's blanks.
  report.CopyHeading(6, 1, 20);
  // Copies rows 7 and 8, columns 2 to 9, each ended by CR LF; row 8 is blank and is still written.
  report.CopyRows(7, 8, 2, 9);
  EXPECT_EQ(sink_.text,
            "\x1b" "E--- System  3 ---   \x1b" "F\r\n"
            " chan 1 \r\n"
            "        \r\n");
  // Each copied row gets a '>' over its first copied column: row 6 at column 1, rows 7 and 8 at
  // column 2.
  EXPECT_EQ(screen.Row(6, 1, 3), ">--");
  EXPECT_EQ(screen.Row(7, 1, 4), " >ch");
  EXPECT_EQ(screen.Row(8, 2, 2), ">");
  EXPECT_EQ(console_.presented().Row(8, 2, 2), ">");  // the progress is shown as it goes

  sink_.text.clear();
  // With condensed codes the heading is written bare: columns 2 to 5 of row 6, which begin after
  // the mark left in column 1.
  profile_.printerCodes = PrinterCodes::Condensed();  // no heading codes
  ReportWriter plain = Writer("%", false);
  plain.CopyHeading(6, 2, 5);
  EXPECT_EQ(sink_.text, "-- S\r\n");
}

TEST_F(ReportWriterTest, SectionsThatWouldNotFitStartANewPage) {
  struct Case {
    PrinterCodes codes;
    const char* comment;
    int start;
    std::vector<int> sections;
    size_t pages;  // form feeds written
    int count;     // the line count at the end
  };
  // The default-constructed PrinterCodes is the one named epson here.
  const PrinterCodes epson, condensed = PrinterCodes::Condensed(), none = PrinterCodes::None();
  // A section starts a new page when the page limit minus its lines is below the current count.
  // The limit is 62 for epson with no comment (62-17=45, so 46 breaks and 43 does not), 82 with a
  // '%' comment, and 60 for condensed without one. A break writes a form feed and restarts the
  // count at the section's size; otherwise the size is added (43+17=60).
  const Case cases[] = {
      {epson, "", 59, {17, 23, 23}, 2, 23},  // 45 < 59: break; 39 < 17: no; 39 < 40: break
      {epson, "", 43, {17}, 0, 60},          // 45 < 43: no break
      {epson, "", 46, {17}, 1, 17},
      {epson, "%", 59, {17, 23}, 1, 23},     // 82 lines: 65 < 59 no; 59 < 76 break
      {epson, "%", 59, {23}, 0, 82},
      {condensed, "", 44, {17}, 1, 17},      // 60 lines: 43 < 44 break
      {condensed, "%", 59, {23, 23}, 0, 105},  // condensed print has no page breaks
      {none, "", 59, {23, 23}, 0, 105},
  };
  for (const Case& c : cases) {
    sink_.text.clear();
    profile_.printerCodes = c.codes;
    ReportWriter report = Writer(c.comment, false);
    report.SetLineCount(c.start);
    for (int lines : c.sections) report.KeepTogether(lines);
    EXPECT_EQ(Count(sink_.text, "\f\r\n"), c.pages) << c.comment << c.start;
    // KeepTogether writes nothing but its page breaks, three bytes each, so the sink's size is
    // three times the break count.
    EXPECT_EQ(sink_.text.size(), 3 * c.pages);
    EXPECT_EQ(report.lineCount(), c.count) << c.comment << c.start;
  }
}

TEST_F(ReportWriterTest, StartAndFinishCodesByCommentAndDestination) {
  // The bytes an epson '%' report expects: set-up codes before the first line and end codes after
  // the last; condensed codes have their own on and off pair.
  const std::string setUp = "\x1b" "0" "\x1b" "M" "\x1b" "l" "\x08";
  const std::string end = std::string("\x1b" "2" "\x1b" "P" "\x1b" "l") + '\0';
  const std::string condensedOn = "\x0f\x1b" "S0\x1b" "A\x05";
  const std::string condensedOff = "\x12\x1b" "T\x1b" "2";
  const PrinterCodes epson, condensed = PrinterCodes::Condensed(), none = PrinterCodes::None();
  struct Case {
    PrinterCodes codes;
    const char* comment;
    bool printer;
    std::string expected;
  };
  // Codes appear only when the comment starts with '%' (" %" gets none) and the profile has codes.
  // A printer destination adds a final form feed after everything else; a file gets none.
  const Case cases[] = {
      {epson, "", true, "T\r\n\f"},
      {epson, "", false, "T\r\n"},
      {epson, "%", true, setUp + "T\r\n" + end + "\f"},
      {epson, "%bench", false, setUp + "T\r\n" + end},
      {epson, " %", false, "T\r\n"},
      {condensed, "%", true, condensedOn + "T\r\n" + condensedOff + "\f"},
      {condensed, "%", false, condensedOn + "T\r\n" + condensedOff},
      {none, "%", true, "T\r\n"},
  };
  for (const Case& c : cases) {
    // The sink is replaced whole rather than cleared, so a `closed` flag left from the previous
    // case cannot hide a missing Close.
    sink_ = StringSink{};
    profile_.printerCodes = c.codes;
    ReportWriter report = Writer(c.comment, c.printer);
    report.Start();
    report.Line("T");
    report.Finish();
    EXPECT_EQ(sink_.text, c.expected) << "'" << c.comment << "' " << c.printer;
    EXPECT_TRUE(sink_.closed);
  }
}

// Fixture for the real ports, with a scratch directory named after the process id.
class PrinterPort : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("radiobench-printer-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The failure a printer step ends in; 0 when it does not fail.
  int CodeOf(const std::function<void()>& run, std::string* what = nullptr) {
    try {
      run();
    } catch (const TrapError& e) {
      if (what) *what = e.what();
      return e.code();
    }
    return 0;
  }

  fs::path dir_;
  // Every byte of a report, the ones a text stream would mangle included.
  const std::string bytes_ = std::string("\x1b" "E head\x1b" "F\r\n\0\xff\f", 14);
};

TEST_F(PrinterPort, SpoolerGetsTheBytesUnchanged) {
  fs::path out = dir_ / "job";
  // sh receives the output path as $0 and copies its input there.
  auto job = StartSpoolerJob({"sh", "-c", "cat > \"$0\"", out.string()});
  job->Write(bytes_);
  job->Close();
  EXPECT_EQ(Contents(out), bytes_);
}

TEST_F(PrinterPort, SpoolerThatCannotPrintIsPrinterNotFound) {
  std::string what;
  // A spooler that cannot be started fails at start. One that exits with 1 fails at Close, and the
  // error message carries its standard error text.
  EXPECT_EQ(CodeOf([] { StartSpoolerJob({"radiobench-no-such-spooler"}); }), kDeviceFault);
  EXPECT_EQ(CodeOf([&] {
              auto job = StartSpoolerJob({"sh", "-c", "cat >/dev/null; echo no default destination >&2; exit 1"});
              job->Write(bytes_);
              job->Close();
            }, &what),
            kDeviceFault);
  EXPECT_NE(what.find("no default destination"), std::string::npos) << what;
  // A spooler that stops reading stalls the report only for the limit.
  EXPECT_EQ(CodeOf([] {
              // sleep never reads, so a 1 MiB write, more than a pipe normally holds, blocks until
              // the 100 ms limit runs out.
              auto job = StartSpoolerJob({"sleep", "30"}, std::chrono::milliseconds(100));
              job->Write(std::string(1 << 20, 'x'));
            }),
            kDeviceTimeout);
  // A spooler that went away is a failure, not the end of the program.
  EXPECT_EQ(CodeOf([] {
              // true exits at once; the pause lets it finish before the write reaches a pipe with
              // no reader.
              auto job = StartSpoolerJob({"true"});
              ::usleep(100000);
              job->Write(std::string(1 << 20, 'x'));
            }),
            kDeviceFault);
}

TEST_F(PrinterPort, AbandonedJobIsNotPrinted) {
  fs::path out = dir_ / "job";
  {
    // The script moves the file into place only after cat ends successfully. The job is destroyed
    // without Close, and no file may appear at `out`.
    auto job = StartSpoolerJob({"sh", "-c", "cat > \"$0.part\" && mv \"$0.part\" \"$0\"", out.string()});
    job->Write("half a report");
  }
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(PrinterPort, NamedDeviceIsAppendedTo) {
  fs::path lpt = dir_ / "lpt1";
  // Only the printer variable is set, and it names a plain file as the device.
  Environment env = [&](std::string_view name) -> std::optional<std::string> {
    if (name == kPrinterVariable) return lpt.string();
    return std::nullopt;
  };
  for (int i = 0; i < 2; ++i) {
    auto printer = OpenPrinter(env);
    printer->Write(bytes_);
    printer->Close();
  }
  // Two open, write and close rounds leave both copies, so opening the device appends rather than
  // truncates.
  EXPECT_EQ(Contents(lpt), bytes_ + bytes_);
}

TEST_F(PrinterPort, DeviceThatCannotBeHadOrStallsIsPrinterNotFound) {
  // A device path whose directory does not exist cannot be opened.
  EXPECT_EQ(CodeOf([&] { OpenPrinterDevice((dir_ / "missing" / "lpt1").string()); }), kDeviceFault);
  fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // No reader: a printer that is not there.
  EXPECT_EQ(CodeOf([&] { OpenPrinterDevice(fifo.string()); }), kDeviceFault);
  // A reader that takes nothing: a printer that is off line.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The reader is opened non-blocking and never reads, so the 1 MiB write fills the fifo and runs
  // into the 100 ms limit.
  EXPECT_EQ(CodeOf([&] {
              auto printer = OpenPrinterDevice(fifo.string(), std::chrono::milliseconds(100));
              printer->Write(std::string(1 << 20, 'x'));
            }),
            kDeviceTimeout);
  ::close(reader);
}

}  // namespace
}  // namespace radiobench
