/*
 * Simulates a P220 portable on the device end of a pseudo-terminal. Serve polls for the
 * programmer's characters: between them it sends "S", an "M" leads into TakeMemory, and enough "S"
 * replies lead into GiveMemory. heard_ and said_ are reset at the start of each exchange, while
 * lineFree_ holds back each answer until the character it follows has fully arrived. plan_ injects
 * a fault at one character or record index, through EndsAt and Faulty. stopped_ and dead_ end
 * serving.
 */
#include "devices/p220.h"

#include <poll.h>

#include <cerrno>
#include <system_error>

#include "shell/byte_digits.h"

namespace radiobench {

namespace {

using Clock = std::chrono::steady_clock;
using kqp220::NibbleField;

// True only for the planned fault at exactly that index; for example, kWrongEcho with at 3 fires
// on index 3 alone.
bool Faulty(const P220FaultPlan& plan, P220Fault fault, int index) {
  return plan.fault == fault && plan.at == index;
}

}  // namespace

SimulatedP220::SimulatedP220(PtyPair& pty, P220FaultPlan plan, int pttAfter)
    : pty_(pty), plan_(plan), pttAfter_(pttAfter), memory_(FactoryMemory()) {}

std::vector<uint8_t> SimulatedP220::FactoryMemory() {
  std::vector<uint8_t> bytes(kqp220::kImageSize);
  kqp220::PortableImage m(bytes);
  m.Reset();
  // Entry i is field 'a'+i, so kFieldsPerRecord must not exceed the 16 lists given here.
  const std::initializer_list<int> radio[] = {{0, 1}, {0}, {2}, {2}, {1}, {7}, {3}, {0, 9, 1, 0},
                                              {0, 5, 10, 10}, {1}, {3}, {4}, {1}, {1}, {1}, {1}};
  for (int i = 0; i < kqp220::kFieldsPerRecord; ++i) m.SetRadio(static_cast<char>('a' + i), NibbleField::Of(radio[i]));
  // Channels 1, 2 and 5 received on 460.0, 460.025 and 466.1 MHz.
  const struct {
    int channel;
    std::initializer_list<int> e, f;
  } used[] = {{1, {5, 0}, {3, 3, 13}}, {2, {5, 4}, {3, 3, 13}}, {5, {6, 0}, {3, 4, 9}}};
  for (const auto& u : used) {
    // Only fields 'E' and 'F' (entries 4 and 5) differ from channel to channel.
    const std::initializer_list<int> fields[] = {{0}, {5, 0}, {3, 10, 1}, {0}, u.e, u.f, {1}, {0}, {0},
                                                 {0}, {2}, {0}, {2}, {3}, {1}, {0}};
    for (int i = 0; i < kqp220::kFieldsPerRecord; ++i) {
      m.SetChannel(u.channel, static_cast<char>('A' + i), NibbleField::Of(fields[i]));
    }
  }
  return bytes;
}

SimulatedP220::Wait SimulatedP220::WaitInput(std::chrono::milliseconds limit) {
  pollfd fds[2] = {{pty_.deviceFd(), POLLIN, 0}, {stopFd_, POLLIN, 0}};
  const int count = stopFd_ >= 0 ? 2 : 1;
  int ready;
  // A negative limit is clamped to 0, so poll returns at once; after EINTR the full limit starts
  // again.
  while ((ready = poll(fds, count, static_cast<int>(std::max<long long>(limit.count(), 0)))) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "p220 poll");
  }
  if (fds[0].revents & POLLIN) return Wait::kData;
  if (count == 2 && fds[1].revents != 0) {
    stopped_ = true;
    return Wait::kStop;
  }
  // A hung-up program end with nothing to read is silence, not data.
  if (ready > 0 && limit.count() > 0) {
    pollfd stop{stopFd_, POLLIN, 0};
    if (stopFd_ >= 0 && poll(&stop, 1, static_cast<int>(limit.count())) > 0) {
      stopped_ = true;
      return Wait::kStop;
    }
  }
  return Wait::kTimeout;
}

