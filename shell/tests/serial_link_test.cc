// The connect steps over a pseudo-terminal cable, with the test on the
// device end: the page the operator reads, the announcement in pairs and the
// device code behind it, the time limit and the abort keys (through a
// scripted keyboard and through a keyboard descriptor, neither of which
// may spin), and the alarm that ends a broken exchange.
#include "shell/serial_link.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "devices/pty.h"
#include "shell/tests/pipe_console.h"
#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

milliseconds ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return milliseconds(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// A scripted keyboard that keeps every screen the technician saw, and lets
// the device end act once the link has opened the port and begins to wait.
class WatchingConsole : public ScriptedConsole {
 public:
  void Present(const Screen& screen) override {
    ScriptedConsole::Present(screen);
    seen.push_back(screen);
  }
  std::optional<Key> WaitKey(milliseconds limit) override {
    if (auto act = std::exchange(onFirstWait, nullptr)) act();
    return ScriptedConsole::WaitKey(limit);
  }
  std::vector<Screen> seen;
  std::function<void()> onFirstWait;
};

class SerialLinkTest : public ::testing::Test {
 protected:
  SerialLinkTest() {
    profile_.name = "KQP240";
    profile_.openOptions = ":9600,n,8,1,cs,ds,cd";
    profile_.link.answerLimit = 300ms;
  }

  // Runs "t" (or "r") on `console` with `exchange` once the device is found.
  bool Run(Console& console, const std::function<bool(SerialLink&)>& exchange = nullptr,
           LinkDirection direction = LinkDirection::kTransmit) {
    session_ = std::make_unique<Session>(profile_, console, std::vector<std::string>{});
    session_->flags().secondPort = secondPort_;
    const std::string path = pty_.programPath();
    session_->SetEnvironment([path](std::string_view name) -> std::optional<std::string> {
      if (name == "RADIOBENCH_COM1" || name == "RADIOBENCH_COM2") return path;
      return std::nullopt;
    });
    const auto run = [&](SerialLink& link) { return exchange ? exchange(link) : true; };
    if (otherLink_) return RunLink(*session_, *otherLink_, direction, run);
    return RunLink(*session_, direction, run);
  }
  // The device end greets once the link waits for it.
  bool RunGreeted(std::string greeting, const std::function<bool(SerialLink&)>& exchange = nullptr) {
    console_.onFirstWait = [this, greeting] { pty_.Write(greeting); };
    return Run(console_, exchange);
  }
  std::string Row(int row) const { return session_->screen().TrimmedRow(row); }
  const Screen& ConnectPage() const { return console_.seen.at(0); }

  // The port was let go: another program can have it.
  bool PortFree() {
    SerialPort other;
    const std::string path = pty_.programPath();
    try {
      other.Open("com1:9600,n,8,1", [path](std::string_view) { return std::optional<std::string>(path); });
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }

  ProgramProfile profile_;
  PtyPair pty_;
  WatchingConsole console_;
  std::unique_ptr<Session> session_;
  bool secondPort_ = false;
  const LinkProfile* otherLink_ = nullptr;  // a link other than "t" and "r"
};

TEST_F(SerialLinkTest, ConnectPageNamesThePortAndTheDeviceBehindIt) {
  for (bool second : {false, true}) {
    secondPort_ = second;
    console_.seen.clear();
    EXPECT_TRUE(RunGreeted("!!"));
    const Screen& page = ConnectPage();
    std::string port = second ? "com2" : "com1";
    EXPECT_EQ(page.TrimmedRow(5), "... before Transmitting buffer to radio:");
    EXPECT_EQ(page.TrimmedRow(8), std::string(24, ' ') + "1.) turn OFF portable");
    EXPECT_EQ(page.TrimmedRow(10),
              std::string(24, ' ') + "2.) connect programming cables to " + port + " (" + pty_.programPath() + ")");
    EXPECT_EQ(page.TrimmedRow(12), std::string(24, ' ') + "3.) hold 'scan' & turn ON portable or M)enu");
    EXPECT_EQ(page.TrimmedRow(14), "");
  }
}

TEST_F(SerialLinkTest, AnnouncementInPairsThenTheDeviceCode) {
  struct Case {
    std::string greeting;
    std::string code;
    char next;  // what the exchange reads first
  };
  const Case cases[] = {
      {"!!53ABCDE>", "53ABCDE", '>'},
      {"!!>", "53xxxxx", '>'},
      {"!!53AB", "53ABxxx", 0},
      {"53ABCDE!!!>", "53ABCDE", '>'},  // the code before the pair
      {"!5!!53ABCDE!", "53ABCDE", '!'},  // "!!" out of step: not yet
      {"!!!!>", "53xxxxx", '!'},
  };
  for (const Case& c : cases) {
    console_.seen.clear();
    char next = 0;
    EXPECT_TRUE(RunGreeted(c.greeting, [&](SerialLink& link) {
      if (c.next != 0) next = link.ReadChar();
      return true;
    })) << c.greeting;
    EXPECT_EQ(console_.seen.back().TrimmedRow(14),
              std::string(24, ' ') + "{to abort turn back on in prgm mode} code = " + c.code)
        << c.greeting;
    EXPECT_EQ(next, c.next) << c.greeting;
  }
}

TEST_F(SerialLinkTest, NoCodeMarkShowsTheHintAlone) {
  profile_.link.announcement = "SS";
  profile_.link.codeMark = "";
  EXPECT_TRUE(RunGreeted("SSSS"));
  EXPECT_EQ(console_.seen.back().TrimmedRow(14), std::string(24, ' ') + "{to abort turn back on in prgm mode}");
}

TEST_F(SerialLinkTest, SilentDeviceIsNotFoundAfterTheLimit) {
  profile_.link.announceLimit = 300ms;
  auto start = Clock::now();
  milliseconds cpuBefore = ThreadCpuTime();
  EXPECT_FALSE(Run(console_));
  EXPECT_LT(ThreadCpuTime() - cpuBefore, 100ms) << "the wait spins";
  EXPECT_GE(Since(start), 250ms);
  EXPECT_LT(Since(start), 2000ms);
  EXPECT_EQ(Row(1), "where's the portable...");
  EXPECT_TRUE(PortFree());
}

TEST_F(SerialLinkTest, AbortKeysEndTheWaitOthersDoNot) {
  profile_.link.announceLimit = 300ms;
  const std::pair<Key, const char*> cases[] = {
      {keys::Char('m'), "command ignored ..."},
      {keys::Char('M'), "command ignored ..."},
      {keys::Char(keys::kEsc), "command ignored ..."},
      {keys::Char('x'), "where's the portable..."},
      {keys::Extended(keys::kRight), "where's the portable..."},  // scan code "M"
  };
  for (auto [key, message] : cases) {
    console_.Press(key);
    EXPECT_FALSE(Run(console_));
    EXPECT_EQ(Row(1), message) << int(key.ch);
    EXPECT_TRUE(PortFree());
  }
  // A program that takes only "m" and "M" waits on through Esc.
  profile_.link.abortKeys = "mM";
  console_.Press(keys::Char(keys::kEsc));
  EXPECT_FALSE(Run(console_));
  EXPECT_EQ(Row(1), "where's the portable...");
}

TEST_F(SerialLinkTest, KeyboardDescriptorIsWaitedOnWithThePortWithoutSpinning) {
  PipeConsole keyboard;
  std::thread typist([&] {
    std::this_thread::sleep_for(300ms);
    keyboard.Type("x");  // taken and ignored
    std::this_thread::sleep_for(200ms);
    keyboard.Type("m");
  });
  auto start = Clock::now();
  milliseconds cpuBefore = ThreadCpuTime();
  EXPECT_FALSE(Run(keyboard));
  milliseconds waited = Since(start);
  typist.join();
  EXPECT_EQ(Row(1), "command ignored ...");
  EXPECT_GE(waited, 450ms);
  EXPECT_LT(waited, 1500ms);
  EXPECT_LT(ThreadCpuTime() - cpuBefore, 50ms) << "the wait spins";
}

TEST_F(SerialLinkTest, KeyboardAtItsEndDoesNotMakeTheWaitSpin) {
  profile_.link.announceLimit = 500ms;
  PipeConsole keyboard;
  keyboard.Hangup();
  milliseconds cpuBefore = ThreadCpuTime();
  EXPECT_FALSE(Run(keyboard));
  EXPECT_EQ(Row(1), "where's the portable...");
  EXPECT_LT(ThreadCpuTime() - cpuBefore, 50ms) << "the wait spins";
}

TEST_F(SerialLinkTest, AnnouncementIsFoundThroughTheDescriptorWait) {
  PipeConsole keyboard;
  std::thread device([&] {
    std::this_thread::sleep_for(200ms);
    pty_.Write("!!53ABCDE");
  });
  auto start = Clock::now();
  EXPECT_TRUE(Run(keyboard));
  device.join();
  EXPECT_LT(Since(start), 1000ms);
}

TEST_F(SerialLinkTest, BrokenExchangeEndsInTheAlarm) {
  struct Case {
    const char* name;
    std::function<bool(SerialLink&)> exchange;
    const char* message;
  };
  const Case cases[] = {
      {"wrong answer", [](SerialLink& link) -> bool { link.Fail(); }, "-pgm err-..."},
      {"own message", [](SerialLink& link) -> bool { link.Fail("*Handshake Error"); }, "*Handshake Error..."},
      {"silence", [](SerialLink& link) { return link.ReadChar() != 0; }, "-pgm err-..."},
      {"endless stray characters",
       [this](SerialLink& link) {
         pty_.Write(std::string(100, '?'));
         link.ReadUntil('\r', 64);
         return true;
       },
       "-pgm err-..."},
      {"dead line",
       [this](SerialLink& link) {
         pty_.GoDead();
         return link.ReadChar() != 0;
       },
       "-pgm err-..."},
  };
  for (const Case& c : cases) {
    size_t tonesBefore = console_.tones().size();
    auto start = Clock::now();
    EXPECT_FALSE(RunGreeted("!!", c.exchange)) << c.name;
    EXPECT_LT(Since(start), 2000ms) << c.name;
    EXPECT_EQ(Row(1), c.message) << c.name;
    std::vector<int> alarm(console_.tones().begin() + tonesBefore, console_.tones().end());
    EXPECT_EQ(alarm, std::vector<int>(10, 999)) << c.name;
  }
}

// A failure's text, alarm and pause are the program's: the file editors
// sound no alarm, the portables pause their own count between tones.
TEST_F(SerialLinkTest, FailureEndsAsTheProgramSays) {
  struct Case {
    LinkFailure failure;
    const char* message;
    size_t tones;
  };
  const Case cases[] = {
      {{"radio file data error", false, 20ms}, "radio file data error...", 0},
      {{"*Handshake Error", true, 13ms}, "*Handshake Error...", 10},
  };
  for (const Case& c : cases) {
    profile_.link.failure = c.failure;
    size_t tonesBefore = console_.tones().size();
    Console::Clock::time_point failedAt;
    EXPECT_FALSE(RunGreeted("!!", [&](SerialLink& link) -> bool {
      failedAt = console_.Monotonic();
      link.Fail();
    }));
    EXPECT_EQ(Row(1), c.message);
    EXPECT_EQ(console_.tones().size() - tonesBefore, c.tones);
    EXPECT_EQ(console_.Monotonic() - failedAt, static_cast<int>(c.tones) * (kTick + c.failure.alarmPause));
    EXPECT_TRUE(PortFree());
  }
}

// A mobile's contact: a key before the port opens, "J" until the radio
// answers with its kind, some kinds refused.
TEST_F(SerialLinkTest, ProgramsContactStepRunsAfterItsOperatorSteps) {
  profile_.link.steps = {
      {8, 25, "1.) turn OFF mobile"},
      {10, 25, "2.) connect programming cable to ", OperatorStep::Kind::kPortName},
      {12, 25, "3.) press any key to continue or M)enu ...", OperatorStep::Kind::kAnyKey},
      {14, 25, "4.) turn ON mobile"},
  };
  profile_.link.found = {17, 25, "    to abort, turn off mobile"};
  profile_.link.codeMark.clear();
  profile_.link.texts.notFound = "where's the mobile";
  profile_.link.texts.refused = "this radio is not compatible with kqm460 software";
  profile_.link.announceLimit = 300ms;
  profile_.link.contact = [](SerialLink& link) {
    link.Write("J");
    for (;;) {
      const SerialLink::Heard heard = link.Listen();
      if (heard.kind == SerialLink::Heard::Kind::kTimeUp) return Contact::kTimedOut;
      if (heard.kind == SerialLink::Heard::Kind::kAbortKey) return Contact::kAborted;
      if (heard.ch >= '5' && heard.ch <= '7') return Contact::kRefused;
      if (heard.ch == '2' || heard.ch == '3') return Contact::kFound;
      link.Write("J");
    }
  };
  struct Case {
    const char* key;
    std::string answer;
    const char* message;  // empty: found
    std::string heard;    // what the radio got
  };
  const Case cases[] = {
      {"m", "2", "command ignored ...", ""},
      {" ", "482", "", "JJJ"},
      {" ", "6", "this radio is not compatible with kqm460 software...", "J"},
      {" ", "", "where's the mobile...", "J"},
  };
  for (const Case& c : cases) {
    console_.seen.clear();
    console_.Keys(c.key);
    bool exchanged = false;
    EXPECT_EQ(RunGreeted(c.answer, [&](SerialLink&) { return exchanged = true; }), *c.message == 0);
    EXPECT_EQ(exchanged, *c.message == 0) << c.answer;
    if (*c.message == 0) {
      EXPECT_EQ(console_.seen.back().TrimmedRow(17), std::string(24, ' ') + "    to abort, turn off mobile");
      EXPECT_EQ(console_.seen.back().TrimmedRow(14), std::string(24, ' ') + "4.) turn ON mobile");
    } else {
      EXPECT_EQ(Row(1), c.message) << c.answer;
    }
    EXPECT_EQ(pty_.ReadUpTo(8, 100ms), c.heard) << c.answer;
    EXPECT_TRUE(PortFree());
  }
}

// The reads an exchange has beside the counted ones: a character within
// a limit (silence is no failure there), the waiting input dropped, and an
// abort key that ends the command.
TEST_F(SerialLinkTest, ExchangeCanListenDrainAndBeGivenUp) {
  std::optional<char> silent, next;
  EXPECT_FALSE(RunGreeted("!!abc", [&](SerialLink& link) -> bool {
    link.DrainInput();
    silent = link.NextChar(50ms);
    pty_.Write("x");
    next = link.NextChar(1000ms);
    EXPECT_FALSE(link.AbortKeyPressed());
    console_.Keys("M");
    if (link.AbortKeyPressed()) link.Abandon();
    return true;
  }));
  EXPECT_EQ(silent, std::nullopt);
  EXPECT_EQ(next, 'x');
  EXPECT_EQ(Row(1), "command ignored ...");
  EXPECT_TRUE(console_.tones().empty());
  EXPECT_TRUE(PortFree());
}

// A program with a second device (the control unit behind a mobile) runs
// the same frame on that device's link: its page, its steps, its pair.
TEST_F(SerialLinkTest, SecondLinkOfAProgramKeepsItsOwnSteps) {
  LinkProfile unit;
  unit.headerPage = 6;
  unit.texts.beforeTransmit = "... before Transmitting alpha tags to RCU:";
  unit.steps = {{12, 25, "1.) Turn OFF control unit"}};
  unit.found.text.clear();
  unit.codeMark.clear();
  unit.announcement = "\xC0\xC0";
  otherLink_ = &unit;
  EXPECT_TRUE(RunGreeted("\xC0\xC0"));
  EXPECT_EQ(ConnectPage().TrimmedRow(5), "... before Transmitting alpha tags to RCU:");
  EXPECT_EQ(ConnectPage().TrimmedRow(12), std::string(24, ' ') + "1.) Turn OFF control unit");
  EXPECT_EQ(ConnectPage().TrimmedRow(8), "");
}

TEST_F(SerialLinkTest, ReadsTakeWhatTheAnnounceWaitLeftFirst) {
  std::string got;
  EXPECT_TRUE(RunGreeted("!!>\rS1", [&](SerialLink& link) {
    got += link.ReadChar();
    got += link.ReadUntil('S', 4);
    got += link.Read(1);
    link.Write(">");
    return true;
  }));
  EXPECT_EQ(got, ">\r1");
  EXPECT_EQ(pty_.ReadUpTo(1, 1000ms), ">");
}

TEST_F(SerialLinkTest, TransmitEndSendsTheClosingTextAndClosesThePort) {
  EXPECT_TRUE(RunGreeted("!!", [](SerialLink& link) {
    link.FinishTransmit("S9030000FC");
    return true;
  }));
  EXPECT_EQ(Row(1), "Transmitting complete...");
  EXPECT_EQ(pty_.ReadUpTo(10, 1000ms), "S9030000FC");
  EXPECT_EQ(console_.tones(), (std::vector<int>{999, 999}));
  EXPECT_TRUE(PortFree());
}

}  // namespace
}  // namespace radiobench
