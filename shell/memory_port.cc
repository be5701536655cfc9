/*
 * Plays a link port over a MemoryLine, taking reads from says, appending writes to heard and
 * mirroring its open state on the line.
 */
#include "shell/memory_port.h"

#include <algorithm>

#include "shell/error.h"

namespace radiobench {

void MemoryPort::Open(std::string_view, const Environment&) {
  Close();
  open_ = true;
  line_.open = true;
  ++line_.opens;
}

void MemoryPort::RequireOpen() const {
  if (!open_) throw TrapError(kDeviceUnavailable, "memory line is not open");
  // With deadAtEnd set, any call made once says is used up fails as an I/O error, and that
  // includes writes.
  if (Exhausted() && line_.deadAtEnd) throw TrapError(kDeviceIoError, "memory line went dead");
}

bool MemoryPort::WaitReadable(std::chrono::milliseconds) const {
  RequireOpen();
  return !Exhausted();
}

std::string MemoryPort::ReadUpTo(size_t n, std::chrono::milliseconds) {
  RequireOpen();
  // A read never blocks: it returns at most what remains, and returns empty once says is used up.
  size_t count = std::min(n, line_.says.size() - line_.taken);
  std::string got = line_.says.substr(line_.taken, count);
  line_.taken += count;
  return got;
}

void MemoryPort::Write(std::string_view bytes) {
  RequireOpen();
  line_.heard += bytes;
}

LinkPortFactory MemoryPort::On(MemoryLine& line) {
  return [&line] { return std::make_unique<MemoryPort>(line); };
}

}  // namespace radiobench
