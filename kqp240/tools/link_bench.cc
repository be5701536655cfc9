// How close "t" and "r" come to the wire: the real program against the
// simulated portable pacing every character at 9600 baud, with a keyboard
// descriptor as on the terminal. A full display-model transmit and a full
// receive may take at most 5% longer than their characters need on the
// wire; the announce wait must use no measurable processor time.
//
//   build-link/tools/kqp240_link_bench
//
// Exits with status 1 when a figure is out of bounds.
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "devices/portable.h"
#include "devices/pty.h"
#include "kqp240/profile.h"
#include "shell/session.h"
#include "shell/tests/pipe_console.h"

namespace radiobench::kqp240 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::duration;

constexpr double kMostOverWire = 1.05;
// Processor time a wait of seconds may use and still count as none.
constexpr duration<double, std::milli> kNoMeasurableCpu{20};

duration<double, std::milli> ThreadCpu() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return duration<double, std::milli>(ms(usage.ru_utime) + ms(usage.ru_stime));
}

class Bench {
 public:
  explicit Bench(PortableOptions options) : portable_(pty_, options) {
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

  // Types `keys` and runs the program until they are used up; returns the
  // wall time, the processor time of the program's thread, and the
  // characters that crossed the wire meanwhile.
  struct Figures {
    duration<double> wall;
    duration<double, std::milli> cpu;
    size_t characters;
    std::string message;
  };
  Figures Run(Session& session, std::string_view keys) {
    console_.Type(keys);
    console_.EndScript();
    size_t before = portable_.charactersOnWire();
    auto cpu = ThreadCpu();
    auto start = Clock::now();
    try {
      session.MenuLoop();
    } catch (const ScriptEnded&) {
    }
    Figures f{Clock::now() - start, ThreadCpu() - cpu, 0, session.screen().TrimmedRow(1)};
    // The portable counts a character when it has taken it in; the
    // program's last words (S9) may still be on their way to it.
    std::this_thread::sleep_for(50ms);
    f.characters = portable_.charactersOnWire() - before;
    return f;
  }

  PipeConsole console_;
  Environment environment_;
  PtyPair pty_;
  SimulatedPortable portable_;
  int stopFd_ = eventfd(0, EFD_CLOEXEC);
  std::thread server_;
};

bool Report(const char* what, const Bench::Figures& f, const char* expected) {
  duration<double> wire = f.characters * PtyPair::kCharacterTime;
  double ratio = f.wall / wire;
  bool good = f.message == expected && ratio <= kMostOverWire;
  std::printf("%-9s %5zu characters, wire %6.3f s, took %6.3f s: ratio %.4f  (cpu %.0f ms)  \"%s\"  %s\n",
              what, f.characters, wire.count(), f.wall.count(), ratio, f.cpu.count(), f.message.c_str(),
              good ? "ok" : "OUT OF BOUNDS");
  return good;
}

int Main() {
  bool good = true;
  {
    // The portable announces itself quickly, so that the figures are the
    // program's and the wire's, not the operator's pace.
    PortableOptions quick;
    quick.announcePeriod = 5ms;
    Bench bench(quick);
    ProgramProfile profile = MakeProfile();
    Session session(profile, bench.console_, {});
    session.SetEnvironment(bench.environment_);
    // A display-model buffer with every byte in use.
    bench.console_.Type("ebench\r\r\r\x1b");
    bench.console_.EndScript();
    try {
      session.Run();
    } catch (const ScriptEnded&) {
    }
    std::vector<uint8_t>& image = session.buffer().image;
    for (size_t i = 0; i < image.size(); ++i) {
      if (i != 52 && i != 53) image[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    for (int s = 0; s < 10; ++s) image[128 + 192 * s + 16] &= 0xF0;  // no system modes
    good &= Report("transmit", bench.Run(session, "t"), "Transmitting complete...");
    good &= Report("receive", bench.Run(session, "crrx1\r"), "Loading complete...");
  }
  {
    // Nobody answers: the whole announce wait.
    PortableOptions silent;
    silent.plan.fault = PortableFault::kSilence;
    Bench bench(silent);
    ProgramProfile profile = MakeProfile();
    Session session(profile, bench.console_, {});
    session.SetEnvironment(bench.environment_);
    bench.console_.Type("ebench\r\r\r\x1b");
    bench.console_.EndScript();
    try {
      session.Run();
    } catch (const ScriptEnded&) {
    }
    Bench::Figures f = bench.Run(session, "t");
    bool quiet = f.cpu <= kNoMeasurableCpu && f.message == "where's the portable...";
    std::printf("waiting   %6.3f s for a portable that never answers: cpu %.1f ms  \"%s\"  %s\n",
                f.wall.count(), f.cpu.count(), f.message.c_str(), quiet ? "ok" : "OUT OF BOUNDS");
    good &= quiet;
  }
  return good ? 0 : 1;
}

}  // namespace
}  // namespace radiobench::kqp240

int main() { return radiobench::kqp240::Main(); }
