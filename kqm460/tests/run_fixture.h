// Runs the KQM460 program through the scripted console (see
// shell/tests/program_run.h).
#pragma once

#include <string_view>
#include <vector>

#include "kqm460/profile.h"
#include "shell/tests/program_run.h"
#include "shell/tests/recording_console.h"

namespace radiobench::kqm460 {

class ProgramRun : public ProgramRunOf<RecordingConsole> {
 protected:
  ProgramRun() : ProgramRunOf(MakeProfile()) {}

  // Keys that create a buffer of type `type` ("1" a dash radio, "4" a
  // remote one) and stop at its comment page.
  void Create(std::string_view type, std::string_view name = "M1") {
    console_.Keys("e").Line(name).Keys(type);
  }
  void Esc() { console_.Press(keys::Char(keys::kEsc)); }
  void PgUp() { console_.Extended(keys::kPgUp); }
  void PgDn() { console_.Extended(keys::kPgDn); }
  void Down(int times = 1) {
    for (int i = 0; i < times; ++i) console_.Extended(keys::kDown);
  }

  std::vector<uint8_t>& image() { return session_->buffer().image; }
};

}  // namespace radiobench::kqm460
