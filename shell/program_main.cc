#include "shell/program_main.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "shell/command_line.h"
#include "shell/printer_port.h"
#include "shell/serial_port.h"
#include "shell/session.h"
#include "shell/terminal_console.h"

namespace radiobench {

namespace {

std::string CommandName(const ProgramProfile& profile) {
  std::string name = profile.name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The switches and the outside settings the program reads, in the words of
// its man page.
std::string ProgramHelp(const ProgramProfile& profile, const std::string& command) {
  std::string switches = profile.hasMonochrome ? " [/2] [/B]" : " [/2]";
  std::string help = "usage: " + command + switches + "\n       " + command +
                     " --help | --version\n" + Trimmed(profile.title.text) +
                     ": the full-screen bench program (80 x 25).\n\n";
  help += "  /2         start on COM2 (so does a file " + profile.settingsFile +
          " in the current directory)\n";
  if (profile.hasMonochrome) help += "  /B         start in black and white\n";
  help += "  --help     show this help and end\n  --version  show the version and end\n\n";
  help += "environment:\n";
  for (const ComPort& port : kComPorts) {
    help += "  " + std::string(port.variable) + "  the device of " + Upper(port.name) +
            " (unset: " + std::string(port.standardDevice) + ")\n";
  }
  help += "  " + std::string(kPrinterVariable) +
          "  a device or file for the printer LPT1: (unset: the print spooler, lp)\n\n";
  help += "radiobench-ports lists this machine's serial ports. See " + command + "(1).\n";
  return help;
}

}  // namespace

int RunProgram(const ProgramProfile& profile, int argc, char** argv) {
  // The command line is answered before the terminal is touched, so that
  // --help and a mistyped option work in a script or a pipe.
  std::string command = CommandName(profile);
  std::span<char* const> tail(argv + 1, argv + argc);
  if (auto status = AnswerHelpOrVersion({command, ProgramHelp(profile, command)}, tail)) {
    return *status;
  }
  for (std::string_view arg : tail) {
    if (arg.starts_with("--")) return CommandLineError(command, "unknown option " + std::string(arg));
  }

  std::vector<std::string> args(tail.begin(), tail.end());
  RunResult result;
  try {
    std::unique_ptr<TerminalConsole> console;
    try {
      console = std::make_unique<TerminalConsole>();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", command.c_str(), e.what());
      return kExitCannotStart;
    }
    // The console gives the terminal back when it goes out of scope, before
    // anything below is printed on the technician's shell.
    Session session(profile, *console, args);
    result = session.Run();
  } catch (const TerminalClosed& closed) {
    return ExitForSignal(closed.signal());
  } catch (const std::exception& e) {
    // A failure outside the menu's trap stops the program as one the trap
    // does not know, not as a program that could not start.
    std::fprintf(stderr, "%s: stopped: %s\n", command.c_str(), e.what());
    return kExitFatal;
  }
  if (!result.fatalReport.empty()) {
    std::fprintf(stderr, "%s: stopped: error %s\n", command.c_str(), result.fatalReport.c_str());
    return result.status;
  }
  std::printf("%s\n", profile.texts.exiting.c_str());
  return result.status;
}

}  // namespace radiobench
