#include "kqp240/link.h"

#include <algorithm>

#include "kqp240/band_pass.h"
#include "kqp240/image.h"
#include "shell/loading.h"
#include "kqp240/srecord.h"
#include "shell/basic_number.h"
#include "shell/serial_link.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

// The device address map: radio parameters, the ten system blocks, a range
// the buffer does not keep, and the ten alpha blocks.
constexpr uint16_t kSystemsAt = 0x080;
constexpr uint16_t kUnkeptAt = 0x800;
constexpr uint16_t kAlphaAt = 0x880;
constexpr uint16_t kLastRecordAt = 0xFF0;
constexpr int kStandardRecords = 128;
constexpr int kDisplayRecords = 256;

// Characters the portable may send around an expected answer before it is
// taken for a device that has lost its way.
constexpr size_t kMostStray = 64;
// The "!" of programming mode that may still come before the ">" of receive.
constexpr int kMostAnnouncements = 9;

constexpr int kProgressRow = 23;

bool Unkept(uint16_t address) { return address >= kUnkeptAt && address < kAlphaAt; }

// Where a device address lives in the buffer's image (the image keeps the
// alpha blocks right behind the system blocks).
size_t ImageIndex(uint16_t address) { return address < kUnkeptAt ? address : address - 128u; }

// The progress line of row 23: the system whose block a record belongs to,
// and the alpha blocks once they start.
void ShowPlace(Screen& screen, uint16_t address, std::string_view leader, int leaderCol) {
  if (address < kSystemsAt) {
    screen.PutText(kProgressRow, leaderCol, leader);
    return;
  }
  if (Unkept(address)) {
    screen.PutText(kProgressRow, 35, " alpha: 0 ");
    return;
  }
  uint16_t blocksAt = address < kUnkeptAt ? kSystemsAt : kAlphaAt;
  int system = (address - blocksAt) / kBlockSize + 1;
  screen.PutText(kProgressRow, 42, PlainNumber(static_cast<double>(system)) + " ");
}

RecordData DataAt(std::vector<uint8_t>& image, uint16_t address) {
  RecordData data;
  if (Unkept(address)) {
    data.fill(0xFF);
  } else {
    std::copy_n(image.begin() + ImageIndex(address), kRecordBytes, data.begin());
  }
  return data;
}

bool SendImage(Session& s, SerialLink& link) {
  constexpr std::string_view kLeader = "Transmitting system: 0 ";
  constexpr int kLeaderCol = 22;
  link.ReadUntil('!', kMostStray);
  link.Write(">");
  if (link.ReadPast('!', kMostStray) != '\r') link.Fail();

  Screen& screen = s.screen();
  screen.PutText(kProgressRow, kLeaderCol, kLeader);
  std::vector<uint8_t>& image = s.buffer().image;
  PortableImage portable(image);
  for (int i = 0; i < 32; ++i) portable.P(i) = 0;
  const int records = portable.DisplayModel() ? kDisplayRecords : kStandardRecords;
  // Only what the portable answers to the records counts: "!!" pairs of
  // the announcement must not add up to its error mark.
  std::string replies;
  for (int r = 0; r < records; ++r) {
    const auto address = static_cast<uint16_t>(r * kRecordBytes);
    ShowPlace(screen, address, kLeader, kLeaderCol);
    s.console().Present(screen);
    link.Write(FormatS1(address, DataAt(image, address)));
    replies += link.ReadUntil('\r', kMostStray);
    if (replies.find("!!!") != std::string::npos) link.Fail();
  }
  link.FinishTransmit(kEndRecord);
  return true;
}

bool TakeImage(Session& s, SerialLink& link) {
  constexpr std::string_view kLeader = "Receiving system: 0 ";
  constexpr int kLeaderCol = 25;
  Screen& screen = s.screen();
  char first = link.ReadChar();
  if (first != '!' && first != '>' && link.AbortKeyPressed()) link.Abandon();
  s.ShortBeep();
  screen.PutText(18, 25, "4.) press PTT");
  s.console().Present(screen);
  // A portable whose PTT was pressed early has said its ">" already.
  if (first != '>' && link.ReadPast('!', kMostAnnouncements) != '>') link.Fail();

  std::vector<uint8_t>& image = s.buffer().image;
  for (;;) {
    link.Write("\r");
    link.ReadUntil('S', kMostStray);
    std::string type = link.Read(3);
    if (type == "903") break;  // the rest of S9 is not read
    if (type != kS1Start.substr(1)) link.Fail();
    std::optional<S1Record> record = ParseS1Body(link.Read(kS1Length - kS1Start.size()));
    // Only a whole record at a record's place is stored: nothing lands
    // between two records or outside the image.
    if (!record || !record->Intact() || record->address % kRecordBytes != 0 ||
        record->address > kLastRecordAt) {
      link.Fail();
    }
    ShowPlace(screen, record->address, kLeader, kLeaderCol);
    s.console().Present(screen);
    if (!Unkept(record->address)) {
      std::copy(record->data.begin(), record->data.end(), image.begin() + ImageIndex(record->address));
    }
  }
  s.CompletionTone();
  link.Close();
  ClockText now = s.console().Now();
  Buffer& buffer = s.buffer();
  buffer.date = now.date;
  buffer.time = now.time;
  buffer.comment = PortableImage(image).Text(kCommentAt, kCommentLength);
  FinishLoading(s);
  return true;
}

}  // namespace

void Transmit(Session& s) {
  BandPass(s);
  RunLink(s, LinkDirection::kTransmit, [&](SerialLink& link) { return SendImage(s, link); });
}

void Receive(Session& s) {
  RunReceive(s, [&](SerialLink& link) { return TakeImage(s, link); });
}

}  // namespace radiobench::kqp240
