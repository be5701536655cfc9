// The shell's part of "t" and "r": the port, the operator's steps for
// connecting and powering the device, the wait for the device to announce
// itself (with M or Esc to give up), and the alarm when the device breaks
// the exchange. What travels once the device is there belongs to the
// program; it reads and writes through the link so that every answer has a
// time limit and a line error is tried again before the device is given up.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "shell/serial_port.h"

namespace radiobench {

class Session;
struct LinkProfile;

// The device broke the exchange: silent past the answer limit, a wrong
// answer, a line that stayed dead. RunLink turns it into the alarm and the
// message; it never reaches the error trap.
struct DeviceFailure {
  std::string message;  // empty: the profile's "-pgm err-"
};

enum class LinkDirection { kTransmit, kReceive };

class SerialLink {
 public:
  // A device input/output error is tried this many times more before the
  // device is given up.
  static constexpr int kIoRetries = 3;
  static constexpr std::chrono::milliseconds kIoRetryPause{100};
  // The pause after each of the ten alarm tones.
  static constexpr std::chrono::milliseconds kAlarmPause{20};
  // While the console has no keyboard descriptor, the keyboard is looked at
  // this often during the announce wait.
  static constexpr std::chrono::milliseconds kKeyboardSlice{50};
  // How long each character of the device code may lag behind the one
  // before it (the announcement, for the first).
  static constexpr std::chrono::milliseconds kCodeGap{10};

  explicit SerialLink(Session& session);
  ~SerialLink() { Close(); }
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  enum class Contact { kFound, kTimedOut, kAborted };
  // The operator steps on rows 8 to 12, the port opened afresh, and the wait
  // for the announcement; when found, the abort hint and the device code on
  // row 14. The port is closed again unless the device was found.
  Contact Connect();

  // Reads for the exchange. Each waits at most the profile's answer limit;
  // silence is a device failure. Characters the announce wait took in but
  // did not use come first.
  char ReadChar();
  std::string Read(size_t n);
  // Skips up to `most` characters of `skip` and returns the first other
  // one; a device that sends nothing else is a device failure.
  char ReadPast(char skip, int most);
  // Reads up to `wanted` and returns what came before it; more than `most`
  // other characters is a device failure.
  std::string ReadUntil(char wanted, size_t most);
  void Write(std::string_view bytes);

  // Everything received during the announce wait (and the device code).
  const std::string& answer() const { return answer_; }
  // The seven characters of the device code, "x" where it sent fewer.
  std::string DeviceCode() const;

  [[noreturn]] void Fail(std::string message = {}) const { throw DeviceFailure{std::move(message)}; }
  // The device failure's end: port closed, ten alarm tones, the message.
  void Alarm(std::string_view message);
  // The end of a good transmit: a tone, the closing text sent, the port
  // closed, "Transmitting complete" and a second tone.
  void FinishTransmit(std::string_view closing = {});

  void Close() noexcept { port_.Close(); }
  bool IsOpen() const { return port_.IsOpen(); }

 private:
  // Reads what the port holds without waiting.
  void TakeWaiting();
  // Waits up to `limit` for the port or a key; true when an abort key
  // (M or Esc) was pressed.
  bool WaitPortOrKey(std::chrono::milliseconds limit);
  // Takes the keys already typed; true on an abort key.
  bool TakeKeys();
  // Collects the characters that follow the announcement when they are the
  // device code.
  void TakeDeviceCode();
  // Reads until `pending_` holds `n` characters or the limit passes.
  bool Fill(size_t n, std::chrono::milliseconds limit);
  template <typename F>
  auto Retrying(F step);

  Session& session_;
  const LinkProfile& profile_;
  SerialPort port_;
  std::string answer_;
  std::string pending_;  // received, not yet used
  bool keyboardQuiet_ = false;
};

// The shell's frame of "t" and "r": the page header, the "... before" line,
// Connect, then the program's exchange, which returns true when it ran to
// its end. A device failure anywhere ends in the alarm. Returns false after
// the message of a failure, of a device that was not found or of an abort.
bool RunLink(Session& session, LinkDirection direction,
             const std::function<bool(SerialLink&)>& exchange);

}  // namespace radiobench
