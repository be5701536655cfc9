// Fuzz target: the portable's side of "t": its announcement and its answers to
// what is sent; the buffer sent is a saved one, loaded first.
#include <fstream>
#include <sstream>

#include "kqp240/profile.h"
#include "shell/fuzz/fuzz_program.h"

using radiobench::FuzzProgram;

namespace {

std::string SavedBuffer() {
  std::ifstream in(FUZZ_SAVED_BUFFER, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().empty()) std::abort();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzProgram::EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProgram program(radiobench::kqp240::MakeProfile(), {{'l', FuzzProgram::FixedText(SavedBuffer())}});
  program.Run("lF\ryt", {reinterpret_cast<const char*>(data), size});
  return 0;
}
