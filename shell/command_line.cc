#include "shell/command_line.h"

namespace radiobench {

std::string_view SuiteVersion() { return RADIOBENCH_VERSION; }

std::optional<int> AnswerHelpOrVersion(const CommandInfo& command, std::span<char* const> args,
                                       std::FILE* out) {
  for (const char* arg : args) {
    std::string_view option = arg;
    if (option == "--help") {
      std::fputs(command.help.c_str(), out);
    } else if (option == "--version") {
      std::fprintf(out, "%s (radiobench) %.*s\n", command.name.c_str(),
                   static_cast<int>(SuiteVersion().size()), SuiteVersion().data());
    } else {
      continue;
    }
    // Help that could not be written (a full disk, a closed pipe) is no
    // answer; a script must see that.
    return std::fflush(out) == 0 && !std::ferror(out) ? kExitDone : kExitCannotStart;
  }
  return std::nullopt;
}

int CommandLineError(std::string_view command, std::string_view what, std::FILE* err) {
  std::fprintf(err, "%.*s: %.*s (see %.*s --help)\n", static_cast<int>(command.size()),
               command.data(), static_cast<int>(what.size()), what.data(),
               static_cast<int>(command.size()), command.data());
  return kExitUsage;
}

}  // namespace radiobench
