// The NKT system layout: area and home repeater, twenty repeaters, twelve
// groups and three ID blocks.
#include "kqm460/system_page.h"

namespace radiobench::kqm460 {

void AddNktFields(SystemPageState& state, EntryForm& form) {}

}  // namespace radiobench::kqm460
