// The one error trap: a failure that reaches the main menu is looked up by
// its error number and the command being carried out, and becomes a message
// above the menu. A failure that no row knows stops the program.
#include <algorithm>

#include "shell/command_line.h"
#include "shell/error.h"
#include "shell/session.h"

namespace radiobench {

std::vector<TrapRow> StandardTrap() {
  using A = TrapAction;
  return {
      {{kDeviceIoError}, "tr", TrapCondition::kAlways, A::kRetry, ""},
      {{kOverflow}, "r", TrapCondition::kAlways, A::kMessage, "? bad file"},
      {{kDeviceTimeout, kDeviceFault}, "", TrapCondition::kAlways, A::kMessage, "? printer not found"},
      {{kDiskFull}, "", TrapCondition::kAlways, A::kMessage, "? disk full"},
      {{kInputPastEnd}, "", TrapCondition::kAlways, A::kUndoLoad, "? no end of file"},
      {{kBadFileName}, "", TrapCondition::kAlways, A::kMessage, "? bad file name"},
      {{kOverflow, kCommBufferOverflow}, "", TrapCondition::kAlways, A::kMessage, "? overflow try again"},
      {{kDeviceUnavailable, kDiskNotReady, kPathAccessError, kPathNotFound}, "",
       TrapCondition::kAlways, A::kMessage, "? path not found"},
      {{kSubscriptOutOfRange, kTypeMismatch}, "l", TrapCondition::kAlways, A::kMessage,
       "? bad or wrong data file"},
      {{kDeviceIoError, kPermissionDenied, kDiskMediaError}, "", TrapCondition::kAlways,
       A::kMessage, "? disk or drive"},
      {{kFileNotFound}, "rt", TrapCondition::kAlways, A::kContinue, ""},
      {{kFileNotFound}, "sp", TrapCondition::kBufferNotEmpty, A::kContinue, ""},
      {{kFileNotFound}, "", TrapCondition::kAlways, A::kMessage, "? file name not found on disk"},
  };
}

// Retry and continue rows are for the operations themselves, which repeat a
// device step or test for a missing file where it happens; a failure that
// still reaches the menu is taken by the next row that closes and reports.
bool Session::HandleFailure(const TrapError& failure, RunResult& result) {
  int code = failure.code();
  ErrorTone();
  for (const TrapRow& row : profile_.trap) {
    bool codeMatches = row.codes.empty() ||
                       std::find(row.codes.begin(), row.codes.end(), code) != row.codes.end();
    bool commandMatches = row.commands.empty() || row.commands.find(command_) != std::string::npos;
    bool conditionHolds = row.condition == TrapCondition::kAlways || !buffer_.empty();
    if (!codeMatches || !commandMatches || !conditionHolds) continue;
    if (row.action == TrapAction::kRetry || row.action == TrapAction::kContinue) continue;
    if (row.action == TrapAction::kFatal) break;
    CloseEverything();
    if (row.action == TrapAction::kUndoLoad && profile_.undoLoad) profile_.undoLoad(*this);
    std::string text = failure.shownText().empty() ? row.message : failure.shownText();
    if (!failure.subject().empty()) text += ": " + failure.subject();
    ShowOperationMessage(text);
    return true;
  }
  CloseEverything();
  std::string report = std::to_string(code) + " in line " + std::to_string(failure.line());
  screen_.PutText(24, 1, report);
  console_.Present(screen_);
  result.status = kExitFatal;
  result.fatalReport = report;
  return false;
}

}  // namespace radiobench
