// What the repeater programmer gives the shell's save, load, print,
// transmit and receive commands.
#pragma once

namespace radiobench {
class Session;
class DataWriter;
class DataReader;
class ReportWriter;
}

namespace radiobench::kqr900 {

// The data file after line 1: the comment, the 32 parameter bytes as
// hexadecimal digits, the CW ID and the version, one line each.
void SaveBody(Session& session, DataWriter& out);
// Line 2, the comment, read before the "Load file:" question.
void LoadHeader(Session& session, DataReader& in);
// Lines 3 to 5; ends the load with "Loading complete".
void LoadBody(Session& session, DataReader& in);

// The report: its title line, the parameter page's rows 1 to 23 and a
// closing line.
void Report(Session& session, ReportWriter& out);

void Transmit(Session& session);
void Receive(Session& session);

}  // namespace radiobench::kqr900
