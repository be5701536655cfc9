// Failures of file, printer, port and numeric operations. Every failure
// carries one of the error numbers that the main menu's error trap knows;
// the trap turns it into a message above the menu.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace radiobench {

enum ErrorCode : int {
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kDeviceUnavailable = 68,
  kCommBufferOverflow = 69,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathAccessError = 75,
  kPathNotFound = 76,
};

// A failure on its way to the main menu. `line` is where it was raised; the
// trap prints it when no row of its table knows the code.
class TrapError : public std::runtime_error {
 public:
  explicit TrapError(int code, std::string detail = {},
                     std::source_location where = std::source_location::current());
  int code() const { return code_; }
  int line() const { return line_; }

  // What the message above the menu names after the trap's own text: the
  // device and the variable that chooses it, as in
  // "? path not found: /dev/ttyUSB0 (RADIOBENCH_COM1)".
  TrapError& About(std::string subject) {
    subject_ = std::move(subject);
    return *this;
  }
  const std::string& subject() const { return subject_; }
  // A text shown instead of the trap's own, for a failure that shares its
  // error number with others but needs a different word at the bench (a
  // port that another program holds is not a missing one).
  TrapError& Saying(std::string text) {
    shownText_ = std::move(text);
    return *this;
  }
  const std::string& shownText() const { return shownText_; }

 private:
  int code_;
  int line_;
  std::string subject_;
  std::string shownText_;
};

// Maps a platform errno onto the trap's error numbers.
int ErrorCodeFromErrno(int err);

// Throws TrapError for the current errno; `what` names the file or device.
[[noreturn]] void ThrowErrno(const std::string& what,
                             std::source_location where = std::source_location::current());

}  // namespace radiobench
