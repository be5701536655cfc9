// What the portable programmer gives the shell's commands: the edit pages,
// the data file, the report, transmit and receive.
#pragma once

namespace radiobench {
class Session;
class DataWriter;
class DataReader;
class ReportWriter;
}

namespace radiobench::kqp220 {

// "e" with a new name: the radio defaults, every channel initialised, the
// radio-type menu, then the pages.
void NewImage(Session& session);
// "e" on a buffer: the ring of header, radio parameters and channel pages.
void EditPages(Session& session);

// The data file after line 1: the comment, "!,0", the radio record, each
// channel in use and ".,0".
void SaveBody(Session& session, DataWriter& out);
void LoadHeader(Session& session, DataReader& in);
// The records up to "."; then the load is finished as a receive is.
void LoadBody(Session& session, DataReader& in);
// "l" and "r" start from this image.
void ResetImage(Session& session);

// The report: a title line, the radio parameters page and the channel page.
void Report(Session& session, ReportWriter& out);

void Transmit(Session& session);
void Receive(Session& session);

}  // namespace radiobench::kqp220
