#include "shell/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

#include "shell/error.h"

namespace radiobench {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// True when the comma-separated options after the ":" hold `option`.
bool HasOption(std::string_view options, std::string_view option) {
  while (!options.empty()) {
    size_t comma = options.find(',');
    if (Lower(Trim(options.substr(0, comma))) == option) return true;
    if (comma == std::string_view::npos) break;
    options.remove_prefix(comma + 1);
  }
  return false;
}

// Open failures that mean "this port cannot be had" rather than a fault of
// the disk or the permissions.
bool MeansUnavailable(int err) {
  return err == ENOENT || err == ENXIO || err == ENODEV || err == EBUSY || err == EAGAIN ||
         err == EWOULDBLOCK || err == EIO || err == ENOTTY;
}

// The failure names the device and the variable that chooses it, so that
// the message above the menu tells the technician what to check or set.
[[noreturn]] void ThrowOpenFailure(const std::string& device, std::string_view variable,
                                   int err) {
  std::string subject = device + " (" + std::string(variable) + ")";
  if (err == ENOTTY) {
    throw TrapError(kDeviceUnavailable, device + " is not a serial port").About(subject);
  }
  if (err == EBUSY || err == EWOULDBLOCK) {
    throw TrapError(kDeviceUnavailable, device + " is in use by another program")
        .About(subject)
        .Saying("? port in use");
  }
  // A port the user may not open (not in the group that owns the serial
  // devices) cannot be had either: it is no disk or drive fault, and a
  // program whose trap has no row for permissions must not stop on it.
  if (err == EACCES || err == EPERM) {
    throw TrapError(kDeviceUnavailable, device + ": " + std::strerror(err))
        .About(subject)
        .Saying("? no access to port");
  }
  int code = MeansUnavailable(err) ? kDeviceUnavailable : ErrorCodeFromErrno(err);
  throw TrapError(code, device + ": " + std::strerror(err)).About(subject);
}

const ComPort& ComPortNamed(std::string_view portName) {
  std::string name = Lower(Trim(portName));
  for (const ComPort& port : kComPorts) {
    if (port.name == name) return port;
  }
  throw TrapError(kBadFileName, "no serial port named \"" + std::string(portName) + "\"");
}

// Sets or clears modem lines. A pseudo-terminal or an adapter without the
// line refuses the request; the link works without it, so that is no error.
void ChangeModemLines(int fd, unsigned long request, int bits, const std::string& device) {
  if (ioctl(fd, request, &bits) == 0) return;
  if (errno == ENOTTY || errno == EINVAL) return;
  ThrowErrno(device);
}

// Raw 9600 8N1: no parity, no flow control of either kind, no translation
// of carriage returns or line ends, no signals from control characters.
// Reads never block in the driver (VMIN = VTIME = 0); every wait is a poll.
void SetLinkMode(int fd, const std::string& device, std::string_view variable) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) ThrowOpenFailure(device, variable, errno);
  cfmakeraw(&mode);
  mode.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  mode.c_cflag |= CS8 | CLOCAL | CREAD;
  mode.c_iflag &= ~(IXON | IXOFF | IXANY);
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  cfsetispeed(&mode, B9600);
  cfsetospeed(&mode, B9600);
  if (tcsetattr(fd, TCSANOW, &mode) != 0) ThrowErrno(device);
}

}  // namespace

std::chrono::milliseconds Deadline::Remaining() const {
  auto left = end_ - Clock::now();
  if (left <= Clock::duration::zero()) return std::chrono::milliseconds::zero();
  // poll() takes an int; a wait of weeks is as good as forever.
  auto rounded = std::chrono::ceil<std::chrono::milliseconds>(left);
  return std::min(rounded, std::chrono::milliseconds(std::numeric_limits<int>::max()));
}

std::string SerialPort::DeviceFor(std::string_view portName, const Environment& env) {
  const ComPort& port = ComPortNamed(portName);
  std::optional<std::string> chosen = env ? env(port.variable) : std::nullopt;
  if (chosen && !chosen->empty()) return *chosen;
  return std::string(port.standardDevice);
}

