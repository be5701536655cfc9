// The save and load dialogs that every program shares. The shell writes and
// reads line 1 of a data file (name, date, time), shows the progress and
// the messages; the profile's hooks give the program's own lines.
#pragma once

#include <string>
#include <string_view>

namespace radiobench {

class Session;

// "s" on a buffer: the name dialog, the "already exists" question, the
// pre-save pass, then the file written beside the old one and put in its
// place only once complete. A save that fails leaves the old file, the
// buffer's header and its state as they were.
void SaveDataFile(Session& session);

// "l" on an empty buffer, once the file-name prompt has opened the file:
// line 1 and the program's header lines, the "Load file:" question, then
// the program's body, which ends the load with its own message. A load that
// fails undoes itself before the trap shows why.
void LoadDataFile(Session& session);

// A load declined at its question: the file closed, the typed name kept,
// the date and time of now, an empty comment and the default serial
// number; the buffer stays empty.
void RefuseLoad(Session& session);

// What a failed load leaves: the file closed, the image cleared, the
// accepted name forgotten, the date and time of now, an empty comment, the
// default serial number, and an empty buffer. The profile's undoLoad.
void UndoLoad(Session& session);

// The question before a file is overwritten: after the short beep, a blank
// line and "file:" + name + ", already exists on disk,delete,y/[n]?"; true
// for "y" or "Y", and at once when there is no such file.
bool MayReplace(Session& session, const std::string& name);

// "m", "M" or Esc typed at a name prompt: back to the menu.
bool IsMenuAnswer(const std::string& typed);

// A progress text, shown on the terminal at once.
void ShowProgress(Session& session, int row, int col, std::string_view text);

}  // namespace radiobench
