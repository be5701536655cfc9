/*
 * PrintReport chooses the destination, then drives a ReportWriter through Start, the profile's
 * report callback and Finish. Rows are lifted from the session's screen, control characters are
 * blanked, each row is marked with ">" and presented, and the text is written with CR LF ends.
 * Line does not count lines; page breaks happen only where the report calls KeepTogether or
 * NewPage.
 */
#include "shell/report_writer.h"

#include <memory>
#include <string>

#include "shell/data_file.h"
#include "shell/printer_port.h"
#include "shell/session.h"

namespace radiobench {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

}  // namespace

// With both page lengths at 0, KeepTogether only counts lines and never breaks a page.
PrinterCodes PrinterCodes::None() {
  PrinterCodes none;
  none.setUp.clear();
  none.end.clear();
  none.headingOn.clear();
  none.headingOff.clear();
  none.pageLines = none.percentPageLines = 0;
  none.closingFormFeed = false;
  return none;
}

PrinterCodes PrinterCodes::Condensed() {
  PrinterCodes condensed;
  condensed.setUp = "\x0f" "\x1b" "S0" "\x1b" "A" "\x05";
  condensed.end = "\x12" "\x1b" "T" "\x1b" "2";
  condensed.headingOn.clear();
  condensed.headingOff.clear();
  condensed.pageLines = 60;
  // Compact reports therefore get no page breaks, while the others break every 60 lines.
  condensed.percentPageLines = 0;
  return condensed;
}

ReportWriter::ReportWriter(Session& session, ByteSink& out, bool printer)
    : session_(session), out_(out), codes_(session.profile().printerCodes), printer_(printer) {
  const std::string& comment = session.buffer().comment;
  // Compact mode is decided once, from the buffer's comment at construction. codes_ refers to the
  // profile's codes, so the profile must outlive the writer.
  compact_ = !comment.empty() && comment.front() == '%';
}

void ReportWriter::Start() {
  if (compact_) out_.Write(codes_.setUp);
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
  // A control character that reached the page (a comment edited by hand,
  // a device's memory) would reach the printer as a command: it is printed
  // as a blank, as the data files write it.
  for (char& c : text) {
    // The cast keeps bytes 128 and above, such as the box pieces, which a signed char would
    // otherwise see as negative and blank.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  // The mark is placed after the text is taken, so the copy still holds the character that ">"
  // covers.
  screen.PutText(row, from, ">");
  session_.console().Present(screen);
  return text;
}

void ReportWriter::CopyRow(int row, int from, int to) { Line(TakeRow(row, from, to)); }

void ReportWriter::CopyRows(int first, int last, int from, int to) {
  for (int row = first; row <= last; ++row) CopyRow(row, from, to);
}

void ReportWriter::CopyHeading(int row, int from, int to) {
  Line(codes_.headingOn + TakeRow(row, from, to) + codes_.headingOff);
}

void ReportWriter::NewPage() {
  out_.Write(kFormFeed);
  out_.Write(kLineEnd);
  lineCount_ = 0;
}

void ReportWriter::KeepTogether(int lines) {
  // With a page length of 60, 55 lines used and a section of 8, the check 60 − 8 = 52 < 55 starts
  // a new page and the count becomes 8.
  if (pageLength() > 0 && pageLength() - lines < lineCount_) NewPage();
  lineCount_ += lines;
}

void ReportWriter::Finish() {
  if (compact_) out_.Write(codes_.end);
  if (printer_ && codes_.closingFormFeed) out_.Write(kFormFeed);
  out_.Close();
}

void PrintReport(Session& s) {
  const ProgramProfile& p = s.profile();
  const FileDialogTexts& t = p.files;
  std::string typed;
  for (;;) {
    s.DrawFileDirectory();
    s.screen().PrintLine(t.printPrompt);
    typed = s.ReadLine(t.printNamePrompt);
    // The question is asked again only when the profile allows it and the answer would otherwise
    // be refused below for an invalid name.
    bool askAgain = t.printAsksAgain && !typed.empty() && typed != "p" && typed != "P" &&
                    !IsMenuAnswer(typed) && !Session::ValidFileName(typed);
    if (!askAgain) break;
  }

  std::unique_ptr<ByteSink> out;
  // An empty answer, like "p" or "P", sends the report to the printer.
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
  // A profile without a report still gets the set-up codes, the end codes and a closed
  // destination.
  if (p.report) p.report(s, report);
  report.Finish();
  s.ShowOperationMessage(t.printingComplete);
}

}  // namespace radiobench
