// A console whose keyboard is a descriptor, as the terminal's is: keys are
// typed into a pipe (from another thread, or ahead of time), and the clock
// is the real one. The key byte kEndOfScript ends the run as the scripted
// console does when its keys run out: the next wait for a key that must
// come (ReadKey) throws ScriptEnded, while a look at the keyboard finds
// nothing.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "shell/console.h"
#include "shell/scripted_console.h"

namespace radiobench {

class PipeConsole : public Console {
 public:
  static constexpr char kEndOfScript = '\xFF';

  PipeConsole() {
    if (pipe(fds_) != 0) throw std::runtime_error("pipe");
  }
  ~PipeConsole() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  PipeConsole(const PipeConsole&) = delete;
  PipeConsole& operator=(const PipeConsole&) = delete;

  void Type(std::string_view keys) {
    if (write(fds_[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      throw std::runtime_error("pipe write");
  }
  // The keyboard's far end goes away: its descriptor stays readable and
  // gives nothing, as a terminal at its end does.
  void Hangup() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  void EndScript() {
    ended_ = false;
    Type(std::string_view(&kEndOfScript, 1));
  }

  void Present(const Screen& screen) override { presented_ = screen; }
  const Screen& presented() const { return presented_; }
  Key ReadKey() override {
    for (;;) {
      if (ended_) throw ScriptEnded{};
      if (std::optional<Key> key = WaitKey(std::chrono::milliseconds(60000))) return *key;
    }
  }
  std::optional<Key> WaitKey(std::chrono::milliseconds limit) override {
    pollfd entry{fds_[0], POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(limit.count())) <= 0) return std::nullopt;
    char c = 0;
    if (read(fds_[0], &c, 1) != 1) return std::nullopt;
    if (c == kEndOfScript) {
      ended_ = true;
      return std::nullopt;
    }
    return keys::Char(static_cast<uint8_t>(c));
  }
  int KeyboardFd() const override { return fds_[0]; }
  void Tone(int hertz, std::chrono::milliseconds) override { tones_.push_back(hertz); }
  void Pause(std::chrono::milliseconds length) override {
    timespec left{0, static_cast<long>(std::chrono::nanoseconds(length).count())};
    nanosleep(&left, nullptr);
  }
  ClockText Now() override { return {"12-12-2026", "09:30:00"}; }
  Clock::time_point Monotonic() override { return Clock::now(); }
  const std::vector<int>& tones() const { return tones_; }

 private:
  int fds_[2];
  bool ended_ = false;
  Screen presented_;
  std::vector<int> tones_;
};

}  // namespace radiobench
