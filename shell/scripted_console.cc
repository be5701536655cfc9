/*
 * Queues scripted keys for ReadKey and WaitKey to hand out in order, and moves a virtual clock on
 * only when the program waits, pauses or sounds a tone.
 */
#include "shell/scripted_console.h"

namespace radiobench {

ScriptedConsole& ScriptedConsole::Keys(std::string_view chars) {
  for (char c : chars) keys_.push_back(keys::Char(static_cast<uint8_t>(c)));
  return *this;
}

ScriptedConsole& ScriptedConsole::Line(std::string_view text) {
  Keys(text);
  keys_.push_back(keys::Char(keys::kEnter));
  return *this;
}

ScriptedConsole& ScriptedConsole::Press(Key key) {
  keys_.push_back(key);
  return *this;
}

Key ScriptedConsole::ReadKey() {
  if (keys_.empty()) throw ScriptEnded{};
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<Key> ScriptedConsole::WaitKey(std::chrono::milliseconds limit) {
  if (keys_.empty()) {
    // An empty script makes a timed wait time out at once, but its full limit still counts toward
    // Monotonic.
    elapsed_ += limit;
    return std::nullopt;
  }
  return ReadKey();
}

void ScriptedConsole::Tone(int hertz, std::chrono::milliseconds length) {
  tones_.push_back(hertz);
  elapsed_ += length;
}

}  // namespace radiobench
