#include "devices/portable.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "kqp240/srecord.h"
#include "shell/byte_digits.h"

namespace radiobench {

namespace {

using std::chrono::milliseconds;
using kqp240::FormatS1;
using kqp240::kEndRecord;
using kqp240::kRecordBytes;
using kqp240::kS1Length;
using kqp240::kS1Start;
using kqp240::RecordData;

constexpr size_t kEndLength = kEndRecord.size();

// The portable's model byte: high nibble 1 for the standard models, which
// have neither repertory numbers nor alpha tags.
constexpr size_t kModelByte = 53;
constexpr int kStandardRecords = 128;
constexpr int kDisplayRecords = 256;

}  // namespace

SimulatedPortable::SimulatedPortable(PtyPair& pty, PortableOptions options)
    : pty_(pty), plan_(options.plan), options_(std::move(options)), memory_(FactoryMemory()), watch_(pty) {}

std::array<uint8_t, SimulatedPortable::kMemorySize> SimulatedPortable::FactoryMemory() {
  std::array<uint8_t, kMemorySize> memory{};
  auto text = [&](size_t at, std::string_view words) { std::copy(words.begin(), words.end(), memory.begin() + at); };
  text(80, "factory settings                ");
  text(112, "P240 0001234    ");
  for (int system = 0; system < 10; ++system) {
    memory[0x080 + 192 * system + 18] = 1;  // home repeater 1
    memory[0x080 + 192 * system + 19] = 1;  // scan weighting 1
  }
  std::fill(memory.begin() + 0x800, memory.begin() + 0x880, 0xFF);
  std::fill(memory.begin() + 0x880, memory.end(), ' ');
  return memory;
}

SimulatedPortable::Wait SimulatedPortable::WaitInput(milliseconds limit) {
  if (dead_) return Wait::kDead;
  pollfd waits[3] = {{pty_.deviceFd(), POLLIN, 0}, {watch_.fd(), POLLIN, 0}, {stopFd_, POLLIN, 0}};
  const int count = stopFd_ >= 0 ? 3 : 2;
  while (poll(waits, count, static_cast<int>(std::max<long long>(limit.count(), 0))) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "portable poll");
  }
  // What the programmer sent before it closed its port is taken first.
  if (waits[0].revents != 0) return Wait::kData;
  if (waits[1].revents != 0) {
    watch_.Take();
    return Wait::kPort;
  }
  if (count == 3 && waits[2].revents != 0) {
    stopped_ = true;
    return Wait::kStop;
  }
  return Wait::kTimeout;
}

void SimulatedPortable::Hear(bool keep) {
  char chunk[512];
  ssize_t n = read(pty_.deviceFd(), chunk, sizeof chunk);
  if (n <= 0) return;
  if (keep) {
    input_.append(chunk, static_cast<size_t>(n));
    heard_.append(chunk, static_cast<size_t>(n));
  }
  wireCharacters_ += static_cast<size_t>(n);
  if (options_.paced) {
    lineFree_ = std::max(lineFree_, Clock::now()) + n * PtyPair::kCharacterTime;
  }
}

void SimulatedPortable::Say(std::string_view text) {
  if (dead_) return;
  said_ += text;
  wireCharacters_ += text.size();
  if (options_.paced) {
    // The answer starts on the wire when what the portable heard has all
    // come in; timing it from the line rather than from a wake-up after a
    // sleep keeps the portable's own delays out of the exchange.
    pty_.WritePaced(text, lineFree_);
    lineFree_ = Clock::now();
  } else {
    pty_.Write(text);
  }
}

bool SimulatedPortable::PullCable() {
  pty_.GoDead();
  dead_ = true;
  return false;
}

bool SimulatedPortable::Serve(int stopFd) {
  stopFd_ = stopFd;
  stopped_ = false;
  while (!stopped_ && !dead_) {
    if (!SwitchedOff()) break;
    if (ProgrammingMode()) Quiet();
  }
  return !dead_;
}

// Off: whatever the programmer sends is lost. The operator switches the
// portable on a moment after the programmer has opened its port, once the
// port is set up (an open clears what came before it).
bool SimulatedPortable::SwitchedOff() {
  Clock::time_point onAt{};
  bool switching = false;
  for (;;) {
    if (!switching && watch_.held() && watch_.uses() != switchedOnAt_ &&
        plan_.fault != PortableFault::kSilence) {
      switchedOnAt_ = watch_.uses();
      onAt = Clock::now() + options_.announcePeriod;
      switching = true;
    }
    if (switching && SwitchedOffSince()) switching = false;
    if (switching && Clock::now() >= onAt) return true;
    auto limit = switching ? std::chrono::ceil<milliseconds>(onAt - Clock::now()) : milliseconds(1000);
    switch (WaitInput(limit)) {
      case Wait::kStop:
      case Wait::kDead:
        return false;
      case Wait::kData:
        Hear(false);
        break;
      default:
        break;
    }
  }
}

