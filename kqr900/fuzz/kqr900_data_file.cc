// Fuzz target: a KQR900 data file, as "l" loads it.
#include "kqr900/profile.h"
#include "shell/fuzz/fuzz_program.h"

using radiobench::FuzzProgram;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzProgram::EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProgram program(radiobench::kqr900::MakeProfile(), {{'l', FuzzProgram::Text()}});
  program.Run("lF\ry", {reinterpret_cast<const char*>(data), size});
  return 0;
}
