// "t" and "r" of the real program against the simulated portable over a
// pseudo-terminal: the memory must arrive byte for byte both ways, the
// stream must be a valid S-record file, and every fault the portable can
// show must end in its message with the buffer as the operator expects.
#include <sys/eventfd.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "devices/portable.h"
#include "devices/pty.h"
#include "kqp240/image.h"
#include "kqp240/tests/run_fixture.h"
#include "shell/serial_port.h"
#include "shell/tests/link_checks.h"

namespace radiobench::kqp240 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Memory = std::array<uint8_t, SimulatedPortable::kMemorySize>;

// Offset of the model byte in both the device memory and the buffer image. The tests write 0x13
// there for the standard model, which they expect to send 128 records, and 0x03 for the display
// model, which they expect to send 256.
constexpr size_t kModelByte = 53;
// The gap from 0x800 to 0x87F is 128 bytes, which is why ImageIndexOf subtracts 128. For example,
// device address 0x880 lands at image index 0x800, and 0x900 lands at 0x880.
constexpr size_t kUnkeptAt = 0x800, kAlphaAt = 0x880;

// Where device address `a` is kept in the buffer's image (the range
// 0x800-0x87F is not kept).
size_t ImageIndexOf(size_t a) { return a < kUnkeptAt ? a : a - 128; }

// A memory or image where every byte differs from its neighbours.
uint8_t Pattern(size_t i) { return static_cast<uint8_t>(i * 7 + 3); }

