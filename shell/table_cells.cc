/*
 * Gives the fixed cell text a table row shows for a yes/no flag.
 */
#include "shell/table_cells.h"

namespace radiobench {

std::string_view YesNoCell(bool yes) { return yes ? " y  " : " n  "; }

}  // namespace radiobench
