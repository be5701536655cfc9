// How close "t" and "r" come to the wire: the real program against the
// simulated portable, which takes every character at 9600 baud and sends
// its own at that pace, with a keyboard descriptor as on the terminal.
// Every character is echoed, so the line turns round at each one: a
// transfer may take at most 0.15 ms per turn beyond its characters' wire
// time, both directions counted. The receive is timed from the
// Push-To-Talk on. A wait for a radio that never answers must use no
// measurable processor time.
//
//   build/tools/kqp220_link_bench
//
// Exits with status 1 when a figure is out of bounds.
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "devices/p220.h"
#include "devices/pty.h"
#include "kqp220/image.h"
#include "kqp220/profile.h"
#include "kqp220/synthesizer.h"
#include "shell/session.h"
#include "shell/tests/pipe_console.h"

namespace radiobench::kqp220 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::duration;

// Beyond the wire time, per turn of the line (one echoed character).
constexpr duration<double, std::milli> kMostPerTurn{0.15};
// Processor time a wait may use and still count as none: 1 % of it.
constexpr double kMostCpuShare = 0.01;

duration<double, std::milli> ThreadCpu() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return duration<double, std::milli>(ms(usage.ru_utime) + ms(usage.ru_stime));
}

class Bench {
 public:
  explicit Bench(P220FaultPlan plan = {}) : portable_(pty_, plan, 1) {
    const std::string path = pty_.programPath();
    environment_ = [path](std::string_view name) -> std::optional<std::string> {
      if (name == "RADIOBENCH_COM1") return path;
      return std::nullopt;
    };
    server_ = std::thread([this] { portable_.Serve(stopFd_); });
  }
  ~Bench() {
    uint64_t one = 1;
    if (write(stopFd_, &one, sizeof one) != sizeof one) std::perror("eventfd");
    server_.join();
    close(stopFd_);
  }

  struct Figures {
    duration<double> wall;
    duration<double, std::milli> cpu;
    size_t characters;
    std::string message;
  };
  // Runs the program on `keys`; the time runs from the first character of
  // the exchange (the programmer's "M", or the radio's Push-To-Talk).
  Figures Run(Session& session, std::string_view keys) {
    console_.Type(keys);
    console_.EndScript();
    const size_t before = portable_.charactersOnWire();
    const auto cpu = ThreadCpu();
    try {
      session.MenuLoop();
    } catch (const ScriptEnded&) {
    }
    const auto end = Clock::now();
    Figures f{end - portable_.exchangeStarted(), ThreadCpu() - cpu, 0, session.screen().TrimmedRow(1)};
    std::this_thread::sleep_for(50ms);
    f.characters = portable_.charactersOnWire() - before;
    return f;
  }

  PipeConsole console_;
  Environment environment_;
  PtyPair pty_;
  SimulatedP220 portable_;
  int stopFd_ = eventfd(0, EFD_CLOEXEC);
  std::thread server_;
};

bool Report(const char* what, const Bench::Figures& f, const char* expected) {
  const duration<double> wire = f.characters * PtyPair::kCharacterTime;
  // Each echoed pair of characters is one turn of the line.
  const double turns = f.characters / 2.0;
  const duration<double, std::milli> beyond = (f.wall - wire) / turns;
  const bool good = f.message == expected && (f.wall / wire <= 1.02 || beyond <= kMostPerTurn);
  std::printf("%-9s %5zu characters, wire %6.3f s, took %6.3f s: ratio %.4f, %.3f ms a turn beyond"
              "  (cpu %.0f ms)  \"%s\"  %s\n",
              what, f.characters, wire.count(), f.wall.count(), f.wall / wire, beyond.count(),
              f.cpu.count(), f.message.c_str(), good ? "ok" : "OUT OF BOUNDS");
  return good;
}

// A UHF buffer with all 15 channels in use.
void FullBuffer(Bench& bench, Session& session) {
  bench.console_.Type("ebench\r\r\x1b");
  bench.console_.EndScript();
  try {
    session.Run();
  } catch (const ScriptEnded&) {
  }
  PortableImage image(session.buffer().image);
  for (int c = 1; c <= kChannels; ++c) {
    StoreFrequency(image, c, Way::kReceive, 450 + c * 0.0125);
    StoreFrequency(image, c, Way::kTransmit, 455 + c * 0.0125);
  }
}

int Main() {
  bool good = true;
  {
    Bench bench;
    ProgramProfile profile = MakeProfile();
    Session session(profile, bench.console_, {});
    session.SetEnvironment(bench.environment_);
    FullBuffer(bench, session);
    good &= Report("transmit", bench.Run(session, "t\r "), "Transmitting complete ...");
    good &= Report("receive", bench.Run(session, "crrx1\rbench\r "), "Loading complete ...");
  }
  {
    // A radio that never says anything: the contact waits on the port and
    // the keyboard together, and the operator gives up after a while.
    Bench bench({P220Fault::kSilence, 0});
    ProgramProfile profile = MakeProfile();
    Session session(profile, bench.console_, {});
    session.SetEnvironment(bench.environment_);
    FullBuffer(bench, session);
    std::thread giveUp([&] {
      std::this_thread::sleep_for(3s);
      bench.console_.Type("m");
    });
    const auto cpu = ThreadCpu();
    const auto start = Clock::now();
    bench.console_.Type("t\r ");
    try {
      session.MenuLoop();
    } catch (const ScriptEnded&) {
    }
    giveUp.join();
    const duration<double, std::milli> wall = Clock::now() - start;
    const duration<double, std::milli> used = ThreadCpu() - cpu;
    const std::string message = session.screen().TrimmedRow(1);
    const bool quiet = used.count() <= kMostCpuShare * wall.count() && message == "command ignored ...";
    std::printf("waiting   %6.3f s for a radio that never answers: cpu %.1f ms  \"%s\"  %s\n",
                wall.count() / 1000, used.count(), message.c_str(), quiet ? "ok" : "OUT OF BOUNDS");
    good &= quiet;
  }
  return good ? 0 : 1;
}

}  // namespace
}  // namespace radiobench::kqp220

int main() { return radiobench::kqp220::Main(); }
