// The dialogs every program shares: typed lines, the line editor of the
// pages, one-key questions, the warning before a changed buffer is lost, and
// the file-name prompt with its directory page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "shell/error.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace radiobench {

namespace {

// Only a non-extended key from blank upward, DEL excepted, counts as typed text.
bool Printable(const Key& key) { return !key.extended && key.ch >= 32 && key.ch != 127; }

// Steps back one column, blanks that cell and steps back again, so the next character lands in its
// place.
void EraseLastChar(Screen& screen) {
  screen.Locate(screen.row(), screen.col() - 1);
  screen.Print(" ");
  screen.Locate(screen.row(), screen.col() - 1);
}

}  // namespace

// Echoes printable keys until Enter, ignores extended keys, and lets Backspace erase only what
// this line typed. Esc ends the line at once and the whole answer becomes a lone Esc character,
// which FileNamePrompt treats as the menu answer.
std::string Session::ReadLine(std::string_view prompt) {
  screen_.Print(prompt);
  screen_.SetCursor(CursorShape::kBlock);
  std::string text;
  for (;;) {
    Key key = ReadKey();
    if (key.extended) continue;
    if (key.ch == keys::kEnter) break;
    if (key.ch == keys::kEsc) {
      text = "\x1b";
      break;
    }
    if (key.ch == keys::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        EraseLastChar(screen_);
      }
      continue;
    }
    if (!Printable(key)) continue;
    text += static_cast<char>(key.ch);
    screen_.Print(std::string(1, static_cast<char>(key.ch)));
  }
  screen_.SetCursor(CursorShape::kHidden);
  return text;
}

// Unlike ReadLine, an extended key ends the edit and is returned in heldBack for the page to act
// on. Esc is not special here and is dropped as unprintable. A given first character starts the
// text and is shown.
Session::Edited Session::EditLine(std::optional<uint8_t> first) {
  Edited out;
  screen_.Print("?");
  screen_.SetCursor(CursorShape::kBlock);
  if (first) {
    out.text += static_cast<char>(*first);
    screen_.Print(out.text);
  }
  for (;;) {
    Key key = ReadKey();
    if (key.extended) {
      out.heldBack = key;
      break;
    }
    if (key.ch == keys::kEnter) break;
    if (key.ch == keys::kBackspace) {
      if (!out.text.empty()) {
        out.text.pop_back();
        EraseLastChar(screen_);
      }
      continue;
    }
    if (!Printable(key)) continue;
    out.text += static_cast<char>(key.ch);
    screen_.Print(std::string(1, static_cast<char>(key.ch)));
  }
  screen_.SetCursor(CursorShape::kHidden);
  return out;
}

bool Session::AskYes(std::string_view question) {
  screen_.Print(question);
  Key key = ReadKey();
  // Any other key is a no, and so is an extended key, even if its code equals "y".
  return !key.extended && (key.ch == 'y' || key.ch == 'Y');
}

void Session::WarningBlock() {
  WarningTone();
  screen_.Clear();
  screen_.PrintLine();
  screen_.SetColour(kReverse);
  screen_.Print(profile_.texts.warning);
  screen_.SetColour(kNormal);
  screen_.PrintLine(profile_.texts.warningContains + buffer_.name);
  screen_.PrintLine(profile_.texts.warningLost);
  screen_.PrintLine();
}

std::string Session::JoinDataPath(std::string_view typed) const {
  return radiobench::JoinDataPath(flags_.dataPath, typed);
}

bool Session::ValidFileName(std::string_view typed) { return radiobench::ValidFileName(typed); }

void Session::DrawFileDirectory() {
  // The shown name goes back to the last accepted one, so a refused typed name does not stay on
  // the page.
  buffer_.name = buffer_.acceptedName;
  DrawPageHeader(6);
  int row = screen_.row();
  screen_.PutText(row, 32, profile_.texts.directoryTitle + flags_.dataPath);
  std::vector<std::string> files = ListDataFiles(flags_.dataPath);
  // The listing keeps clear of the buffer line and the prompt rows below it.
  constexpr int kLastListRow = 16;
  // The list runs from the row below the title down to row 16.
  LayOutFileList(screen_, files, row + 1, kLastListRow);
  const MessageTexts& t = profile_.texts;
  if (buffer_.empty()) {
    screen_.PutText(kLastListRow + 2, 1, t.directoryEmpty);
  } else {
    screen_.PutText(kLastListRow + 2, 1,
                    t.directoryFull + buffer_.name + t.directoryFullEnd, kReverse);
  }
  screen_.Locate(kLastListRow + 4, 1);
}

bool Session::FileNamePrompt(std::string_view word, bool openForReading) {
  DrawFileDirectory();
  screen_.PutText(22, 51, "------------");
  screen_.PutText(21, 1, "type in file name to " + std::string(word));
  screen_.Locate(21, 30);
  std::string typed = ReadLine("(or [M] for menu): ");
  // An empty line, "m", "M" or ReadLine's Esc answer all return to the menu.
  if (typed.empty() || typed == "m" || typed == "M" || typed == "\x1b") {
    ShowMessage(profile_.texts.commandIgnored);
    return false;
  }
  // name takes the joined path even when the check below refuses it. acceptedName changes only
  // once the check passes, and DrawFileDirectory restores name from it.
  buffer_.name = JoinDataPath(typed);
  if (!ValidFileName(typed)) {
    ShowOperationMessage(profile_.texts.fileNameNotValid);
    return false;
  }
  buffer_.acceptedName = buffer_.name;
  if (openForReading) OpenInput(buffer_.name);
  return true;
}

void Session::OpenInput(const std::string& path) {
  // Earlier input is dropped first, so a failed open leaves no input behind.
  input_.reset();
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    // A failed open is sorted by cause. A directory is a path access error, and a missing file
    // whose directory is also missing is path not found. Anything else reports the saved errno,
    // restored because the filesystem checks may change it.
    if (std::filesystem::is_directory(path)) throw TrapError(kPathAccessError, path);
    if (err == ENOENT && !ParentDirectoryExists(path)) throw TrapError(kPathNotFound, path);
    errno = err;
    ThrowErrno(path);
  }
  std::string text;
  int err = 0;
  struct stat info {};
  // fstat examines the descriptor already opened, so the type and size tested belong to the file
  // actually read.
  if (::fstat(fd, &info) != 0) {
    err = errno;
  } else if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw TrapError(kPathAccessError, path);
  } else if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kMostInput)) {
    ::close(fd);
    // A FIFO, a device or a file larger than kMostInput is refused before any read.
    throw TrapError(kTypeMismatch, path + " is not a data file");
  } else {
    // One byte more than the limit tells a file that grew since.
    text.resize(kMostInput + 1);
    size_t got = 0;
    while (got < text.size()) {
      // Reads until the end of the file or a full buffer. EINTR retries, and any other error is
      // kept in err, so the descriptor is closed before the throw.
      ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n > 0) {
        got += static_cast<size_t>(n);
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        err = errno;
        break;
      }
    }
    text.resize(got);
  }
  ::close(fd);
  if (err != 0) {
    errno = err;
    ThrowErrno(path);
  }
  // Reading more than kMostInput bytes means the file grew after fstat, and it is refused as an
  // oversized file would be.
  if (text.size() > kMostInput) throw TrapError(kTypeMismatch, path + " is not a data file");
  TakeInput(std::move(text));
}

void Session::TakeInput(std::string text) {
  // Replaces any earlier input; the readers then work from this copy held in memory.
  input_ = std::make_unique<std::istringstream>(std::move(text), std::ios::binary);
}

}  // namespace radiobench