// Waits up to kAnswerLimit; false on a timeout, a stop or an empty read.
bool SimulatedP220::ReadOne(char& c) {
  if (WaitInput(kAnswerLimit) != Wait::kData) return false;
  std::string got = pty_.ReadUpTo(1, std::chrono::milliseconds(0));
  if (got.empty()) return false;
  c = got[0];
  heard_ += c;
  ++wire_;
  // The character has all come in one character time after it started.
  lineFree_ = std::max(lineFree_, Clock::now()) + PtyPair::kCharacterTime;
  return true;
}

void SimulatedP220::Say(char c) {
  said_ += c;
  ++wire_;
  // The echo or answer starts only once the heard character has fully arrived.
  pty_.WritePaced(std::string_view(&c, 1), lineFree_);
  lineFree_ = Clock::now();
}

void SimulatedP220::SignalProgrammingMode() {
  pollfd out{pty_.deviceFd(), POLLOUT, 0};
  // The zero-timeout POLLOUT check sends "S" only when there is room, so a programmer that reads
  // nothing never blocks the portable.
  if (poll(&out, 1, 0) > 0 && (out.revents & POLLOUT)) pty_.WritePaced("S");
}

bool SimulatedP220::Quiet(std::chrono::milliseconds length, bool sayS) {
  const auto end = Clock::now() + length;
  while (Clock::now() < end) {
    // Rounding up keeps a sub-millisecond remainder from becoming repeated zero-length polls.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    const Wait w = WaitInput(sayS ? std::min(left, kSignalPeriod) : left);
    if (w == Wait::kStop) return false;
    if (w == Wait::kData) pty_.ReadUpTo(64, std::chrono::milliseconds(0));
    if (sayS) SignalProgrammingMode();
  }
  return true;
}

// kStall and kSStream end only the exchange; kDead drains input until the stop; kUnplugged sets
// dead_, so Serve returns false.
bool SimulatedP220::EndsAt(int index, bool& goOn) {
  if (plan_.at != index) return false;
  switch (plan_.fault) {
    case P220Fault::kStall: goOn = Quiet(kQuietTime); return true;
    case P220Fault::kSStream: goOn = Quiet(kQuietTime, true); return true;
    case P220Fault::kDead:
      while (WaitInput(kQuietTime) != Wait::kStop) pty_.ReadUpTo(64, std::chrono::milliseconds(0));
      goOn = false;
      return true;
    case P220Fault::kUnplugged:
      pty_.GoDead();
      dead_ = true;
      goOn = false;
      return true;
    default: return false;
  }
}

bool SimulatedP220::TakeMemory() {
  Say(plan_.fault == P220Fault::kWrongLetter ? 'B' : 'A');
  char c;
  // A silent programmer ends the exchange but not serving; only a stop ends serving.
  if (!ReadOne(c)) return !stopped_;
  if (c != 'A') return true;
  Say('+');

  // The memory changes only with a write that runs to its end.
  std::vector<uint8_t> written = memory_;
  kqp220::PortableImage image(written);
  int channel = 0;
  int index = 0;
  for (;;) {
    std::string record;
    bool goOn = true;
    // Opcode, count, nibbles, each echoed; then " " and the acknowledgement.
    for (size_t want = 2; record.size() < want; ++index) {
      if (EndsAt(index, goOn)) return goOn;
      if (!ReadOne(c)) return !stopped_;
      record += c;
      if (record.size() == 2) want += static_cast<size_t>(NibbleValue(c).value_or(0));
      // Flipping the low bit turns 'A' into '@'.
      Say(Faulty(plan_, P220Fault::kWrongEcho, index) ? static_cast<char>(c ^ 1) : c);
    }
    // The separator after each record takes an index too, so a fault can land there.
    if (EndsAt(index++, goOn)) return goOn;
    if (!ReadOne(c) || c != ' ') return !stopped_;
    if (record[0] == '.') break;
    if (record[0] == '!') image.Reset();
    kqp220::ReceiveRecord(image, channel, record);
    Say('+');
  }
  // Reached only on the '.' record, so an exchange cut short leaves memory_ untouched.
  memory_ = written;
  ++writesTaken_;
  return true;
}

