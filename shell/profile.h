// What makes one program of the suite different from the next: its texts,
// its menu, its commands and the hooks into its own device code. The shell
// is the same for all of them; a program is a ProgramProfile.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "shell/beside_image.h"
#include "shell/screen.h"

namespace radiobench {

class Session;
using Hook = std::function<void(Session&)>;

class DataReader;
class DataWriter;
class ReportWriter;
using DataWriteHook = std::function<void(Session&, DataWriter&)>;
using DataReadHook = std::function<void(Session&, DataReader&)>;
using ReportHook = std::function<void(Session&, ReportWriter&)>;

// A main-menu line. Some lines end with the choice that the menu offers next
// ("b-for color"/"B&W", "2-for COM2:"/"1-for COM1:").
enum class MenuChoice { kNone, kMonochrome, kPort };
struct MenuLine {
  int row;
  int col;
  std::string text;
  MenuChoice choice = MenuChoice::kNone;
};

// A buffer command other than the three every program has ("e", "c", "x").
// Commands that need an empty buffer ask for a file name first; the others
// need a buffer to work on.
enum class Needs { kEmptyBuffer, kBuffer };
struct Command {
  char key;
  Needs needs;
  std::string word;        // operation word of the refusal message
  std::string promptWord;  // "create ", " load  ", "receive" for kEmptyBuffer
  Hook run;                // runs after the file-name prompt for kEmptyBuffer
  bool opensFile = false;  // the named file is opened for reading at once
  // For kEmptyBuffer: the image is cleared (the clear-image hook) after the
  // prompt; the system tables are cleared in any case.
  bool clearsImage = true;
};

// One item of the page header: a label and a value at a row and column.
struct HeaderItem {
  int row;
  int col;
  std::string label;
  std::function<std::string(const Session&)> value;
};

// Rows of the error trap: which failure, during which command, does what.
enum class TrapAction {
  kRetry,       // the failing device step is performed again
  kContinue,    // the caller tests for the code itself and carries on
  kMessage,     // close everything, show the message above the menu
  kUndoLoad,    // close everything, undo the load as if refused, show message
  kFatal,       // print the code and line, stop the program
};
enum class TrapCondition { kAlways, kBufferNotEmpty };
struct TrapRow {
  std::vector<int> codes;        // empty: any code
  std::string commands;          // command letters; empty: any command
  TrapCondition condition = TrapCondition::kAlways;
  TrapAction action;
  std::string message;
};

struct MessageTexts {
  std::string commandIgnored = "command ignored ...";
  std::string ellipsis = "...";
  std::string emptyBuffer = "? empty buffer,no data to ";
  std::string notClear = "? clear buffer before ";
  std::string fileNameNotValid = "? file name not valid";
  std::string warning = "**WARNING**";
  std::string warningContains = " the buffer contains:";
  std::string warningLost = "(buffer will be lost unless Saved as a file on disk)";
  std::string directoryTitle = "File Directory:";
  std::string directoryEmpty = "Buffer:EMPTY";
  std::string directoryFull = "Buffer:FULL  (name:";
  std::string directoryFullEnd = ")";
  std::string newBuffer = "new buffer:";
  std::string newBufferEnd = ", created for editing";
  std::string bufferCleared = "buffer cleared";
  std::string pgmErr = "-pgm err-";
  std::string exiting = "returning to MS-DOS...";
  std::string helpLine = "Esc-menu Pg-UpDn Sp-change \x18 \x19";
};

// The save, load and print dialogs: their texts, and the few points where
// one program's dialogs go their own way.
struct FileDialogTexts {
  std::string savePrompt = "press <ent> to Save buffer as a file named: ";
  std::string saveNamePrompt = "or type in a new file name or M)enu: ";
  std::string exists = "file:";
  std::string existsQuestion = ", already exists on disk,delete,y/[n]?";
  std::string saving = "... saving:";
  std::string savingEnd;
  std::string savingComplete = "Saving complete";
  std::string loadQuestion = "Load file:";
  std::string loadQuestionEnd = ", in buffer,[y]/n?";
  std::string loadRefusals = "nN\x1b";  // the keys that decline a load
  std::string loading = "... Loading:";
  std::string loadingEnd;
  std::string loadingComplete = "Loading complete";  // also the end of a receive
  std::string printPrompt = "press <ent> to Print buffer on printer,";
  std::string printNamePrompt = "type in a disk file name or M)enu:";
  std::string printingComplete = "Printing complete";
  // The file editors: a save writes the time of the save into the file but
  // leaves the buffer's own date and time; a print file name that fails the
  // name check brings the prompt back without a message.
  bool saveStampsBuffer = true;
  bool printAsksAgain = false;
};

// The printer codes of a report. A comment that starts with "%" asks for
// the set-up codes before the first line, the end codes after the last and
// the pages of the "%" length; the heading codes go around each system
// heading whatever the comment says, to a file too. The defaults are
// Epson's as KQP240 writes them.
struct PrinterCodes {
  // Eighth-inch line spacing, elite pitch, left margin 8.
  std::string setUp{"\x1b" "0" "\x1b" "M" "\x1b" "l" "\x08"};
  // Sixth-inch line spacing, pica pitch, left margin 0.
  std::string end = std::string("\x1b" "2" "\x1b" "P" "\x1b" "l" "\0", 7);
  std::string headingOn{"\x1b" "E"};   // bold on
  std::string headingOff{"\x1b" "F"};  // bold off
  // Lines on a printed page, without and with "%"; 0: no page breaks.
  int pageLines = 62;
  int percentPageLines = 82;
  bool closingFormFeed = true;  // the printer ("LPT1:") gets a form feed at the end

