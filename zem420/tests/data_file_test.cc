#include "zem420/image.h"
#include "zem420/tests/run_fixture.h"

namespace radiobench::zem420 {
namespace {

using DataFile = ProgramRun;

// The body of a new UHF buffer: each channel's transmit word with no
// frequency, its quietlatch 0, the same for receive; the bytes the editor
// does not show; then the radio-wide defaults.
std::string NewUhfBody() {
  std::string body;
  for (int c = 0; c < kChannels; ++c) body += "????????0000????????0000";
  body += std::string(36, '?');
  body += "00003054000008003112";
  return body;
}

TEST_F(DataFile, NewUhfBufferSavedByteForByte) {
  Create("ab1");
  Command("s"), console_.Line("");
  Start();
  EXPECT_EQ(Row(1), "Saving complete ...");
  EXPECT_EQ(ReadFile("ab1"), "ab1,12-12-2026,09:30:00\r\n\r\n" + NewUhfBody());
  EXPECT_EQ(NewUhfBody().size(), 512u);
}

// Receive 450, transmit 455 and a digital quietlatch 754 on channel 1, then
// saved, loaded into a cleared buffer and saved again: the same file.
TEST_F(DataFile, EditedBufferSurvivesSaveAndLoad) {
  Create("ab1");
  Command("e"), console_.Keys("y").Line("van 12").Keys("n");
  console_.Keys("dc").Line("450").Keys("d5").Keys("dcc").Keys("dc").Line("754").Keys("m");
  Command("s"), console_.Line("");
  Start();
  const std::string saved = ReadFile("ab1");
  const std::string channel1 = ":18=4324" "0000" "21594324" "82><";
  EXPECT_EQ(saved.substr(0, 33), "ab1,12-12-2026,09:30:00\r\nvan 12\r\n");
  EXPECT_EQ(saved.substr(33, 24), channel1);

  const std::vector<uint8_t> before = image();
  console_.SetClock({"12-13-2026", "10:00:00"});
  Command("c"), console_.Keys("y");
  Command("l"), console_.Line("ab1").Keys("y");
  Command("s"), console_.Line("ab2");
  Continue();
  EXPECT_EQ(image(), before);
  EXPECT_EQ(buffer().comment, "van 12");
  // The load takes the file's date and time; a save writes the time of the
  // save into the file and leaves the buffer's own.
  EXPECT_EQ(buffer().date, "12-12-2026");
  EXPECT_EQ(ReadFile("ab2"), "ab2,12-13-2026,10:00:00" + saved.substr(23));
}

TEST_F(DataFile, LoadRefusesDamagedFiles) {
  const std::string header = "ab1,12-12-2026,09:30:00\r\nold van\r\n";
  const std::string body = NewUhfBody();
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"complete", body, "Loading complete ..."},
      {"line end after", body + "\r\n", "Loading complete ..."},
      {"one more value", body + "00", " ? too much data in this file ..."},
      {"nibble 16", "@" + body.substr(1), "? invalid data in file ..."},
      {"short body", body.substr(0, 511), "? not enough data in file ..."},
      {"no body", "", "? not enough data in file ..."},
  };
  for (const auto& [what, content, message] : cases) {
    WriteFile("van", header + content);
    Command("l"), console_.Line("van").Keys("y");
    Start();
    EXPECT_EQ(Row(1), message) << what;
    const bool loaded = std::string(message).starts_with("Loading");
    EXPECT_EQ(buffer().state, loaded ? BufferState::kFull : BufferState::kEmpty) << what;
    EXPECT_EQ(buffer().comment, loaded ? "old van" : "") << what;
  }
}

TEST_F(DataFile, MissingFileAndRefusedLoadLeaveTheBufferEmpty) {
  Command("l"), console_.Line("nothere");
  Start();
  EXPECT_EQ(Row(1), " ? file name not found on disk ...");
  EXPECT_TRUE(buffer().empty());

  WriteFile("van", "ab1,12-12-2026,09:30:00\r\nold van\r\n" + NewUhfBody());
  Command("l"), console_.Line("van").Keys("N");
  Start();
  EXPECT_EQ(Row(1), " command ignored ...");
  EXPECT_TRUE(buffer().empty());
  EXPECT_EQ(buffer().comment, "");
}

TEST_F(DataFile, SaveDialog) {
  Create("ab1");
  Command("s"), console_.Line("m");
  Start();
  EXPECT_EQ(Row(1), " command ignored ...");
  Command("s"), console_.Line("a b");
  Continue();
  EXPECT_EQ(Row(1), "? file name not valid ...");
  EXPECT_EQ(buffer().name, "ab1");
  WriteFile("old", "keep");
  Command("s"), console_.Line("old").Keys("n");
  Continue();
  EXPECT_EQ(Row(1), " command ignored ...");
  EXPECT_EQ(ReadFile("old"), "keep");
  Command("s"), console_.Line("old").Keys("y");
  Continue();
  EXPECT_EQ(Row(1), "Saving complete ...");
  EXPECT_EQ(buffer().name, "old");
}

}  // namespace
}  // namespace radiobench::zem420
