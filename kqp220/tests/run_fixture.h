// Runs the KQP220 program through the scripted console (see
// shell/tests/program_run.h), with the keys that reach its pages.
#pragma once

#include <string>
#include <string_view>

#include "kqp220/image.h"
#include "kqp220/profile.h"
#include "shell/tests/program_run.h"

namespace radiobench::kqp220 {

inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ProgramRun : public ProgramRunOf<> {
 protected:
  ProgramRun() : ProgramRunOf(MakeProfile()) {}

  // Keys that create a UHF buffer and leave its header page for the menu.
  void Create(std::string_view name) { console_.Keys("e").Line(name).Keys("\r").Press(keys::Char(keys::kEsc)); }
  // From the menu to the channel page, cursor on channel 1's name.
  ScriptedConsole& ToChannels() { return console_.Keys("e").Extended(keys::kPgDn); }
  // From the menu to the radio parameters page.
  ScriptedConsole& ToRadio() { return console_.Keys("e").Extended(keys::kPgUp); }
  ScriptedConsole& Esc() { return console_.Press(keys::Char(keys::kEsc)); }

  PortableImage Image() { return PortableImage(buffer().image); }
};

}  // namespace radiobench::kqp220
