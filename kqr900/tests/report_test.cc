/*
 * Tests the KQR900 printed report through the scripted console. The first test prints a new buffer
 * to a named file and compares it line by line. The second points the printer at a file through
 * the environment and checks the control codes that open and close the page around a comment that
 * starts with '%'. SplitLines and Pad build both sides of the line comparison.
 */
#include "kqr900/tests/run_fixture.h"

namespace radiobench::kqr900 {
namespace {

using Report = ProgramRun;

// Splits only on "\r\n", and a trailing terminator adds no empty last line. For example,
// "a\r\nb\r\n" gives {"a", "b"}, and text with no CRLF gives one element.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Pads to 79 columns with blanks; resize would also cut longer text down to 79.
std::string Pad(std::string text) {
  text.resize(79, ' ');
  return text;
}

TEST_F(Report, NewBufferToAFile) {
  Create("rpt1");
  // "p" starts printing, and the typed line names the output file in the test directory.
  console_.Keys("p").Line("rpt1.txt");
  Start();
  EXPECT_EQ(Row(1), "Printing complete...");
  const std::string text = ReadFile("rpt1.txt");
  EXPECT_EQ(text.find('\f'), std::string::npos);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  // Checked on the raw text because SplitLines drops the final terminator.
  ASSERT_TRUE(text.ends_with("\r\n"));
  const std::vector<std::string> lines = SplitLines(text);
  const std::vector<std::string> expected = {
      std::string(31, ' ') + "TKV R900 Repeater",
      Pad("   File: rpt1" + std::string(18, ' ') + "Version: xxxxxxx" + std::string(16, ' ') +
          "Date: 12-12-2026"),
      Pad("Comment: " + std::string(32, ' ') + std::string(22, ' ') + "Time: 09:30:00"),
      std::string(36, '-') + "KQR900" + std::string(37, '-'),
      Pad(""),
      Pad(std::string(19, ' ') + "--- Repeater Parameters ---"),
      Pad(""),
      Pad(std::string(19, ' ') + "aux input:          QL select"),
      Pad(std::string(19, ' ') + "local PTT:          enabled"),
      Pad(std::string(19, ' ') + "courtesy beep:      disabled"),
      Pad(""),
      Pad(std::string(19, ' ') + "CW ID speed:        20 WPM"),
      Pad(std::string(19, ' ') + "CW ID interval:     10 minutes"),
      Pad(""),
      Pad(std::string(19, ' ') + "Hang-Time-Timer:    1.0 seconds"),
      Pad(std::string(19, ' ') + "Time-Out-Timer:      3 minutes"),
      Pad(""),
      Pad(std::string(19, ' ') + "Rx QL 1:            000"),
      Pad(std::string(19, ' ') + "Tx QL 1:            000"),
      Pad(""),
      Pad(std::string(19, ' ') + "Rx QL 2:            000"),
      Pad(std::string(19, ' ') + "Tx QL 2:            000"),
      Pad(""),
      Pad(std::string(19, ' ') + "CW ID: " + std::string(32, '_')),
      std::string(79, '-'),
  };
  // The expected list has 25 entries; asserting the count first keeps the loop from indexing past
  // lines.
  ASSERT_EQ(lines.size(), 25u);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  // Printing leaves the buffer in kFull.
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

TEST_F(Report, EpsonCodesAroundAPercentCommentAndFormFeedForThePrinter) {
  // The printer device is redirected to a file under the test directory.
  environment_["RADIOBENCH_LPT1"] = (dir_ / "lpt1.out").string();
  Create("rpt1");
  // The comment is typed on the header page, and Esc returns to the menu before "p" and Enter
  // print.
  console_.Keys("ey").Line("%big print").Press(keys::Char(keys::kEsc)).Keys("p\r");
  Start();
  EXPECT_EQ(Row(1), "Printing complete...");
  const std::string text = ReadFile("lpt1.out");
  using namespace std::string_literals;
  EXPECT_TRUE(text.starts_with("\x1b" "0\x1bM\x1bl\x08" + std::string(31, ' ') + "TKV R900 Repeater\r\n"));
  // The "s" literal keeps the embedded '\0' in the expected string; without it the literal would
  // end at the NUL.
  EXPECT_TRUE(text.ends_with(std::string(79, '-') + "\r\n\x1b" "2\x1bP\x1bl\0\f"s));
  // The '%' comment is printed as typed.
  EXPECT_NE(text.find("\r\nComment: %big print"), std::string::npos);
}

}  // namespace
}  // namespace radiobench::kqr900
