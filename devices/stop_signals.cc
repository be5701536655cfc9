/*
 * Turns SIGINT, SIGTERM and SIGHUP into readable events on a nonblocking signalfd, so they queue
 * there rather than taking their default action of ending the process.
 */
#include "devices/stop_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace radiobench {

StopSignals::StopSignals() {
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal);
  // The signals must be blocked before the signalfd opens, or they would take their default action
  // instead of waiting on the descriptor.
  if (sigprocmask(SIG_BLOCK, &stops, nullptr) != 0) {
    throw std::system_error(errno, std::generic_category(), "sigprocmask");
  }
  fd_ = signalfd(-1, &stops, SFD_CLOEXEC | SFD_NONBLOCK);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
}

StopSignals::~StopSignals() { close(fd_); }

int StopSignals::Received() const {
  signalfd_siginfo info{};
  // The descriptor is nonblocking, so with no signal waiting the read fails at once and 0 is
  // returned.
  if (read(fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return 0;
  return static_cast<int>(info.ssi_signo);
}

}  // namespace radiobench
