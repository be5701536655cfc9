// The serial port over a pseudo-terminal cable: what a program sends must
// reach the device byte for byte and back, waits must end on time without
// spinning, and a pulled cable or a busy port must become the error numbers
// the error trap knows.
#include "shell/serial_port.h"

#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devices/pty.h"
#include "shell/error.h"

namespace radiobench {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using ::testing::HasSubstr;

constexpr std::string_view kCom1 = "com1:9600,n,8,1,cs,ds,cd";

Environment EnvironmentOf(std::map<std::string, std::string> variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// The failure `action` raised; a test fails when it raised none.
std::optional<TrapError> TrapFrom(const std::function<void()>& action) {
  try {
    action();
  } catch (const TrapError& error) {
    return error;
  }
  ADD_FAILURE() << "no TrapError raised";
  return std::nullopt;
}

milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// Processor time this thread has used: a wait that spins uses as much as
// the wall clock, one that sleeps in poll() next to none.
milliseconds ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return milliseconds(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

std::string EveryByteValue() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  return bytes;
}

TEST(SerialPortDeviceFor, ComNamesAndTheirOverrides) {
  struct Case {
    std::string port;
    std::map<std::string, std::string> environment;
    std::string device;
  };
  const Case cases[] = {
      {"com1", {}, "/dev/ttyS0"},
      {"COM2", {}, "/dev/ttyS1"},
      {"com1", {{"RADIOBENCH_COM1", "/dev/ttyUSB0"}}, "/dev/ttyUSB0"},
      {"Com2",
       {{"RADIOBENCH_COM2", "/dev/serial/by-id/usb-bench-adapter-if00-port0"}},
       "/dev/serial/by-id/usb-bench-adapter-if00-port0"},
      // Each port has its own variable.
      {"com2", {{"RADIOBENCH_COM1", "/dev/ttyUSB0"}}, "/dev/ttyS1"},
      // An empty setting is no setting.
      {"com1", {{"RADIOBENCH_COM1", ""}}, "/dev/ttyS0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SerialPort::DeviceFor(c.port, EnvironmentOf(c.environment)), c.device) << c.port;
  }
}

TEST(SerialPortDeviceFor, OtherNamesAreBadFileNames) {
  for (std::string_view name : {"com3", "lpt1", "", "com"}) {
    auto error = TrapFrom([&] { SerialPort::DeviceFor(name, EnvironmentOf({})); });
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->code(), kBadFileName) << name;
  }
}

TEST(SerialPortOpen, FailuresNameTheDeviceAndLeaveThePortClosed) {
  struct Case {
    std::string openString;
    std::string com1;
    int code;
    std::string mentions;
    std::string subject;  // named on the screen after the trap's text
  };
  const Case cases[] = {
      {std::string(kCom1), "/dev/radiobench-no-such-port", kDeviceUnavailable,
       "/dev/radiobench-no-such-port", "/dev/radiobench-no-such-port (RADIOBENCH_COM1)"},
      {std::string(kCom1), "/dev/null", kDeviceUnavailable, "/dev/null is not a serial port",
       "/dev/null (RADIOBENCH_COM1)"},
      {"com3:9600,n,8,1,cs,ds,cd", "/dev/null", kBadFileName, "com3", ""},
  };
  for (const Case& c : cases) {
    SerialPort port;
    auto error = TrapFrom([&] { port.Open(c.openString, EnvironmentOf({{"RADIOBENCH_COM1", c.com1}})); });
    ASSERT_TRUE(error) << c.com1;
    EXPECT_EQ(error->code(), c.code) << c.com1;
    EXPECT_THAT(error->what(), HasSubstr(c.mentions));
    EXPECT_EQ(error->subject(), c.subject);
    EXPECT_EQ(error->shownText(), "");
    EXPECT_FALSE(port.IsOpen());
  }
}

// The bench: a programming cable with COM1 pointing at its program end.
// The program end starts in the mode a terminal gets by default (line
// editing, echo, CR/LF translation, XON/XOFF), as a real port may, so that
// only the port's own set-up makes the link raw.
class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fd = open(cable_.programPath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios mode{};
    ASSERT_EQ(tcgetattr(fd, &mode), 0);
    mode.c_iflag |= ICRNL | IXON | BRKINT;
    mode.c_oflag |= OPOST | ONLCR;
    mode.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &mode), 0);
    close(fd);
  }

  Environment Bench() const { return EnvironmentOf({{"RADIOBENCH_COM1", cable_.programPath()}}); }

  PtyPair cable_;
  SerialPort port_;
};

