// The steps that end every way of filling a buffer: a load, a fill from a
// report and a receive from the radio.
#pragma once

#include <string_view>

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

// Closes the file, takes the serial-number text from the image, makes the
// buffer full, sounds the completion tone and shows `message` (with the
// "..." of an operation).
void FinishLoading(Session& session, std::string_view message = "Loading complete");

}  // namespace radiobench::kqp240
