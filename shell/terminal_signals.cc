#include "shell/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace radiobench {
namespace {

// The write end of the pipe, for the handler. This is the program's one
// global that changes: a signal handler can reach nothing else. -1 while no
// SignalPipe lives.
volatile std::sig_atomic_t g_signal_pipe = -1;

extern "C" void ForwardSignal(int signal) {
  const int saved_errno = errno;
  const int fd = g_signal_pipe;
  const unsigned char byte = static_cast<unsigned char>(signal);
  if (fd >= 0 && write(fd, &byte, 1) < 0) {
    // A full pipe already holds a wake-up; losing this byte loses nothing.
  }
  errno = saved_errno;
}

}  // namespace

SignalPipe::SignalPipe() {
  if (g_signal_pipe >= 0) throw std::logic_error("a terminal is already in use");
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "signal pipe");
  read_fd_ = ends[0];
  write_fd_ = ends[1];
  g_signal_pipe = write_fd_;

  struct sigaction action {};
  action.sa_handler = ForwardSignal;
  sigemptyset(&action.sa_mask);
  // Restart interrupted reads and writes elsewhere in the program (a file
  // being saved); the key wait's poll() is woken regardless.
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &saved_[i]);
}

SignalPipe::~SignalPipe() {
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  g_signal_pipe = -1;
  close(read_fd_);
  close(write_fd_);
}

SignalPipe::Arrivals SignalPipe::Take() {
  Arrivals arrivals;
  unsigned char bytes[64];
  ssize_t n;
  while ((n = read(read_fd_, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] == SIGWINCH)
        arrivals.resized = true;
      else if (arrivals.closing == 0)
        arrivals.closing = bytes[i];
    }
  }
  return arrivals;
}

}  // namespace radiobench