TEST_F(SerialPortTest, OpenStringsOfEveryProgramOpenThePort) {
  // "rs" drops RTS, which a pseudo-terminal does not have; that must not
  // stop the link.
  for (std::string_view openString :
       {"com1:9600,n,8,1,cs,ds,cd", "com1:9600,n,8,1,rs,cs,ds,cd", "COM1:9600,N,8,1,RS,CS,DS,CD",
        "com1"}) {
    port_.Open(openString, Bench());
    ASSERT_TRUE(port_.IsOpen()) << openString;
    EXPECT_EQ(port_.device(), cable_.programPath());
    port_.Write("M");
    EXPECT_EQ(cable_.ReadUpTo(1, milliseconds(2000)), "M") << openString;
    port_.Close();
  }
}

TEST_F(SerialPortTest, EveryByteValuePassesUnchangedBothWays) {
  // Carriage returns and line ends are not translated, NUL and 0xFF are not
  // dropped, XON/XOFF and the interrupt characters are plain data.
  const std::string bytes = EveryByteValue() + "\r\n\n\r\r";
  port_.Open(kCom1, Bench());

  port_.Write(bytes);
  EXPECT_EQ(cable_.ReadUpTo(bytes.size(), milliseconds(2000)), bytes);

  cable_.Write(bytes);
  EXPECT_EQ(port_.ReadUpTo(bytes.size(), milliseconds(2000)), bytes);
}

TEST_F(SerialPortTest, WriteCompletesPastAFullBufferToASlowDevice) {
  // Far more than the pair buffers, taken by a device that stops between
  // reads: Write must wait for room again and again, and the whole transfer
  // may last longer than the stall limit as long as no single stop does.
  SerialPort port(milliseconds(300));
  std::string image;
  for (int i = 0; i < 200000; ++i) image.push_back(static_cast<char>(i * 7));
  port.Open(kCom1, Bench());
  std::string received;
  std::jthread device([&] {
    while (received.size() < image.size()) {
      std::this_thread::sleep_for(milliseconds(100));
      std::string piece =
          cable_.ReadUpTo(std::min<size_t>(40000, image.size() - received.size()), milliseconds(2000));
      if (piece.empty()) return;
      received += piece;
    }
  });
  auto start = Clock::now();
  port.Write(image);
  device.join();
  EXPECT_GT(Since(start), milliseconds(300));
  EXPECT_EQ(received, image);
}

TEST_F(SerialPortTest, InputFromBeforeTheOpenIsDiscarded) {
  port_.Open(kCom1, Bench());
  port_.Close();
  cable_.Write("SSSS");  // a repeater calling while no program listens
  port_.Open(kCom1, Bench());
  EXPECT_EQ(port_.Available(), 0u);
  cable_.Write("!!");
  EXPECT_EQ(port_.ReadUpTo(4, milliseconds(300)), "!!");
}

TEST_F(SerialPortTest, ReadUpToReturnsAsSoonAsTheCountIsIn) {
  port_.Open(kCom1, Bench());
  cable_.Write("!!5300123");
  auto start = Clock::now();
  EXPECT_EQ(port_.ReadUpTo(2, milliseconds(5000)), "!!");
  EXPECT_LT(Since(start), milliseconds(1000));
  EXPECT_EQ(port_.Available(), 7u);
  // A zero limit takes what is waiting and does not wait for more.
  start = Clock::now();
  EXPECT_EQ(port_.ReadUpTo(20, milliseconds(0)), "5300123");
  EXPECT_LT(Since(start), milliseconds(100));
}

TEST_F(SerialPortTest, ReadUpToGivesWhatCameWhenTheLimitPassesWithoutSpinning) {
  port_.Open(kCom1, Bench());
  cable_.Write("!!5");
  auto start = Clock::now();
  milliseconds cpuBefore = ThreadCpuTime();
  EXPECT_EQ(port_.ReadUpTo(7, milliseconds(300)), "!!5");
  milliseconds waited = Since(start);
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, milliseconds(1500));
  EXPECT_LT(ThreadCpuTime() - cpuBefore, waited / 2) << "the read spins instead of waiting";

  start = Clock::now();
  EXPECT_FALSE(port_.WaitReadable(milliseconds(100)));
  EXPECT_GE(Since(start), milliseconds(100));
  cable_.Write("S");
  EXPECT_TRUE(port_.WaitReadable(milliseconds(5000)));
}

