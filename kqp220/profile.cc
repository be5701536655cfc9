/*
 * Builds the ProgramProfile through which the shared shell runs the P220. It holds the titles,
 * menu layout, header items, message and file-dialog texts, the error trap, the command table, and
 * the portable's image, file, report and link functions. MakeProfile assembles a fresh profile
 * from the helpers below on each call. The shell reads its values and calls the functions stored
 * in it.
 */
#include "kqp220/profile.h"

#include "kqp220/commands.h"
#include "kqp220/image.h"
#include "kqp220/link.h"
#include "shell/data_file.h"
#include "shell/error.h"
#include "shell/report_writer.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

namespace {

std::vector<HeaderItem> Header() {
  // Each item is a function that reads its value from the session's buffer, so the header shows
  // the buffer as it is at the time of the call rather than a copy.
  return {
      {1, 1, "   File: ", [](const Session& s) { return s.buffer().name; }},
      {1, 60, "Date: ", [](const Session& s) { return s.buffer().date; }},
      {3, 1, "Comment: ", [](const Session& s) { return s.buffer().comment; }},
      {3, 60, "Time: ", [](const Session& s) { return s.buffer().time; }},
  };
}

std::vector<MenuLine> Menu() {
  return {
      {8, 9, "[e] - Edit buffer or create a new buffer"},
      {10, 9, " l  - Load a file from disk into buffer"},
      {11, 9, " s  - Save buffer as a file on disk"},
      {13, 9, " p  - Print buffer"},
      {14, 9, " c  - Clear buffer"},
      {16, 9, " t  - Transmit buffer to radio           b - for ", MenuChoice::kMonochrome},
      {17, 9, " r  - Receive buffer from radio          ", MenuChoice::kPort},
      {19, 9, " x  - eXit programming software"},
  };
}

std::vector<Command> Commands() {
  using N = Needs;
  // Load and receive require an empty buffer; save, print and transmit require a loaded one. The
  // menu's 'e', 'c' and 'x' have no entry in this table.
  return {
      {'l', N::kEmptyBuffer, "loading a file ", " load  ", LoadDataFile, true},
      {'r', N::kEmptyBuffer, "receiving radio data", "receive", Receive},
      {'s', N::kBuffer, "save", "", SaveDataFile},
      {'p', N::kBuffer, "print", "", PrintReport},
      {'t', N::kBuffer, "transmit to radio", "", Transmit},
  };
}

MessageTexts Texts() {
  MessageTexts t;
  t.ellipsis = " ...";
  t.emptyBuffer = "? empty buffer, no data to ";
  t.warningContains = " the buffer contains: ";
  t.warningLost = "(buffer will be lost unless saved as a file on disk)";
  t.directoryTitle = "File Directory: ";
  t.directoryEmpty = "Buffer: EMPTY";
  t.directoryFull = "Buffer: FULL  (name: ";
  t.newBuffer = "New Buffer: ";
  t.newBufferEnd = ", Created for Editing";
  t.pgmErr = "*Handshake Error";
  return t;
}

FileDialogTexts Files() {
  FileDialogTexts f;
  f.exists = "file: ";
  f.existsQuestion = ", already exists on disk, delete,y/[n]?";
  f.saving = "... saving: ";
  f.savingEnd = " ...";
  f.loadQuestion = "load file: ";
  f.loadRefusals = "nN";
  // Holds the characters "n" and "N" for the load question.
  f.loading = "... loading: ";
  f.loadingEnd = " ...";
  f.printPrompt.clear();
  f.printNamePrompt = "[P]rinter, file name or M)enu";
  return f;
}

// The standard trap without its row for an overflow during "r": the
// portable's receive has none of its own.
std::vector<TrapRow> Trap() {
  std::vector<TrapRow> rows = StandardTrap();
  // Removes only a row whose commands are exactly "r" and whose codes are exactly the single
  // kOverflow. Rows that cover other commands or more codes stay.
  std::erase_if(rows, [](const TrapRow& row) {
    return row.commands == "r" && row.codes == std::vector<int>{kOverflow};
  });
  return rows;
}

}  // namespace

ProgramProfile MakeProfile() {
  ProgramProfile p;
  p.name = "KQP220";
  p.versionDate = "31dec91";
  p.settingsFile = "kqp220.def";
  // The serial settings are 9600 baud, no parity, 8 data bits and 1 stop bit, followed by the cs,
  // ds and cd options.
  p.openOptions = ":9600,n,8,1,cs,ds,cd";
  p.imageSize = kImageSize;
  p.title = {3, 17, "Vantorelle P220 EEPROM Radio Programmer v3.5"};
  p.titleColour = {14, 0};
  p.banner = {{4, 16, "conventional portable, 15 channels, nibble records"},
              {5, 12, "edit, save, print, transmit and receive the radio memory"}};
  p.menu = Menu();
  // Index 0 holds the COM2 text and index 1 the COM1 text.
  p.portChoice[0] = "2 - for COM2:";
  p.portChoice[1] = "1 - for COM1:";
  p.bufferRow = 21;
  p.bufferLabel = "Buffer: ";
  p.bufferEmptyText = "EMPTY";
  p.header = Header();
  p.barRow = 4;
  p.barColour = {14, 3};
  p.labelColour = {14, 3};
  p.texts = Texts();
  p.files = Files();
  p.trap = Trap();
  p.commands = Commands();
  // The portable's own functions fill the shell's hooks. The profile only stores them; the shell
  // decides when they run.
  p.clearTables = ResetImage;
  p.newImage = NewImage;
  p.edit = EditPages;
  p.undoLoad = UndoLoad;
  p.saveBody = SaveBody;
  p.loadHeader = LoadHeader;
  p.loadBody = LoadBody;
  p.report = Report;
  p.printerCodes = PrinterCodes::None();
  p.link = PortableLink();
  return p;
}

}  // namespace radiobench::kqp220
