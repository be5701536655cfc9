// Runs the KQR900 program through the scripted console (see
// shell/tests/program_run.h), keeping every screen it showed.
#pragma once

#include <string_view>

#include "kqr900/profile.h"
#include "shell/tests/recording_console.h"
#include "shell/tests/program_run.h"

namespace radiobench::kqr900 {

class ProgramRun : public ProgramRunOf<RecordingConsole> {
 protected:
  ProgramRun() : ProgramRunOf(MakeProfile()) {}

  // Keys that create a new buffer and leave its header page for the menu.
  void Create(std::string_view name) {
    console_.Keys("e").Line(name).Press(keys::Char(keys::kEsc));
  }
  // Keys from the menu to the parameter page of a buffer.
  void ToParameters() { console_.Keys("en"); }

  const std::vector<uint8_t>& image() { return session_->buffer().image; }
};

}  // namespace radiobench::kqr900
