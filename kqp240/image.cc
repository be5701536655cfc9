#include "kqp240/image.h"

namespace radiobench::kqp240 {

void PortableImage::EmptySystem(int system, bool keepRepertory) {
  // A(s, 0..31): repertory number s, its flags and its unused tail.
  constexpr int kRepertoryBytes = 32;
  for (int k = 0; k < kBlockSize; ++k) {
    S(system, k) = 0;
    if (!keepRepertory || k >= kRepertoryBytes) A(system, k) = ' ';
  }
  S(system, 18) = 1;
  S(system, 19) = 1;
}

}  // namespace radiobench::kqp240
