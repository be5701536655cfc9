#include "shell/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/error.h"

extern char** environ;

namespace radiobench {

namespace {

[[noreturn]] void ThrowPrinterFailure(const std::string& what, int err) {
  int code = err == ETIMEDOUT ? kDeviceTimeout : kDeviceFault;
  throw TrapError(code, what + ": " + std::strerror(err));
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

class PrinterDevice : public ByteSink {
 public:
  PrinterDevice(std::string path, std::chrono::milliseconds stall) : path_(std::move(path)), stall_(stall) {
    // Non-blocking, so a printer that is off line stalls a poll() with a
    // limit rather than the whole program.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd_ < 0) ThrowPrinterFailure(path_, errno);
  }
  ~PrinterDevice() override { CloseFd(fd_); }

  void Write(std::string_view bytes) override {
    if (int err = WriteAll(fd_, bytes, stall_)) ThrowPrinterFailure(path_, err);
  }
  void Close() override {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowPrinterFailure(path_, errno);
  }

 private:
  std::string path_;
  std::chrono::milliseconds stall_;
  int fd_ = -1;
};

class SpoolerJob : public ByteSink {
 public:
  SpoolerJob(const std::vector<std::string>& argv, std::chrono::milliseconds stall)
      : name_(argv.empty() ? "spooler" : argv.front()), stall_(stall) {
    if (argv.empty()) throw TrapError(kDeviceFault, "no spooler");
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) ThrowPrinterFailure(name_, errno);
    if (::pipe2(out, O_CLOEXEC) != 0) {
      int err = errno;
      ::close(in[0]);
      ::close(in[1]);
      ThrowPrinterFailure(name_, err);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The spooler starts with ordinary signal handling, whatever the
    // terminal code of this program has set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int err = ::posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (err != 0) {
      pid_ = -1;
      CloseFd(input_);
      CloseFd(output_);
      ThrowPrinterFailure("cannot start " + name_, err);
    }
    ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
    ::fcntl(output_, F_SETFL, ::fcntl(output_, F_GETFL) | O_NONBLOCK);
    // A descriptor that becomes readable when the spooler ends, so its end
    // is waited for in poll() with a limit.
    exited_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  }

  // Abandoned: the job is killed before its input ends, so nothing of a
  // half-written report is printed.
  ~SpoolerJob() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    CloseFd(input_);
    CloseFd(output_);
    CloseFd(exited_);
  }

  void Write(std::string_view bytes) override {
    if (int err = WriteAll(input_, bytes, stall_)) ThrowPrinterFailure(name_, err);
  }

  // Ends the job's input and waits, with a limit, for the spooler to take
  // it; what the spooler said goes into the failure when it refuses.
  void Close() override {
    CloseFd(input_);
    std::string said;
    auto start = std::chrono::steady_clock::now();
    bool exited = false;
    // Without a process descriptor the end of its output is taken as its end.
    while (exited_ >= 0 ? !exited : output_ >= 0) {
      pollfd fds[2] = {{output_, POLLIN, 0}, {exited_, POLLIN, 0}};
      auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      if (waited >= stall_) Fail(ETIMEDOUT, said);
      int ready = ::poll(fds, 2, static_cast<int>((stall_ - waited).count()));
      if (ready < 0 && errno != EINTR) Fail(errno, said);
      if (ready <= 0) continue;
      if (fds[0].revents != 0) ReadWhatItSaid(said);
      if (fds[1].revents != 0) exited = true;
    }
    while (output_ >= 0) ReadWhatItSaid(said);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    CloseFd(output_);
    CloseFd(exited_);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
      throw TrapError(kDeviceFault, name_ + " refused the report" + (said.empty() ? "" : ": " + said));
    }
  }

 private:
  // Keeps the start of the spooler's messages; the pipe is closed at its
  // end, or once nothing more is waiting.
  void ReadWhatItSaid(std::string& said) {
    char chunk[256];
    ssize_t n = ::read(output_, chunk, sizeof chunk);
    if (n > 0 && said.size() < 1024) said.append(chunk, static_cast<size_t>(n));
    if (n == 0 || (n < 0 && errno != EINTR)) CloseFd(output_);
  }

  [[noreturn]] void Fail(int err, const std::string& said) {
    ThrowPrinterFailure(name_ + (said.empty() ? "" : " (" + said + ")"), err);
  }

  std::string name_;
  std::chrono::milliseconds stall_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int exited_ = -1;
};

}  // namespace

std::unique_ptr<ByteSink> OpenPrinterDevice(const std::string& path, std::chrono::milliseconds stall) {
  return std::make_unique<PrinterDevice>(path, stall);
}

std::unique_ptr<ByteSink> StartSpoolerJob(const std::vector<std::string>& argv,
                                          std::chrono::milliseconds stall) {
  return std::make_unique<SpoolerJob>(argv, stall);
}

std::unique_ptr<ByteSink> OpenPrinter(const Environment& env) {
  std::optional<std::string> device = env ? env(kPrinterVariable) : std::nullopt;
  if (device && !device->empty()) return OpenPrinterDevice(*device);
  return StartSpoolerJob({"lp", "-o", "raw"});
}

}  // namespace radiobench
