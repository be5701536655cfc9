// The report ("english file"): the program draws its pages on the screen in
// print mode and the writer copies their rows, character by character, to
// the printer or to a text file. A report is also read back by a fill, so
// its rows come out exactly as the pages draw them.
#pragma once

#include <string_view>

#include "shell/output_file.h"

namespace radiobench {

class Session;

class ReportWriter {
 public:
  static constexpr int kPageLines = 62;
  static constexpr int kEpsonPageLines = 82;

  // `printer`: the destination is LPT1 (it gets the final form feed).
  ReportWriter(Session& session, ByteSink& out, bool printer);

  bool printer() const { return printer_; }
  // The comment starts with "%": Epson set-up and end codes, longer pages.
  bool epson() const { return epson_; }
  int pageLength() const { return epson_ ? kEpsonPageLines : kPageLines; }
  int lineCount() const { return lineCount_; }
  void SetLineCount(int lines) { lineCount_ = lines; }

  // The Epson set-up codes when the comment asks for them.
  void Start();
  // A line of text and its line end.
  void Line(std::string_view text);
  // 79 "-".
  void Separator();
  // Screen row `row` from column `from` to `to`, blanks included, as one
  // line; then ">" on the screen at (row, from) to show the progress.
  void CopyRow(int row, int from, int to);
  void CopyRows(int first, int last, int from, int to);
  // A system heading row, in bold (escape "E" before it, escape "F" after
  // it, before the line end), written so even to a file.
  void CopyHeading(int row, int from, int to);
  // Before a section of `lines` lines: a form feed and a line end when it
  // would not fit on the page; then the section counts on the page.
  void KeepTogether(int lines);
  // The Epson end codes, the printer's form feed, and the destination
  // closed.
  void Finish();

 private:
  std::string TakeRow(int row, int from, int to);

  Session& session_;
  ByteSink& out_;
  bool printer_;
  bool epson_;
  bool controlCodes_;
  int lineCount_ = 0;
};

// "p" on a buffer: the destination dialog, then the profile's report
// between the set-up and end codes, and "Printing complete".
void PrintReport(Session& session);

}  // namespace radiobench
