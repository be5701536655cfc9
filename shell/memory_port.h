// A programming link's line held in memory, for tests and fuzzers: the
// device's side of the exchange is a fixed run of characters, taken as the
// program reads, and what the program sends is kept. Nothing ever waits:
// once the device's characters are used up the line is silent (or dead),
// so an exchange that wants more fails at once instead of after its limit.
#pragma once

#include <string>

#include "shell/link_port.h"

namespace radiobench {

// The cable's far end: what the device says and what it heard.
struct MemoryLine {
  std::string says;        // the device's characters, in order
  size_t taken = 0;        // how many of them the program has read
  std::string heard;       // everything the program wrote
  bool deadAtEnd = false;  // after the last character: a hung-up line, not silence
  int opens = 0;
  bool open = false;       // a port on it is open
};

class MemoryPort final : public LinkPort {
 public:
  explicit MemoryPort(MemoryLine& line) : line_(line) {}

  void Open(std::string_view openString, const Environment& env) override;
  ~MemoryPort() override { Close(); }
  void Close() noexcept override {
    if (open_) line_.open = false;
    open_ = false;
  }
  bool IsOpen() const override { return open_; }
  int fd() const override { return -1; }
  bool WaitReadable(std::chrono::milliseconds limit) const override;
  std::string ReadUpTo(size_t n, std::chrono::milliseconds limit) override;
  void Write(std::string_view bytes) override;

  // A factory that gives every link a port on `line`.
  static LinkPortFactory On(MemoryLine& line);

 private:
  void RequireOpen() const;
  bool Exhausted() const { return line_.taken >= line_.says.size(); }

  MemoryLine& line_;
  bool open_ = false;
};

}  // namespace radiobench
