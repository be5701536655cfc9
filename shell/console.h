// What a program needs from the bench terminal: show the screen, read keys,
// sound tones, and tell the time. The terminal backend drives a real
// terminal; the scripted backend feeds keys and a fixed clock to tests.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "shell/key.h"
#include "shell/screen.h"

namespace radiobench {

struct ClockText {
  std::string date;  // "mm-dd-yyyy"
  std::string time;  // "hh:mm:ss"
};

class Console {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~Console() = default;

  // Brings the terminal up to date with the screen (only what changed).
  virtual void Present(const Screen& screen) = 0;
  // Waits for the next key, however long it takes.
  virtual Key ReadKey() = 0;
  // Waits at most `limit` for a key; zero only looks.
  virtual std::optional<Key> WaitKey(std::chrono::milliseconds limit) = 0;
  // A descriptor that becomes readable when a key arrives, so that a link can
  // wait for the device and the keyboard together; -1 when there is none.
  virtual int KeyboardFd() const { return -1; }
  // A descriptor that becomes readable when the program is asked to end (a
  // signal, the terminal gone), so that a long wait for a device can watch
  // it too; -1 when there is none.
  virtual int EndRequestFd() const { return -1; }
  // Ends the program, by the exception the key waits throw, when it has
  // been asked to end. Long work calls it between its steps, so that an
  // ending signal is not held until the next key wait.
  virtual void EndIfAsked() {}

  virtual void Tone(int hertz, std::chrono::milliseconds length) = 0;
  virtual void Pause(std::chrono::milliseconds length) = 0;

  virtual ClockText Now() = 0;
  // Time limits are measured on a monotonic clock, so a wait that crosses
  // midnight or a clock change still ends on time.
  virtual Clock::time_point Monotonic() = 0;
};

// One clock tick of the PC timer, the length of every tone.
inline constexpr std::chrono::milliseconds kTick{55};

}  // namespace radiobench
