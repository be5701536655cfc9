// Fuzz target: the portable's side of "r": announcement, device code, handshake and
// S-records.
#include "kqp240/profile.h"
#include "shell/fuzz/fuzz_program.h"

using radiobench::FuzzProgram;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzProgram::EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProgram program(radiobench::kqp240::MakeProfile(), {});
  program.Run("rF\r", {reinterpret_cast<const char*>(data), size});
  return 0;
}
