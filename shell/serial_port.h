// COM1 and COM2: the serial port that carries every programming link to the
// radio, the control unit or the repeater. The port runs raw at 9600 baud,
// 8N1, with the hand-shake lines ignored, so every byte the device sends
// (carriage returns, NULs, XON and XOFF characters included) reaches the
// program unchanged, and the other way round.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/environment.h"
#include "shell/link_port.h"

namespace radiobench {

// COM1 and COM2: the variable that chooses each one's device, and the
// device it stands for when the variable is not set.
struct ComPort {
  std::string_view name;   // in the open string
  std::string_view label;  // as the menu and the help show it
  std::string_view variable;
  std::string_view standardDevice;
};
inline constexpr ComPort kComPorts[] = {
    {"com1", "COM1", "RADIOBENCH_COM1", "/dev/ttyS0"},
    {"com2", "COM2", "RADIOBENCH_COM2", "/dev/ttyS1"},
};

// A time limit on the monotonic clock, so that a wait which crosses midnight
// or a change of the system clock still ends on time.
class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  Deadline(Clock::time_point start, std::chrono::milliseconds limit) : end_(start + limit) {}
  explicit Deadline(std::chrono::milliseconds limit) : Deadline(Clock::now(), limit) {}

  bool PassedAt(Clock::time_point now) const { return now >= end_; }
  bool Passed() const { return PassedAt(Clock::now()); }
  // Time left, rounded up to a whole millisecond so that a wait for it never
  // ends early and spins; zero once the limit has passed.
  std::chrono::milliseconds Remaining() const;

 private:
  Clock::time_point end_;
};

class SerialPort final : public LinkPort {
 public:
  // How long Write waits for a device that takes no more data before it
  // gives up with a device timeout. At 9600 baud the port's own buffer
  // empties in well under a second, so this only trips on a stuck line.
  static constexpr std::chrono::milliseconds kWriteStallLimit{5000};

  explicit SerialPort(std::chrono::milliseconds writeStallLimit = kWriteStallLimit)
      : writeStallLimit_(writeStallLimit) {}
  ~SerialPort() override { Close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // The device behind "com1" or "com2" (any case): /dev/ttyS0 and
  // /dev/ttyS1 unless RADIOBENCH_COM1 or RADIOBENCH_COM2 names another one.
  // Any other port name is a bad file name.
  static std::string DeviceFor(std::string_view portName, const Environment& env);

  // Opens the port of an open string such as "com1:9600,n,8,1,cs,ds,cd".
  // The link always runs at 9600 8N1 without waiting for CTS, DSR or CD;
  // of the options only "rs" matters: RTS is dropped instead of raised.
  // Input that reached the port before it was opened is discarded. A port
  // that is open already is closed first. A port held by another program,
  // or a device that is missing or not a serial port, is "device
  // unavailable", and so is one the user may not open; the failure names
  // the device and its variable for the message above the menu, and says
  // "? port in use" or "? no access to port" where "? path not found"
  // would send the technician looking for a cable.
  void Open(std::string_view openString, const Environment& env) override;

  // Sends what is still queued and lets the port go; safe to call twice and
  // never fails, so that the error trap can close everything.
  void Close() noexcept override;

  bool IsOpen() const override { return fd_ >= 0; }
  // The device path of the last Open, shown on the connect page.
  const std::string& device() const { return device_; }
  // The open descriptor, so a caller can wait for the port and the
  // keyboard together; -1 when closed.
  int fd() const override { return fd_; }

  // Characters received and not yet read.
  size_t Available() const;

  // Waits at most `limit` for a character; zero only looks.
  bool WaitReadable(std::chrono::milliseconds limit) const override;

  // Returns as soon as `n` characters are in, or what has arrived when
  // `limit` passes. A zero limit takes only what is waiting already.
  std::string ReadUpTo(size_t n, std::chrono::milliseconds limit) override;

  // Writes every byte, waiting while the port's buffer is full.
  void Write(std::string_view bytes) override;

  // Waits until everything written has left the port.
  void Drain();

 private:
  // Waits for `events` on the port; 0 when the limit passed. A line that
  // has hung up (an unplugged adapter) is a device input/output error.
  short Poll(short events, std::chrono::milliseconds limit) const;
  [[noreturn]] void ThrowDeadLine(std::string_view during) const;

  int fd_ = -1;
  std::string device_;
  std::chrono::milliseconds writeStallLimit_;
};

}  // namespace radiobench
