// "t" and "r" against the simulated repeater on a pseudo-terminal.
#include <sys/eventfd.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "devices/repeater.h"
#include "kqr900/image.h"
#include "kqr900/link.h"
#include "kqr900/tests/run_fixture.h"
#include "shell/tests/link_checks.h"
#include "shell/byte_digits.h"
#include "shell/serial_port.h"

namespace radiobench::kqr900 {
namespace {

// The frame as it crosses the line: two hex digits per image byte, then the two digits of
// FrameSum.
std::string Frame(const std::vector<uint8_t>& image) {
  std::string digits;
  for (uint8_t value : image) digits += HexPair(value);
  return digits + HexPair(FrameSum(image));
}

// Runs the program against a SimulatedRepeater on a pseudo-terminal; TearDown stops the repeater
// before the base class tears down, so the serving thread is joined on every path.
class RepeaterLinkTest : public ProgramRun {
 protected:
  void TearDown() override {
    StopRepeater();
    ProgramRun::TearDown();
  }

  // A repeater in programming mode on COM1, serving in a thread of its own.
  void PowerUpRepeater(RepeaterFaultPlan plan = {}, std::vector<uint8_t> memory = {}) {
    // The order matters: the terminal pair exists before the repeater, the repeater's memory is
    // replaced before it serves, COM1 is pointed at the program's end, and the eventfd exists
    // before the thread waits on it.
    pty_ = std::make_unique<PtyPair>();
    repeater_ = std::make_unique<SimulatedRepeater>(*pty_, plan);
    if (!memory.empty()) repeater_->memory() = memory;
    environment_["RADIOBENCH_COM1"] = pty_->programPath();
    // The eventfd counter starts at zero; StopRepeater's write of 1 is what ends Serve.
    stop_ = eventfd(0, EFD_CLOEXEC);
    ASSERT_GE(stop_, 0);
    serving_ = std::thread([this] { repeater_->Serve(stop_); });
  }
  // Stops the repeater and waits for it, so its record can be read.
  void StopRepeater() {
    // A joined thread is no longer joinable, so a call from TearDown after the test already
    // stopped the repeater returns here.
    if (!serving_.joinable()) return;
    uint64_t one = 1;
    // An eventfd takes only an 8-byte write.
    ASSERT_EQ(write(stop_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    serving_.join();
    close(stop_);
  }

  std::unique_ptr<PtyPair> pty_;
  std::unique_ptr<SimulatedRepeater> repeater_;
  std::thread serving_;
  int stop_ = -1;
};

// A cleared image with the new defaults must sum to C4; the transmit test checks the same two
// digits end what the repeater heard.
TEST(RepeaterFrame, SumOfANewBufferIsC4) {
  std::vector<uint8_t> image(kImageSize, 0);
  RepeaterImage repeater(image);
  repeater.Clear();
  repeater.StoreNewDefaults();
  EXPECT_EQ(HexPair(FrameSum(image)), "C4");
}

TEST_F(RepeaterLinkTest, TransmitNewBufferByteForByte) {
  PowerUpRepeater();
  Create("rpt1");
  console_.Keys("t");
  Start();
  StopRepeater();
  EXPECT_EQ(Row(1), "Transmitting complete...");
  const std::vector<uint8_t>& image = buffer().image;
  // On transmit the repeater hears "MO" and the frame, and answers "O" with the same frame.
  EXPECT_EQ(repeater_->heard(), "MO" + Frame(image));
  EXPECT_TRUE(repeater_->heard().ends_with("C4"));
  EXPECT_EQ(repeater_->said(), "O" + Frame(image));
  EXPECT_EQ(repeater_->memory(), image);
  EXPECT_EQ(buffer().state, BufferState::kFull);
  EXPECT_EQ(console_.tones(), std::vector<int>({999, 999}));
}

TEST_F(RepeaterLinkTest, ReceiveByteForByte) {
  std::vector<uint8_t> memory(kImageSize);
  // Each byte is i*37+5 cut to 8 bits, for example i = 7 gives 264, stored as 8; the texts set
  // next overwrite part of this pattern.
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 37 + 5);
  RepeaterImage texts(memory);
  texts.SetComment("mountain top, 2nd rack");
  texts.SetCwId("DE W1XYZ/R");
  texts.SetVersion("R9 4.21");
  PowerUpRepeater({}, memory);
  // The line names the received buffer, which row 21 then shows as "rpt2".
  console_.Keys("r").Line("rpt2");
  Start();
  StopRepeater();
  EXPECT_EQ(Row(1), "Loading complete...");
  EXPECT_EQ(buffer().image, memory);
  // On receive the roles turn round: the repeater says "MO" and the frame, and hears "GO" and the
  // frame back.
  EXPECT_EQ(repeater_->said(), "MO" + Frame(memory));
  EXPECT_EQ(repeater_->heard(), "GO" + Frame(memory));
  EXPECT_EQ(repeater_->receivesGiven(), 1);
  EXPECT_EQ(buffer().state, BufferState::kFull);
  EXPECT_EQ(buffer().comment, "mountain top, 2nd rack" + std::string(10, ' '));
  EXPECT_EQ(buffer().serial, "R9 4.21");
  EXPECT_EQ(Row(21), "        buffer:rpt2         Buffer command:");
}

TEST_F(RepeaterLinkTest, ConnectPageInTheRepeatersWords) {
  PowerUpRepeater();
  console_.Keys("r").Line("rpt2");
  Start();
  StopRepeater();
  // The connect page is found by its step 1 text at row 8; its other rows come from the profile's
  // link texts and the chosen port.
  const Screen* page = console_.Shown(8, "1.) turn OFF repeater");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->TrimmedRow(5), "... before Receiving repeater data:");
  EXPECT_TRUE(page->TrimmedRow(10).starts_with(std::string(24, ' ') +
                                               "2.) connect programming cables to com1"));
  EXPECT_EQ(page->TrimmedRow(12),
            std::string(24, ' ') + "3.) hold PTT, turn ON repeater then release PTT or M)enu");
  // Row 14 carries a line that the profile's link steps do not set.
  EXPECT_EQ(page->TrimmedRow(14), std::string(24, ' ') + "{to abort turn back on in prgm mode}");
  EXPECT_NE(console_.Shown(23, "Receiving:"), nullptr);
}

// A port that cannot be opened names the device and the variable that
// chooses it after the trap's text, on a second row when long, and the
// menu is drawn below.
TEST_F(RepeaterLinkTest, PortThatCannotBeOpenedIsNamedWithItsVariable) {
  PowerUpRepeater();
  // Opening COM1 here first makes the program find the port in use.
  SerialPort holder;  // another program on the repeater's port
  holder.Open("com1", Lookup());
  const std::string held = pty_->programPath();
  const std::string byId = "/dev/serial/by-id/";
  const std::string ftdi = "usb-FTDI_FT232R_USB_UART_A10KZ3B7-if00-port0";
  const std::string silabs = "usb-Silicon_Labs_CP2102_USB_to_UART_0001-if00-port0";
  struct Case {
    const char* keys;  // the port keys before "t"
    std::map<std::string, std::string> ports;
    std::vector<std::string> rows;  // rows 1 and 2
  };
  // Cases: a missing path, key "2" choosing COM2 while COM1 is held, a held COM1, and two long
  // by-id paths whose message continues on row 2, once before the variable name and once inside
  // the path.
  const Case cases[] = {
      {"", {{"RADIOBENCH_COM1", "/dev/radiobench-none"}},
       {"? path not found: /dev/radiobench-none (RADIOBENCH_COM1)...", ""}},
      {"2", {{"RADIOBENCH_COM1", held}, {"RADIOBENCH_COM2", "/dev/null"}},
       {"? path not found: /dev/null (RADIOBENCH_COM2)...", ""}},
      {"", {{"RADIOBENCH_COM1", held}}, {"? port in use: " + held + " (RADIOBENCH_COM1)...", ""}},
      {"", {{"RADIOBENCH_COM1", byId + ftdi}},
       {"? path not found: " + byId + ftdi, "(RADIOBENCH_COM1)..."}},
      {"", {{"RADIOBENCH_COM1", byId + silabs}},
       {"? path not found: " + byId, silabs + " (RADIOBENCH_COM1)..."}},
  };
  for (const Case& c : cases) {
    environment_ = c.ports;
    Create("rpt1");
    console_.Keys(c.keys).Keys("t");
    Start();
    EXPECT_EQ(std::vector<std::string>({Row(1), Row(2)}), c.rows) << c.rows[0];
    // Row 3's title starting at index 19, the profile's column 20, shows the menu is drawn again
    // after the message.
    EXPECT_EQ(Row(3).find("R900 TKV Repeater Programmer"), 19u) << c.rows[0];
    // A failed open leaves the created buffer full.
    EXPECT_EQ(buffer().state, BufferState::kFull);
  }
}

// Every fault ends the command in the alarm and "-pgm err-": a transmit
// leaves the buffer as it was, a receive leaves it empty.
TEST_F(RepeaterLinkTest, FaultsEndInProgrammingError) {
  struct Case {
    RepeaterFault fault;
    // The position in the exchange at which the repeater's fault plan acts.
    int at;
    char command;
  };
  const Case cases[] = {
      {RepeaterFault::kSilence, 0, 't'},     {RepeaterFault::kSilence, 0, 'r'},
      {RepeaterFault::kWrongLetter, 0, 't'}, {RepeaterFault::kWrongLetter, 0, 'r'},
      {RepeaterFault::kWrongEcho, 0, 't'},   {RepeaterFault::kWrongEcho, 151, 't'},
      {RepeaterFault::kBadSum, 0, 'r'},      {RepeaterFault::kStall, 60, 't'},
      {RepeaterFault::kStall, 150, 'r'},     {RepeaterFault::kDeadLine, 10, 't'},
      {RepeaterFault::kDeadLine, 200, 'r'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(c.fault) << " at " << c.at
                                    << " during " << c.command);
    // A fresh console per case keeps the tone count to this case's alarm.
    console_ = RecordingConsole();
    PowerUpRepeater({c.fault, c.at});
    std::vector<uint8_t> before;
    if (c.command == 't') {
      Create("rpt1");
      console_.Keys("t");
    } else {
      console_.Keys("r").Line("rpt2");
    }
    // The watch starts before Start so it sees the line during the command; its check is given
    // false only for kDeadLine.
    LinkRowWatch watch(pty_->programPath());
    Start();
    if (c.command == 't') before = buffer().image;
    watch.Check(std::chrono::seconds(5), c.fault != RepeaterFault::kDeadLine);
    StopRepeater();
    EXPECT_EQ(Row(1), "-pgm err-...");
    // The alarm is ten tones of 999, against the two that end a good transmit.
    EXPECT_EQ(std::count(console_.tones().begin(), console_.tones().end(), 999), 10);
    if (c.command == 't') {
      EXPECT_EQ(buffer().state, BufferState::kFull);
      // A failed transmit is never taken into the repeater's memory.
      EXPECT_EQ(repeater_->transmitsTaken(), 0);
    } else {
      EXPECT_TRUE(buffer().empty());
      EXPECT_EQ(Row(21), "        buffer:empty         Buffer command:");
    }
    if (c.fault == RepeaterFault::kWrongEcho && c.at == 0) {
      // The first byte's two digits, and nothing after them.
      EXPECT_EQ(repeater_->heard(), "MO00");
    }
  }
}

}  // namespace
}  // namespace radiobench::kqr900