TEST_F(SerialPortTest, PacedDeviceTakesWireTimeAndTheReadCollectsEveryPiece) {
  // 96 characters at 9600 baud 8N1 take 100 ms on the wire.
  const std::string record = "S1130000" + std::string(32, '0') + "EC" + std::string(54, 'S');
  const milliseconds wireTime =
      std::chrono::ceil<milliseconds>(PtyPair::kCharacterTime * record.size());
  port_.Open(kCom1, Bench());

  milliseconds pacedWall{}, pacedCpu{};
  std::jthread device([&] {
    auto start = Clock::now();
    milliseconds cpuBefore = ThreadCpuTime();
    cable_.WritePaced(record);
    pacedWall = Since(start);
    pacedCpu = ThreadCpuTime() - cpuBefore;
  });
  auto start = Clock::now();
  std::string received = port_.ReadUpTo(record.size(), milliseconds(3000));
  milliseconds readTime = Since(start);
  device.join();

  EXPECT_EQ(received, record);
  EXPECT_GE(pacedWall, wireTime * 95 / 100);
  EXPECT_LT(pacedWall, wireTime * 3);
  // A spinning device uses about as much processor time as wall time; one
  // that sleeps uses a few per cent, more on a loaded machine.
  EXPECT_LT(pacedCpu, pacedWall * 6 / 10) << "the device spins instead of sleeping";
  EXPECT_GE(readTime, wireTime * 90 / 100) << "the read ended before the last character";
}

TEST_F(SerialPortTest, PortInUseIsUnavailableUntilReleased) {
  port_.Open(kCom1, Bench());
  {
    SerialPort second;
    auto error = TrapFrom([&] { second.Open(kCom1, Bench()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kDeviceUnavailable);
    EXPECT_THAT(error->what(), HasSubstr(cable_.programPath()));
    EXPECT_EQ(error->shownText(), "? port in use");
    EXPECT_EQ(error->subject(), cable_.programPath() + " (RADIOBENCH_COM1)");
    EXPECT_FALSE(second.IsOpen());
  }
  // The refused open left the first one working.
  port_.Write("G");
  EXPECT_EQ(cable_.ReadUpTo(1, milliseconds(2000)), "G");

  port_.Close();
  port_.Close();
  EXPECT_FALSE(port_.IsOpen());
  {
    SerialPort second;
    second.Open(kCom1, Bench());
    EXPECT_TRUE(second.IsOpen());
  }  // its destructor lets the port go as well
  port_.Open(kCom1, Bench());
  EXPECT_TRUE(port_.IsOpen());
}

TEST_F(SerialPortTest, DeadLineIsADeviceIoErrorForEveryOperation) {
  struct Case {
    const char* name;
    std::function<void(SerialPort&)> operation;
  };
  const Case cases[] = {
      {"read", [](SerialPort& p) { p.ReadUpTo(2, milliseconds(5000)); }},
      {"wait", [](SerialPort& p) { p.WaitReadable(milliseconds(5000)); }},
      {"available", [](SerialPort& p) { p.Available(); }},
      {"write", [](SerialPort& p) { p.Write("S1"); }},
      {"drain", [](SerialPort& p) { p.Drain(); }},
  };
  for (const Case& c : cases) {
    PtyPair cable;
    SerialPort port;
    port.Open(kCom1, EnvironmentOf({{"RADIOBENCH_COM1", cable.programPath()}}));
    cable.GoDead();
    auto start = Clock::now();
    auto error = TrapFrom([&] { c.operation(port); });
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->code(), kDeviceIoError) << c.name;
    EXPECT_LT(Since(start), milliseconds(1000)) << c.name;
    port.Close();
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST_F(SerialPortTest, CablePulledDuringAWaitEndsTheWait) {
  port_.Open(kCom1, Bench());
  std::jthread unplug([&] {
    std::this_thread::sleep_for(milliseconds(50));
    cable_.GoDead();
  });
  auto start = Clock::now();
  auto error = TrapFrom([&] { port_.ReadUpTo(10, milliseconds(5000)); });
  unplug.join();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), kDeviceIoError);
  EXPECT_LT(Since(start), milliseconds(2000));
}

TEST_F(SerialPortTest, WriteToADeviceThatTakesNothingTimesOut) {
  SerialPort port(milliseconds(200));
  port.Open(kCom1, Bench());
  auto start = Clock::now();
  auto error = TrapFrom([&] { port.Write(std::string(1 << 20, 'S')); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), kDeviceTimeout);
  EXPECT_THAT(error->what(), HasSubstr(cable_.programPath()));
  EXPECT_LT(Since(start), milliseconds(5000));
}

}  // namespace
}  // namespace radiobench
