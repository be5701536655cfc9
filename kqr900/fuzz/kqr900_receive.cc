// Fuzz target: the repeater's side of "r": programming-mode signal, handshake
// letters, digits of the frame and its sum.
#include "kqr900/profile.h"
#include "shell/fuzz/fuzz_program.h"

using radiobench::FuzzProgram;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzProgram::EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProgram program(radiobench::kqr900::MakeProfile(), {});
  program.Run("rF\r", {reinterpret_cast<const char*>(data), size});
  return 0;
}
