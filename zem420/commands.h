// What the ZEM420 editor gives the shell's save, load, print, transmit and
// receive commands.
#pragma once

namespace radiobench {
class Session;
class DataWriter;
class DataReader;
class ReportWriter;
}

namespace radiobench::zem420 {

// Line 2, the comment, then the 512 nibble characters without a line end.
void SaveBody(Session& session, DataWriter& out);
// Line 2 whole as the comment, read before the "load file: " question.
void LoadHeader(Session& session, DataReader& in);
// The 512 characters; too few, a character that is no nibble, or more
// data after them leave the buffer empty with their message.
void LoadBody(Session& session, DataReader& in);

// The radio parameters page and one line per channel, copied from the
// screen as the pages draw them.
void Report(Session& session, ReportWriter& out);

void Transmit(Session& session);
void Receive(Session& session);

}  // namespace radiobench::zem420
