// The steps that end every way of filling a buffer: a load, a fill from a
// report and a receive from the radio.
#pragma once

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

// Closes the file, takes the serial-number text from the image, makes the
// buffer full, sounds the completion tone and says "Loading complete".
void FinishLoading(Session& session);

}  // namespace radiobench::kqp240
