#include "kqp240/fill.h"

#include <string>

#include "kqp240/fill_sections.h"
#include "kqp240/image.h"
#include "shell/loading.h"
#include "kqp240/report_reader.h"
#include "shell/data_file.h"
#include "shell/data_text.h"
#include "shell/error.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

// Where the page header, copied at the top of the report, holds the
// buffer's header.
constexpr int kSerialColumn = 45;
constexpr int kDateColumn = 70;
constexpr int kDateWidth = 10;
constexpr int kCommentColumn = 10;

std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The first page header of the report: serial number and date on its first
// row, comment and time on the next.
void ReadHeader(ReportReader& in, Buffer& b) {
  FoundLine first = in.Find("Serial#:");
  first.pos = 1;  // the header is read by screen column
  b.serial = first.At(kSerialColumn - 1, kSerialLength);
  b.date = TrimmedRight(first.At(kDateColumn - 1, kDateWidth));
  FoundLine second = in.Next();
  second.pos = 1;
  b.comment = second.At(kCommentColumn - 1, kCommentLength);
  b.time = TrimmedRight(second.At(kDateColumn - 1, kDateWidth));
}

// The keys that decline a load decline a fill too.
bool Refused(const Session& s, const Key& key) {
  const std::string& refusals = s.profile().files.loadRefusals;
  return !key.extended && key.ch != 0 && refusals.find(static_cast<char>(key.ch)) != std::string::npos;
}

}  // namespace

void FillFromReport(Session& s) {
  Buffer& b = s.buffer();
  try {
    if (s.input() == nullptr) s.OpenInput(b.name);
    DataReader lines(*s.input());
    ReportReader in(lines);
    ReadHeader(in, b);

    s.DrawPageHeader(6);
    s.screen().PutText(12, 20, "Fill file:" + b.name + ", in buffer,[y]/n?");
    if (Refused(s, s.ReadKey())) {
      RefuseLoad(s);
      s.ShowMessage(s.profile().texts.commandIgnored);
      return;
    }
    ShowProgress(s, 21, 29, "... Filling:" + b.name);

    PortableImage image(b.image);
    image.StoreText(kSerialAt, kSerialLength, b.serial);
    image.StoreText(kCommentAt, kCommentLength, b.comment);
    ReadRadioParameters(in, image);
    ReadSystems(s, in, image);
  } catch (const TrapError&) {
    // Whatever was read so far is no buffer: the fill leaves none.
    UndoLoad(s);
    throw;
  }
  FinishLoading(s, "file:" + b.name + ",Filled into buffer");
}

}  // namespace radiobench::kqp240
