// The repeater's exchange once contact is made: the handshake letters, then
// the 103 image bytes and a sum byte as hexadecimal digits, every digit
// echoed by the side that receives it. The link's reads have time limits
// and a wrong answer is a device failure (SerialLink::Fail), which ends the
// command with the alarm and "-pgm err-".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace radiobench {
class SerialLink;
}

namespace radiobench::kqr900 {

// The sum byte of a frame: the character codes of its digits (upper-case
// hexadecimal, high digit first), modulo 256.
uint8_t FrameSum(const std::vector<uint8_t>& image);

// "M", the repeater's "O", our "O", then the image and the sum. `started`
// runs once the repeater has said go ahead.
void SendImage(SerialLink& link, const std::vector<uint8_t>& image,
               const std::function<void()>& started);

// "G", the repeater's "M", "O" both ways, then the image and the sum.
// `image` is written only when the whole frame arrived with the right sum.
// When the first character is not the programming-mode "S", an abort key
// waiting on the keyboard gives the receive up before anything is sent.
void ReceiveImage(SerialLink& link, std::vector<uint8_t>& image,
                  const std::function<void()>& started);

}  // namespace radiobench::kqr900
