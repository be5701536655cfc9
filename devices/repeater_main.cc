// kqr900-repeater: a simulated R900 repeater on a pseudo-terminal, for
// trying KQR900 without a repeater on the bench. It prints the path to give
// the programmer (RADIOBENCH_COM1=<path>) and serves until interrupted.
//
//   kqr900-repeater [--fault=silence|wrong-letter|wrong-echo|bad-sum|stall|dead-line]
//                   [--at=DIGIT]
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "devices/repeater.h"

namespace {

using radiobench::RepeaterFault;

constexpr std::pair<std::string_view, RepeaterFault> kFaults[] = {
    {"none", RepeaterFault::kNone},          {"silence", RepeaterFault::kSilence},
    {"wrong-letter", RepeaterFault::kWrongLetter}, {"wrong-echo", RepeaterFault::kWrongEcho},
    {"bad-sum", RepeaterFault::kBadSum},     {"stall", RepeaterFault::kStall},
    {"dead-line", RepeaterFault::kDeadLine},
};

int Usage() {
  std::fprintf(stderr,
               "usage: kqr900-repeater [--fault=silence|wrong-letter|wrong-echo|bad-sum|"
               "stall|dead-line] [--at=DIGIT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  radiobench::RepeaterFaultPlan plan;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--fault=")) {
      std::string_view name = arg.substr(8);
      bool known = false;
      for (auto [text, fault] : kFaults) {
        if (text == name) plan.fault = fault, known = true;
      }
      if (!known) return Usage();
    } else if (arg.starts_with("--at=")) {
      char* end = nullptr;
      long at = std::strtol(argv[i] + 5, &end, 10);
      if (*end != '\0' || at < 0 || at > 207) return Usage();
      plan.at = static_cast<int>(at);
    } else {
      return Usage();
    }
  }

  // Interrupts arrive on a descriptor the repeater waits on with its port.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) return 1;
  int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  if (stopFd < 0) {
    std::perror("signalfd");
    return 1;
  }

  try {
    radiobench::PtyPair pty;
    radiobench::SimulatedRepeater repeater(pty, plan);
    std::printf("%s\n", pty.programPath().c_str());
    std::fflush(stdout);
    bool live = repeater.Serve(stopFd);
    std::fprintf(stderr, "kqr900-repeater: %s; %d transmits taken, %d receives given\n",
                 live ? "stopped" : "cable pulled", repeater.transmitsTaken(),
                 repeater.receivesGiven());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kqr900-repeater: %s\n", e.what());
    return 1;
  }
  close(stopFd);
  return 0;
}
