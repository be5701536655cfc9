// "t" and "r" against the simulated portable on a pseudo-terminal.
#include <sys/eventfd.h>
#include <unistd.h>

#include <thread>

#include "devices/p220.h"
#include "kqp220/synthesizer.h"
#include "kqp220/tests/run_fixture.h"
#include "kqp220/wire_records.h"

namespace radiobench::kqp220 {
namespace {

// The scripted console, with the abort key pressed once the link has
// looked at the keyboard `after` times (the operator gives up waiting).
class PatientConsole : public ScriptedConsole {
 public:
  // Every call counts as a look. Once looks_ reaches abortAfter_, this look and every later one
  // return m without consulting the script; abortAfter_ of 0 turns this off.
  std::optional<Key> WaitKey(std::chrono::milliseconds limit) override {
    if (abortAfter_ > 0 && ++looks_ >= abortAfter_) return keys::Char('m');
    return ScriptedConsole::WaitKey(limit);
  }
  int abortAfter_ = 0;
  int looks_ = 0;
};

class LinkTest : public ProgramRunOf<PatientConsole> {
 protected:
  LinkTest() : ProgramRunOf(MakeProfile()) {}
  // Stops the simulated radio's thread before the base tear-down, so a test that fails midway
  // never leaves it running.
  void TearDown() override {
    StopPortable();
    ProgramRunOf::TearDown();
  }
  // Each power-up makes a new pseudo-terminal and simulated radio, points COM1 at the program's
  // end, and serves on a thread until the eventfd is written. StopPortable must run before the
  // next PowerUp, because assigning over a still-joinable std::thread terminates the process.
  void PowerUp(P220FaultPlan plan = {}) {
    pty_ = std::make_unique<PtyPair>();
    portable_ = std::make_unique<SimulatedP220>(*pty_, plan, 3);
    environment_["RADIOBENCH_COM1"] = pty_->programPath();
    stop_ = eventfd(0, EFD_CLOEXEC);
    serving_ = std::thread([this] { portable_->Serve(stop_); });
  }
  void StopPortable() {
    // Returns at once when no thread runs or it was already joined, so TearDown can follow a
    // test's own call.
    if (!serving_.joinable()) return;
    uint64_t one = 1;
    // Writing 1 makes the eventfd readable, which is the signal Serve was given to watch.
    ASSERT_EQ(write(stop_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    serving_.join();
    close(stop_);
  }
  // A UHF buffer with channels 1 and 3 in use, at the main menu.
  void TwoChannelBuffer() {
    console_.Keys("e").Line("uhf1").Keys("\r").Extended(keys::kPgDn).Extended(keys::kRight).Keys("460\r")
        .Extended(keys::kDown).Extended(keys::kDown).Keys("460.025\r").Press(keys::Char(keys::kEsc));
  }
  PortableImage Image() { return PortableImage(buffer().image); }

  std::unique_ptr<PtyPair> pty_;
  std::unique_ptr<SimulatedP220> portable_;
  std::thread serving_;
  int stop_ = -1;
};

// Each record is followed by one space, the last one included.
std::string Echoed(const std::vector<std::string>& records) {
  std::string wire;
  for (const std::string& r : records) wire += r + " ";
  return wire;
}

TEST(WireRecords, SelectionsAndDigits) {
  // A zeroed image of full size, reset and given the new radio defaults, with only channel 10
  // brought into use.
  std::vector<uint8_t> bytes(kImageSize);
  PortableImage image(bytes);
  image.Reset();
  image.StoreNewRadioDefaults();
  image.SetChannelNibble(10, channel::kRxSelect, 0);  // channel 10 in use
  const auto entire = WireRecords(image, WriteSelection::kEntire);
  EXPECT_EQ(entire.front(), "!0");
  EXPECT_EQ(entire[1], "a201");
  EXPECT_EQ(entire[17], "*20:");  // channel 10 as the digits "0" and ":"
  EXPECT_EQ(entire.back(), ".0");
  // The start record, sixteen radio records a to p, seventeen records for channel 10 (its channel
  // record and A to P), and the end record.
  EXPECT_EQ(entire.size(), 1 + 16 + 17 + 1u);
  const auto channels = WireRecords(image, WriteSelection::kChannels);
  EXPECT_EQ(channels.front(), "*20:");
  const auto radio = WireRecords(image, WriteSelection::kRadioAndChannels);
  // No start record and ten radio records: the six letters h to m are left out, as the loop below
  // checks.
  EXPECT_EQ(radio.size(), 10 + 17 + 1u);
  for (const std::string& r : radio) EXPECT_FALSE(r[0] >= 'h' && r[0] <= 'm') << r;
}

// Received records that have no place in the image are refused, and
// nothing is stored outside it.
TEST(WireRecords, ReceivedRecordsStayInTheImage) {
  std::vector<uint8_t> bytes(kImageSize);
  PortableImage image(bytes);
  image.Reset();
  // Each record is tried alone with a fresh channel variable: out-of-range counts, bad digits, an
  // unknown letter, channels 0 and 16, a field before any channel, and records too short or too
  // long.
  const char* refused[] = {"a:", "a5", "a1@", "a1x", "x0", "*200", "*210", "A10", "a2", "a123"};
  for (const char* record : refused) {
    int channel = 0;
    EXPECT_FALSE(ReceiveRecord(image, channel, record)) << record;
  }
  // A stream is space-separated records and is accepted only if it reaches the end record. Here
  // A11 sets channel 15's transmit select.
  EXPECT_TRUE(ReceiveStream(image, "c15 *20? A11 .0"));
  EXPECT_EQ(image.ChannelNibble(15, channel::kTxSelect), 1);
  // Without .0, the same records are refused as a stream.
  EXPECT_FALSE(ReceiveStream(image, "c15 *20?"));
}

TEST_F(LinkTest, WholeAndPartialWritesRecordByRecord) {
  const struct {
    const char* keys;
    WriteSelection selection;
  } cases[] = {{"\r", WriteSelection::kEntire}, {"n\rc\r", WriteSelection::kChannels},
               {"n\rr\r", WriteSelection::kRadioAndChannels}};
  TwoChannelBuffer();
  Start();
  for (const auto& c : cases) {
    // A fresh radio for each selection, stopped before the next PowerUp.
    PowerUp();
    console_.Keys("t").Keys(c.keys).Keys(" ");
    Continue();
    StopPortable();
    ASSERT_EQ(Row(1), "Transmitting complete ...") << c.keys;
    const std::string wire = Echoed(WireRecords(Image(), c.selection));
    // The radio must hear MA followed by the records, and say A+ followed by each record with +
    // after every one but the end record.
    EXPECT_EQ(portable_->heard(), "MA" + wire) << c.keys;
    std::string said = "A+";
    for (const std::string& r : WireRecords(Image(), c.selection)) said += r + (r[0] == '.' ? "" : "+");
    EXPECT_EQ(portable_->said(), said) << c.keys;
  }
  // portable_ is the last radio, written with the radio and channel records. It holds channel 3's
  // receive swallow as the buffer spelt it.
  EXPECT_EQ(PortableImage(portable_->memory()).Channel(3, channel::kRxSwallow), Image().Channel(3, channel::kRxSwallow));
  EXPECT_TRUE(PortableImage(portable_->memory()).InUse(3));
}

TEST_F(LinkTest, ReceiveRecordByRecord) {
  PowerUp();
  console_.Keys("r").Line("got1").Line("from the bench").Keys(" ");
  Start();
  ASSERT_EQ(Row(1), "Loading complete ...");
  EXPECT_EQ(buffer().state, BufferState::kFull);
  EXPECT_EQ(buffer().comment, "from the bench");
  PortableImage got = Image();
  // The simulated radio's memory has channels 1, 2 and 5 in use, and every radio field arrives
  // unchanged from its factory memory.
  for (int c = 1; c <= kChannels; ++c) EXPECT_EQ(got.InUse(c), c == 1 || c == 2 || c == 5) << c;
  EXPECT_EQ(got.Pair(), 1);
  std::vector<uint8_t> factory = SimulatedP220::FactoryMemory();
  for (char letter = 'a'; letter <= 'p'; ++letter) EXPECT_EQ(got.Radio(letter), PortableImage(factory).Radio(letter));
  EXPECT_NEAR(FrequencyOf(got, 2, Way::kReceive), 460.025, 1e-9);
  EXPECT_TRUE(portable_->said().starts_with("MAa201 b10 "));
}

// Each fault ends within its bound with "*Handshake Error" (or the abort's
// message), and a receive leaves the buffer empty.
TEST_F(LinkTest, FaultsEndTheExchange) {
  const struct {
    P220Fault fault;
    int at;
    bool receive;
    const char* message;
  } cases[] = {
      {P220Fault::kWrongLetter, 0, false, "*Handshake Error ..."},
      {P220Fault::kWrongEcho, 5, false, "*Handshake Error ..."},
      {P220Fault::kSStream, 7, false, "*Handshake Error ..."},
      {P220Fault::kStall, 9, false, "*Handshake Error ..."},
      {P220Fault::kUnplugged, 9, false, "*Handshake Error ..."},
      {P220Fault::kWrongLetter, 0, true, "*Handshake Error ..."},
      {P220Fault::kCountColon, 2, true, "*Handshake Error ..."},
      {P220Fault::kBadNibble, 2, true, "*Handshake Error ..."},
      {P220Fault::kUnknownOpcode, 2, true, "*Handshake Error ..."},
      {P220Fault::kChannelZero, 0, true, "*Handshake Error ..."},
      {P220Fault::kChannel16, 0, true, "*Handshake Error ..."},
      {P220Fault::kFieldFirst, 0, true, "*Handshake Error ..."},
      {P220Fault::kNoEnd, 0, true, "*Handshake Error ..."},
      {P220Fault::kSStream, 4, true, "*Handshake Error ..."},
      {P220Fault::kDead, 3, true, "*Handshake Error ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    PowerUp({c.fault, c.at});
    if (c.receive) {
      console_.Keys("r").Line("bad1").Line("x").Keys(" ");
    } else {
      TwoChannelBuffer();
      console_.Keys("t\r ");
    }
    // Each fault must end within three seconds, so a stalled or silent radio cannot hang the
    // exchange.
    const auto start = std::chrono::steady_clock::now();
    Start();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(Row(1), c.message);
    // A failed transmit leaves the edited buffer changed; a failed receive empties the buffer and
    // its comment.
    EXPECT_EQ(buffer().state, c.receive ? BufferState::kEmpty : BufferState::kChanged);
    if (c.receive) {
      EXPECT_EQ(buffer().comment, "");
    }
    StopPortable();
  }
}

TEST_F(LinkTest, WaitsForTheOperatorEndWithAnAbortKey) {
  // No radio at all, then a radio whose Push-To-Talk is never pressed.
  const P220Fault faults[] = {P220Fault::kSilence, P220Fault::kNoPtt};
  for (P220Fault fault : faults) {
    PowerUp({fault, 0});
    // Forty looks at the keyboard stand for the operator giving up. looks_ is reset because the
    // console outlives each round.
    console_.abortAfter_ = 40;
    console_.looks_ = 0;
    console_.Keys("r").Line("w1").Line("c").Keys(" ");
    Start();
    EXPECT_EQ(Row(1), "command ignored ...");
    EXPECT_EQ(buffer().state, BufferState::kEmpty);
    EXPECT_EQ(buffer().comment, "");
    StopPortable();
  }
  // "m" at the step that asks for a key.
  PowerUp();
  // With the automatic abort off, the scripted m itself must cancel.
  console_.abortAfter_ = 0;
  console_.Keys("r").Line("w1").Line("c").Keys("m");
  Start();
  EXPECT_EQ(Row(1), "command ignored ...");
}

}  // namespace
}  // namespace radiobench::kqp220
