// The portable's records as they travel on the link: an opcode, a count
// digit and the nibble digits ("0" to "?"), one record per field. Made and
// read here from and into the image, with nothing on the screen or the
// port, so that a damaged stream can be tried on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kqp220/image.h"

namespace radiobench::kqp220 {

// What "t" writes: the entire buffer; only the channels ("C"); or the
// radio record without "h" to "m" and the channels ("R"). The last two
// leave out the clear-memory record.
enum class WriteSelection { kEntire, kChannels, kRadioAndChannels };

// The records in write order, each without its closing " ": "!0", the
// radio fields, "*2" and the channel for every channel in use followed by
// its fields, and ".0".
std::vector<std::string> WireRecords(const PortableImage& image, WriteSelection selection);

// Receives one record into the image. `channel` is the channel that "*"
// selected last (0: none yet). False for a record that has no place in the
// image: an opcode other than "a" to "p", "A" to "P", "*", "!" or ".", a
// count outside 0 to 4 or a digit outside "0" to "?", a channel outside 1
// to 15, or a channel field before any channel. Nothing is stored then.
bool ReceiveRecord(PortableImage& image, int& channel, std::string_view record);

// A whole received stream, records separated by " " and ending with ".0";
// false at the first record ReceiveRecord refuses or when "." never comes.
bool ReceiveStream(PortableImage& image, std::string_view stream);

}  // namespace radiobench::kqp220