void SerialPort::Open(std::string_view openString, const Environment& env) {
  Close();
  size_t colon = openString.find(':');
  std::string_view portName = openString.substr(0, colon);
  std::string_view options =
      colon == std::string_view::npos ? std::string_view() : openString.substr(colon + 1);
  device_ = DeviceFor(portName, env);
  std::string_view variable = ComPortNamed(portName).variable;

  int fd = open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowOpenFailure(device_, variable, errno);
  // Until the port is set up, any failure must let the descriptor go again,
  // and give up the exclusive flag only if this open set it: a refused
  // open must not take it from the program that holds the port.
  bool exclusive = false;
  try {
    // The lock keeps out every program that locks too (another bench
    // program, most terminal programs); the exclusive flag also keeps out
    // those that do not, except the superuser.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) ThrowOpenFailure(device_, variable, errno);
    if (ioctl(fd, TIOCEXCL) != 0) ThrowOpenFailure(device_, variable, errno);
    exclusive = true;
    SetLinkMode(fd, device_, variable);
    // Characters left over from before (a device that talked while no
    // program listened) would be taken for the device's answer.
    tcflush(fd, TCIFLUSH);
    ChangeModemLines(fd, TIOCMBIS, TIOCM_DTR, device_);
    ChangeModemLines(fd, HasOption(options, "rs") ? TIOCMBIC : TIOCMBIS, TIOCM_RTS, device_);
  } catch (...) {
    if (exclusive) ioctl(fd, TIOCNXCL);
    close(fd);
    throw;
  }
  fd_ = fd;
}

void SerialPort::Close() noexcept {
  if (fd_ < 0) return;
  // A dead line cannot drain; closing must still succeed.
  while (tcdrain(fd_) != 0 && errno == EINTR) {
  }
  // The exclusive flag belongs to the device, not to this descriptor: left
  // set, it would keep the next Open out while anything else holds the
  // device (a pseudo-terminal's other end, for one).
  ioctl(fd_, TIOCNXCL);
  close(fd_);
  fd_ = -1;
}

void SerialPort::ThrowDeadLine(std::string_view during) const {
  throw TrapError(kDeviceIoError, device_ + ": line went dead during " + std::string(during));
}

short SerialPort::Poll(short events, std::chrono::milliseconds limit) const {
  if (fd_ < 0) throw TrapError(kDeviceUnavailable, "serial port is not open");
  Deadline deadline(limit);
  for (;;) {
    pollfd entry{fd_, events, 0};
    int ready = poll(&entry, 1, static_cast<int>(deadline.Remaining().count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(device_);
    }
    if (ready == 0) return 0;
    // A serial port opened with CLOCAL reports a hang-up only when its
    // device is gone (an unplugged adapter, the far end of a pseudo-terminal
    // closed); what was still queued is lost with it.
    if ((entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      ThrowDeadLine(events & POLLIN ? "read" : "write");
    }
    return entry.revents;
  }
}

size_t SerialPort::Available() const {
  if (fd_ < 0) throw TrapError(kDeviceUnavailable, "serial port is not open");
  int waiting = 0;
  if (ioctl(fd_, FIONREAD, &waiting) != 0) {
    if (errno == EIO) ThrowDeadLine("read");
    ThrowErrno(device_);
  }
  return static_cast<size_t>(waiting);
}

bool SerialPort::WaitReadable(std::chrono::milliseconds limit) const {
  return Poll(POLLIN, limit) != 0;
}

std::string SerialPort::ReadUpTo(size_t n, std::chrono::milliseconds limit) {
  std::string got;
  Deadline deadline(limit);
  char chunk[512];
  while (got.size() < n) {
    if (Poll(POLLIN, deadline.Remaining()) == 0) break;
    ssize_t count = read(fd_, chunk, std::min(sizeof chunk, n - got.size()));
    if (count > 0) {
      got.append(chunk, static_cast<size_t>(count));
      continue;
    }
    // The port never blocks and poll said a character was there, so an end
    // of file is a hung-up line, not an empty buffer.
    if (count == 0 || errno == EIO) ThrowDeadLine("read");
    if (errno == EINTR || errno == EAGAIN) continue;
    ThrowErrno(device_);
  }
  return got;
}

void SerialPort::Write(std::string_view bytes) {
  if (fd_ < 0) throw TrapError(kDeviceUnavailable, "serial port is not open");
  // The limit runs from the last byte the port took, so a long transfer at
  // line speed never trips it; only a line that stops taking data does.
  Deadline stall(writeStallLimit_);
  while (!bytes.empty()) {
    ssize_t count = write(fd_, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<size_t>(count));
      stall = Deadline(writeStallLimit_);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EIO) ThrowDeadLine("write");
    if (count < 0 && errno != EAGAIN) ThrowErrno(device_);
    if (Poll(POLLOUT, stall.Remaining()) == 0) {
      throw TrapError(kDeviceTimeout, device_ + " takes no more data");
    }
  }
}

void SerialPort::Drain() {
  if (fd_ < 0) throw TrapError(kDeviceUnavailable, "serial port is not open");
  while (tcdrain(fd_) != 0) {
    if (errno == EINTR) continue;
    if (errno == EIO) ThrowDeadLine("write");
    ThrowErrno(device_);
  }
}

}  // namespace radiobench
