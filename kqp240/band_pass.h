// The band pass: before a buffer is saved or transmitted, every system's
// rows get the band codes and receive tuning codes the radio needs, derived
// from their frequencies; a system without a used row loses its mode.
#pragma once

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

void BandPass(Session& session);

}  // namespace radiobench::kqp240
