// A simulated P240 trunked portable in programming mode, on the device end
// of a pseudo-terminal pair: its 4096-byte memory, its announcement, and
// its side of the S-record exchange, at the wire speed of 9600 baud.
//
// The operator's hands are simulated too. The portable is switched on in
// programming mode a moment after the programmer has opened its port, as
// the connect page asks, and switched off when the port is closed: every
// "t" and "r" finds it freshly switched on. Switched on, it sends its greeting ("!!" and its device
// code), then a "!" every announce period. A ">" from the programmer starts
// a transmit: the portable answers with a carriage return and takes S1
// records until S9, acknowledging each with a carriage return ("!!!" and a
// carriage return for a record it refuses). When the programmer says
// nothing for `pttAfter` announcements, the operator presses PTT: the
// portable sends ">" and then one record, in address order, for every
// carriage return it gets, and S9 after the last.
//
// Faults can be planned to try the programmer's error paths.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "devices/port_watch.h"
#include "devices/pty.h"

namespace radiobench {

enum class PortableFault {
  kNone,
  kSilence,         // never switched on: no greeting, no answer
  kWrongHandshake,  // `character` instead of the carriage return (t) or the ">" (r)
  kErrorMark,       // "!!!" for record `record` (t)
  kBadChecksum,     // record `record` with a wrong checksum (r)
  kCutOff,          // half of record `record`, then nothing (r)
  kAddress,         // record `record` sent with `address` as its address (r)
  kStall,           // nothing more from record `record` on (t: its acknowledge; r: the record)
  kDeadLine,        // the cable is pulled at record `record`
};

struct PortableFaultPlan {
  PortableFault fault = PortableFault::kNone;
  int record = 0;  // 0-based, in the order the records travel
  uint16_t address = 0;
  char character = '?';
};

struct PortableOptions {
  PortableFaultPlan plan;
  // Sent when the portable is switched on: the announcement pair and the
  // device code.
  std::string greeting = "!!5302401";
  std::chrono::milliseconds announcePeriod{20};
  // Announcements sent without a ">" from the programmer before the
  // operator presses PTT.
  int pttAfter = 6;
  // Characters go out at 9600 baud and the programmer's characters are
  // taken at that speed too; tests that only count bytes can go faster.
  bool paced = true;
  // Told of every exchange that ran to its end ("took 256 records").
  std::function<void(const std::string&)> report;
};

class SimulatedPortable {
 public:
  static constexpr size_t kMemorySize = 4096;
  // A programmer that stays silent this long in the middle of an exchange
  // has gone; the portable waits to be switched off.
  static constexpr std::chrono::milliseconds kAnswerLimit{3000};

  explicit SimulatedPortable(PtyPair& pty, PortableOptions options = {});
  SimulatedPortable(const SimulatedPortable&) = delete;
  SimulatedPortable& operator=(const SimulatedPortable&) = delete;

  // What a new portable holds: a display model with empty systems, blank
  // alpha tags and a serial number.
  static std::array<uint8_t, kMemorySize> FactoryMemory();

  std::array<uint8_t, kMemorySize>& memory() { return memory_; }
  const std::array<uint8_t, kMemorySize>& memory() const { return memory_; }

  // Serves until `stopFd` becomes readable (an eventfd or a signalfd) or
  // the cable is pulled; false when it ended on a pulled cable.
  bool Serve(int stopFd);

  // Both sides of the last exchange, from the programmer's ">" or the
  // portable's PTT on.
  const std::string& heard() const { return heard_; }
  const std::string& said() const { return said_; }
  int transmitsTaken() const { return transmitsTaken_; }
  int receivesGiven() const { return receivesGiven_; }
  // Characters that crossed the wire, both ways, since the start: what the
  // wire time of a transfer is measured by.
  size_t charactersOnWire() const { return wireCharacters_; }

 private:
  using Clock = std::chrono::steady_clock;
  enum class Wait { kData, kPort, kTimeout, kStop, kDead };

  // Waits for the programmer's characters, for the programmer opening or
  // closing its port, or for the stop. Characters that came before the
  // stop are still taken.
  Wait WaitInput(std::chrono::milliseconds limit);
  // The port this exchange began on was closed (or closed and opened again).
  bool SwitchedOffSince() const { return !watch_.held() || watch_.uses() != switchedOnAt_; }
  // Reads what the programmer sent, as it arrives over the wire; kept for
  // the exchange, or lost while the portable is not listening.
  void Hear(bool keep);
  // Waits until the exchange's input holds `n` characters; false when the
  // programmer fell silent or let go of the port.
  bool Need(size_t n);
  void Say(std::string_view text);
  // One step of each mode; false ends serving.
  bool SwitchedOff();
  bool ProgrammingMode();
  bool TakeMemory();
  bool GiveMemory();
  // Quiet until the programmer lets go of the port.
  bool Quiet();
  bool FaultAt(PortableFault fault, int record) const {
    return plan_.fault == fault && plan_.record == record;
  }
  bool PullCable();

  PtyPair& pty_;
  PortableFaultPlan plan_;
  PortableOptions options_;
  std::array<uint8_t, kMemorySize> memory_;
  PortWatch watch_;  // the programmer's end of the cable
  int switchedOnAt_ = 0;
  int stopFd_ = -1;
  bool stopped_ = false;
  bool dead_ = false;
  Clock::time_point lineFree_{};
  std::string input_;
  std::string heard_;
  std::string said_;
  int transmitsTaken_ = 0;
  int receivesGiven_ = 0;
  size_t wireCharacters_ = 0;
};

}  // namespace radiobench
