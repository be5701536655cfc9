#include "shell/program_main.h"

#include <cstdio>
#include <exception>

#include "shell/session.h"
#include "shell/terminal_console.h"

namespace radiobench {

int RunProgram(const ProgramProfile& profile, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  RunResult result;
  try {
    // The console gives the terminal back when it goes out of scope, before
    // anything below is printed on the technician's shell.
    TerminalConsole console;
    Session session(profile, console, args);
    result = session.Run();
  } catch (const TerminalClosed& closed) {
    return 128 + closed.signal();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", profile.name.c_str(), e.what());
    return 1;
  }
  if (!result.fatalReport.empty()) {
    std::fprintf(stderr, "%s: stopped: error %s\n", profile.name.c_str(), result.fatalReport.c_str());
    return result.status;
  }
  std::printf("%s\n", profile.texts.exiting.c_str());
  return result.status;
}

}  // namespace radiobench
