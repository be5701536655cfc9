/*
 * Counts the opens and closes of the pty's program end from inotify events: the constructor sets
 * up a non-blocking watch, Take drains every queued event, and the last close clears exclusive
 * mode.
 */
#include "devices/port_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace radiobench {

PortWatch::PortWatch(PtyPair& pty) : pty_(pty) {
  // The pair's own hold on the program end was opened before the watch.
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "inotify_init1");
  if (inotify_add_watch(fd_, pty.programPath().c_str(), IN_OPEN | IN_CLOSE) < 0) {
    int err = errno;
    close(fd_);
    throw std::system_error(err, std::generic_category(), pty.programPath());
  }
}

PortWatch::~PortWatch() { close(fd_); }

void PortWatch::Take() {
  alignas(inotify_event) char events[4096];
  ssize_t n;
  while ((n = read(fd_, events, sizeof events)) > 0) {
    for (char* at = events; at < events + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->mask & IN_OPEN) {
        // uses_ rises only on an open while no holder is counted.
        if (holders_++ == 0) ++uses_;
      }
      // The holders_ guard ignores closes with no counted open, such as the pair's own hold opened
      // before the watch.
      if ((event->mask & IN_CLOSE) && holders_ > 0 && --holders_ == 0) pty_.ReleaseExclusive();
      at += sizeof(inotify_event) + event->len;
    }
  }
}

}  // namespace radiobench
