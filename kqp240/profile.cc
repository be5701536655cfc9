#include "kqp240/profile.h"

#include "kqp240/band_pass.h"
#include "kqp240/data_file.h"
#include "kqp240/fill.h"
#include "kqp240/image.h"
#include "kqp240/link.h"
#include "kqp240/pages.h"
#include "kqp240/report.h"
#include "shell/data_file.h"
#include "shell/error.h"
#include "shell/report_writer.h"
#include "shell/session.h"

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

std::vector<HeaderItem> Header() {
  return {
      {1, 1, "   File: ", [](const Session& s) { return s.buffer().name; }},
      {1, 36, "Serial#: ", [](const Session& s) { return s.buffer().serial; }},
      {1, 64, "Date: ", [](const Session& s) { return s.buffer().date; }},
      {2, 1, "Comment: ", [](const Session& s) { return s.buffer().comment; }},
      {2, 64, "Time: ", [](const Session& s) { return s.buffer().time; }},
  };
}

std::vector<MenuLine> Menu() {
  return {
      {8, 9, "[e]-Edit buffer or create a new buffer"},
      {9, 9, " c -Clear buffer"},
      {11, 9, " l -Load from a data file"},
      {12, 9, " s -Save to a data file"},
      {14, 9, " p -Print to an english file or printer"},
      {15, 9, " f -Fill from an english file"},
      {17, 9, " t -Transmit buffer to radio            b-for ", MenuChoice::kMonochrome},
      {18, 9, " r -Receive buffer from radio           ", MenuChoice::kPort},
      {20, 9, " x -eXit programming software"},
  };
}

std::vector<Command> Commands() {
  using N = Needs;
  return {
      {'l', N::kEmptyBuffer, "loading a file ", " load  ", LoadDataFile, true},
      {'f', N::kEmptyBuffer, "filling a file ", "receive", FillFromReport, true},
      {'r', N::kEmptyBuffer, "receiving radio data", "receive", Receive},
      {'s', N::kBuffer, "save", "", SaveDataFile},
      {'p', N::kBuffer, "print", "", PrintReport},
      {'t', N::kBuffer, "transmit to radio", "", Transmit},
      {'y', N::kBuffer, "type", "", Retype},
  };
}

}  // namespace

ProgramProfile MakeProfile() {
  ProgramProfile p;
  p.name = "KQP240";
  p.versionDate = "10jun94";
  p.settingsFile = "kqp240.def";
  p.openOptions = ":9600,n,8,1,cs,ds,cd";
  p.imageSize = kImageSize;
  p.title = {3, 20, "NKT P240 EEPROM Radio Programmer v1.3"};
  p.titleColour = {13, 0};
  p.banner = {{4, 16, "trunked portable, standard and display models"},
              {5, 12, "edit, save, print, transmit and receive the radio memory"}};
  p.menu = Menu();
  p.header = Header();
  p.trap = StandardTrap();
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
  p.undoLoad = UndoLoad;
  p.imageLoaded = TakeSerial;
  p.preSave = BandPass;
  p.saveBody = WriteDataBody;
  p.loadHeader = ReadDataHeader;
  p.loadBody = ReadDataBody;
  p.report = WriteReport;
  return p;
}

}  // namespace radiobench::kqp240
