// A P240 portable on a pseudo-terminal, for trying KQP240 by hand:
//
//   build/bin/kqp240-portable [--standard] [--fault=NAME[:RECORD]]
//
// prints the port to give the programmer, then serves until interrupted.
// NAME is one of silence, handshake, errormark, checksum, cutoff, address,
// stall, dead; RECORD counts from 0.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>
#include <string>
#include <string_view>

#include "devices/portable.h"
#include "devices/stop_signals.h"
#include "shell/command_line.h"

namespace {

using radiobench::PortableFault;

// Pairs each --fault spelling with the fault it selects; FaultNames walks the same table, so a new
// entry shows up in the help and error text as well.
struct FaultName {
  std::string_view name;
  PortableFault fault;
};
constexpr FaultName kFaults[] = {
    {"silence", PortableFault::kSilence},      {"handshake", PortableFault::kWrongHandshake},
    {"errormark", PortableFault::kErrorMark},  {"checksum", PortableFault::kBadChecksum},
    {"cutoff", PortableFault::kCutOff},        {"address", PortableFault::kAddress},
    {"stall", PortableFault::kStall},          {"dead", PortableFault::kDeadLine},
};

// A record address no record has: above the memory.
constexpr uint16_t kStrayAddress = 0x1000;
// Index of the memory byte that --standard overwrites before serving; every other byte stays as
// SimulatedPortable set it up.
constexpr size_t kModelByte = 53;

// Splits NAME[:RECORD] at the first colon. "stall:3" gives the name "stall" and record 3. "dead"
// has no colon, so substr(0, npos) takes the whole text and plan.record keeps its default. An
// unknown name returns false and leaves plan untouched.
bool ParseFault(std::string_view text, radiobench::PortableFaultPlan& plan) {
  size_t colon = text.find(':');
  std::string_view name = text.substr(0, colon);
  for (const FaultName& known : kFaults) {
    if (known.name != name) continue;
    plan.fault = known.fault;
    plan.address = kStrayAddress;
    // atoi reads the leading digits and gives 0 when there are none, so "stall:x" strikes record
    // 0. The text is copied into a std::string because a string_view need not end in a null.
    if (colon != std::string_view::npos) plan.record = std::atoi(std::string(text.substr(colon + 1)).c_str());
    return true;
  }
  return false;
}

// The programmer is built next to the portable.
std::string ProgrammerPath() {
  std::error_code error;
  // /proc/self/exe links to the running binary, so its directory is where kqp240 is looked for.
  // When the link cannot be read, the bare name is printed instead.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "kqp240" : (self.parent_path() / "kqp240").string();
}

constexpr char kCommand[] = "kqp240-portable";

std::string FaultNames() {
  std::string names;
  // Puts "|" between names but not before the first, giving "silence|handshake|...|dead".
  for (const FaultName& known : kFaults) names += (names.empty() ? "" : "|") + std::string(known.name);
  return names;
}

std::string Help() {
  return "usage: kqp240-portable [--standard] [--fault=NAME[:RECORD]]\n"
         "       kqp240-portable --help | --version\n"
         "A simulated P240 portable in programming mode on a pseudo-terminal, for kqp240.\n\n"
         "  --standard           the standard model (default: the display model)\n"
         "  --fault=NAME[:RECORD] misbehave: " + FaultNames() + "\n"
         "                       RECORD (from 0) is the record the fault strikes\n"
         "  --help               show this help and end\n"
         "  --version            show the version and end\n\n"
         "It prints the line to start kqp240 with and serves until Ctrl-C. See kqp240-portable(1).\n";
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered before any other argument is checked, and the program ends
  // with the status returned.
  if (auto status = radiobench::AnswerHelpOrVersion({kCommand, Help()}, {argv + 1, argv + argc})) {
    return *status;
  }
  radiobench::PortableOptions options;
  bool standard = false;
  // Arguments are taken in order: a later --fault replaces the plan an earlier one set. The first
  // unknown argument ends the program with a usage error.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--standard") {
      standard = true;
    } else if (arg.starts_with("--fault=")) {
      if (!ParseFault(arg.substr(8), options.plan)) {
        return radiobench::CommandLineError(kCommand, "no fault " + std::string(arg.substr(8)) +
                                                          " (" + FaultNames() + ")");
      }
    } else {
      return radiobench::CommandLineError(kCommand, "unknown argument " + std::string(arg));
    }
  }
  // Each report is flushed as its own line, so a pipe sees it at once rather than when the buffer
  // fills.
  options.report = [](const std::string& what) {
    std::printf("portable: %s\n", what.c_str());
    std::fflush(stdout);
  };

  try {
    // Interrupts are taken as a stop of the serve loop, so the pair is
    // closed in order.
    radiobench::StopSignals stops;
    // Locals are destroyed in reverse order: the portable first, then the pair, then the signal
    // descriptor.
    radiobench::PtyPair pty;
    radiobench::SimulatedPortable portable(pty, options);
    if (standard) portable.memory()[kModelByte] = 0x10;
    std::printf("P240 portable (%s model) on %s\n", standard ? "standard" : "display",
                pty.programPath().c_str());
    std::printf("run:  RADIOBENCH_COM1=%s %s\n", pty.programPath().c_str(), ProgrammerPath().c_str());
    std::printf("Ctrl-C ends the portable.\n");
    std::fflush(stdout);
    // Serve waits on the signal descriptor beside the port. A true result is reported as the
    // portable switched off, and false as a pulled cable.
    bool live = portable.Serve(stops.fd());
    std::printf(live ? "portable switched off\n" : "portable: cable pulled\n");
    std::fflush(stdout);
    // When a signal is waiting on the descriptor, the exit status reports it; otherwise the
    // program falls through to kExitDone.
    if (int signal = stops.Received()) return radiobench::ExitForSignal(signal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kCommand, e.what());
    return radiobench::kExitCannotStart;
  }
  return radiobench::kExitDone;
}
