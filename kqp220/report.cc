// The portable's report: a title, then the radio parameters page and the
// channel page as they are drawn, forty lines in all.
#include <string>

#include "kqp220/commands.h"
#include "kqp220/pages.h"
#include "shell/report_writer.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

void Report(Session& s, ReportWriter& out) {
  out.Line(std::string(28, ' ') + "Vantorelle P220 Portable");
  RadioParametersPage(s);
  out.CopyRows(1, 20, 1, 79);
  ChannelPage(s);
  out.CopyRows(5, 6, 1, 79);
  out.Line(" --------- ---- ---------  ---------  -------- --------      ----- -----      ");
  out.CopyRows(7, 22, 1, 79);
}

}  // namespace radiobench::kqp220
