// The scripted console, keeping every screen the technician was shown, so
// that a test can look at a page the program has left since.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/scripted_console.h"

namespace radiobench {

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
  // Row `row` of every screen shown, each change once: the pages the
  // technician went through, told apart by that row.
  std::vector<std::string> RowHistory(int row) const {
    std::vector<std::string> history;
    for (const Screen& screen : shown_) {
      std::string text = screen.TrimmedRow(row);
      if (history.empty() || history.back() != text) history.push_back(std::move(text));
    }
    return history;
  }

 private:
  std::vector<Screen> shown_;
};

}  // namespace radiobench
