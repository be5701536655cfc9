// Runs the KQP240 program through the scripted console (see
// shell/tests/program_run.h).
#pragma once

#include "kqp240/profile.h"
#include "shell/tests/program_run.h"

namespace radiobench::kqp240 {

class ProgramRun : public ProgramRunOf<> {
 protected:
  ProgramRun() : ProgramRunOf(MakeProfile()) {}

  // Keys that create a buffer of the default type (display, UHF range 1)
  // and leave its pages for the main menu.
  void Create(std::string_view name) {
    console_.Keys("e").Line(name).Keys("\r\r").Press(keys::Char(keys::kEsc));
  }
};

}  // namespace radiobench::kqp240
