// How a page's exit moves the ring of pages: PgUp forward, PgDn back, Esc
// to the main menu; a page drawn for the report goes on to the next.
#pragma once

#include "shell/entry_form.h"

namespace radiobench::kqp240 {

inline int RingStep(FormExit exit) {
  switch (exit) {
    case FormExit::kPgUp:
    case FormExit::kPrinted: return 1;
    case FormExit::kPgDn: return -1;
    case FormExit::kEsc: return 0;
  }
  return 0;
}

}  // namespace radiobench::kqp240
