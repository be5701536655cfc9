/*
 * Prints an edited buffer to a file and checks the report line by line, then walks the print
 * dialog's refusals: a name the check refuses, M for the menu, and an existing file kept on n.
 */
#include <sstream>

#include "zem420/image.h"
#include "zem420/tests/run_fixture.h"

namespace radiobench::zem420 {
namespace {

using Report = ProgramRun;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline splits only at '\n', so a "\r\n" line end leaves a '\r' that would fail every
    // comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST_F(Report, CopiesTheParametersPageAndOneLinePerChannel) {
  Create("ab1");
  Command("e"), console_.Keys("nn");
  console_.Keys("dc").Line("450").Keys("d5").Keys("dcc").Keys("dc").Line("754").Keys("m");
  Command("p"), console_.Line("rep");
  Start();
  EXPECT_EQ(Row(1), "Printing complete ...");
  const std::vector<std::string> lines = Lines(ReadFile("rep"));
  // 44 = 4 header rows + a blank + 16 parameter rows (8 to 23) + a blank + 3 heading lines + 19
  // channel lines.
  ASSERT_EQ(lines.size(), 44u);
  EXPECT_EQ(lines[0], "Editing Buffer: ab1" + std::string(26, ' ') + "Date created/saved: 12-12-2026" +
                          std::string(4, ' '));
  EXPECT_EQ(lines[3], std::string(36, '-') + "ZEM420" + std::string(37, '-'));
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "      *** Radio Parameters ***                  ");
  // Parameter rows are cut to columns 3 to 50, so each copied line is 48 characters, trailing
  // blanks included.
  EXPECT_EQ(lines[7], "     Time Out Timer   =  1.0 minutes            ");
  EXPECT_EQ(lines[21], "");
  EXPECT_EQ(lines[22], std::string(22, ' ') + "--- Channel Parameters ---");
  // Channel 1 shows the edited frequencies and receive DQL 754; its transmit quietlatch was not
  // touched and stays None 000.
  EXPECT_EQ(lines[25], "  _______    1  450.00000  455.00000  DQL  754 None 000       no    no ");
  EXPECT_EQ(lines[26], "  _______    2    0.00000    0.00000  None 000 None 000       no    no ");
  EXPECT_EQ(lines[43].substr(0, 15), "  _______   19 ");
  // No printer codes and no form feed in a file.
  EXPECT_EQ(ReadFile("rep").find_first_of("\x1b\f"), std::string::npos);
}

TEST_F(Report, PrintDialog) {
  Create("ab1");
  // A name the check refuses brings the prompt back without a message.
  Command("p"), console_.Line("a b");
  Start();
  EXPECT_EQ(Row(20), "");
  EXPECT_EQ(Row(21), "[P]rinter, file name or M)enu");
  // Answers the returned prompt with M, back to the menu.
  console_.Line("m");
  Command("p"), console_.Line("M");
  Continue();
  EXPECT_EQ(Row(1), " command ignored ...");
  WriteFile("rep", "keep");
  // n refuses to overwrite the existing file, which keeps its content.
  Command("p"), console_.Line("rep").Keys("n");
  Continue();
  EXPECT_EQ(Row(1), " command ignored ...");
  EXPECT_EQ(ReadFile("rep"), "keep");
}

}  // namespace
}  // namespace radiobench::zem420
