#include "shell/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// The file a name stands for: a symbolic link is followed to its target
// (a relative one from the link's own directory), through a chain of them
// too. A name that is no link, or a link to nothing yet, stays as it is
// or becomes that target.
std::string FollowLinks(std::string path) {
  namespace fs = std::filesystem;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code ec;
    fs::path target = fs::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
  }
  throw TrapError(kPathAccessError, path + ": too many links");
}

// Holds the signals that end the program while a file is rewritten in
// place; they are delivered once it is whole again.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &old_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

int WriteAt(int fd, size_t offset, std::string_view bytes) {
  if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return errno;
  return WriteAll(fd, bytes, kDiskStall);
}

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

ReplacementFile::ReplacementFile(std::string path) : path_(FollowLinks(std::move(path))) {
  namespace fs = std::filesystem;
  fs::path target(path_);
  std::string base = target.filename().string();
  if (base.empty()) throw TrapError(kBadFileName, path_);

  struct stat old {};
  const bool replaces = ::stat(path_.c_str(), &old) == 0;
  if (replaces) {
    if (S_ISDIR(old.st_mode)) throw TrapError(kPathAccessError, path_ + " is a directory");
    if (::access(path_.c_str(), W_OK) != 0) ThrowWriteFailure(path_, errno);
  }

  std::string dir = target.parent_path().string();
  std::string prefix = (dir.empty() ? "" : dir + "/") + "." + base + "." + std::to_string(::getpid());
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ = prefix + "-" + std::to_string(attempt) + ".new";
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    int err = errno;
    temporary_.clear();
    if (err == EEXIST && attempt < 99) continue;
    // A directory that takes no new file: the file itself is rewritten.
    if ((err == EACCES || err == EPERM) && replaces && S_ISREG(old.st_mode)) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd_ < 0) ThrowWriteFailure(path_, errno);
      inPlace_ = true;
      return;
    }
    ThrowCreateFailure(path_, err);
  }
  if (replaces) {
    // The owner first: a change of owner clears the set-id bits of a mode.
    // Someone else's file keeps its owner only when the superuser saves it;
    // anyone may keep a group they belong to.
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd_, old.st_mode & 07777);
  }
}

ReplacementFile::~ReplacementFile() { Abandon(); }

void ReplacementFile::Abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  text_.clear();
}

void ReplacementFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw TrapError(kDeviceIoError, path_ + " is closed");
  if (inPlace_) {
    text_ += bytes;
    return;
  }
  if (int err = WriteAll(fd_, bytes, kDiskStall)) ThrowWriteFailure(path_, err);
}

void ReplacementFile::Close() {
  if (fd_ < 0) throw TrapError(kDeviceIoError, path_ + " is closed");
  if (inPlace_) {
    CloseInPlace();
    return;
  }
  if (::fsync(fd_) != 0) ThrowWriteFailure(path_, errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowWriteFailure(path_, errno);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowWriteFailure(path_, errno);
  temporary_.clear();
  std::string dir = std::filesystem::path(path_).parent_path().string();
  SyncDirectory(dir.empty() ? "." : dir);
}

void ReplacementFile::CloseInPlace() {
  EndingSignalsHeld held;
  struct stat now {};
  if (::fstat(fd_, &now) != 0) ThrowWriteFailure(path_, errno);
  const size_t oldLength = static_cast<size_t>(now.st_size);
  const std::string_view text(text_);
  // The new length first, written past the old end: a full disk shows
  // while every old byte is still there.
  if (text.size() > oldLength) {
    if (int err = WriteAt(fd_, oldLength, text.substr(oldLength))) {
      while (::ftruncate(fd_, static_cast<off_t>(oldLength)) != 0 && errno == EINTR) {
      }
      ThrowWriteFailure(path_, err);
    }
  }
  if (int err = WriteAt(fd_, 0, text.substr(0, std::min(oldLength, text.size())))) {
    ThrowWriteFailure(path_, err);
  }
  if (::ftruncate(fd_, static_cast<off_t>(text.size())) != 0) ThrowWriteFailure(path_, errno);
  if (::fsync(fd_) != 0) ThrowWriteFailure(path_, errno);
  int fd = fd_;
  fd_ = -1;
  text_.clear();
  if (::close(fd) != 0) ThrowWriteFailure(path_, errno);
}

}  // namespace radiobench
