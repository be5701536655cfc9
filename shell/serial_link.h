// The shell's part of "t" and "r": the port, the operator's steps for
// connecting and powering the device, the contact (by default the wait for
// the device to announce itself, with M or Esc to give up), and the alarm
// when the device breaks the exchange. What travels once the device is
// there belongs to the program; it reads and writes through the link so
// that every answer has a time limit and a line error is tried again
// before the device is given up.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/console.h"
#include "shell/profile.h"
#include "shell/serial_port.h"

namespace radiobench {

class Session;

// The device broke the exchange: silent past the answer limit, a wrong
// answer, a line that stayed dead. RunLink turns it into the alarm and the
// message; it never reaches the error trap.
struct DeviceFailure {
  std::string message;  // empty: the profile's "-pgm err-"
};

// The operator gave the exchange up with an abort key: the port is closed
// and the command ends with "command ignored ...".
struct OperatorAbort {};

enum class LinkDirection { kTransmit, kReceive };

class SerialLink {
 public:
  // A device input/output error is tried this many times more before the
  // device is given up.
  static constexpr int kIoRetries = 3;
  static constexpr std::chrono::milliseconds kIoRetryPause{100};
  // While the console has no keyboard descriptor, the keyboard is looked at
  // this often during the announce wait.
  static constexpr std::chrono::milliseconds kKeyboardSlice{50};
  // How long each character of the device code may lag behind the one
  // before it (the announcement, for the first).
  static constexpr std::chrono::milliseconds kCodeGap{10};

  // The link of the program's "t" and "r", or another one of its own (the
  // alpha tags for the control unit go by another contact).
  explicit SerialLink(Session& session);
  SerialLink(Session& session, const LinkProfile& profile);
  ~SerialLink() { Close(); }
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  using Contact = radiobench::Contact;
  // The operator steps, the port opened afresh, and the program's contact
  // step (by default the announcement wait); when found, the abort hint
  // and the device code. The port is closed again unless the device was
  // found.
  Contact Connect();

  // Reads for a contact step. What a contact step hears next: a character,
  // an abort key, or the end of the contact's time limit.
  struct Heard {
    enum class Kind { kChar, kAbortKey, kTimeUp } kind;
    char ch = 0;
  };
  // Waits for a character or an abort key, up to the contact's limit
  // (measured from the opening of the port). Other keys are taken and
  // ignored.
  Heard Listen();
  // The default contact: the device's announcement pair, the characters
  // taken two at a time as the device sends them in pairs.
  Contact AwaitAnnouncement();

  // The next character within `limit`; nullopt when the device sent none.
  std::optional<char> NextChar(std::chrono::milliseconds limit);
  // Drops every character received and not yet read.
  void DrainInput();
  // Looks at the keyboard once without waiting: true when the key there
  // is an abort key ("m", "M" or Esc).
  bool AbortKeyPressed();
  // Ends the command as the operator asked ("command ignored ...").
  [[noreturn]] void Abandon() const { throw OperatorAbort{}; }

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
  // The device failure's end: port closed, the profile's alarm, the message
  // (empty: the profile's failure text).
  void Alarm(std::string_view message);
  // The end of a good transmit: a tone, the closing text sent, the port
  // closed, "Transmitting complete" and a second tone.
  void FinishTransmit(std::string_view closing = {});

  void Close() noexcept { port_->Close(); }
  bool IsOpen() const { return port_->IsOpen(); }

  Session& session() { return session_; }

 private:
  bool IsAbortKey(const Key& key) const;
  // Shows the operator steps; false when one that asks a key was given up.
  bool ShowSteps();
  void ShowFound();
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
  // Waits until the port has something or `deadline` passes; a request to
  // end the program ends it here. False when the port cannot be watched
  // beside that request, and the port's own wait must be used.
  bool AwaitPortOrEnd(const Deadline& deadline);
  // Reads until `pending_` holds `n` characters or the limit passes.
  bool Fill(size_t n, std::chrono::milliseconds limit);
  template <typename F>
  auto Retrying(F step);

  Session& session_;
  const LinkProfile& profile_;
  std::unique_ptr<LinkPort> port_;
  std::string answer_;
  std::string pending_;  // received, not yet used
  bool keyboardQuiet_ = false;
  Console::Clock::time_point contactEnd_;
};

// The shell's frame of "t" and "r": the page header, the "... before" line,
// Connect, then the program's exchange, which returns true when it ran to
// its end. A device failure anywhere ends in the alarm. Returns false after
// the message of a failure, of a device that was not found, refused or
// given up.
bool RunLink(Session& session, LinkDirection direction,
             const std::function<bool(SerialLink&)>& exchange);
// The same frame on a link other than the program's own "t" and "r".
bool RunLink(Session& session, const LinkProfile& profile, LinkDirection direction,
             const std::function<bool(SerialLink&)>& exchange);

// "r" in that frame. A receive that does not run to its end keeps none of
// what arrived: the buffer is empty and its image and tables are cleared,
// as the next "e", "l" or "r" would start from.
bool RunReceive(Session& session, const std::function<bool(SerialLink&)>& exchange);

}  // namespace radiobench
