// The signals that end a simulated device (Ctrl-C, a kill, a closed
// terminal), taken on a descriptor that the serve loop waits on beside its
// port, so the device closes its pseudo-terminal in order before it ends.
#pragma once

namespace radiobench {

class StopSignals {
 public:
  // Blocks SIGINT, SIGTERM and SIGHUP and opens the descriptor that
  // receives them; throws std::system_error when the system refuses.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  int fd() const { return fd_; }
  // The signal that arrived, or 0 when none is waiting.
  int Received() const;

 private:
  int fd_ = -1;
};

}  // namespace radiobench
