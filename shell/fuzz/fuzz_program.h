// The frame of every fuzz target: a program run on a console of scripted
// keys, one fuzz input handed to the command that reads it (a data file or
// a report as the text a load reads, a device's side of an exchange as the
// line a link talks through), and the program's own error trap. A failure
// the trap does not know (the program would stop with its number) or a
// port left open is a finding, and so is anything the sanitizers report.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/memory_port.h"
#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {

// Keys and a still clock, and no copy of every screen: a fuzzer runs the
// program thousands of times a second.
class FuzzConsole final : public ScriptedConsole {
 public:
  void Present(const Screen&) override {}
};

class FuzzProgram {
 public:
  // What a command gets before it runs: the fuzz input, or a fixed text.
  using Feed = std::function<void(Session&, std::string_view input)>;

  // Every command of `feeds` takes its feed instead of opening the file it
  // was given; the rest of the program is as the technician has it.
  FuzzProgram(ProgramProfile profile, std::vector<std::pair<char, Feed>> feeds)
      : profile_(std::move(profile)) {
    for (auto& [key, feed] : feeds) {
      for (Command& command : profile_.commands) {
        if (command.key != key) continue;
        command.opensFile = false;
        command.run = [this, feed, run = command.run](Session& s) {
          feed(s, input_);
          run(s);
        };
      }
    }
  }

  // Starts the program in an empty directory of its own, so that the
  // directory page of every file prompt has nothing to list.
  static void EnterScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "radiobench-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
  }

  // The text a load or a fill reads.
  static Feed Text() {
    return [](Session& s, std::string_view input) { s.TakeInput(std::string(input)); };
  }
  static Feed FixedText(std::string text) {
    return [text = std::move(text)](Session& s, std::string_view) { s.TakeInput(text); };
  }

  // One run: the keys typed at the menu and the questions, `input` for the
  // fed commands and for the device's side of every link.
  void Run(std::string_view keys, std::string_view input) {
    input_ = input;
    MemoryLine line;
    line.says = std::string(input);
    FuzzConsole console;
    console.Keys(keys);
    Session session(profile_, console, {});
    session.SetEnvironment([](std::string_view) { return std::nullopt; });
    session.SetLinkPorts(MemoryPort::On(line));
    RunResult result;
    try {
      result = session.Run();
    } catch (const ScriptEnded&) {
    }
    if (!result.fatalReport.empty()) {
      std::fprintf(stderr, "the program stopped: error %s\n", result.fatalReport.c_str());
      std::abort();
    }
    if (line.open) {
      std::fprintf(stderr, "the link's port was left open\n");
      std::abort();
    }
  }

 private:
  ProgramProfile profile_;
  std::string_view input_;
};

}  // namespace radiobench
