// radiobench-ports: lists the serial ports of this machine that a radio can
// hang on, each with the line that makes it COM1 for the bench programs.
#include <cstdio>
#include <exception>

#include "ports/serial_device.h"
#include "shell/command_line.h"

namespace {

constexpr char kCommand[] = "radiobench-ports";

constexpr char kHelp[] =
    "usage: radiobench-ports\n"
    "       radiobench-ports --help | --version\n"
    "Lists the serial ports of this machine (USB adapters with their maker, model and\n"
    "serial number, on-board ports with a UART), one to a line, each with the line that\n"
    "sets RADIOBENCH_COM1 to it; RADIOBENCH_COM2 is set the same way. See radiobench-ports(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (auto status = radiobench::AnswerHelpOrVersion({kCommand, kHelp}, {argv + 1, argv + argc})) {
    return *status;
  }
  if (argc > 1) return radiobench::CommandLineError(kCommand, "unknown argument " + std::string(argv[1]));
  try {
    for (const std::string& line : radiobench::ports::PortLines(radiobench::ports::FindSerialDevices())) {
      std::printf("%s\n", line.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kCommand, e.what());
    return radiobench::kExitCannotStart;
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? radiobench::kExitDone
                                                          : radiobench::kExitCannotStart;
}