  // A plain report: no codes, no page breaks, no form feed.
  static PrinterCodes None();
  // Condensed print after "%" (character 15, superscript, 5/72-inch
  // spacing) and back to normal at the end; no heading codes; 60 lines a
  // page, and none counted in condensed print.
  static PrinterCodes Condensed();
};

// The serial link of "t" and "r": the operator steps shown while the
// device is connected, how it makes contact, and how long the program
// waits for it. Every device has its own words for the same steps.
struct LinkTexts {
  std::string beforeTransmit = "... before Transmitting buffer to radio:";
  std::string beforeReceive = "... before Receiving radio data:";
  std::string codeLabel = " code = ";
  std::string notFound = "where's the portable";
  // A device that answers the contact as one this program cannot serve.
  std::string refused;
  std::string transmitComplete = "Transmitting complete";
};

// One line the operator reads before the port is opened. A step that asks
// for a key waits for one: an abort key gives the command up.
struct OperatorStep {
  enum class Kind {
    kText,
    kPortName,  // the port's name (and the device behind it) follows the text
    kAnyKey,    // waits for a key once the line is shown
  };
  int row;
  int col;
  std::string text;
  Kind kind = Kind::kText;
};

class SerialLink;
enum class Contact {
  kFound,     // the device is there; the exchange may begin
  kTimedOut,  // nothing usable within the limit: "where's the ..."
  kAborted,   // an abort key: "command ignored ..."
  kRefused,   // a device this program does not serve: the refused text
};
// The contact once the port is open: what the program sends and waits for
// until its device is there. It reads through the link, which gives it
// the time limit, the abort keys and what it heard.
using ContactStep = std::function<Contact(SerialLink&)>;

// How a broken exchange ends: port closed, the alarm (ten tones with a
// pause after each) where the program sounds one, then the message.
struct LinkFailure {
  std::string text;  // empty: the profile's "-pgm err-"
  bool alarm = true;
  std::chrono::milliseconds alarmPause{20};
};

struct LinkProfile {
  LinkTexts texts;
  int headerPage = 1;  // the page number in the header above the steps
  std::vector<OperatorStep> steps = {
      {8, 25, "1.) turn OFF portable"},
      {10, 25, "2.) connect programming cables to ", OperatorStep::Kind::kPortName},
      {12, 25, "3.) hold 'scan' & turn ON portable or M)enu"},
  };
  // Steps that depend on the buffer (a dash or a remote mobile is powered
  // at another step); absent: `steps`.
  std::function<std::vector<OperatorStep>(const Session&)> stepsFor;
  // Absent: the device's announcement pair within `announceLimit`.
  ContactStep contact;
  // Shown once the device is there, with the device code behind it when
  // the device sends one; an empty text shows nothing.
  OperatorStep found{14, 25, "{to abort turn back on in prgm mode}"};
  std::string announcement = "!!";  // the pair the device sends when it is ready
  std::string codeMark = "53";      // start of the device code; empty: none shown
  // How long the contact may take, from the opening of the port.
  std::chrono::milliseconds announceLimit{9000};
  // How long the exchange waits for any one answer before it calls the
  // device failed.
  std::chrono::milliseconds answerLimit{3000};
  LinkFailure failure;
  // The keys that give the command up at a key step, during the contact and
  // where an exchange looks; some programs take only "m" and "M".
  std::string abortKeys = "mM\x1b";
};

struct ProgramProfile {
  std::string name;          // "KQP240": the page-header bar and messages
  std::string versionDate;   // shown by "\"
  std::string settingsFile;  // "kqp240.def": when it exists, the link uses COM2
  // When the settings file is looked for: at start-up (and so again on
  // "c"), or each time a link starts (ZEM420, which has no port keys).
  enum class SettingsProbe { kAtStartUp, kWhenLinkStarts };
  SettingsProbe settingsProbe = SettingsProbe::kAtStartUp;
  std::string openOptions;   // appended to "com1"/"com2"
  size_t imageSize = 0;

