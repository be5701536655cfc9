#include "shell/report_writer.h"

#include <memory>
#include <string>

#include "shell/data_file.h"
#include "shell/printer_port.h"
#include "shell/session.h"

namespace radiobench {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";
// Eighth-inch line spacing, elite pitch, left margin 8.
constexpr std::string_view kEpsonSetUp = "\x1b" "0" "\x1b" "M" "\x1b" "l" "\x08"sv;
// Sixth-inch line spacing, pica pitch, left margin 0.
constexpr std::string_view kEpsonEnd = "\x1b" "2" "\x1b" "P" "\x1b" "l" "\0"sv;
constexpr std::string_view kBoldOn = "\x1b" "E"sv;
constexpr std::string_view kBoldOff = "\x1b" "F"sv;

}  // namespace

ReportWriter::ReportWriter(Session& session, ByteSink& out, bool printer)
    : session_(session), out_(out), printer_(printer) {
  controlCodes_ = session.profile().files.printerCodes;
  const std::string& comment = session.buffer().comment;
  epson_ = controlCodes_ && !comment.empty() && comment.front() == '%';
}

void ReportWriter::Start() {
  if (epson_) out_.Write(kEpsonSetUp);
}

void ReportWriter::Line(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  out_.Write(line);
}

void ReportWriter::Separator() { Line(std::string(79, '-')); }

std::string ReportWriter::TakeRow(int row, int from, int to) {
  Screen& screen = session_.screen();
  std::string text = screen.Row(row, from, to);
  screen.PutText(row, from, ">");
  session_.console().Present(screen);
  return text;
}

void ReportWriter::CopyRow(int row, int from, int to) { Line(TakeRow(row, from, to)); }

void ReportWriter::CopyRows(int first, int last, int from, int to) {
  for (int row = first; row <= last; ++row) CopyRow(row, from, to);
}

void ReportWriter::CopyHeading(int row, int from, int to) {
  std::string line(kBoldOn);
  line += TakeRow(row, from, to);
  line += kBoldOff;
  Line(line);
}

void ReportWriter::KeepTogether(int lines) {
  if (pageLength() - lines < lineCount_) {
    out_.Write(kFormFeed);
    out_.Write(kLineEnd);
    lineCount_ = 0;
  }
  lineCount_ += lines;
}

void ReportWriter::Finish() {
  if (epson_) out_.Write(kEpsonEnd);
  if (printer_ && controlCodes_) out_.Write(kFormFeed);
  out_.Close();
}

void PrintReport(Session& s) {
  const ProgramProfile& p = s.profile();
  const FileDialogTexts& t = p.files;
  s.DrawFileDirectory();
  if (!t.printPrompt.empty()) s.screen().PrintLine(t.printPrompt);
  std::string typed = s.ReadLine(t.printNamePrompt);

  std::unique_ptr<ByteSink> out;
  bool printer = typed.empty() || typed == "p" || typed == "P";
  if (printer) {
    out = OpenPrinter(s.environment());
  } else {
    if (IsMenuAnswer(typed)) {
      s.ShowMessage(p.texts.commandIgnored);
      return;
    }
    // A report is named as typed: the data path is for data files.
    if (!Session::ValidFileName(typed)) {
      s.ShowOperationMessage(p.texts.fileNameNotValid);
      return;
    }
    if (!MayReplace(s, typed)) {
      s.ShowMessage(p.texts.commandIgnored);
      return;
    }
    out = std::make_unique<ReplacementFile>(typed);
  }

  ReportWriter report(s, *out, printer);
  report.Start();
  if (p.report) p.report(s, report);
  report.Finish();
  s.ShowOperationMessage(t.printingComplete);
}

}  // namespace radiobench
