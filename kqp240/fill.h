// "f": fills an empty buffer from a KQP240 report ("english file"), the
// report that "p" writes, read back by searching for the texts of its
// pages and taking each value where the page printed it.
#pragma once

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

// Runs once the file-name prompt has opened the report. A report that
// holds a value its field cannot take is a bad or wrong data file, and one
// that ends before its radio parameters or inside a system has no end; both
// leave the buffer empty.
void FillFromReport(Session& session);

}  // namespace radiobench::kqp240
