/*
 * Tests saving and loading the repeater buffer as a five-line CR LF data file: a name, date and
 * time line, the comment, the image as hex digits, the CW ID and the version. Each test writes
 * files or creates a buffer, scripts keys, runs the program and checks status row 1, the file's
 * bytes and the buffer. Continue carries on in the same run, so one test can chain save, clear,
 * load and save again.
 */
#include "kqr900/image.h"
#include "kqr900/tests/run_fixture.h"

namespace radiobench::kqr900 {
namespace {

using DataFile = ProgramRun;

// Ends every line with CR LF, the data file's line ending, so expected files compare byte for
// byte; an empty list gives an empty string.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The new buffer's file: 32 blanks for the comment, 64 hex digits, 32 underscores for the CW ID
// and the placeholder version text.
const std::string kNewBufferFile = Lines({
    "rpt1,12-12-2026,09:30:00",
    std::string(32, ' '),
    "0000140A0203" + std::string(52, '0'),
    std::string(32, '_'),
    "xxxxxxx",
});

TEST_F(DataFile, NewBufferSavedGivesFiveLines) {
  Create("rpt1");
  console_.Keys("s\r");
  Start();
  EXPECT_EQ(Row(1), "Saving complete...");
  EXPECT_EQ(ReadFile("rpt1"), kNewBufferFile);
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

TEST_F(DataFile, SaveLoadSaveGivesTheSameBytes) {
  Create("rpt1");
  // Every kind of value: a comment, option bits, counts, quietlatch
  // entries of both families, a CW ID.
  console_.Keys("ey").Line("%north hill site")
      .Keys(" ").Extended(keys::kDown).Extended(keys::kDown).Keys(" ")
      .Extended(keys::kDown).Keys("  ")
      .Extended(keys::kUp).Extended(keys::kUp).Extended(keys::kUp).Keys("123\r")
      .Extended(keys::kUp).Keys("de n0xyz/r\r")
      .Press(keys::Char(keys::kEsc))
      .Keys("s\r");
  Start();
  ASSERT_EQ(Row(1), "Saving complete...");
  // These bytes are set after the first save, so the round trip also covers values that no
  // keystroke on the pages produces.
  buffer().image[kRxQl2] = 0x21;  // a digital code as a repeater sends it
  buffer().image[kRxQl2 + 1] = 0x0D;
  buffer().image[20] = 0xA5;      // a byte no page shows
  // The "y" answers the question that saving over the existing file asks; the first save of the
  // new buffer did not need it.
  console_.Keys("s\ry");
  Continue();
  const std::string saved = ReadFile("rpt1");
  const std::vector<uint8_t> image = buffer().image;

  // Clear, then load the file just saved; the "y" confirms the load, which a "n" would ignore.
  console_.Keys("c").Keys("l").Line("rpt1").Keys("y");
  Continue();
  ASSERT_EQ(Row(1), "Loading complete...");
  EXPECT_EQ(buffer().image, image);
  // The comment is padded with blanks to its 32-character width.
  EXPECT_EQ(buffer().comment, "%north hill site" + std::string(16, ' '));
  EXPECT_EQ(buffer().date, "12-12-2026");
  console_.Keys("s\ry");
  Continue();
  // Saving the loaded buffer must reproduce the first file exactly.
  EXPECT_EQ(ReadFile("rpt1"), saved);
}

// Texts of the wrong width and lower-case digits load into a frame that
// stays 103 bytes, and save at their full widths.
TEST_F(DataFile, TextsAreFilledOrCutToTheirWidths) {
  // The short file has lower-case hex digits and texts below their widths; the long file has
  // 40-character texts, two extra hex digits and a long version.
  WriteFile("short", Lines({"short,01-02-1999,10:11:12", "hill", "ff00140a0203" + std::string(52, '0'),
                            "DE K", "v1"}));
  WriteFile("long", Lines({"long,01-02-1999,10:11:12", std::string(40, 'c'),
                           "FF00140A0203" + std::string(52, '0') + "99", std::string(40, 'K'),
                           "V1.23456789"}));
  // Expected resaves: comment padded with blanks and CW ID with underscores to 32, version padded
  // to 7, long texts cut to those widths, the extra digits dropped and hex written in upper case.
  const std::pair<const char*, std::string> cases[] = {
      {"short", Lines({"short,12-12-2026,09:30:00", "hill" + std::string(28, ' '),
                       "FF00140A0203" + std::string(52, '0'), "DE K" + std::string(28, '_'),
                       "v1     "})},
      {"long", Lines({"long,12-12-2026,09:30:00", std::string(32, 'c'),
                      "FF00140A0203" + std::string(52, '0'), std::string(32, 'K'), "V1.2345"})},
  };
  for (const auto& [name, resaved] : cases) {
    console_.Keys("l").Line(name).Keys("y");
    Start();
    ASSERT_EQ(Row(1), "Loading complete...") << name;
    EXPECT_EQ(buffer().image.size(), kImageSize);
    // The buffer keeps the file's date, while the resaved header line carries the time of the
    // save.
    EXPECT_EQ(buffer().date, "01-02-1999");
    EXPECT_EQ(buffer().image[0], 0xFF);
    console_.Keys("s\ry");
    Continue();
    EXPECT_EQ(ReadFile(name), resaved) << name;
  }
}

TEST_F(DataFile, ControlCharactersAreSavedAsBlanks) {
  Create("rpt1");
  Start();
  RepeaterImage image(buffer().image);
  image.SetComment("line\r\nbreak");
  // The four characters "V", 0x03, "1", LF are written as "V 1 " and then padded with three blanks
  // to seven.
  image.SetVersion("V\x03" "1\n");
  console_.Keys("s\r");
  Continue();
  // Each control character becomes one blank: CR LF in the comment gives the two blanks of "line
  // break".
  EXPECT_EQ(ReadFile("rpt1"), Lines({"rpt1,12-12-2026,09:30:00", "line  break" + std::string(21, ' '),
                                     "0000140A0203" + std::string(52, '0'), std::string(32, '_'),
                                     "V 1    "}));
}

TEST_F(DataFile, DamagedFileGivesItsMessageAndAnEmptyBuffer) {
  // The first two cases stop before the CW ID or the version line; the third has a non-hex "G" and
  // the fourth a frame of only 10 digits.
  const std::pair<std::string, const char*> cases[] = {
      {Lines({"rpt1,12-12-2026,09:30:00", "comment", "0000140A0203" + std::string(52, '0')}),
       "? no end of file..."},
      {Lines({"rpt1,12-12-2026,09:30:00", "comment", "0000140A0203" + std::string(52, '0'), "CW"}),
       "? no end of file..."},
      {Lines({"rpt1,12-12-2026,09:30:00", "comment", "00001G0A0203" + std::string(52, '0'),
              "CW", "V"}),
       "? bad or wrong data file..."},
      {Lines({"rpt1,12-12-2026,09:30:00", "comment", "0000140A02", "CW", "V"}),
       "? bad or wrong data file..."},
  };
  for (const auto& [text, message] : cases) {
    WriteFile("damaged", text);
    console_.Keys("l").Line("damaged").Keys("y");
    Start();
    EXPECT_EQ(Row(1), message);
    EXPECT_TRUE(buffer().empty());
    EXPECT_EQ(buffer().name, "");
    // A failed load also resets the version text to its placeholder.
    EXPECT_EQ(RepeaterImage(buffer().image).Version(), "xxxxxxx");
    EXPECT_EQ(Row(21), "        buffer:empty         Buffer command:");
  }
}

TEST_F(DataFile, DeclinedLoadLeavesTheBufferEmpty) {
  WriteFile("rpt1", kNewBufferFile);
  // Declining with "n" leaves the buffer exactly as before the command: empty, with no comment and
  // the placeholder serial.
  console_.Keys("l").Line("rpt1").Keys("n");
  Start();
  EXPECT_EQ(Row(1), "command ignored ...");
  EXPECT_TRUE(buffer().empty());
  EXPECT_EQ(buffer().comment, "");
  EXPECT_EQ(buffer().serial, "xxxxxxx");
}

}  // namespace
}  // namespace radiobench::kqr900
