// Fuzz target: a KQP240 report, as "f" fills a buffer from it.
#include "kqp240/profile.h"
#include "shell/fuzz/fuzz_program.h"

using radiobench::FuzzProgram;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzProgram::EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProgram program(radiobench::kqp240::MakeProfile(), {{'f', FuzzProgram::Text()}});
  program.Run("fF\ry", {reinterpret_cast<const char*>(data), size});
  return 0;
}
