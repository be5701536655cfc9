/*
 * Checks the main menu from a fresh start: its text and colour, and the messages for an
 * empty-buffer save and an unknown command. It also checks the COM port chosen by a settings file,
 * the colour switch, the radio type picked when a buffer is created, and that a new comment marks
 * the buffer changed.
 */
#include "kqp220/tests/run_fixture.h"

namespace radiobench::kqp220 {
namespace {

using Menu = ProgramRun;

TEST_F(Menu, MenuOffersThePortableCommands) {
  Start();
  EXPECT_EQ(Row(1), "buffer cleared");
  EXPECT_EQ(Row(3), "                Vantorelle P220 EEPROM Radio Programmer v3.5");
  EXPECT_EQ(screen().At(3, 17).colour, (Colour{14, 0}));
  EXPECT_EQ(Row(16), "         t  - Transmit buffer to radio           b - for B&W");
  EXPECT_EQ(Row(17), "         r  - Receive buffer from radio          2 - for COM2:");
  EXPECT_EQ(Row(21), "        Buffer: EMPTY         Buffer command:");
  console_.Keys("s");
  Continue();
  EXPECT_EQ(Row(1), "? empty buffer, no data to save ...");
  // f is no menu command, so it is ignored.
  console_.Keys("f");
  Continue();
  EXPECT_EQ(Row(1), "command ignored ...");
}

TEST_F(Menu, SettingsFileOrSwitchSelectsCom2) {
  // An empty kqp220.def at start is enough for the menu to offer COM1 instead of COM2. It is
  // removed so later runs start without it.
  WriteFile("kqp220.def", "");
  Start();
  EXPECT_EQ(Row(17), "         r  - Receive buffer from radio          1 - for COM1:");
  std::filesystem::remove("kqp220.def");
  console_.Keys("b");
  Continue();
  EXPECT_EQ(Row(16), "         t  - Transmit buffer to radio           b - for color");
}

// Enter picks UHF; keys other than 0, 5, 6, 7 show the menu again.
TEST_F(Menu, RadioTypeMenuSetsTheSynthesizer) {
  // Each key sequence picks a radio type, whose pair and prescaler nibble are then read back from
  // the image. The state is full because nothing was edited after creation.
  const struct {
    std::string keys;
    int pair, prescaler;
  } cases[] = {{"3\r", 1, 3}, {"5", 3, 1}, {"7", 5, 2}};
  for (const auto& c : cases) {
    console_.Keys("e").Line("r1").Keys(c.keys).Press(keys::Char(keys::kEsc));
    Start();
    EXPECT_EQ(Image().Pair(), c.pair) << c.keys;
    EXPECT_EQ(Image().RadioNibble(radio::kPrescaler), c.prescaler) << c.keys;
    EXPECT_EQ(buffer().state, BufferState::kFull);
  }
}

TEST_F(Menu, NewCommentChangesTheBuffer) {
  Create("r1");
  console_.Keys("ey").Line("site 4, north ridge").Press(keys::Char(keys::kEsc));
  Start();
  EXPECT_EQ(buffer().comment, "site 4, north ridge");
  EXPECT_EQ(buffer().state, BufferState::kChanged);
}

}  // namespace
}  // namespace radiobench::kqp220
