/*
 * Stores a channel or group name, fitted by FitAlphaTag to kTagLength characters.
 */
#include "kqm460/beside_image.h"

#include "shell/alpha_tag.h"

namespace radiobench::kqm460 {

void AlphaTags::Set(int row, int system, std::string_view typed) {
  tags_[Index(row, system)] = FitAlphaTag(typed, kTagLength);
}

}  // namespace radiobench::kqm460