bool SimulatedP220::SendEchoed(const std::string& record) {
  char c;
  for (char sent : record) {
    Say(sent);
    if (!ReadOne(c) || c != sent) return false;
  }
  return true;
}

bool SimulatedP220::GiveMemory() {
  Say('M');  // the Push-To-Talk
  char c;
  // Skips the "S" and line ends still arriving from the programmer's wait for the Push-To-Talk.
  do {
    if (!ReadOne(c)) return !stopped_;
  } while (c == 'S' || c == '\r' || c == '\n');
  if (c != 'A') return true;
  Say(plan_.fault == P220Fault::kWrongLetter ? 'B' : 'A');

  std::vector<std::string> records =
      kqp220::WireRecords(kqp220::PortableImage(memory_), kqp220::WriteSelection::kEntire);
  records.erase(records.begin());  // the radio sends no clear-memory record
  if (plan_.fault == P220Fault::kFieldFirst) records.insert(records.begin(), "A10");
  if (plan_.fault == P220Fault::kNoEnd) records.pop_back();
  // Only the first record starting with '*' is changed.
  for (std::string& record : records) {
    if (record[0] != '*') continue;
    if (plan_.fault == P220Fault::kChannelZero) record = "*200";
    if (plan_.fault == P220Fault::kChannel16) record = "*210";
    break;
  }

  for (int index = 0; index < static_cast<int>(records.size()); ++index) {
    std::string record = records[index];
    if (Faulty(plan_, P220Fault::kCountColon, index)) record[1] = ':';
    if (Faulty(plan_, P220Fault::kBadNibble, index) && record.size() > 2) record[2] = 'x';
    if (Faulty(plan_, P220Fault::kUnknownOpcode, index)) record[0] = 'x';
    // The programmer asks for each record with "+".
    do {
      if (!ReadOne(c)) return !stopped_;
    } while (c != '+');
    bool goOn = true;
    if (EndsAt(index, goOn)) return goOn;
    if (!SendEchoed(record)) return !stopped_;
    if (record[0] == '.') break;
    Say(' ');
  }
  // A read without its '.' is not counted.
  if (plan_.fault != P220Fault::kNoEnd) ++readsGiven_;
  return true;
}

bool SimulatedP220::Serve(int stopFd) {
  stopFd_ = stopFd;
  stopped_ = false;
  int waitingForPtt = 0;
  while (!stopped_ && !dead_) {
    const Wait w = WaitInput(kSignalPeriod);
    if (w == Wait::kStop) break;
    if (plan_.fault == P220Fault::kSilence) {
      if (w == Wait::kData) pty_.ReadUpTo(64, std::chrono::milliseconds(0));
      continue;
    }
    if (w == Wait::kTimeout) {
      SignalProgrammingMode();
      continue;
    }
    // One character at a time, so each "S" counts separately and an "M" is seen on its own.
    const std::string got = pty_.ReadUpTo(1, std::chrono::milliseconds(0));
    if (got.empty()) continue;
    if (got[0] == 'M') {
      heard_ = got;
      said_.clear();
      ++wire_;
      lineFree_ = exchangeStarted_ = Clock::now();
      waitingForPtt = 0;
      if (!TakeMemory()) break;
    } else if (got[0] == 'S' && ++waitingForPtt >= pttAfter_ && plan_.fault != P220Fault::kNoPtt) {
      heard_.clear();
      said_.clear();
      lineFree_ = exchangeStarted_ = Clock::now();
      waitingForPtt = 0;
      if (!GiveMemory()) break;
    }
  }
  // False only after kUnplugged.
  return !dead_;
}

}  // namespace radiobench
