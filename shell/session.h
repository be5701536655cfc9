// One run of a program: the buffer, the shell flags and the program's
// profile, with the main menu that drives them. Everything a run changes
// lives here, so a test can run many sessions in one process.
//
// Where each part of Session is written:
//   session.cc      start-up, the main menu, command dispatch, clear, exit
//   dialogs.cc      typed lines, the line editor, one-key questions, the
//                   warning block, the file-name prompt and directory page
//   page_header.cc  the page header, the help line, colours by mode
//   error_trap.cc   the error trap (HandleFailure)
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/buffer.h"
#include "shell/console.h"
#include "shell/environment.h"
#include "shell/error.h"
#include "shell/link_port.h"
#include "shell/profile.h"
#include "shell/screen.h"

namespace radiobench {

struct ShellFlags {
  bool monochrome = false;
  bool secondPort = false;
  std::string dataPath;
};

// Where the run ended: "x" at the menu, or a failure the trap does not know.
struct RunResult {
  int status = 0;
  std::string fatalReport;  // code and line of an unknown failure
};

class Session {
 public:
  Session(const ProgramProfile& profile, Console& console,
          std::vector<std::string> args);

  // Start-up, then the main menu until "x" or a fatal failure.
  RunResult Run();
  // The main menu alone: what Run does after start-up.
  RunResult MenuLoop();

  const ProgramProfile& profile() const { return profile_; }
  Console& console() { return console_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Buffer& buffer() { return buffer_; }
  const Buffer& buffer() const { return buffer_; }
  ShellFlags& flags() { return flags_; }
  const ShellFlags& flags() const { return flags_; }
  // The program's values kept beside the image, of the kind its profile
  // keeps (beside_image.h); asking for another kind is a logic error.
  template <typename Values>
  Values& beside() {
    auto* held = dynamic_cast<BesideValues<Values>*>(beside_.get());
    if (held == nullptr) throw std::logic_error("no such values beside the image");
    return held->values;
  }

  // The main-menu key being carried out; it steers the error trap and tells
  // the pages whether they are drawn for the report ("p").
  char command() const { return command_; }
  void SetCommand(char c) { command_ = c; }
  bool printing() const { return command_ == 'p'; }
  // "com1" or "com2", as a link about to start opens it.
  std::string PortName() const;
  bool SettingsFileExists() const;

  // Messages above the main menu. The text of the second form is the
  // current operation text and gets the profile's "..." after it.
  void ShowMessage(std::string_view text);
  void ShowOperationMessage(std::string_view text);

  void WarningTone() { console_.Tone(500, kTick); }
  void CompletionTone() { console_.Tone(999, kTick); }
  void ErrorTone() { console_.Tone(9999, kTick); }
  // The short beep before a question that could cost a file.
  void ShortBeep() { console_.Tone(800, std::chrono::milliseconds(250)); }

  // Where devices outside the program (the printer) are looked up.
  const Environment& environment() const { return environment_; }
  void SetEnvironment(Environment env) { environment_ = std::move(env); }
  // What the links of "t" and "r" talk through: the serial port unless a
  // test or a fuzzer gives a line of its own.
  const LinkPortFactory& linkPorts() const { return linkPorts_; }
  void SetLinkPorts(LinkPortFactory ports) { linkPorts_ = std::move(ports); }

  // Keys and lines. Every wait shows the screen first.
  Key ReadKey();
  // Reads a whole line after `prompt`, echoed at the cursor. Esc ends the
  // line at once and returns the Esc character alone.
  std::string ReadLine(std::string_view prompt);
  // The single-line editor of the entry forms: "?" at the cursor, typing
  // starts with `first`; an extended key ends it and is handed back.
  struct Edited {
    std::string text;
    std::optional<Key> heldBack;
  };
  Edited EditLine(std::optional<uint8_t> first);
  // Prints the question at the cursor and reads one key; "y"/"Y" is yes.
  bool AskYes(std::string_view question);

  // Shared dialogs.
  void WarningBlock();
  // The file directory page and the name prompt; true when a name was
  // accepted (and, for `openForReading`, the file opened).
  bool FileNamePrompt(std::string_view word, bool openForReading);
  void DrawFileDirectory();
  std::string JoinDataPath(std::string_view typed) const;
  static bool ValidFileName(std::string_view typed);

  // The file a load or fill reads; closed by every message of the trap.
  std::istream* input() { return input_.get(); }
  // Reads the whole file in at once. Only a regular file of at most
  // kMostInput bytes is a data file or a report: anything else (a device,
  // a FIFO, a file far too big) is refused as a bad data file before it is
  // read, so that no load can block or read for ever.
  void OpenInput(const std::string& path);
  // The text a load or fill reads, as OpenInput would have given it.
  void TakeInput(std::string text);
  static constexpr size_t kMostInput = 1 << 20;
  void CloseEverything();

  void DrawPageHeader(int pageNumber);
  void DrawHelpLine();
  // Colours as the current mode shows them: monochrome replaces every
  // background other than black by white.
  Colour Shade(Colour c) const;
  Colour BarColour() const;
  Colour LabelColour() const;

  // Clears the screen and prints the text on row 10, column 20, as a new
  // buffer is announced.
  void AnnounceNewBuffer();

 private:
  void StartUp();
  void Restart();
  // The clear-image step of "e", "l", "f" and "r": the values that go with
  // the image, then the program's hook.
  void ClearImage();
  void DrawMenu();
  // Returns false when the program is to end.
  Key ReadCommand();
  bool Dispatch(Key key);
  void DispatchEdit();
  void DispatchCommand(const Command& cmd);
  void Clear();
  bool Exit();
  void SetDataPath();
  void TakeClock();
  bool HandleFailure(const TrapError& failure, RunResult& result);

  const ProgramProfile& profile_;
  Console& console_;
  std::vector<std::string> args_;
  Screen screen_;
  Buffer buffer_;
  ShellFlags flags_;
  char command_ = 0;
  bool messageShown_ = false;
  std::unique_ptr<std::istream> input_;
  std::unique_ptr<BesideImage> beside_;
  Environment environment_ = ProcessVariables();
  LinkPortFactory linkPorts_;
};

}  // namespace radiobench