  // Main menu.
  MenuLine title;
  Colour titleColour{13, 0};
  std::vector<MenuLine> banner;  // rows 4 and 5
  std::vector<MenuLine> menu;
  std::string monochromeChoice[2] = {"B&W", "color"};  // [monochrome]
  std::string portChoice[2] = {"2-for COM2:", "1-for COM1:"};  // [second port]
  int bufferRow = 22;
  std::string bufferLabel = "buffer:";
  std::string bufferEmptyText = "empty";
  std::string commandPrompt = "         Buffer command: ";
  // The file editors read the command as a typed line (Enter alone is "e")
  // and keep no changed state: a full buffer always asks before it is lost.
  bool typedCommand = false;
  bool tracksChanges = true;

  // Page header and help line.
  std::vector<HeaderItem> header;  // items of row 1 stay on pages numbered 2
  int barRow = 3;
  Colour barColour{0, 13};
  Colour labelColour{0, 13};

  // Menu keys beside the buffer commands. The file editors have none of
  // them: their menu reads "1", "2" and "\" as commands that select nothing.
  bool hasMonochrome = true;  // "/B" and "b"
  bool hasPortKeys = true;    // "1" and "2" select COM1 and COM2
  bool hasDataPath = true;    // "\" sets the data path

  MessageTexts texts;
  LinkProfile link;
  std::vector<Command> commands;
  std::vector<TrapRow> trap;

  // The values the program keeps beside the image and their rule for
  // what a clear does to them (beside_image.h); empty: none.
  BesideMaker beside;

  // Hooks into the program's own device code; an absent hook does nothing.
  Hook storeDefaultSerial;  // start-up and inside clear image
  Hook clearImage;          // before e, l, f: image to 0, then default serial
  Hook clearTables;         // before e, l, f, r
  Hook newImage;            // after "e" with a new name: defaults, radio type
  Hook edit;                // "e" on a buffer: the first edit page
  Hook undoLoad;            // a load that ran out of file is undone
  // A load, fill or receive has put the image in place: the header texts
  // kept in it (serial number, comment, version) are taken from it.
  Hook imageLoaded;

  // Data files and the report ("s", "l", "p"). The shell writes and reads
  // line 1 (name, date, time) and runs the dialogs; the program gives the rest.
  FileDialogTexts files;
  PrinterCodes printerCodes;
  Hook preSave;             // before the file is written (KQP240: the band pass)
  DataWriteHook saveBody;   // everything after line 1
  DataReadHook loadHeader;  // the header lines after line 1, read before the question
  DataReadHook loadBody;    // the body; it ends the load with its own message
  ReportHook report;        // the sections between the printer's set-up and end
};

// The error-trap table that most programs share.
std::vector<TrapRow> StandardTrap();

}  // namespace radiobench
