// The KQP240 data file after its first line: the comment, the serial
// number, then the image as hexadecimal text: the radio parameters on one
// line, each system in use as its number and twelve lines, "999", and the
// ten alpha blocks of twelve lines each.
#pragma once

namespace radiobench {
class DataReader;
class DataWriter;
class Session;
}  // namespace radiobench

namespace radiobench::kqp240 {

void WriteDataBody(Session& session, DataWriter& out);
// The comment and serial-number lines, read before the load question.
void ReadDataHeader(Session& session, DataReader& in);
// The body; ends the load with the loading-complete steps.
void ReadDataBody(Session& session, DataReader& in);

}  // namespace radiobench::kqp240
