// Runs the KQR900 program through the scripted console (see
// shell/tests/program_run.h), keeping every screen it showed.
#pragma once

#include <string_view>
#include <vector>

#include "kqr900/profile.h"
#include "shell/scripted_console.h"
#include "shell/tests/program_run.h"

namespace radiobench::kqr900 {

// The scripted console, keeping every screen the technician was shown, so
// that a test can look at a page the program has left since.
class RecordingConsole : public ScriptedConsole {
 public:
  void Present(const Screen& screen) override {
    ScriptedConsole::Present(screen);
    shown_.push_back(screen);
  }
  // The last screen shown whose row `row` held `text`.
  const Screen* Shown(int row, std::string_view text) const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
      if (it->TrimmedRow(row).find(text) != std::string::npos) return &*it;
    }
    return nullptr;
  }

 private:
  std::vector<Screen> shown_;
};

class ProgramRun : public ProgramRunOf<RecordingConsole> {
 protected:
  ProgramRun() : ProgramRunOf(MakeProfile()) {}

  // Keys that create a new buffer and leave its header page for the menu.
  void Create(std::string_view name) {
    console_.Keys("e").Line(name).Press(keys::Char(keys::kEsc));
  }
  // Keys from the menu to the parameter page of a buffer.
  void ToParameters() { console_.Keys("en"); }

  const std::vector<uint8_t>& image() { return session_->buffer().image; }
};

}  // namespace radiobench::kqr900
