#include "shell/data_file.h"

#include <filesystem>

#include "shell/data_text.h"
#include "shell/error.h"
#include "shell/output_file.h"
#include "shell/session.h"

namespace radiobench {

namespace {

// The header fields a save may change, kept to be put back when the save
// is cancelled or fails.
struct KeptHeader {
  explicit KeptHeader(const Buffer& b)
      : name(b.name), acceptedName(b.acceptedName), date(b.date), time(b.time) {}
  void Restore(Buffer& b) const {
    b.name = name;
    b.acceptedName = acceptedName;
    b.date = date;
    b.time = time;
  }
  std::string name, acceptedName, date, time;
};

void TakeClock(Session& s) {
  ClockText now = s.console().Now();
  s.buffer().date = now.date;
  s.buffer().time = now.time;
}

// A name that holds a comma (from the data path) is written in quotes, so
// that the date and time after it stay the second and third fields.
std::string NameField(const std::string& name) {
  if (name.find(',') == std::string::npos) return name;
  return "\"" + name + "\"";
}

}  // namespace

void RefuseLoad(Session& s) {
  Buffer& b = s.buffer();
  s.CloseEverything();
  b.name = b.acceptedName;
  TakeClock(s);
  b.comment.clear();
  if (s.profile().storeDefaultSerial) s.profile().storeDefaultSerial(s);
}

bool IsMenuAnswer(const std::string& typed) { return typed == "m" || typed == "M" || typed == "\x1b"; }

void ShowProgress(Session& s, int row, int col, std::string_view text) {
  s.screen().PutText(row, col, text);
  s.console().Present(s.screen());
}

bool MayReplace(Session& s, const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::exists(name, ec)) return true;
  const FileDialogTexts& t = s.profile().files;
  s.ShortBeep();
  s.screen().PrintLine();
  s.screen().PrintLine();
  return s.AskYes(t.exists + name + t.existsQuestion);
}

void SaveDataFile(Session& s) {
  Buffer& b = s.buffer();
  const ProgramProfile& p = s.profile();
  const FileDialogTexts& t = p.files;
  const KeptHeader kept(b);
  TakeClock(s);

  s.DrawFileDirectory();
  s.screen().PrintLine(t.savePrompt + b.name);
  std::string typed = s.ReadLine(t.saveNamePrompt);
  if (IsMenuAnswer(typed)) {
    kept.Restore(b);
    s.ShowMessage(p.texts.commandIgnored);
    return;
  }
  if (!typed.empty() && typed != b.acceptedName) {
    if (!Session::ValidFileName(typed)) {
      kept.Restore(b);
      s.ShowOperationMessage(p.texts.fileNameNotValid);
      return;
    }
    b.name = s.JoinDataPath(typed);
  } else if (!typed.empty()) {
    b.name = typed;
  }
  if (b.name.empty()) {
    kept.Restore(b);
    s.ShowOperationMessage(p.texts.fileNameNotValid);
    return;
  }
  if (!MayReplace(s, b.name)) {
    kept.Restore(b);
    s.ShowMessage(p.texts.commandIgnored);
    return;
  }
  b.acceptedName = b.name;

  try {
    s.DrawPageHeader(6);
    if (p.preSave) p.preSave(s);
    ReplacementFile file(b.name);
    ShowProgress(s, 21, 30, t.saving + b.name + t.savingEnd);
    DataWriter out(file);
    out.Line(NameField(b.name) + "," + b.date + "," + b.time);
    if (p.saveBody) p.saveBody(s, out);
    // A program asked to end (a signal, the terminal gone) ends before the
    // new file takes the old one's place: the old file stays as it was and
    // the unfinished one goes.
    s.console().EndIfAsked();
    file.Close();
  } catch (const TrapError&) {
    kept.Restore(b);
    throw;
  }
  if (!t.saveStampsBuffer) {
    b.date = kept.date;
    b.time = kept.time;
  }
  b.state = BufferState::kFull;
  s.ShowOperationMessage(t.savingComplete);
}

void LoadDataFile(Session& s) {
  Buffer& b = s.buffer();
  const ProgramProfile& p = s.profile();
  const FileDialogTexts& t = p.files;
  try {
    if (s.input() == nullptr) s.OpenInput(b.name);
    DataReader in(*s.input());
    in.Field();  // the name it was saved under; the buffer keeps the typed one
    b.date = in.Field();
    b.time = in.Field();
    if (p.loadHeader) p.loadHeader(s, in);

    s.DrawPageHeader(6);
    s.screen().PutText(12, 20, t.loadQuestion + b.name + t.loadQuestionEnd);
    Key key = s.ReadKey();
    if (!key.extended && key.ch != 0 && t.loadRefusals.find(static_cast<char>(key.ch)) != std::string::npos) {
      RefuseLoad(s);
      s.ShowMessage(p.texts.commandIgnored);
      return;
    }
    ShowProgress(s, 21, 29, t.loading + b.name + t.loadingEnd);
    if (p.loadBody) {
      p.loadBody(s, in);
    } else {
      s.CloseEverything();
      b.state = BufferState::kFull;
      s.CompletionTone();
      s.ShowOperationMessage("Loading complete");
    }
  } catch (const TrapError&) {
    UndoLoad(s);
    throw;
  }
}

void UndoLoad(Session& s) {
  const ProgramProfile& p = s.profile();
  Buffer& b = s.buffer();
  s.CloseEverything();
  if (p.clearImage) {
    p.clearImage(s);
  } else if (p.storeDefaultSerial) {
    p.storeDefaultSerial(s);
  }
  if (p.clearTables) p.clearTables(s);
  b.acceptedName.clear();
  b.name.clear();
  b.comment.clear();
  TakeClock(s);
  b.state = BufferState::kEmpty;
}

}  // namespace radiobench
