// The one buffer a program keeps: the device's memory image and its header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace radiobench {

enum class BufferState { kEmpty = 0, kFull = 1, kChanged = 2 };

struct Buffer {
  std::vector<uint8_t> image;  // one value 0-255 per device byte (or nibble, or word)
  std::string name;            // as typed, with the data path in front
  std::string acceptedName;    // the last name that passed the file-name check
  std::string date;            // "mm-dd-yyyy"
  std::string time;            // "hh:mm:ss"
  std::string comment;
  std::string serial;          // serial-number or version text, where the device has one
  BufferState state = BufferState::kEmpty;
  bool tracksChanges = true;  // false: a full buffer is never marked changed

  bool empty() const { return state == BufferState::kEmpty; }
  // Whether losing the buffer needs the warning and a "y".
  bool mustConfirmLoss() const {
    return state == BufferState::kChanged || (!tracksChanges && state == BufferState::kFull);
  }
  void MarkChanged() {
    if (state == BufferState::kFull && tracksChanges) state = BufferState::kChanged;
  }
};

}  // namespace radiobench
