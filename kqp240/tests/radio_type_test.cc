#include "kqp240/image.h"
#include "kqp240/tests/run_fixture.h"

namespace radiobench::kqp240 {
namespace {

using RadioTypeSelection = ProgramRun;

TEST_F(RadioTypeSelection, EnterTwiceMakesADisplayUhfRadioWithItsDefaults) {
  console_.Keys("e").Line("NEW1").Keys("\r\r");
  Start();
  std::vector<uint8_t>& p = buffer().image;
  EXPECT_EQ(buffer().state, BufferState::kFull);
  EXPECT_EQ(p[52], 0x71);  // type 7, range 1
  EXPECT_EQ(p[53], 0x00);  // display model
  // Row D (set 0, 14.5 MHz, prescaler 128, IF -21.4, multiplier 1) over the
  // new-buffer timers in the low nibbles.
  const uint8_t expected[] = {0x00, 0x05, 0x32, 0x27, 0x12};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p[54 + i], expected[i]) << "P(" << 54 + i << ")";
  EXPECT_EQ(p[48], 255);
  EXPECT_EQ(p[49], 255);
  EXPECT_EQ(p[50], 255);
  EXPECT_EQ(p[61], 64);
  EXPECT_EQ(PortableImage(p).S(1, 16), 1);
  // R(0) = 14.5 / .00625 + .1 rounded = 2320, low byte first.
  EXPECT_EQ(p[64], 2320 % 256);
  EXPECT_EQ(p[65], 2320 / 256);
  EXPECT_EQ(Row(19), "change comment,y/[PgUp]/PgDn?");
}

TEST_F(RadioTypeSelection, MenusRefuseAnswersOutsideTheirLists) {
  // 9 is refused by the type menu; 2, 4 and 8 by the range menu; then 3 and 5.
  console_.Keys("e").Line("NEW1").Keys("9").Keys("3").Keys("2489").Keys("5");
  Start();
  EXPECT_EQ(buffer().image[52], 0x75);
  EXPECT_EQ(buffer().image[53], 0x10);  // standard model
}

TEST_F(RadioTypeSelection, NonStandardPageReturnsToTheMenuWhichThenRefusesZero) {
  console_.Keys("e").Line("NEW1").Keys("0");
  Start();
  EXPECT_EQ(Row(7), "          --- nonstandard ---");
  EXPECT_EQ(Row(15), "   ref. oscillator:  14.5");

  auto toMenuAgain = [&] {
    console_.Keys("e").Line("NEW1").Keys("0");
    console_.Extended(keys::kDown).Keys(" ");  // oscillator 14.5 -> 14.4
    console_.Press(keys::Char(keys::kEsc)).Keys("0");
  };
  toMenuAgain();
  Start();
  EXPECT_EQ(buffer().image[55] >> 4, 1);
  // Without the non-standard line and its blank lines the list starts
  // right under the heading.
  EXPECT_EQ(Row(5), "                             --- Radio Types ---");
  EXPECT_EQ(Row(6), std::string(16, ' ') + "   standard                      display");
  EXPECT_EQ(Row(7), std::string(16, ' ') + "----------------             ---------------");
  EXPECT_EQ(Row(9), std::string(16, ' ') + " 3 - UHF-6/15 MHz           [7]- UHF-6/15");
  EXPECT_EQ(Row(11), std::string(16, ' ') + "select radio type?");

  toMenuAgain();
  console_.Keys("7").Keys("1");
  Start();
  EXPECT_EQ(buffer().image[55] >> 4, 0);  // type 7 loads its own defaults again
  EXPECT_EQ(buffer().image[52], 0x71);
}

TEST_F(RadioTypeSelection, RetypingALoadedBufferKeepsItsParameters) {
  console_.Keys("e").Line("NEW1").Keys("\r\r").Press(keys::Char(keys::kEsc));
  Start();
  buffer().image[55] = 0x35;  // oscillator 3, as a non-standard set-up left it
  console_.Keys("y").Keys("0").Keys("3").Press(keys::Char(keys::kEsc));
  Continue();
  EXPECT_EQ(buffer().image[52], 0x03);
  EXPECT_EQ(buffer().image[55], 0x35);
  EXPECT_EQ(buffer().state, BufferState::kChanged);
  EXPECT_EQ(Row(22), "        buffer:NEW1         Buffer command:");
}

TEST_F(RadioTypeSelection, RetypingMarksChangedOnlyWhenTypeBytesChange) {
  struct Case {
    const char* answers;  // type, then range
    uint8_t rxExtDelay;   // P(53) low nibble before "y"
    BufferState state;
  };
  const Case cases[] = {
      {"71", 0, BufferState::kFull},     // same type and range: nothing lost on exit
      {"\r\r", 0, BufferState::kFull},
      {"73", 0, BufferState::kChanged},  // new range
      {"31", 0, BufferState::kChanged},  // standard model of the same band
      {"71", 5, BufferState::kChanged},  // the delay is cleared with the type
  };
  for (const Case& c : cases) {
    Create("NEW1");
    Start();
    ASSERT_EQ(buffer().state, BufferState::kFull);
    buffer().image[53] |= c.rxExtDelay;
    console_.Keys("y").Keys(c.answers).Press(keys::Char(keys::kEsc));
    Continue();
    EXPECT_EQ(buffer().state, c.state) << c.answers << " delay " << int(c.rxExtDelay);
  }
}

TEST_F(RadioTypeSelection, CommentIsPaddedAndKeptInTheImage) {
  console_.Keys("e").Line("NEW1").Keys("\r\r").Keys("y").Line("%bench 4").Press(keys::Char(keys::kEsc));
  Start();
  EXPECT_EQ(buffer().comment, "%bench 4" + std::string(24, ' '));
  EXPECT_EQ(PortableImage(buffer().image).Text(kCommentAt, kCommentLength), buffer().comment);
  EXPECT_EQ(buffer().state, BufferState::kChanged);
}

}  // namespace
}  // namespace radiobench::kqp240
