#include "kqp240/report.h"

#include <array>
#include <string>

#include "kqp240/image.h"
#include "kqp240/pages.h"
#include "shell/basic_number.h"
#include "shell/report_writer.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kLastColumn = 79;
constexpr int kQuickNumbersLastColumn = 62;
constexpr int kRadioParametersLastColumn = 72;
constexpr int kHeadingLastColumn = 40;

// Lines already on the printed page when the system sections begin.
constexpr int kDisplayModelLines = 59;
constexpr int kStandardModelLines = 43;

// How a system page of each mode is copied: the heading row in bold, then
// the rows below it; a section is kept together on one printed page.
struct SystemSection {
  int lines;       // separator, heading and rows
  int headingRow;
  int firstRow;
  int lastRow;
};
constexpr SystemSection kConventionalSection{17, 6, 7, 21};
constexpr SystemSection kTrunkedSection{23, 2, 3, 23};

// The section of a system in use; nothing for a system whose mode is none
// (or past the four modes, which its page shows as none).
const SystemSection* SectionOf(int mode) {
  switch (mode) {
    case kConventional: return &kConventionalSection;
    case kStandardNkt:
    case kGroupScan: return &kTrunkedSection;
    default: return nullptr;
  }
}

// The values no page shows, so that a fill can rebuild the radio type and
// the synthesizer selection: quick number 0, the lock byte of quick numbers
// 1-7 (for its bit 0), the frequency range, then the high nibbles of
// P(52..58): radio type, model flag, reference set, oscillator, prescaler,
// intermediate frequency and multiplier.
std::string InternalParameters(PortableImage& image) {
  std::array<int, 10> values = {image.P(32), image.P(48), image.P(52) & 0x0F};
  for (int i = 0; i < 7; ++i) values[3 + i] = image.P(52 + i) >> 4;
  std::string line = "internal parameters,";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ",";
    line += PlainNumber(static_cast<double>(values[i])) + " ";
  }
  return line;
}

void WriteSystem(Session& s, ReportWriter& report, int system, const SystemSection& section) {
  report.KeepTogether(section.lines);
  report.Separator();
  int jump = 0;
  SystemPage(s, system, jump);
  report.CopyHeading(section.headingRow, 1, kHeadingLastColumn);
  report.CopyRows(section.firstRow, section.lastRow, 1, kLastColumn);
}

}  // namespace

void WriteReport(Session& s, ReportWriter& report) {
  PortableImage image(s.buffer().image);
  const bool display = image.DisplayModel();
  report.Line(std::string(31, ' ') + "NKT P240 Portable");

  // The first rows carry the page header, which a fill reads back for the
  // serial number, the date, the comment and the time.
  if (display) {
    RepertoryPage(s);
    report.CopyRows(1, 18, 1, kLastColumn);
    report.Separator();
  } else {
    s.DrawPageHeader(6);
    report.CopyRows(1, 3, 1, kLastColumn);
  }

  QuickNumbersPage(s);
  report.CopyRows(5, 22, 1, kQuickNumbersLastColumn);
  report.Separator();

  RadioParametersPage(s);
  report.CopyRows(5, 22, 1, kRadioParametersLastColumn);
  report.Separator();

  report.Line(InternalParameters(image));
  report.Line("");

  report.SetLineCount(display ? kDisplayModelLines : kStandardModelLines);
  for (int system = 1; system <= kSystems; ++system) {
    if (const SystemSection* section = SectionOf(image.Mode(system))) {
      WriteSystem(s, report, system, *section);
    }
  }
}

}  // namespace radiobench::kqp240
