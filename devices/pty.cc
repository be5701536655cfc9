/*
 * Opens a pseudo-terminal pair with both ends raw at 9600 baud and works the device end through
 * nonblocking reads and writes that wait with poll up to a deadline. Write hands bytes over as
 * fast as the pair accepts them. WritePaced calls Write one byte at a time at wire-speed instants.
 * ReadUpTo gathers what the program sent until a count or a deadline is reached. The two
 * descriptors are the shared state: GoDead closes both and sets them to -1, after which the I/O
 * methods throw through RequireLive.
 */
#include "devices/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace radiobench {

namespace {

// How long Write waits for a program that reads nothing before giving up.
constexpr std::chrono::milliseconds kWriteStallLimit{5000};

// errno is read when the exception is built, so this has to follow the failing call directly.
[[noreturn]] void ThrowSystem(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void MakeRaw(int fd) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) ThrowSystem("pty tcgetattr");
  cfmakeraw(&mode);
  // CLOCAL ignores the modem-control lines and CREAD enables receiving. Clearing IXON, IXOFF and
  // IXANY keeps XON and XOFF bytes in the data from pausing output.
  mode.c_cflag |= CLOCAL | CREAD;
  mode.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With VMIN and VTIME at 0, a read returns at once with whatever is waiting, even nothing.
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  cfsetispeed(&mode, B9600);
  cfsetospeed(&mode, B9600);
  if (tcsetattr(fd, TCSANOW, &mode) != 0) ThrowSystem("pty tcsetattr");
}

// Waits for `events` on `fd` until `end`; false when the time passed.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point end) {
  for (;;) {
    // Rounding up turns 0.4 ms left into a 1 ms poll rather than 0. The clamp turns a passed end
    // into one check without waiting and keeps long waits within int. Each retry after EINTR
    // recomputes the time left.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    int timeout = static_cast<int>(
        std::clamp<long long>(left.count(), 0, std::numeric_limits<int>::max()));
    pollfd entry{fd, events, 0};
    int ready = poll(&entry, 1, timeout);
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) ThrowSystem("pty poll");
  }
}

timespec Later(timespec at, std::chrono::nanoseconds by) {
  // Expects `by` not to be negative and tv_nsec to be below a second. For example, 999000000 ns
  // plus 1041667 ns gives 1000041667, carried as one more second and 41667 ns.
  long long ns = at.tv_nsec + by.count();
  at.tv_sec += static_cast<time_t>(ns / 1000000000);
  at.tv_nsec = static_cast<long>(ns % 1000000000);
  return at;
}

}  // namespace

PtyPair::PtyPair() {
  char name[256] = {};
  if (openpty(&device_, &programHold_, name, nullptr, nullptr) != 0) ThrowSystem("openpty");
  programPath_ = name;
  try {
    for (int fd : {device_, programHold_}) {
      // FD_CLOEXEC keeps both descriptors out of any program this process starts.
      if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) ThrowSystem("pty fcntl");
      MakeRaw(fd);
    }
    // Only the device end is nonblocking, so its reads and writes report EAGAIN and all waiting
    // goes through poll with a deadline.
    int flags = fcntl(device_, F_GETFL);
    if (flags < 0 || fcntl(device_, F_SETFL, flags | O_NONBLOCK) != 0) ThrowSystem("pty fcntl");
  } catch (...) {
    // A throwing constructor runs no destructor, so the descriptors openpty gave are closed here.
    close(device_);
    close(programHold_);
    throw;
  }
}

PtyPair::~PtyPair() {
  if (device_ >= 0) close(device_);
  if (programHold_ >= 0) close(programHold_);
}

void PtyPair::RequireLive() const {
  if (device_ < 0) throw std::logic_error("the pty's cable has been pulled");
}

void PtyPair::Write(std::string_view bytes) {
  RequireLive();
  // The deadline restarts after every accepted chunk, so the limit bounds a wait without progress,
  // not the whole write.
  auto stallEnd = std::chrono::steady_clock::now() + kWriteStallLimit;
  while (!bytes.empty()) {
    ssize_t count = write(device_, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<size_t>(count));
      stallEnd = std::chrono::steady_clock::now() + kWriteStallLimit;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno != EAGAIN) ThrowSystem("pty write");
    if (!WaitFor(device_, POLLOUT, stallEnd)) {
      throw std::system_error(ETIMEDOUT, std::generic_category(), "pty write: program reads nothing");
    }
  }
}

void PtyPair::WritePaced(std::string_view bytes, std::chrono::steady_clock::time_point lineFree) {
  // The steady clock is the monotonic clock that clock_nanosleep sleeps on.
  auto start = std::max(std::chrono::steady_clock::now(), lineFree).time_since_epoch();
  // The default lineFree is the clock's epoch, so max picks now. The start is then split into
  // whole seconds and nanoseconds for clock_nanosleep.
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(start);
  timespec due{};
  due.tv_sec = static_cast<time_t>(seconds.count());
  due.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(start - seconds).count());
  for (char byte : bytes) {
    // The deadline advances before each byte, so each byte is written when its own character time
    // ends. Three bytes starting at t go out near t+1.04, t+2.08 and t+3.13 ms. Absolute deadlines
    // keep the time spent in Write from piling up.
    due = Later(due, kCharacterTime);
    int err;
    while ((err = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr)) == EINTR) {
    }
    if (err != 0) throw std::system_error(err, std::generic_category(), "pty clock_nanosleep");
    Write(std::string_view(&byte, 1));
  }
}

std::string PtyPair::ReadUpTo(size_t n, std::chrono::milliseconds limit) {
  RequireLive();
  auto end = std::chrono::steady_clock::now() + limit;
  std::string got;
  char chunk[512];
  while (got.size() < n) {
    // With a limit of 0 the deadline is already now, so one poll with no wait takes only what is
    // waiting.
    if (!WaitFor(device_, POLLIN, end)) break;
    // Asking for at most n minus what is already in means the result never exceeds n bytes.
    ssize_t count = read(device_, chunk, std::min(sizeof chunk, n - got.size()));
    if (count > 0) {
      got.append(chunk, static_cast<size_t>(count));
    } else if (count == 0) {
      break;  // nothing readable after all: the program end is gone
    } else if (count < 0 && errno != EINTR && errno != EAGAIN) {
      ThrowSystem("pty read");
    }
  }
  return got;
}

void PtyPair::ReleaseExclusive() {
  // The ioctl result is not checked, and the call is skipped once GoDead has closed the hold.
  if (programHold_ >= 0) ioctl(programHold_, TIOCNXCL);
}

void PtyPair::GoDead() {
  // Calls after the first do nothing, and the -1 checks in the destructor keep it from closing
  // these descriptors again.
  if (device_ < 0) return;
  // Closing the device end hangs up the program end; the pair's own hold on
  // it has no more use.
  close(device_);
  device_ = -1;
  close(programHold_);
  programHold_ = -1;
}

}  // namespace radiobench
