// The signals a terminal program must answer: those that end it (Ctrl-C
// from another terminal, kill, a closed window, quit) and the change of the
// window size. Each is written as one byte to a pipe, so that the key wait
// sees it in poll() beside the keyboard and no curses call is ever made
// inside a signal handler.
#pragma once

#include <signal.h>

#include <array>

namespace radiobench {

class SignalPipe {
 public:
  // Installs the handlers; only one SignalPipe may live at a time.
  SignalPipe();
  // Puts back the handlers found at construction and closes the pipe.
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // Readable when a signal has arrived.
  int fd() const { return read_fd_; }

  struct Arrivals {
    int closing = 0;       // the first ending signal, 0 for none
    bool resized = false;  // the window size changed
  };
  // Everything that arrived since the last call; never waits.
  Arrivals Take();

 private:
  static constexpr std::array<int, 5> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH};
  int read_fd_ = -1;
  int write_fd_ = -1;
  std::array<struct sigaction, kSignals.size()> saved_{};
};

}  // namespace radiobench