// On: the greeting, then "!" every period until the programmer sends ">"
// or the operator presses PTT. Returns false when serving ends.
bool SimulatedPortable::ProgrammingMode() {
  input_.clear();
  Say(options_.greeting);
  int announced = 1;
  auto next = Clock::now() + options_.announcePeriod;
  for (;;) {
    auto left = std::chrono::ceil<milliseconds>(next - Clock::now());
    Wait wait = left.count() > 0 ? WaitInput(left) : Wait::kTimeout;
    if (wait == Wait::kStop || wait == Wait::kDead) return false;
    if (SwitchedOffSince()) return true;
    if (wait == Wait::kPort) continue;
    if (wait == Wait::kData) {
      Hear(true);
      size_t start = input_.find('>');
      if (start == std::string::npos) {
        input_.clear();
        continue;
      }
      input_.erase(0, start + 1);
      heard_ = ">" + input_;
      said_.clear();
      if (plan_.fault == PortableFault::kWrongHandshake) {
        Say(std::string(1, plan_.character));
        return true;
      }
      Say("\r");
      return TakeMemory();
    }
    if (SwitchedOffSince()) return true;
    next += options_.announcePeriod;
    if (announced >= options_.pttAfter) {
      heard_.clear();
      said_.clear();
      if (plan_.fault == PortableFault::kWrongHandshake) {
        Say(std::string(1, plan_.character));
        return true;
      }
      Say(">");
      return GiveMemory();
    }
    // A programmer that reads nothing gets no more than the line holds.
    pollfd room{pty_.deviceFd(), POLLOUT, 0};
    if (poll(&room, 1, 0) == 1) {
      Say("!");
      ++announced;
    }
  }
}

bool SimulatedPortable::Need(size_t n) {
  auto end = Clock::now() + kAnswerLimit;
  while (input_.size() < n) {
    auto left = std::chrono::ceil<milliseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    switch (WaitInput(left)) {
      case Wait::kStop:
      case Wait::kDead:
        return false;
      case Wait::kData:
        Hear(true);
        break;
      default:
        if (SwitchedOffSince()) return false;
        break;
    }
  }
  return true;
}

// The programmer's records into memory, each acknowledged, until S9. A
// record that is not whole and intact, or would fall outside the memory,
// is refused with "!!!".
bool SimulatedPortable::TakeMemory() {
  for (int record = 0;; ++record) {
    do {
      if (!Need(1)) return !stopped_ && !dead_;
      if (input_[0] == 'S') break;
      input_.erase(0, 1);
    } while (true);
    if (!Need(2)) return !stopped_ && !dead_;
    if (input_[1] == '9') {
      if (!Need(kEndLength)) return !stopped_ && !dead_;
      input_.erase(0, kEndLength);
      ++transmitsTaken_;
      if (options_.report) options_.report("took " + std::to_string(record) + " records");
      return true;
    }
    if (!Need(kS1Length)) return !stopped_ && !dead_;
    std::string text = input_.substr(0, kS1Length);
    input_.erase(0, kS1Length);
    if (FaultAt(PortableFault::kDeadLine, record)) return PullCable();
    if (FaultAt(PortableFault::kStall, record)) return true;
    std::optional<kqp240::S1Record> parsed;
    if (text.starts_with(kS1Start)) parsed = kqp240::ParseS1Body(std::string_view(text).substr(kS1Start.size()));
    bool good = parsed && parsed->Intact() && parsed->address % kRecordBytes == 0 &&
                parsed->address + kRecordBytes <= kMemorySize;
    if (!good || FaultAt(PortableFault::kErrorMark, record)) {
      Say("!!!\r");
      continue;
    }
    std::copy(parsed->data.begin(), parsed->data.end(), memory_.begin() + parsed->address);
    Say("\r");
  }
}

// The memory to the programmer: one record for each carriage return, S9
// after the last.
bool SimulatedPortable::GiveMemory() {
  const int records = (memory_[kModelByte] >> 4) == 1 ? kStandardRecords : kDisplayRecords;
  for (int record = 0; record <= records; ++record) {
    for (;;) {
      if (!Need(1)) return !stopped_ && !dead_;
      char c = input_[0];
      input_.erase(0, 1);
      if (c == '\r') break;
    }
    if (record == records) {
      Say(kEndRecord);
      ++receivesGiven_;
      if (options_.report) options_.report("gave " + std::to_string(records) + " records");
      return true;
    }
    if (FaultAt(PortableFault::kDeadLine, record)) return PullCable();
    if (FaultAt(PortableFault::kStall, record)) return true;
    const size_t at = static_cast<size_t>(record) * kRecordBytes;
    RecordData data;
    std::copy_n(memory_.begin() + at, kRecordBytes, data.begin());
    uint16_t address = FaultAt(PortableFault::kAddress, record) ? plan_.address : static_cast<uint16_t>(at);
    std::string text = FormatS1(address, data);
    if (FaultAt(PortableFault::kBadChecksum, record)) {
      text.replace(text.size() - 2, 2, HexPair(kqp240::RecordChecksum(address, data) ^ 0x01));
    }
    if (FaultAt(PortableFault::kCutOff, record)) {
      Say(text.substr(0, text.size() / 2));
      return true;
    }
    Say(text);
  }
  return true;
}

// After an exchange, or after the programmer gave up, the portable says
// nothing until it is switched off.
bool SimulatedPortable::Quiet() {
  while (!SwitchedOffSince()) {
    switch (WaitInput(milliseconds(1000))) {
      case Wait::kStop:
      case Wait::kDead:
        return false;
      case Wait::kData:
        Hear(false);
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace radiobench
