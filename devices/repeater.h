// A simulated R900 repeater in programming mode, on the device end of a
// pseudo-terminal pair: it repeats "S" while it waits, answers the
// programmer's "M" (take a new memory) or "G" (send the memory), and echoes
// or sends the hexadecimal frame at the wire speed of 9600 baud. Faults can
// be injected to try the programmer's error paths.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/port_watch.h"
#include "devices/pty.h"

namespace radiobench {

enum class RepeaterFault {
  kNone,
  kSilence,      // after the programmer's first letter the repeater says nothing
  kWrongLetter,  // answers "M" or "G" with a wrong letter
  kWrongEcho,    // echoes a wrong character for frame digit `at` (transmit)
  kBadSum,       // sends a sum that does not match its frame (receive)
  kStall,        // stops in the middle of the frame, at digit `at`
  kDeadLine,     // the cable is pulled at frame digit `at`
};

struct RepeaterFaultPlan {
  RepeaterFault fault = RepeaterFault::kNone;
  int at = 0;  // frame digit, 0-based: 0-205 data, 206-207 the sum
};

class SimulatedRepeater {
 public:
  static constexpr size_t kMemorySize = 103;
  // A programmer that falls silent for this long has gone away; the
  // repeater goes back to repeating "S".
  static constexpr std::chrono::milliseconds kAnswerLimit{3000};
  // How often the "S" of programming mode is repeated.
  static constexpr std::chrono::milliseconds kSignalPeriod{10};
  // How long a silent or stalled repeater stays quiet.
  static constexpr std::chrono::milliseconds kQuietTime{3000};

  explicit SimulatedRepeater(PtyPair& pty, RepeaterFaultPlan plan = {});

  // The repeater's memory: 32 parameter bytes, comment, CW ID and version.
  std::vector<uint8_t>& memory() { return memory_; }
  const std::vector<uint8_t>& memory() const { return memory_; }

  // Serves until `stopFd` becomes readable (an eventfd or signalfd) or the
  // cable is pulled. Returns false when it ended on a pulled cable.
  bool Serve(int stopFd);

  // What the last exchange carried, each side in order: the programmer's
  // characters and the repeater's.
  const std::string& heard() const { return heard_; }
  const std::string& said() const { return said_; }
  int transmitsTaken() const { return transmitsTaken_; }
  int receivesGiven() const { return receivesGiven_; }

 private:
  enum class Wait { kData, kTimeout, kStop };
  Wait WaitInput(std::chrono::milliseconds limit);
  // One character from the programmer, or nothing when it stayed silent
  // for the answer limit (or a stop came).
  bool ReadOne(char& c);
  void Say(char c);
  void SignalProgrammingMode();
  // Returns false when the repeater should stop serving.
  bool TakeMemory();
  bool GiveMemory();
  bool Quiet();
  // Applies a fault planned for frame digit `digit`; false ends the frame.
  bool FaultAt(int digit, bool& dead);

  PtyPair& pty_;
  PortWatch watch_;  // the programmer's end of the cable
  RepeaterFaultPlan plan_;
  std::vector<uint8_t> memory_;
  int stopFd_ = -1;
  bool stopped_ = false;
  std::string heard_;
  std::string said_;
  int transmitsTaken_ = 0;
  int receivesGiven_ = 0;
};

}  // namespace radiobench
