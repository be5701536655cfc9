// The portable's records as the data file holds them, read straight from
// the file's bytes into the image, with nothing on the screen: the dialog
// around them watches through a LoadObserver.
#pragma once

#include <functional>
#include <string>

#include "kqp220/image.h"

namespace radiobench {
class DataReader;
class DataWriter;
}

namespace radiobench::kqp220 {

struct LoadObserver {
  std::function<void(int channel)> initialised;  // a channel the file skips
  std::function<void(int channel)> loading;      // a channel the file holds
};

// How the records ended: at ".", or at a count above 4 (the record's letter
// and count text are kept for the message).
struct RecordsRead {
  bool badCount = false;
  std::string letter;
  std::string countText;
};

// Reads records up to "." into `image`. A value that is not a number or
// lies outside 0 to 15, a channel that is not after the one before or lies
// past 15, and a channel field before any channel are a bad data file
// (TrapError, type mismatch); a file that ends first is input past end.
// Nothing is ever stored outside the image.
RecordsRead ReadRecords(DataReader& in, PortableImage& image, const LoadObserver& observe = {});

// The records of the image from "!,0" to ".,0"; `saving` is told of every
// channel 1 to 15, written or not.
void WriteRecords(DataWriter& out, const PortableImage& image,
                  const std::function<void(int channel)>& saving = {});

}  // namespace radiobench::kqp220
