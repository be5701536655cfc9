// The line a programming link talks through: the serial port on the bench,
// or a line held in memory where a test or a fuzzer plays the device.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/environment.h"

namespace radiobench {

class LinkPort {
 public:
  virtual ~LinkPort() = default;

  // Opens the port of an open string such as "com1:9600,n,8,1,cs,ds,cd";
  // a port that is open already is closed first.
  virtual void Open(std::string_view openString, const Environment& env) = 0;
  // Lets the port go; safe to call twice and never fails.
  virtual void Close() noexcept = 0;
  virtual bool IsOpen() const = 0;
  // A descriptor to wait on beside the keyboard; -1 when there is none,
  // and then the waits below are the only way to wait for the device.
  virtual int fd() const = 0;

  // Waits at most `limit` for a character; zero only looks.
  virtual bool WaitReadable(std::chrono::milliseconds limit) const = 0;
  // Returns as soon as `n` characters are in, or what has arrived when
  // `limit` passes.
  virtual std::string ReadUpTo(size_t n, std::chrono::milliseconds limit) = 0;
  virtual void Write(std::string_view bytes) = 0;
};

// Makes the port of a link; an empty factory means the serial port.
using LinkPortFactory = std::function<std::unique_ptr<LinkPort>()>;

}  // namespace radiobench
