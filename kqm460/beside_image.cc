#include "kqm460/beside_image.h"

namespace radiobench::kqm460 {

void AlphaTags::Set(int row, int system, std::string_view typed) {
  std::string tag(typed.substr(0, kTagLength));
  tag.resize(kTagLength, ' ');
  for (char& c : tag) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  tags_[Index(row, system)] = tag;
}

}  // namespace radiobench::kqm460
