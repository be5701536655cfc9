#include "kqp240/band_pass.h"

#include "shell/session.h"

namespace radiobench::kqp240 {

// Filled in with the system pages' image rules.
void BandPass(Session&) {}

}  // namespace radiobench::kqp240
