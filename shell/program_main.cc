#include "shell/program_main.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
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

// The command as typed at the shell: the settings file is named after the
// program ("kqp240.def"), in the same lower case.
std::string CommandName(const ProgramProfile& profile) {
  std::string stem = std::filesystem::path(profile.settingsFile).stem().string();
  return stem.empty() ? profile.name : stem;
}

// The switches and the outside settings the program reads, in the words of
// its man page.
std::string ProgramHelp(const ProgramProfile& profile, const std::string& command) {
  std::string switches = profile.hasMonochrome ? " [/2] [/B]" : " [/2]";
  std::string help = "usage: " + command + switches + "\n       " + command +
                     " --help | --version\n" + profile.title.text +
                     ": the full-screen bench program (80 x 25).\n\n";
  help += "  /2         start on COM2 (so does a file " + profile.settingsFile +
          " in the current directory)\n";
  if (profile.hasMonochrome) help += "  /B         start in black and white\n";
  help += "  --help     show this help and end\n  --version  show the version and end\n\n";
  help += "environment:\n";
  for (const ComPort& port : kComPorts) {
    help += "  " + std::string(port.variable) + "  the device of " + std::string(port.label) +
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
  // A save or a report that reaches the file-size limit fails its write
  // with EFBIG ("? disk full", as for a full disk) instead of ending the
  // program with the terminal raw and the buffer lost.
  std::signal(SIGXFSZ, SIG_IGN);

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
