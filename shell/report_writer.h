// The report ("english file"): the program draws its pages on the screen in
// print mode and the writer copies their rows, character by character, to
// the printer or to a text file. A report is also read back by a fill, so
// its rows come out exactly as the pages draw them.
#pragma once

#include <string_view>

#include "shell/output_file.h"
#include "shell/profile.h"

namespace radiobench {

class Session;

class ReportWriter {
 public:
  // `printer`: the destination is LPT1 (it gets the closing form feed).
  // The codes are the profile's.
  ReportWriter(Session& session, ByteSink& out, bool printer);

  bool printer() const { return printer_; }
  // The comment starts with "%": the set-up and end codes, the "%" pages.
  bool compact() const { return compact_; }
  // Lines on a printed page; 0 when this report has no page breaks.
  int pageLength() const { return compact_ ? codes_.percentPageLines : codes_.pageLines; }
  int lineCount() const { return lineCount_; }
  void SetLineCount(int lines) { lineCount_ = lines; }

  // The set-up codes when the comment asks for them.
  void Start();
  // A line of text and its line end.
  void Line(std::string_view text);
  // 79 "-".
  void Separator();
  // Screen row `row` from column `from` to `to`, blanks included, as one
  // line; then ">" on the screen at (row, from) to show the progress.
  void CopyRow(int row, int from, int to);
  void CopyRows(int first, int last, int from, int to);
  // A system heading row between the heading codes (bold on and off,
  // before the line end), written so even to a file.
  void CopyHeading(int row, int from, int to);
  // A form feed and a line end; the line count starts again at 0.
  void NewPage();
  // Before a section of `lines` lines: a new page when it would not fit on
  // this one; then the section counts on the page. Without page breaks it
  // only counts.
  void KeepTogether(int lines);
  // The end codes when the comment asked for them, the printer's closing
  // form feed, and the destination closed.
  void Finish();
  // A piece of a screen row for a line the program assembles, marked with
  // ">" on the screen like a copied row.
  std::string TakeRow(int row, int from, int to);

 private:

  Session& session_;
  ByteSink& out_;
  const PrinterCodes& codes_;
  bool printer_;
  bool compact_;
  int lineCount_ = 0;
};

// "p" on a buffer: the destination dialog, then the profile's report
// between the set-up and end codes, and "Printing complete".
void PrintReport(Session& session);

}  // namespace radiobench
