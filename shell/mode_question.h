// The question that changes a system's mode on its page: each step shows
// the next mode and asks; "y" takes the mode shown, "n" keeps the old one,
// and any other key steps on to the mode after it.
#pragma once

#include <functional>
#include <string>

namespace radiobench {

class Session;

struct ModeQuestion {
  int row = 0;  // where the question stands
  int col = 0;
  int blankWidth = 0;                      // blanked from column 1 afterwards
  std::function<int(int mode)> next;       // the mode the next step shows
  std::function<std::string(int mode)> name;
};

// Asks until "y" or "n"; returns the mode chosen (`old` after "n").
int AskModeChange(Session& session, const ModeQuestion& question, int old);

}  // namespace radiobench
