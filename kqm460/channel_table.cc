// The conventional system layout: ten channels with their names,
// frequencies, quietlatches and flags.
#include "kqm460/system_page.h"

namespace radiobench::kqm460 {

void AddChannelTable(SystemPageState& state, EntryForm& form) {}

}  // namespace radiobench::kqm460
