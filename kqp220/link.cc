// "t" and "r" with the portable: every character of a record echoed by the
// side that receives it, every record acknowledged with "+". The operator
// switches the radio on, presses a key, and the radio's "S" is the contact;
// a read waits for the Push-To-Talk. Those two waits end only with the
// radio or with "m", "M" or Esc; every other wait has the answer limit.
#include "kqp220/link.h"

#include <string>

#include "kqp220/commands.h"
#include "kqp220/loading.h"
#include "kqp220/wire_records.h"
#include "shell/byte_digits.h"
#include "shell/serial_link.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

namespace {

// A radio in programming mode repeats "S"; more of them than this where an
// answer is due is no answer.
constexpr int kMostSignals = 64;

// Sends one character and takes its echo.
void SendEchoed(SerialLink& link, char c) {
  link.Write(std::string(1, c));
  if (link.ReadChar() != c) link.Fail();
}

void Expect(SerialLink& link, char wanted, char got) {
  if (got != wanted) link.Fail();
}

std::optional<WriteSelection> ChooseSelection(Session& s) {
  Screen& screen = s.screen();
  s.DrawPageHeader(6);
  screen.Locate(12, 20);
  const std::string entire = s.ReadLine("Transmit entire buffer, [y]/n");
  if (entire != "n" && entire != "N") return WriteSelection::kEntire;
  s.DrawPageHeader(6);
  screen.PrintLine();
  screen.PrintLine("     The 'clear eeprom' command is not sent with the C & R selections");
  screen.PrintLine();
  screen.PrintLine();
  for (const char* line : {" C  - Transmit only Channel ( Rx>0 ) information",
                           " R  - Transmit Radio and channel ( Rx>0 ) information",
                           " [] - Transmit entire buffer", " X  - eXit, ignore command"}) {
    screen.Locate(screen.row(), 9);
    screen.PrintLine(line);
    screen.PrintLine();
    screen.PrintLine();
  }
  const std::string chosen = s.ReadLine("Enter selection: ");
  if (chosen == "x" || chosen == "X") return std::nullopt;
  if (chosen == "c" || chosen == "C") return WriteSelection::kChannels;
  if (chosen == "r" || chosen == "R") return WriteSelection::kRadioAndChannels;
  return WriteSelection::kEntire;
}

bool Write(SerialLink& link, WriteSelection selection) {
  Session& s = link.session();
  link.Write("M");
  Expect(link, 'A', link.ReadPast('S', kMostSignals));
  link.Write("A");
  Expect(link, '+', link.ReadChar());
  s.screen().PutText(24, 20, "Transmitting channel: 0 ");
  const std::vector<std::string> records = WireRecords(PortableImage(s.buffer().image), selection);
  for (const std::string& record : records) {
    if (record[0] == '*') {
      s.screen().PutText(24, 20, "Transmitting channel: " + std::to_string(NibbleValue(record[3]).value_or(0)) + " ");
      s.console().Present(s.screen());
    }
    for (char c : record) SendEchoed(link, c);
    if (record[0] == '.') break;
    link.Write(" ");
    Expect(link, '+', link.ReadChar());
  }
  link.FinishTransmit(" ");
  return true;
}

// The operator presses the Push-To-Talk: until then every "S" of the radio
// is answered with "S" and a line end.
void AwaitPushToTalk(SerialLink& link) {
  for (;;) {
    const SerialLink::Heard heard = link.Listen();
    if (heard.kind == SerialLink::Heard::Kind::kAbortKey) link.Abandon();
    if (heard.kind == SerialLink::Heard::Kind::kTimeUp) link.Fail();
    if (heard.ch == 'M') return;
    link.Write("S\r\n");
  }
}

bool Read(SerialLink& link) {
  Session& s = link.session();
  Screen& screen = s.screen();
  s.WarningTone();
  screen.PutText(19, 23, "* 5.) press Push-To-Talk");
  s.console().Present(screen);
  AwaitPushToTalk(link);
  link.Write("A");
  Expect(link, 'A', link.ReadPast('M', kMostSignals));
  screen.PutText(24, 23, "Receiving channel: 0 ");

  PortableImage image(s.buffer().image);
  int channel = 0;
  for (;;) {
    link.Write("+");
    std::string record(1, link.ReadChar());
    link.Write(record);
    const char countDigit = link.ReadChar();
    link.Write(std::string(1, countDigit));
    record += countDigit;
    const std::optional<int> count = NibbleValue(countDigit);
    if (!count || *count > kMaxNibbles) link.Fail();
    if (record[0] == '.') break;
    for (int i = 0; i < *count; ++i) {
      const char digit = link.ReadChar();
      link.Write(std::string(1, digit));
      record += digit;
    }
    if (!ReceiveRecord(image, channel, record)) link.Fail();
    if (record[0] == '*') {
      screen.PutText(24, 23, "Receiving channel: " + std::to_string(channel) + " ");
      s.console().Present(screen);
    }
    Expect(link, ' ', link.ReadChar());
  }
  s.CompletionTone();
  link.Close();
  const ClockText now = s.console().Now();
  s.buffer().date = now.date;
  s.buffer().time = now.time;
  return FinishRecords(s);
}

}  // namespace

LinkProfile PortableLink() {
  LinkProfile link;
  link.texts.notFound = "where's the radio";
  using Kind = OperatorStep::Kind;
  link.steps = {
      {8, 25, "1.) turn OFF radio"},
      {10, 25, "2.) connect programming cable to ", Kind::kPortName},
      {12, 25, "3.) turn ON radio"},
      {15, 29, "to abort: turn radio off/on"},
      {17, 25, "4.) press any key to continue or M)enu ...", Kind::kAnyKey},
  };
  link.found.text.clear();
  link.codeMark.clear();
  // The radio's "S"; the wait ends only with it or an abort key (its bound
  // is the technician's, not the radio's).
  link.contact = [](SerialLink& l) {
    for (;;) {
      const SerialLink::Heard heard = l.Listen();
      if (heard.kind == SerialLink::Heard::Kind::kAbortKey) return Contact::kAborted;
      if (heard.kind == SerialLink::Heard::Kind::kTimeUp) return Contact::kTimedOut;
      if (heard.ch == 'S') return Contact::kFound;
    }
  };
  link.announceLimit = kOperatorLimit;
  link.answerLimit = kAnswerLimit;
  return link;
}

void Transmit(Session& s) {
  const std::optional<WriteSelection> selection = ChooseSelection(s);
  if (!selection) {
    s.ShowMessage(s.profile().texts.commandIgnored);
    return;
  }
  RunLink(s, LinkDirection::kTransmit, [&](SerialLink& link) { return Write(link, *selection); });
}

void Receive(Session& s) {
  Buffer& b = s.buffer();
  Screen& screen = s.screen();
  screen.Locate(22, 1);
  screen.PrintLine(std::string(79, ' '));
  screen.PutText(23, 66, "<");
  screen.Locate(23, 1);
  const std::string comment = s.ReadLine(" comment line: >");
  b.comment = comment == "\x1b" ? "" : comment;
  const ClockText now = s.console().Now();
  b.date = now.date;
  b.time = now.time;
  // A receive that does not complete leaves an empty buffer, without the
  // comment typed for it.
  if (!RunReceive(s, Read)) b.comment.clear();
}

}  // namespace radiobench::kqp220