// Lifecycle per case: Plug creates the portable, the test sets its memory, Serve runs it on a
// thread, the program is driven, and Unplug joins the thread. The portable's memory and heard
// stream are only read after Unplug.
class PortableLink : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    // The program opens its COM1 through the program side of the pseudo-terminal.
    environment_["RADIOBENCH_COM1"] = pty_.programPath();
    profile_.link.answerLimit = 500ms;
  }
  void TearDown() override {
    // Unplug runs before the eventfd is closed, because the server thread is still waiting on
    // stopFd_ until it is joined.
    Unplug();
    close(stopFd_);
    ProgramRun::TearDown();
  }

  // A portable on the cable, not yet serving, so its memory can be set.
  SimulatedPortable& Plug(PortableOptions options = {}) {
    options.paced = false;
    // emplace replaces the portable of an earlier loop iteration, so each case starts with a fresh
    // one on the same pty.
    portable_.emplace(pty_, options);
    return *portable_;
  }
  void Serve() {
    // The thread dereferences portable_, so Plug must come before Serve.
    server_ = std::thread([this] { portable_->Serve(stopFd_); });
  }
  // Stops the portable, so that its memory and records may be read.
  void Unplug() {
    // With no thread running this returns at once, so calling it again from TearDown after a test
    // already unplugged does nothing.
    if (!server_.joinable()) return;
    uint64_t one = 1;
    // Writing 1 to the eventfd tells Serve to stop.
    ASSERT_EQ(write(stopFd_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    server_.join();
    // Reading the counter back resets it to zero; otherwise the next Serve in a looping test would
    // see the stop signal at once.
    ASSERT_EQ(read(stopFd_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
  }

  // A created buffer (display model, UHF) with a pattern in every byte the
  // band pass leaves alone: all systems without a mode.
  void CreatePatterned(bool standard) {
    Create("radio1");
    Start();
    std::vector<uint8_t>& image = buffer().image;
    // Byte 52 is saved before the pattern overwrites it and restored afterwards.
    uint8_t type = image[52];
    for (size_t i = 0; i < image.size(); ++i) image[i] = Pattern(i);
    image[52] = type;
    image[kModelByte] = standard ? 0x13 : 0x03;
    PortableImage portable(image);
    // Clears the low four bits of the mode byte of each system from 1 to kSystems.
    for (int s = 1; s <= kSystems; ++s) portable.S(s, kModeByte) &= 0xF0;
  }

  // The image the next "e", "l" or "r" would start from.
  std::vector<uint8_t> ClearedImage() {
    // Saves the image, lets the profile's clear steps run on the live buffer, captures the result,
    // then restores the saved image. The caller gets the cleared image and the buffer under test
    // is left unchanged.
    std::vector<uint8_t> saved = buffer().image;
    profile_.clearImage(*session_);
    profile_.clearTables(*session_);
    std::vector<uint8_t> cleared = buffer().image;
    buffer().image = saved;
    return cleared;
  }

  // The last ten tones are the alarm.
  bool AlarmSounded() const {
    const std::vector<int>& tones = console_.tones();
    // At least ten tones are required, and the last ten must all be 999 Hz.
    return tones.size() >= 10 && std::all_of(tones.end() - 10, tones.end(), [](int hz) { return hz == 999; });
  }

  PtyPair pty_;
  std::optional<SimulatedPortable> portable_;
  // Created with its counter at zero for each fixture.
  int stopFd_ = eventfd(0, EFD_CLOEXEC);
  std::thread server_;
};

// An S-record file as a loader checks it, written apart from the program's
// own record code: S1 records at consecutive addresses, each with a count
// of 19 and a checksum that makes its bytes add up to 0xFF, then S9.
::testing::AssertionResult ValidRecordFile(std::string_view text, size_t records) {
  // Reads the two hex digits at `at` as one byte.
  auto byteAt = [&](size_t at) { return std::stoi(std::string(text.substr(at, 2)), nullptr, 16); };
  // Each record is 42 characters: "S1", count 0x13, a four-digit address, 16 data bytes and a
  // checksum. 0x13 is 19 bytes: 2 address, 16 data and 1 checksum. The records follow one another
  // with no separator.
  for (size_t r = 0; r < records; ++r, text.remove_prefix(42)) {
    if (text.size() < 42 || text.substr(0, 4) != "S113") {
      return ::testing::AssertionFailure() << "record " << r << ": " << text.substr(0, 42);
    }
    if (text.substr(0, 42).find_first_not_of("0123456789ABCDEFS") != std::string_view::npos) {
      return ::testing::AssertionFailure() << "record " << r << " is not upper-case hexadecimal";
    }
    int sum = 0;
    // Sums the 20 bytes from the count through the checksum.
    for (size_t at = 2; at < 42; at += 2) sum += byteAt(at);
    if ((sum & 0xFF) != 0xFF) return ::testing::AssertionFailure() << "record " << r << " checksum";
    // Record r must start at 16*r; for example, record 3 at 0x0030.
    if (static_cast<size_t>(byteAt(4) << 8 | byteAt(6)) != 16 * r) {
      return ::testing::AssertionFailure() << "record " << r << " address";
    }
  }
  // Count 03, address 0000 and checksum FC add up to 0xFF, and nothing may follow.
  if (text != "S9030000FC") return ::testing::AssertionFailure() << "ends with " << text;
  return ::testing::AssertionSuccess();
}

TEST_F(PortableLink, FirstRecordOfANewBuffer) {
  Plug();
  Serve();
  Create("radio1");
  Start();
  console_.Keys("t");
  Continue();
  Unplug();
  EXPECT_EQ(Row(1), "Transmitting complete...");
  // The heard stream starts with '>', then the first record of an all-zero buffer. Its checksum is
  // 0xFF - 0x13 = 0xEC.
  EXPECT_EQ(portable_->heard().substr(0, 43), ">S113000000000000000000000000000000000000EC");
}

TEST_F(PortableLink, TransmitSendsEveryRecordOfTheModelByteForByte) {
  for (bool standard : {false, true}) {
    SCOPED_TRACE(standard ? "standard" : "display");
    Memory before;
    // Addresses that no record reaches keep 0xEE, which shows the transmit stopped at the model's
    // last record.
    before.fill(0xEE);
    Plug().memory() = before;
    Serve();
    CreatePatterned(standard);
    // Marked changed so the test can show that transmitting leaves the state alone.
    buffer().state = BufferState::kChanged;
    console_.Keys("t");
    Continue();
    Unplug();
    EXPECT_EQ(Row(1), "Transmitting complete...");
    EXPECT_EQ(buffer().state, BufferState::kChanged);
    const std::vector<uint8_t>& image = buffer().image;
    for (size_t i = 0; i < 32; ++i) ASSERT_EQ(image[i], 0) << "P(" << i << ") is cleared before sending";
    const Memory& memory = portable_->memory();
    const size_t records = standard ? 128 : 256;
    for (size_t a = 0; a < memory.size(); ++a) {
      // Example for the display model: 256 records reach 0x1000, the unkept 0x800 to 0x87F reads
      // 0xFF, and address 0x900 must equal image[0x880]. For the standard model, 128 records stop
      // at 0x800, so everything from there up stays 0xEE.
      int expected = a >= 16 * records ? 0xEE : a >= kUnkeptAt && a < kAlphaAt ? 0xFF : image[ImageIndexOf(a)];
      ASSERT_EQ(memory[a], expected) << "address " << a;
    }
    EXPECT_EQ(portable_->transmitsTaken(), 1);
    // substr(1) skips the leading '>'.
    EXPECT_TRUE(ValidRecordFile(std::string_view(portable_->heard()).substr(1), records));
  }
}

TEST_F(PortableLink, ReceiveTakesEveryRecordOfTheModelByteForByte) {
  for (bool standard : {false, true}) {
    SCOPED_TRACE(standard ? "standard" : "display");
    Memory memory;
    for (size_t a = 0; a < memory.size(); ++a) memory[a] = Pattern(a + 5);
    memory[kModelByte] = standard ? 0x13 : 0x03;
    const std::string comment = "received from the bench portable";
    const std::string serial = "P240-0012345    ";
    // The comment and serial are placed in memory so the receive can be checked to fill the
    // buffer's comment and serial fields from them.
    std::copy(comment.begin(), comment.end(), memory.begin() + kCommentAt);
    std::copy(serial.begin(), serial.end(), memory.begin() + kSerialAt);
    Plug().memory() = memory;
    Serve();
    Start();
    // Taken before receiving, because addresses past the model's records are expected to keep the
    // cleared image.
    std::vector<uint8_t> cleared = ClearedImage();
    // The date and time of the receive are expected to come from this clock.
    console_.SetClock({"01-02-2027", "23:59:58"});
    console_.Keys("r").Line("rx1");
    Continue();
    Unplug();
    EXPECT_EQ(Row(1), "Loading complete...");
    EXPECT_EQ(buffer().state, BufferState::kFull);
    EXPECT_EQ(buffer().comment, comment);
    EXPECT_EQ(buffer().serial, serial);
    EXPECT_EQ(buffer().date, "01-02-2027");
    EXPECT_EQ(buffer().time, "23:59:58");
    const std::vector<uint8_t>& image = buffer().image;
    ASSERT_EQ(image.size(), kImageSize);
    const size_t records = standard ? 128 : 256;
    for (size_t a = 0; a < memory.size(); ++a) {
      if (a >= kUnkeptAt && a < kAlphaAt) continue;
      size_t i = ImageIndexOf(a);
      // For the standard model, address 0x900 is not sent, so image[0x880] must equal
      // cleared[0x880].
      ASSERT_EQ(image[i], a < 16 * records ? memory[a] : cleared[i]) << "address " << a;
    }
    EXPECT_EQ(portable_->receivesGiven(), 1);
  }
}

TEST_F(PortableLink, AnnouncementOutOfStepIsNoErrorMark) {
  // The connect step collects "?!" and "!!", so what it heard holds "!!!";
  // only what the portable answers to the records may fail the transmit.
  PortableOptions options;
  options.greeting = "?!!!5302401";
  Plug(options);
  Serve();
  Create("radio1");
  Start();
  console_.Keys("t");
  Continue();
  EXPECT_EQ(Row(1), "Transmitting complete...");
}

struct FaultCase {
  const char* name;
  PortableFaultPlan plan;
  const char* message;
  // For the error mark and stall cases, the expected count is one more than the fault's record
  // number in the plan.
  int recordsHeard = -1;  // records the portable got before the end; -1: not checked
};

TEST_F(PortableLink, TransmitFaultsEndInTheirMessageWithTheBufferKept) {
  const FaultCase cases[] = {
      {"silence", {PortableFault::kSilence}, "where's the portable...", 0},
      {"wrong handshake", {PortableFault::kWrongHandshake, 0, 0, 'x'}, "-pgm err-...", 0},
      {"error mark", {PortableFault::kErrorMark, 5}, "-pgm err-...", 6},
      {"stall", {PortableFault::kStall, 3}, "-pgm err-...", 4},
      {"dead line", {PortableFault::kDeadLine, 3}, "-pgm err-..."},
  };
  profile_.link.announceLimit = 300ms;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    PortableOptions options;
    options.plan = c.plan;
    Plug(options);
    Serve();
    CreatePatterned(false);
    // Zeroes the first 32 bytes, which a transmit is expected to clear. This way the buffer can be
    // compared with `before` whole.
    for (size_t i = 0; i < 32; ++i) buffer().image[i] = 0;
    const std::vector<uint8_t> before = buffer().image;
    console_.Keys("t");
    LinkRowWatch watch(pty_.programPath());
    Continue();
    Unplug();
    watch.Check(5s, c.plan.fault != PortableFault::kDeadLine);
    EXPECT_EQ(Row(1), c.message);
    EXPECT_EQ(Row(22), "        buffer:radio1         Buffer command:");
    EXPECT_EQ(buffer().image, before);
    EXPECT_EQ(buffer().state, BufferState::kFull);
    if (std::string_view(c.message) == "-pgm err-...") {
      EXPECT_TRUE(AlarmSounded());
    }
    if (c.recordsHeard >= 0) {
      std::string_view heard = portable_->heard();
      // Drops the leading '>' and counts whole 42-character records; 253 characters give (253 - 1)
      // / 42 = 6.
      size_t records = heard.empty() ? 0 : (heard.size() - 1) / 42;
      EXPECT_EQ(records, static_cast<size_t>(c.recordsHeard));
    }
    // No failed transmit counts as taken.
    EXPECT_EQ(portable_->transmitsTaken(), 0);
  }
}

TEST_F(PortableLink, ReceiveFaultsEndInTheirMessageWithTheBufferEmptyAndCleared) {
  const FaultCase cases[] = {
      {"silence", {PortableFault::kSilence}, "where's the portable..."},
      {"wrong handshake", {PortableFault::kWrongHandshake, 0, 0, '?'}, "-pgm err-..."},
      {"bad checksum", {PortableFault::kBadChecksum, 3}, "-pgm err-..."},
      {"cut-off record", {PortableFault::kCutOff, 3}, "-pgm err-..."},
      {"unaligned address", {PortableFault::kAddress, 2, 0x0008}, "-pgm err-..."},
      {"address far above the memory", {PortableFault::kAddress, 4, 0xFFF0}, "-pgm err-..."},
      {"address past the last record", {PortableFault::kAddress, 4, 0x1000}, "-pgm err-..."},
      {"stall", {PortableFault::kStall, 3}, "-pgm err-..."},
      {"dead line", {PortableFault::kDeadLine, 3}, "-pgm err-..."},
  };
  profile_.link.announceLimit = 300ms;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    PortableOptions options;
    options.plan = c.plan;
    Memory memory;
    for (size_t a = 0; a < memory.size(); ++a) memory[a] = Pattern(a);
    memory[kModelByte] = 0x03;
    Plug(options).memory() = memory;
    Serve();
    Start();
    // After any receive fault, the buffer must end equal to this cleared image and be empty.
    std::vector<uint8_t> cleared = ClearedImage();
    console_.Keys("r").Line("rx1");
    LinkRowWatch watch(pty_.programPath());
    Continue();
    Unplug();
    watch.Check(5s, c.plan.fault != PortableFault::kDeadLine);
    EXPECT_EQ(Row(1), c.message);
    EXPECT_EQ(Row(22), "        buffer:empty         Buffer command:");
    EXPECT_EQ(buffer().state, BufferState::kEmpty);
    EXPECT_EQ(buffer().image, cleared);
    if (std::string_view(c.message) == "-pgm err-...") {
      EXPECT_TRUE(AlarmSounded());
    }
  }
}

TEST_F(PortableLink, MenuKeyDuringTheWaitIgnoresTheCommandAndLetsThePortGo) {
  for (char command : {'t', 'r'}) {
    PortableOptions silent;
    silent.plan.fault = PortableFault::kSilence;
    Plug(silent);
    Serve();
    Create("radio1");
    Start();
    // Receive runs from an empty buffer, so the created one is cleared first.
    if (command == 'r') console_.Keys("c");
    console_.Keys(std::string(1, command));
    if (command == 'r') console_.Line("rx1");
    console_.Keys("m");
    Continue();
    EXPECT_EQ(Row(1), "command ignored ...") << command;
    SerialPort other;
    // A second open of the same port only succeeds if the program released it after the menu key.
    EXPECT_NO_THROW(other.Open("com1:9600,n,8,1,cs,ds,cd", Lookup())) << "the port was left open";
    Unplug();
  }
}

TEST_F(PortableLink, TransmitThenReceiveGivesTheSameBuffer) {
  Plug();
  Serve();
  CreatePatterned(false);
  console_.Keys("t");
  Continue();
  ASSERT_EQ(Row(1), "Transmitting complete...");
  std::vector<uint8_t> sent = buffer().image;
  // "c" clears the buffer, then "r" receives into a buffer named rx1.
  console_.Keys("cr").Line("rx1");
  Continue();
  Unplug();
  EXPECT_EQ(Row(1), "Loading complete...");
  EXPECT_EQ(buffer().image, sent);
}

}  // namespace
}  // namespace radiobench::kqp240
