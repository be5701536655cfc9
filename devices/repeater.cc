#include "devices/repeater.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "shell/byte_digits.h"

namespace radiobench {

namespace {

// The repeater as it leaves the bench: a few settings, its CW ID and the
// version of its firmware.
std::vector<uint8_t> FactoryMemory() {
  std::vector<uint8_t> memory(SimulatedRepeater::kMemorySize, 0);
  const uint8_t params[] = {0x05, 0, 15, 10, 4, 3, 0, 0, 0x00, 12, 0x00, 12, 0x20, 23, 0x21, 0x0D};
  for (size_t i = 0; i < sizeof params; ++i) memory[i] = params[i];
  auto text = [&](size_t at, size_t length, std::string_view value, char fill) {
    for (size_t i = 0; i < length; ++i) memory[at + i] = i < value.size() ? value[i] : fill;
  };
  text(32, 32, "bench repeater", ' ');
  text(64, 32, "DE TEST/R", '_');
  text(96, 7, "V2.04  ", ' ');
  return memory;
}

}  // namespace

SimulatedRepeater::SimulatedRepeater(PtyPair& pty, RepeaterFaultPlan plan)
    : pty_(pty), watch_(pty), plan_(plan), memory_(FactoryMemory()) {}

SimulatedRepeater::Wait SimulatedRepeater::WaitInput(std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() < 0) left = std::chrono::milliseconds(0);
    pollfd fds[3] = {{pty_.deviceFd(), POLLIN, 0}, {stopFd_, POLLIN, 0}, {watch_.fd(), POLLIN, 0}};
    int ready = poll(fds, 3, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "repeater poll");
    }
    // The programmer opening or closing its port only matters to the
    // port's exclusive mode.
    if (fds[2].revents != 0) {
      watch_.Take();
      if (fds[0].revents == 0 && fds[1].revents == 0) continue;
    }
    // What the programmer sent is taken before a stop, so that the record
    // of an exchange that has ended holds its last character.
    if (fds[0].revents & POLLIN) return Wait::kData;
    if (fds[1].revents != 0) {
      stopped_ = true;
      return Wait::kStop;
    }
    if (ready == 0) return Wait::kTimeout;
    // The program end hung up with nothing to read: treat it as silence
    // rather than spin on it.
    if (left.count() == 0) return Wait::kTimeout;
    pollfd stop{stopFd_, POLLIN, 0};
    if (poll(&stop, 1, static_cast<int>(left.count())) > 0) {
      stopped_ = true;
      return Wait::kStop;
    }
    return Wait::kTimeout;
  }
}

bool SimulatedRepeater::ReadOne(char& c) {
  if (WaitInput(kAnswerLimit) != Wait::kData) return false;
  std::string got = pty_.ReadUpTo(1, std::chrono::milliseconds(0));
  if (got.empty()) return false;
  c = got[0];
  heard_ += c;
  return true;
}

void SimulatedRepeater::Say(char c) {
  pty_.WritePaced(std::string_view(&c, 1));
  said_ += c;
}

void SimulatedRepeater::SignalProgrammingMode() {
  // The "S" is repeated only while the program end has room for it, so a
  // repeater left on with no programmer listening never blocks.
  pollfd out{pty_.deviceFd(), POLLOUT, 0};
  if (poll(&out, 1, 0) > 0 && (out.revents & POLLOUT)) pty_.WritePaced("S");
}

bool SimulatedRepeater::Quiet() {
  // Silent, as a repeater that has locked up; the operator would switch it
  // off and on again. Characters sent meanwhile are dropped.
  auto end = std::chrono::steady_clock::now() + kQuietTime;
  while (std::chrono::steady_clock::now() < end) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    Wait w = WaitInput(left);
    if (w == Wait::kStop) return false;
    if (w == Wait::kData) pty_.ReadUpTo(64, std::chrono::milliseconds(0));
  }
  return true;
}

bool SimulatedRepeater::FaultAt(int digit, bool& dead) {
  if (digit != plan_.at) return true;
  if (plan_.fault == RepeaterFault::kDeadLine) {
    pty_.GoDead();
    dead = true;
    return false;
  }
  if (plan_.fault == RepeaterFault::kStall) {
    Quiet();
    return false;
  }
  return true;
}

bool SimulatedRepeater::TakeMemory() {
  if (plan_.fault == RepeaterFault::kSilence) return Quiet();
  Say(plan_.fault == RepeaterFault::kWrongLetter ? 'N' : 'O');
  char c;
  if (!ReadOne(c)) return !stopped_;
  if (c != 'O') return true;

  constexpr int kFrameDigits = 2 * kMemorySize + 2;
  std::string frame;
  bool dead = false;
  for (int digit = 0; digit < kFrameDigits; ++digit) {
    if (!FaultAt(digit, dead)) return !dead && !stopped_;
    if (!ReadOne(c)) return !stopped_;
    frame += c;
    bool wrong = plan_.fault == RepeaterFault::kWrongEcho && digit == plan_.at;
    Say(wrong ? static_cast<char>(c == '0' ? '1' : '0') : c);
  }
  unsigned sum = 0;
  for (int i = 0; i < 2 * static_cast<int>(kMemorySize); ++i) sum += static_cast<unsigned char>(frame[i]);
  std::optional<uint8_t> frameSum = HexPairValue(frame[kFrameDigits - 2], frame[kFrameDigits - 1]);
  if (!frameSum || *frameSum != sum % 256) return true;
  // The memory is kept only from a whole frame with the right sum.
  for (size_t i = 0; i < kMemorySize; ++i) {
    memory_[i] = HexPairValue(frame[2 * i], frame[2 * i + 1]).value_or(0);
  }
  ++transmitsTaken_;
  return true;
}

bool SimulatedRepeater::GiveMemory() {
  if (plan_.fault == RepeaterFault::kSilence) return Quiet();
  Say(plan_.fault == RepeaterFault::kWrongLetter ? 'N' : 'M');
  char c;
  if (!ReadOne(c)) return !stopped_;
  if (c != 'O') return true;
  Say('O');

  std::string frame;
  unsigned sum = 0;
  for (uint8_t value : memory_) frame += HexPair(value);
  for (char digit : frame) sum += static_cast<unsigned char>(digit);
  if (plan_.fault == RepeaterFault::kBadSum) ++sum;
  frame += HexPair(static_cast<uint8_t>(sum % 256));

  bool dead = false;
  for (int digit = 0; digit < static_cast<int>(frame.size()); ++digit) {
    if (!FaultAt(digit, dead)) return !dead && !stopped_;
    Say(frame[digit]);
    // The programmer echoes every digit; a wrong echo ends the frame.
    if (!ReadOne(c)) return !stopped_;
    if (c != frame[digit]) return true;
  }
  ++receivesGiven_;
  return true;
}

bool SimulatedRepeater::Serve(int stopFd) {
  stopFd_ = stopFd;
  stopped_ = false;
  for (;;) {
    Wait w = WaitInput(kSignalPeriod);
    if (w == Wait::kStop) return true;
    if (w == Wait::kTimeout) {
      SignalProgrammingMode();
      continue;
    }
    std::string got = pty_.ReadUpTo(1, std::chrono::milliseconds(0));
    if (got.empty()) continue;
    if (got[0] != 'M' && got[0] != 'G') continue;
    heard_ = got;
    said_.clear();
    bool goOn = got[0] == 'M' ? TakeMemory() : GiveMemory();
    if (pty_.dead()) return false;
    if (!goOn) return true;
  }
}

}  // namespace radiobench
