// The KQP240 report ("english file"), written through the shell's report
// writer from the pages drawn in print mode.
#pragma once

namespace radiobench {
class ReportWriter;
class Session;
}  // namespace radiobench

namespace radiobench::kqp240 {

void WriteReport(Session& session, ReportWriter& report);

}  // namespace radiobench::kqp240
