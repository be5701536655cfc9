#include "shell/session.h"

#include <algorithm>
#include <filesystem>

#include "shell/error.h"

namespace radiobench {

Session::Session(const ProgramProfile& profile, Console& console,
                 std::vector<std::string> args)
    : profile_(profile), console_(console), args_(std::move(args)) {
  if (profile_.beside) beside_ = profile_.beside();
}

RunResult Session::Run() {
  StartUp();
  return MenuLoop();
}

RunResult Session::MenuLoop() {
  RunResult result;
  for (;;) {
    DrawMenu();
    Key key = ReadCommand();
    try {
      if (!Dispatch(key)) return result;
    } catch (const TrapError& e) {
      if (!HandleFailure(e, result)) return result;
    }
  }
}

void Session::TakeClock() {
  ClockText now = console_.Now();
  buffer_.date = now.date;
  buffer_.time = now.time;
}

// Start-up runs at the first start and again on every clear, so that each
// value of the run returns to what the command line and the settings file
// make it.
void Session::StartUp() {
  buffer_ = Buffer{};
  buffer_.image.assign(profile_.imageSize, 0);
  buffer_.tracksChanges = profile_.tracksChanges;
  flags_ = ShellFlags{};
  input_.reset();
  TakeClock();
  if (profile_.storeDefaultSerial) profile_.storeDefaultSerial(*this);

  command_ = 'r';  // a missing settings file is not a failure
  bool settings = profile_.settingsProbe == ProgramProfile::SettingsProbe::kAtStartUp &&
                  SettingsFileExists();
  auto has = [&](std::string_view sw) {
    return std::find(args_.begin(), args_.end(), sw) != args_.end();
  };
  flags_.secondPort = settings || has("/2");
  flags_.monochrome = profile_.hasMonochrome && has("/B");
  command_ = 0;

  ShowMessage(profile_.texts.bufferCleared);
}

// A restart starts the values beside the image afresh too, with what the
// program's rule keeps across a clear.
void Session::Restart() {
  if (beside_) beside_ = beside_->AfterClear();
  StartUp();
}

void Session::ClearImage() {
  if (beside_) beside_->ClearWithImage();
  if (profile_.clearImage) profile_.clearImage(*this);
}

bool Session::SettingsFileExists() const {
  std::error_code unreadable;  // a file that cannot be looked at is not there
  return !profile_.settingsFile.empty() &&
         std::filesystem::is_regular_file(profile_.settingsFile, unreadable);
}

std::string Session::PortName() const {
  bool second = flags_.secondPort ||
                (profile_.settingsProbe == ProgramProfile::SettingsProbe::kWhenLinkStarts &&
                 SettingsFileExists());
  return second ? "com2" : "com1";
}

// A message longer than a row (one that names a long device path) goes on
// on row 2; the menu starts on row 3. It is broken after the last blank or
// "/" that leaves each part within a row, inside a word only where no such
// place exists.
void Session::ShowMessage(std::string_view text) {
  screen_.SetCursor(CursorShape::kHidden);
  screen_.Clear();
  std::string_view rest;
  if (text.size() > Screen::kCols) {
    size_t rowOne = Screen::kCols, restStart = Screen::kCols;
    for (size_t after = Screen::kCols + 1; after > 0; --after) {
      char c = text[after - 1];
      size_t end = c == ' ' ? after - 1 : after;
      if ((c == ' ' || c == '/') && end <= Screen::kCols && text.size() - after <= Screen::kCols) {
        rowOne = end;
        restStart = after;
        break;
      }
    }
    rest = text.substr(restStart);
    text = text.substr(0, rowOne);
  }
  screen_.PutText(1, 1, text, kReverse);
  if (!rest.empty()) screen_.PutText(2, 1, rest, kReverse);
  screen_.SetColour(kNormal);
  messageShown_ = true;
}

void Session::ShowOperationMessage(std::string_view text) {
  ShowMessage(std::string(text) + profile_.texts.ellipsis);
}

void Session::DrawMenu() {
  if (!messageShown_) screen_.Clear();
  messageShown_ = false;
  screen_.SetCursor(CursorShape::kHidden);
  screen_.SetColour(kNormal);
  const ProgramProfile& p = profile_;
  // The title, the banner under it and the rule that closes them are one
  // block in the title colour; the menu lines are in normal colours.
  screen_.PutText(p.title.row, p.title.col, p.title.text, p.titleColour);
  for (const MenuLine& line : p.banner) screen_.PutText(line.row, line.col, line.text, p.titleColour);
  screen_.PutText(6, 9, std::string(60, '-'), p.titleColour);
  for (const MenuLine& line : p.menu) {
    std::string text = line.text;
    if (line.choice == MenuChoice::kMonochrome) text += p.monochromeChoice[flags_.monochrome];
    if (line.choice == MenuChoice::kPort) text += p.portChoice[flags_.secondPort];
    screen_.PutText(line.row, line.col, text);
  }
  screen_.Locate(p.bufferRow, 9);
  screen_.Print(p.bufferLabel);
  screen_.SetColour(kReverse);
  screen_.Print(buffer_.empty() ? p.bufferEmptyText : buffer_.name);
  screen_.SetColour(kNormal);
  screen_.Print(p.commandPrompt);
}

// The menu reads one key, or for the file editors a typed line that must
// hold one character at most. The character comes back as typed: Dispatch
// shifts it.
Key Session::ReadCommand() {
  if (!profile_.typedCommand) return ReadKey();
  std::string line = ReadLine("");
  if (line.empty()) return keys::Char(keys::kEnter);
  if (line.size() > 1) return keys::Extended(0);  // selects nothing
  return keys::Char(static_cast<uint8_t>(line[0]));
}

Key Session::ReadKey() {
  console_.Present(screen_);
  return console_.ReadKey();
}

bool Session::Dispatch(Key key) {
  const ProgramProfile& p = profile_;
  command_ = 0;
  bool asEdit = (!key.extended && key.ch == keys::kEnter) ||
                (key.extended && (key.ch == keys::kPgUp || key.ch == keys::kPgDn));
  if (asEdit) key = keys::Char('e');
  if (!key.extended && key.ch == '\\' && p.hasDataPath) {
    SetDataPath();
    return true;
  }
  if (key.extended) {
    ShowMessage(p.texts.commandIgnored);
    return true;
  }
  // One shift, 32 up: capitals act as small letters. Below it the digits
  // and signs land on capitals ("1" is "Q", "2" is "R", "<" is "\"), which
  // select nothing but the port keys. A typed line shifts its character
  // below 96, a key below 91.
  uint8_t c = key.ch;
  if (c < (p.typedCommand ? 96 : 91)) c += 32;
  if (c == 'b' && p.hasMonochrome) {
    flags_.monochrome = !flags_.monochrome;
    return true;
  }
  if ((c == 'R' || c == 'Q') && p.hasPortKeys) {
    flags_.secondPort = c == 'R';
    return true;
  }
  command_ = static_cast<char>(c);
  if (c == 'e') {
    DispatchEdit();
    return true;
  }
  if (c == 'c') {
    Clear();
    return true;
  }
  if (c == 'x') return !Exit();
  for (const Command& cmd : p.commands) {
    if (cmd.key == static_cast<char>(c)) {
      DispatchCommand(cmd);
      return true;
    }
  }
  ShowMessage(p.texts.commandIgnored);
  return true;
}

void Session::DispatchEdit() {
  if (!buffer_.empty()) {
    if (profile_.edit) profile_.edit(*this);
    return;
  }
  if (!FileNamePrompt("create ", false)) return;
  ClearImage();
  if (profile_.clearTables) profile_.clearTables(*this);
  AnnounceNewBuffer();
  if (profile_.newImage) {
    profile_.newImage(*this);
  } else {
    buffer_.state = BufferState::kFull;
  }
}

void Session::AnnounceNewBuffer() {
  screen_.Clear();
  if (profile_.texts.newBuffer.empty()) return;
  screen_.PutText(10, 20, profile_.texts.newBuffer + buffer_.name + profile_.texts.newBufferEnd);
}

void Session::DispatchCommand(const Command& cmd) {
  const MessageTexts& t = profile_.texts;
  if (cmd.needs == Needs::kBuffer) {
    if (buffer_.empty()) {
      ShowOperationMessage(t.emptyBuffer + cmd.word);
    } else if (cmd.run) {
      cmd.run(*this);
    } else {
      ShowMessage(t.commandIgnored);
    }
    return;
  }
  if (!buffer_.empty()) {
    ShowOperationMessage(t.notClear + cmd.word);
    return;
  }
  if (!FileNamePrompt(cmd.promptWord, cmd.opensFile)) return;
  if (cmd.clearsImage) ClearImage();
  if (profile_.clearTables) profile_.clearTables(*this);
  if (cmd.run) {
    cmd.run(*this);
  } else {
    CloseEverything();
    ShowMessage(t.commandIgnored);
  }
}

void Session::Clear() {
  const MessageTexts& t = profile_.texts;
  switch (buffer_.state) {
    case BufferState::kEmpty:
      ShowOperationMessage(t.emptyBuffer + "clear");
      return;
    case BufferState::kFull:
    case BufferState::kChanged:
      if (!buffer_.mustConfirmLoss()) {
        Restart();
        return;
      }
      WarningBlock();
      if (AskYes("clear buffer,y/[n]?")) {
        Restart();
      } else {
        ShowMessage(t.commandIgnored);
      }
      return;
  }
}

// True when the program is to end.
bool Session::Exit() {
  const MessageTexts& t = profile_.texts;
  if (buffer_.mustConfirmLoss()) {
    WarningBlock();
    if (!AskYes("exit,y/[n]?")) {
      ShowMessage(t.commandIgnored);
      return false;
    }
    screen_.PrintLine();
    screen_.PrintLine(t.bufferCleared);
  } else {
    screen_.Clear();
  }
  screen_.PrintLine(t.exiting);
  CloseEverything();
  console_.Present(screen_);
  return true;
}

void Session::SetDataPath() {
  screen_.Locate(std::min(screen_.row() + 1, Screen::kRows), 1);
  screen_.Print(profile_.versionDate + ",path, " + flags_.dataPath);
  screen_.Locate(std::min(screen_.row() + 1, Screen::kRows), 1);
  std::string path = ReadLine(":");
  if (path != "\x1b") flags_.dataPath = path;
}

void Session::CloseEverything() { input_.reset(); }

}  // namespace radiobench
