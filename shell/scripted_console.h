// A console for tests: keys and typed lines come from a script, the clock
// stands still unless the program pauses, and tones are recorded.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "shell/console.h"

namespace radiobench {

// Thrown when the program waits for a key that the script does not hold; it
// ends the run the test started. Not a std::exception, so nothing in the
// program mistakes it for a failure of its own.
struct ScriptEnded {};

class ScriptedConsole : public Console {
 public:
  ScriptedConsole& Keys(std::string_view chars);  // ordinary keys, one per character
  ScriptedConsole& Line(std::string_view text);   // the characters, then Enter
  ScriptedConsole& Press(Key key);
  ScriptedConsole& Extended(uint8_t scan) { return Press(keys::Extended(scan)); }
  bool idle() const { return keys_.empty(); }

  void Present(const Screen& screen) override {
    ++presents_;
    presented_ = screen;
  }
  Key ReadKey() override;
  std::optional<Key> WaitKey(std::chrono::milliseconds limit) override;
  void Tone(int hertz, std::chrono::milliseconds length) override;
  void Pause(std::chrono::milliseconds length) override { elapsed_ += length; }
  ClockText Now() override { return clock_; }
  Clock::time_point Monotonic() override { return Clock::time_point{} + elapsed_; }

  void SetClock(ClockText clock) { clock_ = std::move(clock); }
  const std::vector<int>& tones() const { return tones_; }
  // The screen as the technician last saw it.
  const Screen& presented() const { return presented_; }

 private:
  std::deque<Key> keys_;
  std::vector<int> tones_;
  std::chrono::milliseconds elapsed_{0};
  ClockText clock_{"12-12-2026", "09:30:00"};
  Screen presented_;
  int presents_ = 0;
};

}  // namespace radiobench
