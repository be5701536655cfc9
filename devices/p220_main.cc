// kqp220-portable: a simulated P220 portable on a pseudo-terminal, for
// trying KQP220 without a radio on the bench. It prints the path to give
// the programmer (RADIOBENCH_COM1=<path>) and serves until interrupted.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "devices/p220.h"
#include "devices/stop_signals.h"
#include "shell/command_line.h"

namespace {

using radiobench::P220Fault;

constexpr const char* kCommand = "kqp220-portable";

// A single table both parses --fault and lists the names, in this order, for help and errors.
constexpr std::pair<std::string_view, P220Fault> kFaults[] = {
    {"none", P220Fault::kNone},
    {"silence", P220Fault::kSilence},
    {"wrong-letter", P220Fault::kWrongLetter},
    {"wrong-echo", P220Fault::kWrongEcho},
    {"s-stream", P220Fault::kSStream},
    {"count-colon", P220Fault::kCountColon},
    {"bad-nibble", P220Fault::kBadNibble},
    {"unknown-opcode", P220Fault::kUnknownOpcode},
    {"channel-0", P220Fault::kChannelZero},
    {"channel-16", P220Fault::kChannel16},
    {"field-first", P220Fault::kFieldFirst},
    {"no-end", P220Fault::kNoEnd},
    {"no-ptt", P220Fault::kNoPtt},
    {"stall", P220Fault::kStall},
    {"dead", P220Fault::kDead},
    {"unplugged", P220Fault::kUnplugged},
};

std::string FaultNames() {
  std::string names;
  // Joins the names with "|", as in "none|silence|...".
  for (auto [text, fault] : kFaults) names += (names.empty() ? "" : "|") + std::string(text);
  return names;
}

std::string Help() {
  return "usage: kqp220-portable [--fault=NAME] [--at=N] [--ptt-after=N]\n"
         "       kqp220-portable --help | --version\n"
         "A simulated P220 portable in programming mode on a pseudo-terminal, for kqp220.\n\n"
         "  --fault=NAME     misbehave: " + FaultNames() + "\n"
         "  --at=N           where the fault strikes: the character of a write after\n"
         "                   the handshake, or the record of a read, from 0\n"
         "  --ptt-after=N    the programmer's \"S\" answers before the Push-To-Talk\n"
         "  --help           show this help and end\n"
         "  --version        show the version and end\n\n"
         "It prints the port to give kqp220 in RADIOBENCH_COM1 and serves until Ctrl-C.\n";
}

// Takes a decimal from 0 to 100000 with nothing after it; "", "12x" and "-1" are refused. strtol
// skips leading white space, so " 5" passes. The bound keeps the value within int.
bool Number(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 100000) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version are answered before any other argument is looked at.
  if (auto status = radiobench::AnswerHelpOrVersion({kCommand, Help()}, {argv + 1, argv + argc})) {
    return *status;
  }
  radiobench::P220FaultPlan plan;
  int pttAfter = 20;
  // A repeated option overrides the earlier one.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--fault=")) {
      bool known = false;
      for (auto [name, fault] : kFaults) {
        // The comma operator sets both the fault and the flag in one statement.
        if (name == arg.substr(8)) plan.fault = fault, known = true;
      }
      if (!known) {
        return radiobench::CommandLineError(kCommand, "no fault " + std::string(arg.substr(8)) + " (" + FaultNames() + ")");
      }
    } else if (arg.starts_with("--at=")) {
      // The pointer arithmetic skips the "--at=" prefix; on a bad value, plan.at stays unchanged
      // and the program exits.
      if (!Number(argv[i] + 5, plan.at)) return radiobench::CommandLineError(kCommand, "--at takes a whole number");
    } else if (arg.starts_with("--ptt-after=")) {
      if (!Number(argv[i] + 12, pttAfter)) {
        return radiobench::CommandLineError(kCommand, "--ptt-after takes a whole number");
      }
    } else {
      return radiobench::CommandLineError(kCommand, "unknown argument " + std::string(arg));
    }
  }

  // An exception from setup or from serving ends the program with kExitCannotStart.
  try {
    radiobench::StopSignals stops;
    radiobench::PtyPair pty;
    radiobench::SimulatedP220 portable(pty, plan, pttAfter);
    // The path goes alone on stdout and is flushed, so a caller reading a pipe has it before Serve
    // blocks.
    std::printf("%s\n", pty.programPath().c_str());
    std::fflush(stdout);
    const bool live = portable.Serve(stops.fd());
    std::fprintf(stderr, "%s: %s; %d writes taken, %d reads given\n", kCommand,
                 live ? "stopped" : "cable pulled", portable.writesTaken(), portable.readsGiven());
    // An interrupt gives the signal's exit status; otherwise the program ends with kExitDone.
    if (int signal = stops.Received()) return radiobench::ExitForSignal(signal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kCommand, e.what());
    return radiobench::kExitCannotStart;
  }
  return radiobench::kExitDone;
}
