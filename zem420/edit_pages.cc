// The chain of ZEM420 pages, the page furniture they share, and the steps
// that make a new buffer: the defaults and the radio-type menu.
#include "shell/comment_page.h"
#include "shell/session.h"
#include "zem420/image.h"
#include "zem420/pages.h"

namespace radiobench::zem420 {

// One default-built style, made on the first call; every page gets this same object.
const ControlKeyStyle& Style() {
  static const ControlKeyStyle kStyle{};
  return kStyle;
}

// Both field pages call this from their drawStatic before putting up their own title, so the
// control-key box sits at columns 58-59 of rows 8-21 on each page.
void DrawFieldPage(ControlKeyPage& page) {
  Session& s = page.session();
  s.DrawPageHeader(6);
  Screen& screen = s.screen();
  screen.PutText(8, 59, "< Control Keys >");
  screen.PutText(11, 58, "(U)p (D)own arrow");
  screen.PutText(13, 59, "(C)hange option");
  screen.PutText(19, 59, "(N)ext screen");
  screen.PutText(21, 59, "(M)enu commands");
}

int HeaderPage(Session& s) {
  static const CommentPageLayout kLayout{
      .file = {6, 20, "Radio file being edited: "},
      .date = {8, 26, "Date of last edit: "},
      .time = {10, 26, "Time of last edit: "},
      .comment = {15, 1, "Comment: "},
      .question = {19, 1, "Change comment,y/[n]?"},
      .newComment = {21, 1, "New Comment (press <ent> for no change)"},
      .reply = {22, 30, ">"},
      .replyEnd = {22, 79, "<"},
      .pgDnGoesBack = false};
  // The typed text replaces the buffer's comment through the callback. A CommentPage result of 0
  // goes back to the menu, and any other result goes on to the parameter page.
  const int next = CommentPage(s, kLayout, [&s](const std::string& typed) { s.buffer().comment = typed; });
  return next == 0 ? kMenu : kParameterPage;
}

namespace {

// One EditState is passed along the whole chain, so a reference set picked on the nonstandard page
// holds on later pages. Any page value other than -1, 0 and -2 is a channel number; for example,
// the 1 that ParameterPage returns opens channel 1.
void RunChain(Session& s, EditState& state, int page) {
  while (page != kMenu) {
    if (page == kHeaderPage) {
      page = HeaderPage(s);
    } else if (page == kParameterPage) {
      page = ParameterPage(s, state);
    } else {
      page = ChannelPage(s, state, page);
    }
  }
}

}  // namespace

void EditPages(Session& s) {
  EditState state{EepromImage(s.buffer().image).ReferenceSet()};
  RunChain(s, state, kHeaderPage);
}

void NewImage(Session& s) {
  s.screen().PutText(21, 30, "initializing ...");
  s.console().Present(s.screen());
  // The defaults are stored with the UHF row, and RadioTypeMenu then rewrites only bytes 254 and
  // 255.
  EepromImage(s.buffer().image).StoreNewDefaults(eeprom::kUhf);
  EditState state;
  RadioTypeMenu(s, state);
  RunChain(s, state, kHeaderPage);
}

// "0" the nonstandard type (from the UHF row), "2" High Band, anything
// else UHF. The buffer is full from here on.
void RadioTypeMenu(Session& s, EditState& state) {
  Screen& screen = s.screen();
  s.DrawPageHeader(6);
  screen.PutText(6, 28, "--- Radio Types ---");
  screen.PutText(9, 28, " 0  - Non-Standard");
  screen.PutText(11, 28, "[1] -    UHF");
  screen.PutText(13, 28, " 2  -  High Band");
  screen.Locate(20, 1);
  const std::string answer = s.ReadLine("Select Radio Type");
  EepromImage image(s.buffer().image);
  image.StoreRadioType(answer == "2" ? eeprom::kHighBand : eeprom::kUhf);
  // The chosen row changes the prescaler nibble, so the reference set is read back from the image.
  state.referenceSet = image.ReferenceSet();
  s.buffer().state = BufferState::kFull;
  if (answer == "0") NonstandardPage(s, state);
}

}  // namespace radiobench::zem420
