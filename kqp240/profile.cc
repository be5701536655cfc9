#include "kqp240/profile.h"

#include "kqp240/band_pass.h"
#include "kqp240/data_file.h"
#include "kqp240/fill.h"
#include "kqp240/image.h"
#include "kqp240/link.h"
#include "kqp240/pages.h"
#include "kqp240/report.h"
#include "shell/error.h"
#include "shell/session.h"
#include "shell/standard_profile.h"

namespace radiobench::kqp240 {

namespace {

void StoreDefaultSerial(Session& s) {
  PortableImage(s.buffer().image).StoreText(kSerialAt, kSerialLength, kDefaultSerial);
  s.buffer().serial = kDefaultSerial;
}

void ClearImage(Session& s) {
  std::fill(s.buffer().image.begin(), s.buffer().image.end(), 0);
  StoreDefaultSerial(s);
}

// The serial number is rebuilt from the image after a load, fill or
// receive: the serial line of a data file is not used.
void TakeSerial(Session& s) {
  s.buffer().serial = PortableImage(s.buffer().image).Text(kSerialAt, kSerialLength);
}

void ClearTables(Session& s) {
  PortableImage image(s.buffer().image);
  for (int system = 1; system <= kSystems; ++system) image.EmptySystem(system);
}

std::vector<MenuLine> Menu() {
  std::vector<MenuLine> menu = FileMenuLines(MenuWording::kShort);
  menu.insert(menu.end(), {
      {15, 9, " f -Fill from an english file"},
      {17, 9, " t -Transmit buffer to radio            b-for ", MenuChoice::kMonochrome},
      {18, 9, " r -Receive buffer from radio           ", MenuChoice::kPort},
      {20, 9, " x -eXit programming software"},
  });
  return menu;
}

// The standard commands, with a receive that clears only the system
// tables, and the fill and the radio type of this program.
std::vector<Command> Commands() {
  std::vector<Command> commands =
      BufferCommands({.transmit = Transmit, .receive = Receive, .receiveClearsImage = false});
  commands.push_back({'f', Needs::kEmptyBuffer, "filling a file ", "receive", FillFromReport, true});
  commands.push_back({'y', Needs::kBuffer, "type", "", Retype});
  return commands;
}

}  // namespace

ProgramProfile MakeProfile() {
  ProgramProfile p = StandardProfile("KQP240");
  p.versionDate = "10jun94";
  p.openOptions = ":9600,n,8,1,cs,ds,cd";
  p.imageSize = kImageSize;
  p.title = {3, 20, "NKT P240 EEPROM Radio Programmer v1.3"};
  p.titleColour = {13, 0};
  p.banner = Banner("trunked portable, standard and display models",
                     "edit, save, print, transmit and receive the radio memory");
  p.menu = Menu();
  p.header = StandardHeader("Serial#: ", 36);
  // A report whose values its fields cannot take is as bad a data file to
  // the fill as to the load.
  p.trap.insert(p.trap.begin(), TrapRow{{kSubscriptOutOfRange, kTypeMismatch}, "f",
                                        TrapCondition::kAlways, TrapAction::kMessage,
                                        "? bad or wrong data file"});
  p.commands = Commands();
  p.storeDefaultSerial = StoreDefaultSerial;
  p.clearImage = ClearImage;
  p.clearTables = ClearTables;
  p.newImage = NewImage;
  p.edit = [](Session& s) { EditPages(s); };
  p.imageLoaded = TakeSerial;
  p.preSave = BandPass;
  p.saveBody = WriteDataBody;
  p.loadHeader = ReadDataHeader;
  p.loadBody = ReadDataBody;
  p.report = WriteReport;
  return p;
}

}  // namespace radiobench::kqp240
