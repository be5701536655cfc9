// The end of a load and of a receive: the image's synthesizer checked and
// its unused channels cleaned up before the buffer is called full.
#pragma once

namespace radiobench {
class Session;
}

namespace radiobench::kqp220 {

// Closes the file or port. Dividers of 0 end with "partial file cannot be
// editted or printed", parameters that fit no reference pair with "Check
// Reference Frequency pair"; both leave the buffer empty with the name,
// date, time and comment reset. Otherwise every channel without a receive
// frequency is initialised again and the shell's loading-complete step
// makes the buffer full.
// True when the buffer is full.
bool FinishRecords(Session& session);

}  // namespace radiobench::kqp220
