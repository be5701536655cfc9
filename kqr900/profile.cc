/*
 * Builds the KQR900 repeater programmer's ProgramProfile by starting from the standard profile and
 * replacing its texts, colours, menu, port choices, commands and buffer hooks. The anonymous
 * helpers supply the menu lines, the connect-page texts and the clear hook that MakeProfile plugs
 * in.
 */
#include "kqr900/profile.h"

#include "kqr900/commands.h"
#include "kqr900/image.h"
#include "kqr900/pages.h"
#include "shell/session.h"
#include "shell/standard_profile.h"

namespace radiobench::kqr900 {

namespace {

// The image is cleared first, so the header texts are taken from the cleared image rather than
// from whatever the buffer held before.
void ClearImage(Session& s) {
  RepeaterImage(s.buffer().image).Clear();
  TakeHeaderTexts(s.buffer());
}

std::vector<MenuLine> Menu() {
  // The short file-menu lines come first; the transmit, receive and exit lines follow at rows 16,
  // 17 and 19, and only the receive line carries the port choice.
  std::vector<MenuLine> menu = FileMenuLines(MenuWording::kShort);
  menu.insert(menu.end(), {
      {16, 9, " t -Transmit buffer to repeater"},
      {17, 9, " r -Receive buffer from repeater       ", MenuChoice::kPort},
      {19, 9, " x -eXit programming software"},
  });
  return menu;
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

}  // namespace

ProgramProfile MakeProfile() {
  ProgramProfile p = StandardProfile("KQR900");
  p.versionDate = "31dec91";
  p.openOptions = ":9600,n,8,1,rs,cs,ds,cd";
  p.imageSize = kImageSize;
  p.title = {3, 20, "R900 TKV Repeater Programmer v1.1"};
  p.titleColour = {15, 0};
  p.banner = Banner("TKV line R900 repeater, parameters and CW ID",
                     "edit, save, print, transmit and receive the repeater memory");
  p.menu = Menu();
  // The menu offers the port that a key would switch to: with COM1 chosen it shows "2 - for
  // COM2:", as the menu test expects.
  p.portChoice[0] = "2 - for COM2:";
  p.portChoice[1] = "1 - for COM1:";
  p.bufferRow = 21;
  p.header = StandardHeader("Version: ", 32);
  p.barColour = {0, 7};
  p.labelColour = {0, 7};
  // With no monochrome mode, a /B switch leaves the monochrome flag off.
  p.hasMonochrome = false;
  p.commands = BufferCommands({.noun = "repeater", .transmit = Transmit, .receive = Receive});
  // The repeater has no default serial number: its version text comes
  // only with a cleared, loaded or received image.
  p.clearImage = ClearImage;
  p.newImage = NewImage;
  p.edit = [](Session& s) { EditPages(s); };
  // A loaded image brings its own header texts, so they are taken again after every load.
  p.imageLoaded = [](Session& s) { TakeHeaderTexts(s.buffer()); };
  p.saveBody = SaveBody;
  p.loadHeader = LoadHeader;
  p.loadBody = LoadBody;
  p.report = Report;
  p.link = Link();
  return p;
}

}  // namespace radiobench::kqr900
