// The steps that end every way of filling a buffer: a load, a fill from a
// report and a receive from the device.
#pragma once

#include <string_view>

namespace radiobench {

class Session;

// Closes the file, lets the program take its header texts from the image
// (the profile's imageLoaded), makes the buffer full, sounds the completion
// tone and shows `message` (with the "..." of an operation).
void FinishLoading(Session& session, std::string_view message);
// The same with the profile's "Loading complete".
void FinishLoading(Session& session);

}  // namespace radiobench
