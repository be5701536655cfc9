#include "shell/serial_link.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "shell/error.h"
#include "shell/session.h"

namespace radiobench {

namespace {

using std::chrono::milliseconds;

// The device code shown on the connect page: the mark and five more.
constexpr size_t kCodeLength = 7;

}  // namespace

bool SerialLink::IsAbortKey(const Key& key) const {
  return !key.extended && profile_.abortKeys.find(static_cast<char>(key.ch)) != std::string::npos;
}

SerialLink::SerialLink(Session& session) : SerialLink(session, session.profile().link) {}

SerialLink::SerialLink(Session& session, const LinkProfile& profile)
    : session_(session), profile_(profile) {
  if (session.linkPorts()) port_ = session.linkPorts()();
  if (!port_) port_ = std::make_unique<SerialPort>();
}

// A device input/output error repeats the failing step, a bounded number of
// times: a line that stays dead gives the device up instead of hanging the
// program, and a port that takes no more data is a device that stopped.
template <typename F>
auto SerialLink::Retrying(F step) {
  for (int attempt = 0;; ++attempt) {
    try {
      return step();
    } catch (const TrapError& e) {
      if (e.code() == kDeviceIoError && attempt < kIoRetries) {
        session_.console().Pause(kIoRetryPause);
        continue;
      }
      if (e.code() == kDeviceIoError || e.code() == kDeviceTimeout) Fail();
      throw;
    }
  }
}

SerialLink::Contact SerialLink::Connect() {
  if (!ShowSteps()) return Contact::kAborted;
  port_->Open(session_.PortName() + session_.profile().openOptions, session_.environment());
  answer_.clear();
  pending_.clear();
  keyboardQuiet_ = false;
  // The limit runs from the opening of the port, on the console's
  // monotonic clock, so that a wait across midnight ends on time.
  contactEnd_ = session_.console().Monotonic() + profile_.announceLimit;
  const Contact contact = profile_.contact ? profile_.contact(*this) : AwaitAnnouncement();
  if (contact != Contact::kFound) {
    Close();
    return contact;
  }
  ShowFound();
  return Contact::kFound;
}

bool SerialLink::ShowSteps() {
  Screen& screen = session_.screen();
  const std::string port = session_.PortName();
  const std::vector<OperatorStep> steps = profile_.stepsFor ? profile_.stepsFor(session_) : profile_.steps;
  for (const OperatorStep& step : steps) {
    switch (step.kind) {
      case OperatorStep::Kind::kText:
        screen.PutText(step.row, step.col, step.text);
        break;
      case OperatorStep::Kind::kPortName:
        screen.PutText(step.row, step.col,
                       step.text + port + " (" + SerialPort::DeviceFor(port, session_.environment()) + ")");
        break;
      case OperatorStep::Kind::kAnyKey:
        screen.PutText(step.row, step.col, step.text);
        if (IsAbortKey(session_.ReadKey())) return false;
        break;
    }
  }
  session_.console().Present(screen);
  return true;
}

void SerialLink::ShowFound() {
  const OperatorStep& found = profile_.found;
  std::string hint = found.text;
  if (!profile_.codeMark.empty()) {
    TakeDeviceCode();
    hint += profile_.texts.codeLabel + DeviceCode();
  }
  if (hint.empty()) return;
  session_.screen().PutText(found.row, found.col, hint);
  session_.console().Present(session_.screen());
}

SerialLink::Heard SerialLink::Listen() {
  Console& console = session_.console();
  for (;;) {
    TakeWaiting();
    if (!pending_.empty()) {
      const char c = pending_.front();
      pending_.erase(0, 1);
      return {Heard::Kind::kChar, c};
    }
    const auto now = console.Monotonic();
    if (now >= contactEnd_) return {Heard::Kind::kTimeUp};
    if (WaitPortOrKey(std::chrono::ceil<milliseconds>(contactEnd_ - now))) return {Heard::Kind::kAbortKey};
  }
}

SerialLink::Contact SerialLink::AwaitAnnouncement() {
  std::string pair;
  for (;;) {
    const Heard heard = Listen();
    if (heard.kind == Heard::Kind::kTimeUp) return Contact::kTimedOut;
    if (heard.kind == Heard::Kind::kAbortKey) return Contact::kAborted;
    pair += heard.ch;
    if (pair.size() < 2) continue;
    answer_ += pair;
    if (pair == profile_.announcement) return Contact::kFound;
    pair.clear();
  }
}

std::optional<char> SerialLink::NextChar(milliseconds limit) {
  if (!Fill(1, limit)) return std::nullopt;
  const char c = pending_.front();
  pending_.erase(0, 1);
  return c;
}

// One look at what is waiting: a device that never stops sending must not
// hold the drain up.
void SerialLink::DrainInput() {
  pending_.clear();
  TakeWaiting();
  pending_.clear();
}

bool SerialLink::AbortKeyPressed() {
  std::optional<Key> key = session_.console().WaitKey(milliseconds::zero());
  return key && IsAbortKey(*key);
}

void SerialLink::TakeWaiting() {
  pending_ += Retrying([&] { return port_->ReadUpTo(4096, milliseconds::zero()); });
}

bool SerialLink::TakeKeys() {
  bool any = false;
  while (std::optional<Key> key = session_.console().WaitKey(milliseconds::zero())) {
    if (IsAbortKey(*key)) return true;
    any = true;
  }
  // A keyboard descriptor that woke the wait without giving a key (part of
  // a key sequence, a terminal at its end) is left out of the next wait for
  // a slice, so that it cannot make the wait spin.
  keyboardQuiet_ = !any;
  return false;
}

bool SerialLink::WaitPortOrKey(milliseconds limit) {
  Console& console = session_.console();
  const int keyboard = console.KeyboardFd();
  if (keyboard < 0 || port_->fd() < 0) {
    // Without a descriptor for the keyboard, the keyboard and the port are
    // waited on in turn, a slice each.
    const milliseconds slice = std::min(limit, kKeyboardSlice);
    std::optional<Key> key = console.WaitKey(slice);
    if (key && IsAbortKey(*key)) return true;
    Retrying([&] { return port_->WaitReadable(slice); });
    return false;
  }
  // The port, the request to end the program, and the keyboard unless it
  // is left out for a slice.
  const int end = console.EndRequestFd();
  console.EndIfAsked();
  const bool withKeyboard = !keyboardQuiet_;
  pollfd waits[3] = {{port_->fd(), POLLIN, 0}, {end, POLLIN, 0}, {keyboard, POLLIN, 0}};
  const milliseconds wait = withKeyboard ? limit : std::min(limit, kKeyboardSlice);
  int ready = poll(waits, withKeyboard ? 3 : 2, static_cast<int>(wait.count()));
  if (ready < 0 && errno != EINTR) ThrowErrno("poll");
  if (waits[1].revents != 0) console.EndIfAsked();
  // A hung-up line: the port itself says so, as a device input/output error.
  if ((waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    Retrying([&] { return port_->WaitReadable(milliseconds::zero()); });
  }
  if (withKeyboard) return waits[2].revents != 0 && TakeKeys();
  // After a quiet slice: curses may since have finished a key it held back.
  bool aborted = TakeKeys();
  keyboardQuiet_ = false;
  return aborted;
}

bool SerialLink::AwaitPortOrEnd(const Deadline& deadline) {
  Console& console = session_.console();
  const int end = console.EndRequestFd();
  if (end < 0 || port_->fd() < 0) return false;
  // A request that came while the screen was being shown has been taken
  // from the descriptor already.
  console.EndIfAsked();
  pollfd waits[2] = {{port_->fd(), POLLIN, 0}, {end, POLLIN, 0}};
  if (poll(waits, 2, static_cast<int>(deadline.Remaining().count())) < 0 && errno != EINTR) {
    ThrowErrno("poll");
  }
  if (waits[1].revents != 0) console.EndIfAsked();
  return true;
}

void SerialLink::TakeDeviceCode() {
  const std::string& mark = profile_.codeMark;
  // Only characters that can still be the code are waited for; anything
  // else belongs to the exchange and stays where the exchange reads it.
  while (pending_.size() < kCodeLength) {
    size_t n = std::min(pending_.size(), mark.size());
    if (pending_.compare(0, n, mark, 0, n) != 0) return;
    if (!Fill(pending_.size() + 1, kCodeGap)) break;
  }
  if (pending_.starts_with(mark)) {
    size_t n = std::min(pending_.size(), kCodeLength);
    answer_ += pending_.substr(0, n);
    pending_.erase(0, n);
  }
}

std::string SerialLink::DeviceCode() const {
  const std::string& mark = profile_.codeMark;
  size_t at = answer_.find(mark);
  std::string code = at == std::string::npos ? mark : answer_.substr(at, kCodeLength);
  code.resize(kCodeLength, 'x');
  return code;
}

bool SerialLink::Fill(size_t n, milliseconds limit) {
  Deadline deadline(limit);
  while (pending_.size() < n) {
    // Where the wait could watch the request to end the program too, the
    // port is only looked at once that wait is over.
    const bool watched = AwaitPortOrEnd(deadline);
    const milliseconds wait = watched ? milliseconds::zero() : deadline.Remaining();
    std::string got = Retrying([&] { return port_->ReadUpTo(n - pending_.size(), wait); });
    if (!got.empty()) {
      pending_ += got;
      continue;
    }
    if (!watched || deadline.Passed()) return false;
  }
  return true;
}

char SerialLink::ReadChar() { return Read(1)[0]; }

std::string SerialLink::Read(size_t n) {
  if (!Fill(n, profile_.answerLimit)) Fail();
  std::string got = pending_.substr(0, n);
  pending_.erase(0, n);
  return got;
}

char SerialLink::ReadPast(char skip, int most) {
  for (int skipped = 0;; ++skipped) {
    char c = ReadChar();
    if (c != skip || skipped == most) return c;
  }
}

std::string SerialLink::ReadUntil(char wanted, size_t most) {
  std::string before;
  for (;;) {
    char c = ReadChar();
    if (c == wanted) return before;
    if (before.size() == most) Fail();
    before += c;
  }
}

void SerialLink::Write(std::string_view bytes) {
  Retrying([&] { port_->Write(bytes); });
}

void SerialLink::Alarm(std::string_view message) {
  Close();
  Console& console = session_.console();
  const LinkFailure& failure = profile_.failure;
  if (failure.alarm) {
    for (int i = 0; i < 10; ++i) {
      console.Tone(999, kTick);
      console.Pause(failure.alarmPause);
    }
  }
  if (message.empty()) message = failure.text;
  if (message.empty()) message = session_.profile().texts.pgmErr;
  session_.ShowOperationMessage(message);
}

void SerialLink::FinishTransmit(std::string_view closing) {
  session_.CompletionTone();
  if (!closing.empty()) Write(closing);
  // Close waits for the closing text to leave the port.
  Close();
  session_.ShowOperationMessage(profile_.texts.transmitComplete);
  session_.CompletionTone();
}

bool RunLink(Session& session, LinkDirection direction,
             const std::function<bool(SerialLink&)>& exchange) {
  return RunLink(session, session.profile().link, direction, exchange);
}

bool RunLink(Session& session, const LinkProfile& profile, LinkDirection direction,
             const std::function<bool(SerialLink&)>& exchange) {
  const LinkTexts& t = profile.texts;
  session.DrawPageHeader(profile.headerPage);
  session.screen().PrintLine();
  session.screen().PrintLine(direction == LinkDirection::kTransmit ? t.beforeTransmit
                                                                   : t.beforeReceive);
  SerialLink link(session, profile);
  try {
    switch (link.Connect()) {
      case Contact::kTimedOut:
        session.ShowOperationMessage(t.notFound);
        return false;
      case Contact::kRefused:
        session.ShowOperationMessage(t.refused);
        return false;
      case Contact::kAborted:
        session.ShowMessage(session.profile().texts.commandIgnored);
        return false;
      case Contact::kFound:
        break;
    }
    return exchange(link);
  } catch (const DeviceFailure& failure) {
    link.Alarm(failure.message);
    return false;
  } catch (const OperatorAbort&) {
    link.Close();
    session.ShowMessage(session.profile().texts.commandIgnored);
    return false;
  }
}

bool RunReceive(Session& session, const std::function<bool(SerialLink&)>& exchange) {
  const auto forget = [&session] {
    const ProgramProfile& p = session.profile();
    session.buffer().state = BufferState::kEmpty;
    if (p.clearImage) p.clearImage(session);
    if (p.clearTables) p.clearTables(session);
  };
  bool done = false;
  try {
    done = RunLink(session, LinkDirection::kReceive, exchange);
  } catch (...) {
    forget();
    throw;
  }
  if (!done) forget();
  return done;
}

}  // namespace radiobench
