/*
 * Builds the profile parts the programs share. StandardProfile starts a profile from the program
 * name, and Banner, FileMenuLines and StandardHeader return fixed screen layouts. BufferCommands
 * builds the command table, joining the shell's load, save and print to the device's own transmit
 * and receive. The header functions read the session's buffer each time they are called, so a
 * header shows the buffer's current values.
 */
#include "shell/standard_profile.h"

#include <cctype>

#include "shell/data_file.h"
#include "shell/report_writer.h"
#include "shell/session.h"

namespace radiobench {

ProgramProfile StandardProfile(std::string_view name) {
  ProgramProfile p;
  p.name = name;
  // Each character goes through unsigned char because std::tolower is undefined for negative char
  // values; "KQP240" gives "kqp240.def".
  for (char c : name) p.settingsFile += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  p.settingsFile += ".def";
  p.trap = StandardTrap();
  p.undoLoad = UndoLoad;
  return p;
}

std::vector<MenuLine> Banner(std::string first, std::string second) {
  return {{4, 16, std::move(first)}, {5, 12, std::move(second)}};
}

std::vector<MenuLine> FileMenuLines(MenuWording wording) {
  if (wording == MenuWording::kShort) {
    return {
        {8, 9, "[e]-Edit buffer or create a new buffer"},
        {9, 9, " c -Clear buffer"},
        {11, 9, " l -Load from a data file"},
        {12, 9, " s -Save to a data file"},
        {14, 9, " p -Print to an english file or printer"},
    };
  }
  std::vector<MenuLine> lines = {
      {8, 9, "[e] - Edit buffer or create a new buffer"},
      {10, 9, " l  - Load a file from disk into buffer"},
      {11, 9, " s  - Save buffer as a file on disk"},
      {13, 9, " p  - Print buffer"},
      {14, 9, " c  - Clear buffer"},
  };
  if (wording == MenuWording::kCapitals) {
    // The command letter is the second character of each line.
    for (MenuLine& line : lines) {
      line.row += 1;
      // Index 1 holds the command letter in every spaced line, so " l  - Load..." becomes " L  -
      // Load..." and "[e]" becomes "[E]", while rows 8 to 14 move to 9 to 15.
      line.text[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(line.text[1])));
    }
  }
  return lines;
}

namespace header {
std::string Name(const Session& s) { return s.buffer().name; }
std::string Date(const Session& s) { return s.buffer().date; }
std::string Time(const Session& s) { return s.buffer().time; }
std::string Comment(const Session& s) { return s.buffer().comment; }
std::string Serial(const Session& s) { return s.buffer().serial; }
}  // namespace header

std::vector<HeaderItem> StandardHeader(std::string identityLabel, int identityCol) {
  return {
      {1, 1, "   File: ", header::Name},
      {1, identityCol, std::move(identityLabel), header::Serial},
      {1, 64, "Date: ", header::Date},
      {2, 1, "Comment: ", header::Comment},
      {2, 64, "Time: ", header::Time},
  };
}

std::vector<Command> BufferCommands(const DeviceCommands& device) {
  using N = Needs;
  std::vector<Command> commands = {
      {'l', N::kEmptyBuffer, device.loadWord, " load  ", LoadDataFile, true},
      {'r', N::kEmptyBuffer, "receiving " + device.noun + " data", "receive", device.receive},
      {'s', N::kBuffer, "save", "", SaveDataFile},
      {'p', N::kBuffer, "print", "", PrintReport},
      {'t', N::kBuffer, "transmit to " + device.noun, "", device.transmit},
  };
  // Index 1 is the "r" entry, so reordering the list above means this index must change too.
  commands[1].clearsImage = device.receiveClearsImage;
  return commands;
}

}  // namespace radiobench
