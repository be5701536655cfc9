// The programming cable on the bench without a radio: a pseudo-terminal
// pair. The program opens the program end by its path, exactly as it opens
// COM1; a simulated device, or a test, talks on the device end.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace radiobench {

class PtyPair {
 public:
  // One character on the wire at 9600 baud, 8N1: ten bits.
  static constexpr std::chrono::nanoseconds kCharacterTime{1041667};

  // Opens the pair with both ends raw. Throws std::system_error when the
  // system has no pseudo-terminal to give.
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  // The path the program opens (what RADIOBENCH_COM1 would name).
  const std::string& programPath() const { return programPath_; }
  // The device end, for a device loop that polls it; -1 once dead.
  int deviceFd() const { return device_; }
  bool dead() const { return device_ < 0; }

  // Sends bytes to the program at once, as fast as the pair takes them.
  void Write(std::string_view bytes);
  // Sends bytes to the program at the wire speed of a real device: each
  // character is handed over when its stop bit would end, so n characters
  // take n character times. The device's sleep is wire time, not a wait of
  // the program, and it sleeps to absolute instants so that the pace does
  // not drift. The first character goes on the wire once the line is free:
  // at `lineFree`, or at once when that has passed (what the device hears
  // keeps the line busy until its last character is in).
  void WritePaced(std::string_view bytes, std::chrono::steady_clock::time_point lineFree = {});

  // What the program sent: returns once `n` bytes are in, or with what came
  // when `limit` passes.
  std::string ReadUpTo(size_t n, std::chrono::milliseconds limit);

  // Clears the exclusive mode of the program end, which a program that
  // ended without closing its port properly (killed outright) leaves set.
  void ReleaseExclusive();

  // Pulls the cable: the device end closes, and the program's port hangs up
  // as it does when a USB adapter is unplugged. Further device-end calls
  // throw std::logic_error.
  void GoDead();

 private:
  void RequireLive() const;

  int device_ = -1;
  // The pair keeps its own descriptor on the program end. Without one, the
  // device end reads an error and the data written to it is lost whenever
  // no program has the port open: before the first Open, and between two
  // commands. With it, the cable stays connected while the program opens
  // and closes its port, as a real cable does.
  int programHold_ = -1;
  std::string programPath_;
};

}  // namespace radiobench
