// kqr900-repeater: a simulated R900 repeater on a pseudo-terminal, for
// trying KQR900 without a repeater on the bench. It prints the path to give
// the programmer (RADIOBENCH_COM1=<path>) and serves until interrupted.
//
//   kqr900-repeater [--fault=silence|wrong-letter|wrong-echo|bad-sum|stall|dead-line]
//                   [--at=DIGIT]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "devices/repeater.h"
#include "devices/stop_signals.h"
#include "shell/command_line.h"

namespace {

using radiobench::RepeaterFault;

// "none" is included, so --fault=none sets the fault back to kNone, and FaultNames lists it along
// with the others.
constexpr std::pair<std::string_view, RepeaterFault> kFaults[] = {
    {"none", RepeaterFault::kNone},          {"silence", RepeaterFault::kSilence},
    {"wrong-letter", RepeaterFault::kWrongLetter}, {"wrong-echo", RepeaterFault::kWrongEcho},
    {"bad-sum", RepeaterFault::kBadSum},     {"stall", RepeaterFault::kStall},
    {"dead-line", RepeaterFault::kDeadLine},
};

constexpr char kCommand[] = "kqr900-repeater";

std::string FaultNames() {
  std::string names;
  for (auto [text, fault] : kFaults) names += (names.empty() ? "" : "|") + std::string(text);
  return names;
}

std::string Help() {
  return "usage: kqr900-repeater [--fault=NAME] [--at=DIGIT]\n"
         "       kqr900-repeater --help | --version\n"
         "A simulated R900 repeater in programming mode on a pseudo-terminal, for kqr900.\n\n"
         "  --fault=NAME  misbehave: " + FaultNames() + "\n"
         "  --at=DIGIT    the digit of the exchange (0 to 207) the fault strikes\n"
         "  --help        show this help and end\n"
         "  --version     show the version and end\n\n"
         "It prints the port to give kqr900 in RADIOBENCH_COM1 and serves until Ctrl-C.\n"
         "See kqr900-repeater(1).\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = radiobench::AnswerHelpOrVersion({kCommand, Help()}, {argv + 1, argv + argc})) {
    return *status;
  }
  radiobench::RepeaterFaultPlan plan;
  // Arguments are taken in order, so a later --fault or --at replaces an earlier one. --at may
  // come before or after --fault.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--fault=")) {
      std::string_view name = arg.substr(8);
      bool known = false;
      for (auto [text, fault] : kFaults) {
        // The comma operator sets both values in one statement. The whole table is scanned, and
        // each name appears in it once.
        if (text == name) plan.fault = fault, known = true;
      }
      if (!known) {
        return radiobench::CommandLineError(
            kCommand, "no fault " + std::string(name) + " (" + FaultNames() + ")");
      }
    } else if (arg.starts_with("--at=")) {
      char* end = nullptr;
      // strtol stops at the first non-digit. "--at=12x" leaves end on 'x' and "--at=" leaves it at
      // the start; both are refused. So is any value outside 0 to 207, the 206 data digits and 2
      // sum digits of a 103-byte frame.
      long at = std::strtol(argv[i] + 5, &end, 10);
      if (end == argv[i] + 5 || *end != '\0' || at < 0 || at > 207) {
        return radiobench::CommandLineError(kCommand, "--at takes a digit number from 0 to 207");
      }
      plan.at = static_cast<int>(at);
    } else {
      return radiobench::CommandLineError(kCommand, "unknown argument " + std::string(arg));
    }
  }

  try {
    // Interrupts arrive on a descriptor the repeater waits on with its port.
    radiobench::StopSignals stops;
    radiobench::PtyPair pty;
    radiobench::SimulatedRepeater repeater(pty, plan);
    // stdout carries only the program-end path, as one line flushed before serving starts; the
    // closing summary goes to stderr.
    std::printf("%s\n", pty.programPath().c_str());
    std::fflush(stdout);
    // Serve returns false only for a pulled cable. The summary reports that result along with the
    // counts of completed exchanges.
    bool live = repeater.Serve(stops.fd());
    std::fprintf(stderr, "%s: %s; %d transmits taken, %d receives given\n", kCommand,
                 live ? "stopped" : "cable pulled", repeater.transmitsTaken(),
                 repeater.receivesGiven());
    // A signal waiting on the descriptor means an interrupt ended serving, and the exit status
    // reports it; otherwise the program ends with kExitDone.
    if (int signal = stops.Received()) return radiobench::ExitForSignal(signal);
  } catch (const std::exception& e) {
    // Errors from setup or serving, such as having no pseudo-terminal to open, end with
    // kExitCannotStart.
    std::fprintf(stderr, "%s: %s\n", kCommand, e.what());
    return radiobench::kExitCannotStart;
  }
  return radiobench::kExitDone;
}
