// Who holds the programmer's end of the cable, from the opens and closes
// that inotify reports on it. A simulated device follows the line its
// programmer really uses: the first open of a free port begins a use, and
// only the last close ends it, so a second program's attempt (refused by
// the lock) comes and goes without a trace. When the last holder has gone,
// the port's exclusive mode is cleared: a program killed outright leaves it
// set, and the next program, unless run by the superuser, could not open
// the port again.
#pragma once

#include "devices/pty.h"

namespace radiobench {

class PortWatch {
 public:
  explicit PortWatch(PtyPair& pty);
  ~PortWatch();
  PortWatch(const PortWatch&) = delete;
  PortWatch& operator=(const PortWatch&) = delete;

  // Readable when the programmer has opened or closed its end.
  int fd() const { return fd_; }
  // Takes what happened since the last call; never waits.
  void Take();

  bool held() const { return holders_ > 0; }
  // Uses begun so far: a new number means the port was let go and taken
  // again in between.
  int uses() const { return uses_; }

 private:
  PtyPair& pty_;
  int fd_ = -1;
  int holders_ = 0;
  int uses_ = 0;
};

}  // namespace radiobench
