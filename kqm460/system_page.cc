// The system page: the system number, the mode with its question, and the
// layout the mode asks for.
#include "kqm460/system_page.h"

#include <array>
#include <string_view>

#include "kqm460/pages.h"
#include "shell/cell_entry.h"
#include "shell/frequency_cells.h"
#include "shell/mode_question.h"
#include "shell/page_ring.h"
#include "shell/picture.h"
#include "shell/session.h"

namespace radiobench::kqm460 {

namespace {

// The pointer sits in column 1 and the labels start in column 6.
constexpr int kLabelCol = 6, kPointerCol = 1;
constexpr int kJumpBlankCol = 16, kJumpCol = 17, kJumpWidth = 3;
constexpr int kQuestionCol = 3, kQuestionWidth = 45;
constexpr Colour kHeadingColour{0, 2};
constexpr int kConventionalPage = 6, kNktPage = 2;
constexpr std::string_view kFrequencyPicture = "###.##### ";
// Ten columns: the picture's three integer digits, point, five decimals and one space.
constexpr size_t kFrequencyWidth = kFrequencyPicture.size();

// Every name is twelve characters wide, so a shorter name never leaves part of a longer one on
// screen.
std::string_view ModeName(uint8_t modeByte) {
  switch (ClassOf(modeByte)) {
    case SystemClass::kNone: return "none        ";
    case SystemClass::kNkt:
      return (modeByte & kModeBits) == kGroupScan ? "Group Scan  " : "Standard NKT";
    case SystemClass::kConventional: return "Conventional";
  }
  return {};
}

// 0, 16, 17, none, 0 again; system 1 always has a mode.
int NextMode(int modeByte, int system) {
  // The order of steps is Conventional, Standard NKT, Group Scan, then back to Conventional.
  switch (ClassOf(static_cast<uint8_t>(modeByte))) {
    case SystemClass::kConventional: return kStandardNkt;
    case SystemClass::kNkt:
      if ((modeByte & kModeBits) == kStandardNkt) return kGroupScan;
      // Only a system other than 1 can step into no system at all.
      return system == 1 ? kConventional : kNoSystem;
    case SystemClass::kNone: return kConventional;
  }
  return kConventional;
}

std::string WithSystem(std::string_view before, int system, std::string_view after) {
  // The system number is formatted two wide, so 3 appears as " 3" and labels keep their length.
  return std::string(before) + FormatNumber("##", system) + std::string(after);
}

bool CompandingOffered(SystemPageState& state) {
  // Companding needs both the option bit of byte 10 and a system that has a mode.
  return state.companding && ClassOf(state.Sys(kModeOffset)) != SystemClass::kNone;
}

// The mode question: each step shows the next mode and asks; "n" keeps the
// old mode, "y" takes the one shown, any other key steps on. A change of
// class starts the block afresh and builds the page again; a change between
// the two NKT modes, or none, keeps the block and offers the priority IDs.
void AskMode(SystemPageState& state, EntryForm& form, int row) {
  const uint8_t old = state.Sys(kModeOffset);
  const ModeQuestion question{
      .row = row,
      .col = kQuestionCol,
      .blankWidth = kQuestionWidth,
      .next = [&state](int mode) { return NextMode(mode, state.system); },
      .name = [](int mode) { return std::string(ModeName(static_cast<uint8_t>(mode))); },
  };
  const int mode = AskModeChange(state.session, question, old);
  // The image is changed only when the answer differs, so answering "n" touches nothing.
  if (mode != old) state.image.ChangeMode(state.system, mode);
  const uint8_t now = state.Sys(kModeOffset);
  if (ClassOf(now) == SystemClass::kNkt && ClassOf(old) == SystemClass::kNkt) {
    CopyPriorityIds(state.image, state.system);
  }
  // The rows of a layout depend on it alone. With the layout unchanged, a redraw shows the new
  // mode; otherwise the fields no longer match the image.
  if (LayoutOf(now) == LayoutOf(old)) {
    form.RedrawPage();
    return;
  }
  // SystemPage reads kRebuild after Run returns and builds the page again instead of turning the
  // Esc exit into a ring step.
  state.leaving = SystemPageState::Leaving::kRebuild;
  form.Leave(FormExit::kEsc);
}

// Field 3: the heading. A number typed on it goes to that system, 0 to the
// first page after the comment page; anything else draws this one again.
FormField HeadingField(SystemPageState& state) {
  const int row = state.top;
  FormField f{.row = row, .col = kLabelCol};
  f.draw = [&state, row](EntryForm& form) {
    form.screen().PutText(row, kLabelCol, WithSystem("--- System ", state.system, " Parameters ---"),
                          state.session.Shade(kHeadingColour));
  };
  f.act = [&state, row](EntryForm& form, const PageKey& key) {
    if (key.code != kTypeKey && key.code != kChangeKey) return;
    // Clears columns 16 to 18 so the typed number starts in the blank after the heading text.
    form.screen().Blank(row, kJumpBlankCol, kJumpWidth);
    const std::string text = form.Edit(row, kJumpCol, FirstCharacter(key));
    // Accepts 0 up to kSystems; any other text, or an empty one, only redraws.
    const std::optional<int> system = WholeNumberIn(text, 0, kSystems);
    if (!system) {
      form.RedrawPage();
      return;
    }
    state.jump = *system == 0 ? kRemoteKeyPosition : SystemPosition(*system);
    state.leaving = SystemPageState::Leaving::kJump;
    // PgUp is used just to leave Run; state.leaving = kJump makes SystemPage return with the jump
    // target rather than a ring step.
    form.Leave(FormExit::kPgUp);
  };
  return f;
}

// Field 4: the mode, with companding on F6 where the radio has the option.
FormField ModeField(SystemPageState& state) {
  const int row = state.top + 1;
  FormField f{.row = row, .col = kLabelCol, .label = WithSystem("System ", state.system, " Mode: ")};
  f.draw = [&state](EntryForm& form) {
    Screen& screen = form.screen();
    const uint8_t mode = state.Sys(kModeOffset);
    screen.Print(ModeName(mode));
    if (CompandingOffered(state) && (mode & kSystemCompanding)) {
      screen.SetColour(kReverse);
      screen.Print(" Comp.");
      screen.SetColour(kNormal);
    } else {
      screen.Print("      ");
    }
    // Hints are rebuilt on every draw, so the F6 hint appears or disappears as soon as the mode
    // changes.
    form.field(4).hints.clear();
    if (CompandingOffered(state)) form.field(4).hints.push_back({63, "F6- Compand."});
  };
  f.act = [&state, row](EntryForm& form, const PageKey& key) {
    // F6 arrives as the alternate-action code with '@' as its character, and is handled before the
    // generic alternate-action case below.
    const bool f6 = key.code == kAltActionKey && key.key.ch == '@';
    if (f6) {
      // The companding bit is toggled only where offered; otherwise F6 does nothing.
      if (CompandingOffered(state)) state.Sys(kModeOffset) ^= kSystemCompanding;
      return;
    }
    // Both the change key and the other alternate-action keys open the mode question.
    if (key.code == kChangeKey || key.code == kAltActionKey) AskMode(state, form, row);
  };
  return f;
}

}  // namespace

SystemLayout LayoutOf(uint8_t modeByte) {
  if (ClassOf(modeByte) == SystemClass::kNone) return SystemLayout::kNone;
  return (modeByte & kModeBits) == kConventional ? SystemLayout::kChannels : SystemLayout::kNkt;
}

// The synthesizer is read once per state, and SystemPage makes a new state on each rebuild. The
// page number is 2 for an NKT layout and 6 for channels or none.
SystemPageState::SystemPageState(Session& s, BesideImage& b, int number)
    : session(s),
      beside(b),
      system(number),
      image(s.buffer().image),
      synth(LoadSynth(s.buffer().image, b.referenceSet)),
      encryption(s.buffer().image[kSynthByte2] & kEncryptionOption),
      companding(s.buffer().image[kSynthByte1] & kCompandingOption),
      top(LayoutOf(image.Sys(number, kModeOffset)) == SystemLayout::kNkt ? kNktPage
                                                                         : kConventionalPage) {}

bool StoreCellFrequency(SystemPageState& state, uint8_t* triple, double mhz,
                        Direction direction, const CellKey& at) {
  // Only a refused frequency returns false. A main count over 1023 still returns true, leaving the
  // old triple and putting " n>1023 " in the cell until the next key.
  switch (StoreFrequency(state.synth, triple, mhz, direction)) {
    case FrequencyEntry::kRefused: return false;
    case FrequencyEntry::kMainCountTooHigh:
      state.answer.Give(at.row, at.col, FitToCell(kMainCountTooHigh1023, kFrequencyWidth));
      return true;
    case FrequencyEntry::kStored: return true;
  }
  return true;
}

std::string FrequencyText(SystemPageState& state, uint8_t* triple, Direction direction) {
  // A triple with no frequency, or one that cannot be decoded, is shown as 0 through the picture.
  return FrequencyCellText(kFrequencyPicture, FrequencyOf(state.synth, triple, direction).value_or(0));
}

void TypeFrequencyCell(const CellKey& at, const std::function<bool(double)>& store) {
  // Only a typing key opens an edit. The accept callback gives nothing when the text is no number
  // or the store refuses it.
  if (at.key.code != kTypeKey) return;
  const std::function<std::optional<double>(std::string_view)> accept =
      [&store](std::string_view text) -> std::optional<double> {
    const std::optional<double> mhz = ReadTypedNumber(text);
    if (!mhz || !store(*mhz)) return std::nullopt;
    return mhz;
  };
  EditCell(at.form, at.row, at.col, kFrequencyWidth, FirstCharacter(at.key), accept);
}

std::string TransmitText(SystemPageState& state, uint8_t* receive, uint8_t* transmit) {
  // When the receive triple holds no frequency, the transmit cell shows the not-applicable text
  // whatever its own bytes say.
  if (receive[0] & kNoFrequencyBit) return std::string(kTransmitNotApplicable);
  return FrequencyText(state, transmit, Direction::kTransmit);
}

void ActOnReceive(SystemPageState& state, uint8_t* receive, uint8_t* transmit, const CellKey& at) {
  TypeFrequencyCell(at, [&](double mhz) {
    // Typing 0 for receive first clears the transmit triple too, then clears receive.
    if (mhz == 0) StoreCellFrequency(state, transmit, 0, Direction::kTransmit, at);
    return StoreCellFrequency(state, receive, mhz, Direction::kReceive, at);
  });
}

void ActOnTransmit(SystemPageState& state, uint8_t* receive, uint8_t* transmit, TransmitKeys keys,
                   const CellKey& at) {
  // An offset key stores receive plus the offset. With receive unset, from is 0 and the offset
  // alone is stored, which StoreFrequency refuses unless it lies in a band.
  if (const std::optional<double> offset = TransmitOffset(at.key.key, keys)) {
    const double from = FrequencyOf(state.synth, receive, Direction::kReceive).value_or(0);
    StoreCellFrequency(state, transmit, from + *offset, Direction::kTransmit, at);
    return;
  }
  TypeFrequencyCell(at, [&](double mhz) {
    return StoreCellFrequency(state, transmit, mhz, Direction::kTransmit, at);
  });
}

void TypeTag(SystemPageState& state, int row, const CellKey& at) {
  if (at.key.code != kTypeKey) return;
  // Blanks one column more than a tag so the trailing character of a longer old tag is erased.
  at.form.screen().Blank(at.row, at.col, kTagLength + 1);
  const std::string text = at.form.Edit(at.row, at.col, at.key.key.ch);
  // Empty text leaves the stored tag as it was.
  if (!text.empty()) state.beside.tags.Set(row, state.system, text);
}

void CopyPriorityIds(MobileImage& image, int system) {
  // For p = 1 the priority ID at group-receive offset + 10 fills the first receive and transmit
  // group-ID slots, and for p = 2 the ID at + 11 fills the second. Each fill happens only where
  // that slot holds 0.
  for (int p = 1; p <= 2; ++p) {
    const uint8_t priorityId = image.Sys(system, kGroupRxIdOffset + 9 + p);
    uint8_t& rx = image.Sys(system, kGroupRxIdOffset + p - 1);
    uint8_t& tx = image.Sys(system, kGroupTxIdOffset + p - 1);
    if (rx == 0) rx = priorityId;
    if (tx == 0) tx = priorityId;
  }
}

// Each pass builds a fresh state and form from the current mode. The loop repeats only after a
// mode change that altered the layout.
int SystemPage(Session& session, BesideImage& beside, int system, int& jump) {
  for (;;) {
    SystemPageState state(session, beside, system);
    EntryForm form(session);
    form.pageNumber = state.top;
    form.pointerCol = kPointerCol;
    form.fields = {HeadingField(state), ModeField(state)};
    switch (LayoutOf(state.Sys(kModeOffset))) {
      case SystemLayout::kChannels: AddChannelTable(state, form); break;
      case SystemLayout::kNkt: AddNktFields(state, form); break;
      case SystemLayout::kNone: break;
    }
    // An " n>1023 " answer stays until the technician presses the next key.
    form.classify = [&state](const Key& key, bool letters) {
      state.answer.Clear();
      return StandardKeyCode(key, letters);
    };
    const FormExit exit = form.Run();
    switch (state.leaving) {
      case SystemPageState::Leaving::kRebuild: continue;
      // A jump returns 2, with the target position in jump.
      case SystemPageState::Leaving::kJump: jump = state.jump; return 2;
      case SystemPageState::Leaving::kNo: break;
    }
    return RingStep(exit);
  }
}

}  // namespace radiobench::kqm460
