/*
 * Assembles the KQM460 ProgramProfile: fixed texts, screen positions and colours, the header and
 * main-menu layout, the command table, and the hooks for clear, new, edit and load. MakeProfile
 * creates one BesideImage per profile and shares it among the hooks through a shared_ptr. Because
 * of that, the reference set and the control-unit tags outlive each buffer, and clear, retype,
 * edit and load all see the same values. Of the commands listed here, only 'y' carries its own
 * action, which reruns the type menu and then the pages.
 */
#include "kqm460/profile.h"

#include <memory>

#include "kqm460/beside_image.h"
#include "kqm460/image.h"
#include "kqm460/pages.h"
#include "kqm460/synthesizer.h"
#include "shell/session.h"

namespace radiobench::kqm460 {

namespace {

std::vector<HeaderItem> Header() {
  // Each item gives a row, a column, a label and a getter on the session's buffer; the "Comment:"
  // label has no getter, and the comment text is drawn by the row 3 item beneath it.
  return {
      {1, 1, "   File: ", [](const Session& s) { return s.buffer().name; }},
      {1, 64, "Date: ", [](const Session& s) { return s.buffer().date; }},
      {2, 1, "Comment:", nullptr},
      {2, 64, "Time: ", [](const Session& s) { return s.buffer().time; }},
      {3, 1, "", [](const Session& s) { return s.buffer().comment; }},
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
      {18, 9, " u  - transmit to remote control Unit"},
      {20, 9, " x  - eXit programming software"},
  };
}

// A new buffer ("e", "l", "r") starts from the mobile's blank memory, with
// blank names for the control unit.
void StartNewBuffer(Session& s, BesideImage& beside) {
  // StartNew runs before the comment is read, so the header gets the blank image's comment.
  MobileImage image(s.buffer().image);
  image.StartNew();
  s.buffer().comment = image.Comment();
  // Only the tags are cleared; referenceSet and the rest of the BesideImage keep their values.
  beside.tags.Clear();
}

// Load and receive need an empty buffer; every other command here needs one that holds data.
std::vector<Command> Commands(const std::shared_ptr<BesideImage>& beside) {
  using N = Needs;
  return {
      {'l', N::kEmptyBuffer, "loading a file ", " load  ", nullptr},
      {'r', N::kEmptyBuffer, "receiving radio data", "receive", nullptr},
      {'s', N::kBuffer, "save", "", nullptr},
      {'p', N::kBuffer, "print", "", nullptr},
      {'t', N::kBuffer, "transmit to radio", "", nullptr},
      {'y', N::kBuffer, "type", "", [beside](Session& s) { Retype(s, *beside); }},
      {'u', N::kBuffer, "transmit to RCU", "", nullptr},
  };
}

}  // namespace

ProgramProfile MakeProfile() {
  // The values beside the image live as long as the program: a clear
  // keeps the control unit's settings byte.
  auto beside = std::make_shared<BesideImage>();
  ProgramProfile p;
  p.name = "KQM460";
  p.versionDate = "10jun94";
  p.settingsFile = "kqm460.def";
  p.openOptions = ":9600,n,8,1,rs,cs,ds,cd";
  p.imageSize = kImageSize;
  p.title = {3, 15, "Vantorelle M460/NKT EEPROM Radio Programmer v2.5"};
  p.titleColour = {12, 0};
  p.banner = {{4, 16, "trunked mobile, dash and remote radios"},
              {5, 12, "edit, save, print, transmit and receive the radio memory"}};
  p.menu = Menu();
  p.portChoice[0] = "2 - for COM2:";
  p.portChoice[1] = "1 - for COM1:";
  p.bufferLabel = "Buffer: ";
  p.header = Header();
  p.barRow = 4;
  p.barColour = {0, 12};
  p.labelColour = {0, 12};
  p.texts.emptyBuffer = "? empty buffer, no data to ";
  p.texts.fileNameNotValid = "?  file name not valid";
  p.texts.newBuffer = "new buffer: ";
  p.trap = StandardTrap();
  p.commands = Commands(beside);
  // A clear calls StartNewBuffer rather than emptying the image, so a cleared buffer still holds
  // the blank-memory layout.
  p.clearImage = [beside](Session& s) { StartNewBuffer(s, *beside); };
  p.newImage = [beside](Session& s) { NewImage(s, *beside); };
  p.edit = [beside](Session& s) { EditPages(s, *beside); };
  // A loaded or received image brings its comment, and its prescaler
  // tells which reference set it runs on.
  p.imageLoaded = [beside](Session& s) {
    s.buffer().comment = MobileImage(s.buffer().image).Comment();
    // The BesideImage outlives every buffer, so without this line the reference set would keep the
    // previous buffer's value.
    beside->referenceSet = ReferenceSetOf(s.buffer().image);
  };
  return p;
}

}  // namespace radiobench::kqm460
