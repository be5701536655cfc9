// The KQR900 report: a copy of the parameter page as it is drawn.
#include "kqr900/commands.h"
#include "kqr900/pages.h"
#include "shell/report_writer.h"
#include "shell/session.h"

namespace radiobench::kqr900 {

void Report(Session& s, ReportWriter& out) {
  out.Line(std::string(31, ' ') + "TKV R900 Repeater");
  ParameterPage(s);
  out.CopyRows(1, 23, 1, 79);
  out.Separator();
}

}  // namespace radiobench::kqr900
