// A simulated P220 conventional portable in programming mode, on the device
// end of a pseudo-terminal pair: its radio record and 15 channel records of
// nibble fields, and its side of the record exchange, every character at
// the wire speed of 9600 baud.
//
// In programming mode it repeats "S". An "M" from the programmer starts a
// write: the portable answers "A", takes the programmer's "A" with "+",
// then echoes every character of every record and acknowledges each record
// with "+". A programmer that answers its "S" with "S" and a line end is
// waiting for the Push-To-Talk: after `pttAfter` of those the operator
// presses it, the portable sends "M", takes "A", answers "A", and then
// sends one record for every "+", each character echoed back to it.
//
// Faults can be planned to try the programmer's error paths.
#pragma once

#include <cstdint>
#include <chrono>
#include <string>
#include <vector>

#include "devices/pty.h"
#include "kqp220/image.h"
#include "kqp220/wire_records.h"

namespace radiobench {

enum class P220Fault {
  kNone,
  kSilence,        // never answers, never says "S"
  kWrongLetter,    // "B" where the handshake wants "A"
  kWrongEcho,      // a wrong echo of character `at` of a write
  kSStream,        // "S" after "S" instead of character `at` (write) or record `at` (read)
  kCountColon,     // record `at` of a read with the count ":"
  kBadNibble,      // record `at` of a read with a nibble "x"
  kUnknownOpcode,  // record `at` of a read with the opcode "x"
  kChannelZero,    // the first channel of a read selected as channel 0
  kChannel16,      // ... as channel 16
  kFieldFirst,     // a read that sends a channel field before any channel
  kNoEnd,          // a read that never sends "."
  kNoPtt,          // the Push-To-Talk is never pressed
  kStall,          // quiet for a while from character/record `at` on
  kDead,           // quiet for good from character/record `at` on
  kUnplugged,      // the cable pulled at character/record `at`
};

struct P220FaultPlan {
  P220Fault fault = P220Fault::kNone;
  int at = 0;  // write: characters after the handshake; read: records, 0-based
};

class SimulatedP220 {
 public:
  // A programmer silent this long in an exchange has gone.
  static constexpr std::chrono::milliseconds kAnswerLimit{3000};
  static constexpr std::chrono::milliseconds kSignalPeriod{10};
  // How long a stalled portable, or one sending "S" after "S", keeps it up.
  static constexpr std::chrono::milliseconds kQuietTime{3000};

  explicit SimulatedP220(PtyPair& pty, P220FaultPlan plan = {}, int pttAfter = 20);

  // The portable's records, kept as the programmer's buffer keeps them.
  // As it leaves the bench: a UHF portable with channels 1, 2 and 5 in use.
  static std::vector<uint8_t> FactoryMemory();
  std::vector<uint8_t>& memory() { return memory_; }

  // Serves until `stopFd` is readable or the cable is pulled; false when
  // it ended on a pulled cable.
  bool Serve(int stopFd);

  // Both sides of the last exchange.
  const std::string& heard() const { return heard_; }
  const std::string& said() const { return said_; }
  int writesTaken() const { return writesTaken_; }
  int readsGiven() const { return readsGiven_; }
  // Characters of the exchanges, both ways, since the start.
  size_t charactersOnWire() const { return wire_; }
  // When the last exchange began: the programmer's "M", or the radio's own
  // "M" of the Push-To-Talk.
  std::chrono::steady_clock::time_point exchangeStarted() const { return exchangeStarted_; }

 private:
  enum class Wait { kData, kTimeout, kStop };
  Wait WaitInput(std::chrono::milliseconds limit);
  bool ReadOne(char& c);
  void Say(char c);
  void SignalProgrammingMode();
  // Returns false when serving is to end.
  bool TakeMemory();
  bool GiveMemory();
  // Sends each character and takes its echo; false when one is wrong or
  // missing.
  bool SendEchoed(const std::string& record);
  bool Quiet(std::chrono::milliseconds length, bool sayS = false);
  // A fault planned for `index` that ends the exchange; false ends serving.
  bool EndsAt(int index, bool& goOn);

  PtyPair& pty_;
  P220FaultPlan plan_;
  int pttAfter_;
  std::vector<uint8_t> memory_;
  int stopFd_ = -1;
  bool stopped_ = false;
  bool dead_ = false;
  std::string heard_;
  std::string said_;
  int writesTaken_ = 0;
  int readsGiven_ = 0;
  size_t wire_ = 0;
  std::chrono::steady_clock::time_point lineFree_{};
  std::chrono::steady_clock::time_point exchangeStarted_{};
};

}  // namespace radiobench
