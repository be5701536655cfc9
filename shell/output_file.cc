#include "shell/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "shell/error.h"

namespace radiobench {

namespace {

// Holds SIGPIPE back while a descriptor is written, so that a printer
// spooler that died turns into EPIPE, and takes back a SIGPIPE that the
// writes raised so it is never delivered later.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalHeld() {
    if (!wasPending_) {
      timespec none{};
      sigtimedwait(&pipe_, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool wasPending_ = false;
};

// A file created in a directory that does not exist is "path not found",
// not "file not found": the trap lets a missing file pass during "s".
[[noreturn]] void ThrowCreateFailure(const std::string& path, int err) {
  int code = err == ENOENT ? kPathNotFound : ErrorCodeFromErrno(err);
  throw TrapError(code, path + ": " + std::strerror(err));
}

[[noreturn]] void ThrowWriteFailure(const std::string& path, int err) {
  throw TrapError(ErrorCodeFromErrno(err), path + ": " + std::strerror(err));
}

// Makes a rename survive a power cut; a directory that cannot be synced
// still holds the renamed file, so a failure here is not reported.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes to a disk file never stall for long; this only bounds the wait.
constexpr std::chrono::milliseconds kDiskStall{60000};

}  // namespace

int WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds stall) {
  PipeSignalHeld held;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      int ready = ::poll(&p, 1, static_cast<int>(stall.count()));
      if (ready == 0) return ETIMEDOUT;
      if (ready < 0 && errno != EINTR) return errno;
      continue;
    }
    return n < 0 ? errno : EIO;
  }
  return 0;
}

ReplacementFile::ReplacementFile(std::string path) : path_(std::move(path)) {
  namespace fs = std::filesystem;
  fs::path target(path_);
  std::string base = target.filename().string();
  if (base.empty()) throw TrapError(kBadFileName, path_);

  mode_t mode = 0666;
  bool replaces = false;
  struct stat old;
  if (::stat(path_.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) throw TrapError(kPathAccessError, path_ + " is a directory");
    if (::access(path_.c_str(), W_OK) != 0) ThrowWriteFailure(path_, errno);
    mode = old.st_mode & 07777;
    replaces = true;
  }

  std::string dir = target.parent_path().string();
  std::string prefix = (dir.empty() ? "" : dir + "/") + "." + base + "." + std::to_string(::getpid());
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ = prefix + "-" + std::to_string(attempt) + ".new";
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    int err = errno;
    temporary_.clear();
    if (err != EEXIST || attempt == 99) ThrowCreateFailure(path_, err);
  }
  if (replaces) ::fchmod(fd_, mode);
}

ReplacementFile::~ReplacementFile() { Abandon(); }

void ReplacementFile::Abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void ReplacementFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw TrapError(kDeviceIoError, path_ + " is closed");
  if (int err = WriteAll(fd_, bytes, kDiskStall)) ThrowWriteFailure(path_, err);
}

void ReplacementFile::Close() {
  if (fd_ < 0) throw TrapError(kDeviceIoError, path_ + " is closed");
  if (::fsync(fd_) != 0) ThrowWriteFailure(path_, errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowWriteFailure(path_, errno);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowWriteFailure(path_, errno);
  temporary_.clear();
  std::string dir = std::filesystem::path(path_).parent_path().string();
  SyncDirectory(dir.empty() ? "." : dir);
}

}  // namespace radiobench
