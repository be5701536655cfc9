// Runs the ZEM420 editor through the scripted console (see
// shell/tests/program_run.h).
#pragma once

#include <string_view>

#include "shell/tests/recording_console.h"
#include "shell/tests/program_run.h"
#include "zem420/pages.h"
#include "zem420/profile.h"

namespace radiobench::zem420 {

class ProgramRun : public ProgramRunOf<RecordingConsole> {
 protected:
  ProgramRun() : ProgramRunOf(MakeProfile()) {}

  // Menu keys: a typed command line.
  void Command(std::string_view line) { console_.Line(line); }
  // A new buffer of the given radio type ("" UHF, "2" High Band), left at
  // the header page for the main menu.
  void Create(std::string_view name, std::string_view type = "") {
    Command("e");
    console_.Line(name).Line(type).Press(keys::Char(keys::kEsc));
  }
  // From the menu of a full buffer to the radio parameters page.
  void ToParameters() { Command("e"), console_.Keys("n"); }
  // From the menu of a full buffer to channel 1.
  void ToChannel1() { ToParameters(), console_.Keys("n"); }

  const std::vector<uint8_t>& image() { return session_->buffer().image; }

  // Runs one page of a started session with the keys queued since, until
  // it is left or the keys run out; returns what the page returned.
  template <typename F>
  auto OnPage(F page) -> decltype(page()) {
    using Result = decltype(page());
    try {
      return page();
    } catch (const ScriptEnded&) {
      if constexpr (!std::is_void_v<Result>) return Result{};
    }
  }
};

}  // namespace radiobench::zem420
