// "t" and "r" of the portable: after the shell has connected it, the image
// travels as S1 records, each acknowledged or asked for with a carriage
// return, and closed by S9.
#pragma once

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

// The band pass, the connect steps, the handshake, the records in address
// order (128 for the standard models, 256 for the display models) and S9.
// P(0..31) are cleared before the records go out.
void Transmit(Session& session);

// The connect steps, the handshake, then record after record into the
// image; after S9 the buffer is full. A receive that fails leaves the
// buffer empty and its image cleared.
void Receive(Session& session);

}  // namespace radiobench::kqp240
