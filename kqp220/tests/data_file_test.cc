/*
 * Runs the program against files in the fixture's directory to check the data file format. It
 * covers a fresh buffer's save, a save-load-save round trip, name padding and channel
 * initialisation on load, each rejection a damaged file gets, a declined load, and the forty-line
 * report. Each test queues console keys and runs the program. The checks then read row 1's
 * message, the buffer and the files written.
 */
#include <filesystem>

#include "kqp220/tests/run_fixture.h"

namespace radiobench::kqp220 {
namespace {

using DataFile = ProgramRun;

// The radio records, from the start record through p, that a new UHF buffer saves.
const std::initializer_list<std::string> kUhfRadio = {
    "!,0",      "a,2,0,1", "b,1,0", "c,1,2", "d,1,2", "e,1,1", "f,1,7", "g,1,3", "h,4,0,9,1,0",
    "i,4,0,5,10,10", "j,1,1", "k,1,3", "l,1,4", "m,1,1", "n,1,1", "o,1,1", "p,1,1"};

// A new buffer's whole file: a header line of name, date and time, an empty comment line, the
// radio records and the end record.
std::string NewUhfFile(const std::string& name) {
  std::string text = Lines({name + ",12-12-2026,09:30:00", ""});
  text += Lines(kUhfRadio);
  return text + Lines({".,0"});
}

// Channel lines as a new channel with a receive frequency holds them.
std::string ChannelLines(int c, const std::string& name, const std::string& txB, const std::string& txC,
                         const std::string& rxE, const std::string& rxF) {
  // Each channel begins with its number as two nibbles, then the name and every field A to P. The
  // transmit select A and receive select D are 0.
  return Lines({"*,2,0," + std::to_string(c), "T,0" + name, "A,1,0", "B,2," + txB, "C,3," + txC, "D,1,0",
                "E,2," + rxE, "F,3," + rxF, "G,1,1", "H,1,0", "I,1,0", "J,1,0", "K,1,1", "L,1,0",
                "M,1,0", "N,1,0", "O,1,1", "P,1,1"});
}

// A buffer saved straight after creation holds no channel records, and after the save its state is
// full, not changed.
TEST_F(DataFile, NewUhfBufferSavedRecordByRecord) {
  Create("uhf1");
  console_.Keys("s\r");
  Start();
  EXPECT_EQ(Row(1), "Saving complete ...");
  EXPECT_EQ(ReadFile("uhf1"), NewUhfFile("uhf1"));
  EXPECT_EQ(buffer().state, BufferState::kFull);
}

// A receive on 460.025 (the radio's spelling), a transmit by F4 and a
// borrow (460.0 on 6.25 kHz leaves A = 0), on channels 1 and 3; channel 2
// stays out of the file.
TEST_F(DataFile, EditedBufferSavesLoadsAndSavesTheSame) {
  Create("uhf1");
  ToChannels().Keys("North,1\r");  // a comma moves on to channel 2's name
  console_.Extended(keys::kDown).Extended(keys::kRight).Keys("460.025\r").Extended(keys::kRight)
      .Extended(keys::FunctionKey(4));
  console_.Extended(keys::kUp).Extended(keys::kUp).Extended(keys::kLeft).Keys("460\r")
      .Extended(keys::kRight).Keys("465\r");
  Esc().Keys("s\r");
  Start();
  ASSERT_EQ(Row(1), "Saving complete ...");
  const std::string saved = ReadFile("uhf1");
  // Channel 1: 460.0 receive is 415.0 = 80 x 830 + 0, kept as 829 and 80;
  // its 465.0 transmit is 80 x 930 + 0, kept as 929 and 80. Channel 3:
  // 460.025 receive spelt 829 and 84, its transmit 920 and 4.
  const std::string expected = Lines({"uhf1,12-12-2026,09:30:00", ""}) + Lines(kUhfRadio) +
                               ChannelLines(1, "North_1", "5,0", "3,10,1", "5,0", "3,3,13") +
                               ChannelLines(3, "_______", "0,4", "3,9,8", "5,4", "3,3,13") + Lines({".,0"});
  EXPECT_EQ(saved, expected);
  // The image after the save is the reference that the reload must reproduce byte for byte.
  const std::vector<uint8_t> image = buffer().image;

  // Loads the file back over the buffer; the y answers the load's prompt.
  console_.Keys("c").Keys("l").Line("uhf1").Keys("y");
  Continue();
  ASSERT_EQ(Row(1), "Loading complete ...");
  EXPECT_EQ(buffer().image, image);
  // Saving again must write the same text, which shows the loader and writer agree on every field.
  console_.Keys("s\ry");
  Continue();
  EXPECT_EQ(ReadFile("uhf1"), saved);
}

// Channel 2's name AB comes back blank-padded to seven characters. Channel 1, absent from the
// file, is out of use with its fields initialised.
TEST_F(DataFile, NamesLoseTrailingBlanksAndSkippedChannelsAreInitialised) {
  std::string file = Lines({"f,01-02-1999,10:11:12", "a comment"}) + Lines(kUhfRadio) +
                     ChannelLines(2, "AB", "4,0", "3,9,6", "5,0", "3,3,13") + Lines({".,0"});
  WriteFile("f", file);
  console_.Keys("l").Line("f").Keys("\x1b");  // Esc loads: only "n" declines
  Start();
  ASSERT_EQ(Row(1), "Loading complete ...");
  EXPECT_EQ(Image().Name(2), "AB     ");
  EXPECT_TRUE(Image().InUse(2));
  EXPECT_FALSE(Image().InUse(1));
  EXPECT_EQ(Image().Channel(1, channel::kTxMain), NibbleField::Of({3, 15, 15}));
  // The header's second line becomes the comment, and its date becomes the buffer's date.
  EXPECT_EQ(buffer().comment, "a comment");
  EXPECT_EQ(buffer().date, "01-02-1999");
}

// Damaged files never store outside the image and leave the buffer empty.
TEST_F(DataFile, DamagedFilesLeaveTheBufferEmpty) {
  const std::string head = Lines({"d,01-02-1999,10:11:12", "c"});
  // Replaces one radio record of the UHF set, so each case damages exactly one thing.
  auto radioWith = [](const std::string& from, const std::string& to) {
    std::string text = Lines(kUhfRadio);
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string channel1 = ChannelLines(1, "x", "4,0", "3,9,6", "5,0", "3,3,13");
  // In order: a record count of 5, a value of 16, a value that is not a number, a channel field
  // before any channel, channel 1 twice, channel 16, channel 0, a zero divider, three records that
  // break the reference pair, and a file with no end record.
  const struct {
    std::string body;
    std::string message;
  } cases[] = {
      {radioWith("a,2,0,1", "a,5,0,1") + Lines({".,0"}), "? bad file a 5 ..."},
      {radioWith("c,1,2", "c,1,16") + Lines({".,0"}), "? bad or wrong data file ..."},
      {radioWith("c,1,2", "c,1,x") + Lines({".,0"}), "? bad or wrong data file ..."},
      {Lines(kUhfRadio) + Lines({"A,1,0", ".,0"}), "? bad or wrong data file ..."},
      {Lines(kUhfRadio) + channel1 + channel1 + Lines({".,0"}), "? bad or wrong data file ..."},
      {Lines(kUhfRadio) + Lines({"*,2,1,0", ".,0"}), "? bad or wrong data file ..."},
      {Lines(kUhfRadio) + Lines({"*,2,0,0", ".,0"}), "? bad or wrong data file ..."},
      {radioWith("h,4,0,9,1,0", "h,4,0,0,0,0") + Lines({".,0"}), "partial file cannot be editted or printed ..."},
      {radioWith("j,1,1", "j,1,9") + Lines({".,0"}), "Check Reference Frequency pair ..."},
      {radioWith("l,1,4", "l,1,12") + Lines({".,0"}), "Check Reference Frequency pair ..."},
      {radioWith("j,1,1", "j,1,2") + Lines({".,0"}), "Check Reference Frequency pair ..."},
      {Lines(kUhfRadio) + channel1, "? no end of file ..."},
  };
  // The program keeps running between cases, so only the first load uses Start.
  bool started = false;
  for (const auto& c : cases) {
    WriteFile("d", head + c.body);
    console_.Keys("l").Line("d").Keys("y");
    if (started) {
      Continue();
    } else {
      Start();
      started = true;
    }
    EXPECT_EQ(Row(1), c.message) << c.body;
    EXPECT_EQ(buffer().state, BufferState::kEmpty) << c.body;
    EXPECT_EQ(buffer().comment, "") << c.body;
    // The date is not the damaged file's, so nothing from its header survives a failed load.
    EXPECT_EQ(buffer().date, "12-12-2026") << c.body;
  }
}

// Only n declines the load; the program answers "command ignored" and the buffer stays empty.
TEST_F(DataFile, DeclinedLoadKeepsTheBufferEmpty) {
  WriteFile("f", NewUhfFile("f"));
  console_.Keys("l").Line("f").Keys("n");
  Start();
  EXPECT_EQ(Row(1), "command ignored ...");
  EXPECT_EQ(buffer().state, BufferState::kEmpty);
}

TEST_F(DataFile, ReportToFileAndPrinterIsFortyLines) {
  // The printer is a file named through the environment, so the printed and saved reports can be
  // compared.
  environment_["RADIOBENCH_LPT1"] = (dir_ / "lpt1.out").string();
  Create("uhf1");
  ToChannels().Extended(keys::kRight).Keys("460\r");
  Esc().Keys("p").Line("rep.txt").Keys("p\r");
  Start();
  EXPECT_EQ(Row(1), "Printing complete ...");
  const std::string report = ReadFile("rep.txt");
  EXPECT_EQ(ReadFile(dir_ / "lpt1.out"), report);  // no form feed for the printer
  std::vector<std::string> lines;
  // Splits on CRLF; only lines ending in CRLF are collected.
  for (size_t at = 0, end; (end = report.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(report.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[0], std::string(28, ' ') + "Vantorelle P220 Portable");
  EXPECT_EQ(lines[1].substr(0, 13), "   File: uhf1");
  EXPECT_EQ(lines[7].substr(19, 36), "   Time Out Timer   =  1.0 minute(s)");
  EXPECT_EQ(lines[23], " --------- ---- ---------  ---------  -------- --------      ----- -----      ");
  // Channel 1 after a 460 receive is typed: its transmit still shows 0.00000.
  EXPECT_EQ(lines[24], "  _______    1  460.00000    0.00000   QL  000  QL  000       no    no         ");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u);
}

}  // namespace
}  // namespace radiobench::kqp220
