#include "kqp240/report.h"

#include <string>

#include "shell/report_writer.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

// The title so far; the page sections follow it.
void WriteReport(Session&, ReportWriter& report) {
  report.Line(std::string(31, ' ') + "NKT P240 Portable");
  report.Separator();
}

}  // namespace radiobench::kqp240
