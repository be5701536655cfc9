#include "kqr900/profile.h"

#include "kqr900/commands.h"
#include "kqr900/image.h"
#include "kqr900/pages.h"
#include "shell/data_file.h"
#include "shell/report_writer.h"
#include "shell/session.h"

namespace radiobench::kqr900 {

namespace {

void ClearImage(Session& s) {
  RepeaterImage(s.buffer().image).Clear();
  TakeHeaderTexts(s.buffer());
}

std::vector<HeaderItem> Header() {
  return {
      {1, 1, "   File: ", [](const Session& s) { return s.buffer().name; }},
      {1, 32, "Version: ", [](const Session& s) { return s.buffer().serial; }},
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
      {16, 9, " t -Transmit buffer to repeater"},
      {17, 9, " r -Receive buffer from repeater       ", MenuChoice::kPort},
      {19, 9, " x -eXit programming software"},
  };
}

LinkProfile Link() {
  LinkProfile link;
  LinkTexts& t = link.texts;
  t.beforeTransmit = "... before Transmitting buffer to repeater:";
  t.beforeReceive = "... before Receiving repeater data:";
  link.steps = {
      {8, 25, "1.) turn OFF repeater"},
      {10, 25, "2.) connect programming cables to ", OperatorStep::Kind::kPortName},
      {12, 25, "3.) hold PTT, turn ON repeater then release PTT or M)enu"},
  };
  t.notFound = "where's the repeater";
  // In programming mode the repeater repeats "S"; it sends no device code.
  link.announcement = "SS";
  link.codeMark.clear();
  return link;
}

std::vector<Command> Commands() {
  using N = Needs;
  return {
      {'l', N::kEmptyBuffer, "loading a file ", " load  ", LoadDataFile, true},
      {'r', N::kEmptyBuffer, "receiving repeater data", "receive", Receive},
      {'s', N::kBuffer, "save", "", SaveDataFile},
      {'p', N::kBuffer, "print", "", PrintReport},
      {'t', N::kBuffer, "transmit to repeater", "", Transmit},
  };
}

}  // namespace

ProgramProfile MakeProfile() {
  ProgramProfile p;
  p.name = "KQR900";
  p.versionDate = "31dec91";
  p.settingsFile = "kqr900.def";
  p.openOptions = ":9600,n,8,1,rs,cs,ds,cd";
  p.imageSize = kImageSize;
  p.title = {3, 20, "R900 TKV Repeater Programmer v1.1"};
  p.titleColour = {15, 0};
  p.banner = {{4, 16, "TKV line R900 repeater, parameters and CW ID"},
              {5, 12, "edit, save, print, transmit and receive the repeater memory"}};
  p.menu = Menu();
  p.portChoice[0] = "2 - for COM2:";
  p.portChoice[1] = "1 - for COM1:";
  p.bufferRow = 21;
  p.header = Header();
  p.barColour = {0, 7};
  p.labelColour = {0, 7};
  p.hasMonochrome = false;
  p.trap = StandardTrap();
  p.commands = Commands();
  // The repeater has no default serial number: its version text comes
  // only with a cleared, loaded or received image.
  p.clearImage = ClearImage;
  p.newImage = NewImage;
  p.edit = [](Session& s) { EditPages(s); };
  p.undoLoad = UndoLoad;
  p.imageLoaded = [](Session& s) { TakeHeaderTexts(s.buffer()); };
  p.saveBody = SaveBody;
  p.loadHeader = LoadHeader;
  p.loadBody = LoadBody;
  p.report = Report;
  p.link = Link();
  return p;
}

}  // namespace radiobench::kqr900
