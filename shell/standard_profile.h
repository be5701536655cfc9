// The profile set-up the programmers share, written once: the start of a
// profile named after its program, the banner rows, the menu lines of the
// buffer commands in each program family's wording, the three-row page
// header, and the command table of load, receive, save, print and
// transmit. A program passes what differs and adds what is its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/profile.h"

namespace radiobench {

// A profile on the shell's standard values for the program `name`, which
// the page-header bar shows: its settings file is the name in lower case
// with ".def" ("kqp240.def"), its error trap the standard one, and a load
// that runs out of file is undone as if it had been refused.
ProgramProfile StandardProfile(std::string_view name);

// The two banner lines under the title, at row 4 column 16 and row 5
// column 12 in every program.
std::vector<MenuLine> Banner(std::string first, std::string second);

// How a program's menu words the lines of "e", "c", "l", "s" and "p":
//   kShort     "[e]-Edit buffer ..." from row 8, "c" under "e"
//              (KQP240, KQR900)
//   kSpaced    "[e] - Edit buffer ..." from row 8, "c" under "p"
//              (KQM460, KQM430, KQRMTU, KQP220)
//   kCapitals  kSpaced with capital letters, one row lower (ZEM420, ZEM410)
enum class MenuWording { kShort, kSpaced, kCapitals };
std::vector<MenuLine> FileMenuLines(MenuWording wording);

// What the header items show, for headers laid out in other ways.
namespace header {
std::string Name(const Session& s);
std::string Date(const Session& s);
std::string Time(const Session& s);
std::string Comment(const Session& s);
std::string Serial(const Session& s);  // the serial number or version text
}  // namespace header

// The three-row page header: the file name, the serial number or version
// text after `identityLabel` at `identityCol`, and the date on row 1; the
// comment and the time on row 2; the bar on row 3.
std::vector<HeaderItem> StandardHeader(std::string identityLabel, int identityCol);

// The device a program talks to, as its commands word it, and the
// program's own transmit and receive.
struct DeviceCommands {
  std::string noun = "radio";                // "transmit to radio", "receiving radio data"
  std::string loadWord = "loading a file ";  // the refusal word of "l"
  Hook transmit;
  Hook receive;
  // "r" starts from a cleared image, as "l" does (KQP240 clears only its
  // system tables).
  bool receiveClearsImage = true;
};

// "l", "r", "s", "p" and "t": the shell's load, save and print and the
// program's transmit and receive.
std::vector<Command> BufferCommands(const DeviceCommands& device);

}  // namespace radiobench
