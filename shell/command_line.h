// What every installed command (the programs, the simulated devices, the
// port finder) answers before it starts its work: --help and --version, a
// one-line refusal of a bad argument, and the exit statuses they all share.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace radiobench {

// How a command ends; the man pages give the same table.
enum ExitStatus : int {
  kExitDone = 0,         // "x" at the menu, --help, --version
  kExitCannotStart = 1,  // no terminal, a terminal that cannot be set up, no device
  kExitUsage = 2,        // a command-line error
  kExitFatal = 3,        // a failure the error trap does not know stopped the program
};
// Signal `signal` ended the command.
constexpr int ExitForSignal(int signal) { return 128 + signal; }

// The release of the suite, the same for every command.
std::string_view SuiteVersion();

struct CommandInfo {
  std::string name;  // as typed at the shell: "kqp240", "kqr900-repeater"
  std::string help;  // what --help prints, ending in a line end
};

// The first --help or --version among `args` (the arguments after the
// command's name) is answered on `out`, and the command is to end with the
// status returned; nothing comes back when neither is there. Nothing here
// touches the terminal.
std::optional<int> AnswerHelpOrVersion(const CommandInfo& command, std::span<char* const> args,
                                       std::FILE* out = stdout);

// Prints the one line of a command-line error on `err`, pointing to
// --help, and gives the status to end with.
int CommandLineError(std::string_view command, std::string_view what, std::FILE* err = stderr);

}  // namespace radiobench
