/*
 * Assembles the ProgramProfile that the shell runs as the M420 EEPROM file editor: screen places
 * and texts, menu lines, message and file-dialog texts, an error trap table, the buffer commands
 * and the zem420 hooks for new images, editing, loading, saving and the report. Each helper in the
 * anonymous namespace builds one part by value, and MakeProfile assigns it into the profile, so
 * the helpers share no state.
 */
#include "zem420/profile.h"

#include "shell/data_file.h"
#include "shell/error.h"
#include "shell/report_writer.h"
#include "shell/session.h"
#include "zem420/commands.h"
#include "zem420/image.h"
#include "zem420/pages.h"

namespace radiobench::zem420 {

namespace {

// Each item is row, column, label and a reader of the session's buffer; with the date label at
// column 46, "Editing Buffer: ab1" (19 characters) is followed by 26 blanks in the report's first
// line.
std::vector<HeaderItem> Header() {
  return {
      {1, 1, "Editing Buffer: ", [](const Session& s) { return s.buffer().name; }},
      {1, 46, "Date created/saved: ", [](const Session& s) { return s.buffer().date; }},
      {3, 1, "Comment: ", [](const Session& s) { return s.buffer().comment; }},
      {3, 60, "Time: ", [](const Session& s) { return s.buffer().time; }},
  };
}

// Row and column of each line; column 9 puts eight blanks before "[E]", and the lines that start
// with a blank set their letter under the E.
std::vector<MenuLine> Menu() {
  return {
      {9, 9, "[E] - Edit buffer or create a new buffer"},
      {11, 9, " L  - Load a file from disk into buffer"},
      {12, 9, " S  - Save buffer as a file on disk"},
      {14, 9, " P  - Print buffer"},
      {15, 9, " C  - Clear buffer"},
      {17, 9, " T  - Transmit buffer to radio"},
      {18, 9, " R  - Receive buffer from radio"},
      {20, 9, " X  - eXit"},
  };
}

// Messages are built from pieces: emptyBuffer, the command's word and the ellipsis give "? empty
// buffer, no data to save ...", as the menu tests expect.
MessageTexts Texts() {
  MessageTexts t;
  t.commandIgnored = " command ignored ...";
  t.ellipsis = " ...";
  t.emptyBuffer = "? empty buffer, no data to ";
  t.notClear = "? clear buffer before ";
  t.warningContains = " The buffer contains: ";
  t.warningLost = "(buffer will be lost unless saved as a file on disk)";
  t.directoryEmpty = "Buffer: EMPTY";
  t.directoryFull = "Buffer: FULL  (name: ";
  t.newBuffer.clear();
  t.newBufferEnd.clear();
  return t;
}

FileDialogTexts Files() {
  FileDialogTexts f;
  f.exists = "file: ";
  f.existsQuestion = ", already exists on disk, delete,y/[n]?";
  f.saving = "... saving: ";
  f.savingEnd = " ...";
  f.loadQuestion = "load file: ";
  // Either case of n refuses a load; the command is then ignored and the buffer stays empty.
  f.loadRefusals = "nN";
  f.loading = "... loading: ";
  f.loadingEnd = " ...";
  f.printPrompt.clear();
  f.printNamePrompt = "[P]rinter, file name or M)enu";
  // A save writes its own date and time into the file but leaves the buffer's, so after a load and
  // a save the buffer keeps the loaded date.
  f.saveStampsBuffer = false;
  // A file name the check refuses brings the print prompt back without a message.
  f.printAsksAgain = true;
  return f;
}

// The editor's own trap. Input/output errors of disk, printer and port,
// and a file that cannot be written or read, end the command with a
// message; none of them stops the program or passes for a success.
std::vector<TrapRow> Trap() {
  using A = TrapAction;
  constexpr auto kAlways = TrapCondition::kAlways;
  // Each row holds trap codes, the command keys it covers, a condition, an action and a message;
  // an empty key string covers any command, and the shown messages reach the screen followed by "
  // ...".
  return {
      {{kDeviceTimeout, kDeviceFault}, "p", kAlways, A::kMessage, "? printer not found"},
      {{kDiskFull}, "", kAlways, A::kMessage, "? disk full"},
      {{kInputPastEnd}, "", kAlways, A::kUndoLoad, "? not enough data in file"},
      {{kBadFileName}, "", kAlways, A::kMessage, "? bad file name"},
      {{kCommBufferOverflow}, "", kAlways, A::kMessage, "? overflow try again"},
      {{kDeviceUnavailable, kPathNotFound, kPathAccessError}, "", kAlways, A::kMessage,
       "? path not found"},
      {{kDeviceIoError, kPermissionDenied, kDiskNotReady, kDiskMediaError}, "", kAlways,
       A::kMessage, "? disk or drive"},
      {{kFileNotFound}, "srt", kAlways, A::kContinue, ""},
      {{kFileNotFound}, "p", TrapCondition::kBufferNotEmpty, A::kContinue, ""},
      {{kFileNotFound}, "l", kAlways, A::kMessage, " ? file name not found on disk"},
      {{kFileNotFound}, "", kAlways, A::kMessage, "? file not found"},
  };
}

std::vector<Command> Commands() {
  using N = Needs;
  // Each command has its key, the buffer state it needs, the word for refusal messages, and the
  // prompt word padded to seven characters, so "type in file name to" prompts stay 28 columns
  // wide.
  return {
      {'l', N::kEmptyBuffer, "loading a file", " load  ", LoadDataFile, true},
      {'r', N::kEmptyBuffer, "receiving radio data", "receive", Receive},
      {'s', N::kBuffer, "save", "", SaveDataFile},
      {'p', N::kBuffer, "print", "", PrintReport},
      {'t', N::kBuffer, "transmit to radio", "", Transmit},
  };
}

}  // namespace

ProgramProfile MakeProfile() {
  ProgramProfile p;
  p.name = "ZEM420";
  p.versionDate = "23jan91";
  // The mere presence of this file, even empty, selects com2 instead of com1, as the /2 switch
  // does.
  p.settingsFile = "zem420.def";
  // Serial options in the COM form: 9600 baud, no parity, 8 data bits, 1 stop bit.
  p.openOptions = ":9600,n,8,1,cs,ds,cd";
  p.imageSize = kImageSize;
  // The 40-character title fills columns 19 to 58 of row 3.
  p.title = {3, 19, "Vantorelle M420 EEPROM File Editor, v1.3"};
  p.titleColour = {10, 0};
  p.banner = {{4, 16, "M420 mobile radio, 19 channels, 256-byte EEPROM"},
              {5, 12, "edit, save, print, transmit and receive the radio's memory"}};
  p.menu = Menu();
  p.bufferRow = 22;
  p.bufferLabel = "Buffer: ";
  p.bufferEmptyText = "EMPTY";
  p.commandPrompt = "      Buffer Command";
  // The command is read as a typed line: Enter alone selects E, capitals act as small letters, and
  // longer lines are ignored.
  p.typedCommand = true;
  // Without change tracking, clear and exit warn and ask on every full buffer, even straight after
  // a save.
  p.tracksChanges = false;
  p.header = Header();
  // Row 4 carries the program name: 36 dashes, ZEM420 and 37 dashes fill the 79 report columns.
  p.barRow = 4;
  p.barColour = kNormal;
  p.labelColour = kNormal;
  p.hasMonochrome = false;
  p.texts = Texts();
  p.files = Files();
  p.trap = Trap();
  p.commands = Commands();
  p.newImage = NewImage;
  p.edit = EditPages;
  p.undoLoad = UndoLoad;
  p.saveBody = SaveBody;
  p.loadHeader = LoadHeader;
  p.loadBody = LoadBody;
  p.report = Report;
  // With no printer codes, a report printed to a file holds no escape or form feed.
  p.printerCodes = PrinterCodes::None();
  p.link.texts.notFound = "radio file data error";
  return p;
}

}  // namespace radiobench::zem420
