#include "kqp240/image.h"

namespace radiobench::kqp240 {

std::string PortableImage::Text(int at, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(P(at + i));
  return text;
}

void PortableImage::StoreText(int at, int length, const std::string& text) {
  for (int i = 0; i < length; ++i)
    P(at + i) = static_cast<uint8_t>(i < static_cast<int>(text.size()) ? text[i] : ' ');
}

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
