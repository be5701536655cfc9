// What every row of a link's fault matrix checks beside its message: the
// port let go (its lock, and its exclusive mode for a user who is not the
// superuser, who ignores that mode), no descriptor left open, and a wait
// that costs the processor next to nothing.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace radiobench {

inline int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count - 1;  // the directory iterator's own
}

// Opens `device` as a program of the bench would (read and write, locked)
// in a child process; as the user "nobody" when the test runs as the
// superuser, since the superuser ignores a port's exclusive mode.
inline bool SecondOpenSucceeds(const std::string& device) {
  if (::geteuid() == 0) ::chmod(device.c_str(), 0666);
  pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0)) {
      ::_exit(2);
    }
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Wall-clock and processor time of the calling thread from its start.
class WaitCost {
 public:
  WaitCost() : wall_(std::chrono::steady_clock::now()), cpu_(ThreadCpu()) {}
  std::chrono::milliseconds wall() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wall_);
  }
  std::chrono::milliseconds cpu() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(ThreadCpu() - cpu_);
  }

 private:
  static std::chrono::nanoseconds ThreadCpu() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
  }
  std::chrono::steady_clock::time_point wall_;
  std::chrono::nanoseconds cpu_;
};

// Taken just before a row's command runs, checked once it has ended: the
// command took at most `bound`, a wait of a quarter second or more kept
// the processor idle for most of it, no descriptor was left open, and
// (while the line is still there) the port can be opened again.
class LinkRowWatch {
 public:
  explicit LinkRowWatch(std::string device) : device_(std::move(device)), fds_(OpenDescriptors()) {}

  void Check(std::chrono::milliseconds bound, bool lineAlive = true) const {
    using namespace std::chrono_literals;
    const auto wall = cost_.wall();
    const auto cpu = cost_.cpu();
    EXPECT_LE(wall, bound);
    if (wall >= 250ms) EXPECT_LT(cpu * 4, wall) << "the wait kept the processor busy: " << cpu.count() << " ms";
    // A pulled cable takes the pseudo-terminal's two ends with it.
    EXPECT_EQ(OpenDescriptors(), lineAlive ? fds_ : fds_ - 2) << "a descriptor was left open";
    if (lineAlive) EXPECT_TRUE(SecondOpenSucceeds(device_)) << "the port was not let go";
  }

 private:
  std::string device_;
  int fds_;
  WaitCost cost_;
};

}  // namespace radiobench
