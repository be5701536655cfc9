// The system page: its frame (heading, mode, Sys Alpha, Sys LockOut) and
// the choice between the conventional and the trunked layout.
#include "kqp240/system_page.h"

#include <array>
#include <string_view>

#include "shell/cell_entry.h"
#include "kqp240/pages.h"
#include "shell/mode_question.h"
#include "shell/page_ring.h"
#include "kqp240/synth_tables.h"
#include "shell/alpha_tag.h"
#include "shell/picture.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

constexpr std::array<std::string_view, 4> kModeTexts = {"none        ", "Conventional",
                                                        "Standard NKT", "Group Scan  "};
constexpr uint8_t kCompandingBit = 0x80;
constexpr uint8_t kEncryptionOption = 0x10;  // P(63) bit 4
constexpr int kOptionsByte = 63;

// System block bytes of the frame.
constexpr int kSysAlphaAt = 0;
constexpr int kSysPointAt = 7;
constexpr int kSysLockOutAt = 17;

// Where the frame stands: the conventional layout has the full page header,
// the trunked one the one-row header and everything four rows higher.
struct Layout {
  int pageNumber;
  int headingRow;  // the mode row and the Sys Alpha row follow it
  bool typing;     // Sys Alpha and Sys LockOut in typing mode
};
constexpr Layout kConventionalLayout{6, 6, false};
constexpr Layout kTrunkedLayout{2, 2, true};

constexpr int kLabelCol = 6;
constexpr int kPointerCol = 3;
constexpr int kJumpCol = 16;  // the editor's "?" stands just before the number
constexpr int kSysAlphaCol = 17;
constexpr int kSysLockOutCol = 30;
constexpr int kSysLockOutValueCol = 43;
constexpr int kSysLockOutPointerCol = 28;
constexpr int kQuestionCol = 3;
constexpr int kQuestionWidth = 45;
constexpr Colour kHeadingColour{0, 2};

// A tag as the page shows it. An emptied system holds its tag as zero
// bytes, which the radio shows as blanks; so does the page (and the report).
std::string TagText(DisplayTag tag) {
  for (char& c : tag.chars) {
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return ShowDisplayTag(tag);
}

// A tag typed over the old one: the old text is blanked first, so what the
// technician types is all that shows while it is typed (up to 8 characters
// after the editor's "?").
std::optional<DisplayTag> TypeDisplayTag(EntryForm& form, int row, int col, uint8_t first) {
  constexpr int kEntryWidth = 9;
  form.screen().Blank(row, col, kEntryWidth);
  return ParseDisplayTag(form.Edit(row, col, first), kTagWidth);
}

std::string WithSystem(std::string_view before, int system, std::string_view after) {
  return std::string(before) + FormatNumber("##", system) + std::string(after);
}

// After Group Scan comes none, except for system 1, which always has a mode.
int NextMode(int mode, int system) {
  if (mode < kGroupScan) return mode + 1;
  return system == 1 ? kConventional : kModeNone;
}

// The mode goes into the low nibble; companding stays, bits 4-6 are cleared.
void StoreMode(SystemPageState& state, int mode) {
  uint8_t& byte = state.S(kModeByte);
  byte = static_cast<uint8_t>((byte & kCompandingBit) | mode);
}

// The mode question: each step shows the next mode and asks; "n" keeps the
// old mode, "y" takes the one shown, any other key steps on. A change
// between trunked modes, or none at all, keeps the system's data; any
// other change empties the system and builds the page again.
void AskMode(SystemPageState& state, EntryForm& form, int row) {
  const int old = state.Mode();
  const ModeQuestion question{
      .row = row,
      .col = kQuestionCol,
      .blankWidth = kQuestionWidth,
      .next = [&state](int mode) { return NextMode(mode, state.system); },
      .name = [](int mode) { return std::string(kModeTexts[mode]); },
  };
  const int mode = AskModeChange(state.session, question, old);
  StoreMode(state, mode);
  if (mode == old || (TrunkedMode(old) && TrunkedMode(mode))) {
    if (TrunkedMode(mode)) OfferPriorityIds(state);
    form.RedrawPage();
    return;
  }
  state.image.EmptySystem(state.system, /*keepRepertory=*/true);
  StoreMode(state, mode);
  state.leaving = SystemPageState::Leaving::kRebuild;
  form.Leave(FormExit::kEsc);
}

// Field 3: the heading. A number typed on it goes to that system, 0 to the
// first page after the comment page; anything else draws this one again.
FormField HeadingField(SystemPageState& state, const Layout& layout) {
  const int row = layout.headingRow;
  FormField f;
  f.row = row;
  f.col = kLabelCol;
  f.draw = [&state, row](EntryForm& form) {
    form.screen().PutText(row, kLabelCol, WithSystem("--- System ", state.system, " Parameters ---"),
                          state.session.Shade(kHeadingColour));
  };
  f.act = [&state, row](EntryForm& form, const PageKey& key) {
    if (key.code != kTypeKey) return;
    const std::string text = form.Edit(row, kJumpCol, key.key.ch);
    if (text.empty()) return;
    const std::optional<int> system = WholeNumberIn(text, 0, kSystems);
    if (!system) {
      form.RedrawPage();
      return;
    }
    state.jump = *system == 0 ? kRepertoryPosition : SystemPosition(*system);
    state.leaving = SystemPageState::Leaving::kJump;
    form.Leave(FormExit::kPgUp);
  };
  return f;
}

// Field 4: the mode, with companding on F6.
FormField ModeField(SystemPageState& state, const Layout& layout) {
  const int row = layout.headingRow + 1;
  FormField f;
  f.row = row;
  f.col = kLabelCol;
  f.label = WithSystem("System ", state.system, " Mode: ");
  f.draw = [&state](EntryForm& form) {
    Screen& screen = form.screen();
    const int mode = state.Mode();
    screen.Print(kModeTexts[mode]);
    if (state.S(kModeByte) & kCompandingBit) {
      screen.SetColour(kReverse);
      screen.Print(" Comp.");
      screen.SetColour(kNormal);
    } else {
      screen.Print("      ");
    }
    form.field(4).hints.clear();
    if (mode != kModeNone) form.field(4).hints.push_back({63, "F6- Compand."});
  };
  f.act = [&state, row](EntryForm& form, const PageKey& key) {
    const bool f6 = key.code == kAltActionKey && key.key.ch == '@';
    if (f6) {
      if (state.Mode() != kModeNone) state.S(kModeByte) ^= kCompandingBit;
      return;
    }
    if (key.code == kChangeKey || key.code == kAltActionKey) AskMode(state, form, row);
  };
  return f;
}

// Field 5: the system's alpha tag.
FormField SysAlphaField(SystemPageState& state, const Layout& layout) {
  const int row = layout.headingRow + 2;
  FormField f;
  f.row = row;
  f.col = kLabelCol;
  f.label = "Sys Alpha:";
  f.letters = true;
  f.typing = layout.typing;
  f.pointerCol = layout.typing ? kSysAlphaCol : kPointerCol;
  f.draw = [&state](EntryForm& form) {
    form.screen().Print(
        TagText(ReadDisplayTag(&state.S(kSysAlphaAt), kTagWidth, state.S(kSysPointAt) != 0)) + "    ");
  };
  f.act = [&state, row](EntryForm& form, const PageKey& key) {
    if (key.code != kTypeKey) return;
    const std::optional<DisplayTag> tag = TypeDisplayTag(form, row, kSysAlphaCol, key.key.ch);
    if (!tag) return;
    StoreDisplayTag(*tag, &state.S(kSysAlphaAt));
    state.S(kSysPointAt) = tag->point ? 1 : 0;
  };
  return f;
}

// Field 6: the whole system locked out of scanning.
FormField SysLockOutField(SystemPageState& state, const Layout& layout) {
  FormField f;
  f.row = layout.headingRow + 2;
  f.col = kSysLockOutCol;
  f.label = "Sys LockOut: ";
  f.typing = layout.typing;
  f.pointerCol = layout.typing ? kSysLockOutValueCol : kSysLockOutPointerCol;
  f.draw = [&state](EntryForm& form) {
    form.screen().Print(YesNoCell(LockedOut(state.S(kSysLockOutAt))));
  };
  f.act = [&state](EntryForm&, const PageKey& key) {
    if (key.code == kChangeKey) ToggleLockOut(state.S(kSysLockOutAt));
  };
  return f;
}

}  // namespace

SystemPageState::SystemPageState(Session& s, int number)
    : session(s),
      system(number),
      image(s.buffer().image),
      synth(LoadSynthesizer(ConstRadioParameters(s.buffer().image.data(), kParamCount))),
      encryption(image.P(kOptionsByte) & kEncryptionOption) {}

int SystemPageState::Mode() {
  const int mode = S(kModeByte) & 0x0F;
  return mode < static_cast<int>(kModeTexts.size()) ? mode : kModeNone;
}

bool TrunkedMode(int mode) { return mode == kStandardNkt || mode == kGroupScan; }

void TypeFrequencyCell(SystemPageState& state, FrequencyPair& pair, Direction direction,
                       const CellKey& at) {
  const std::optional<double> mhz = TypeFrequency(at.form, at.row, at.col, FirstCharacter(at.key));
  if (!mhz) return;
  const bool stored = direction == Direction::kReceive ? pair.StoreReceive(*mhz)
                                                       : pair.StoreTransmit(*mhz);
  if (!stored) state.answer.Give(at.row, at.col, MainCountTooHighText());
}

std::string RowTagText(SystemPageState& state, int n) {
  const int at = RowTagAt(n);
  return TagText(ReadDisplayTag(&state.A(at), kTagWidth, state.A(at + kTagWidth) & 1));
}

void TypeRowTag(SystemPageState& state, int n, const CellKey& at) {
  if (at.key.code != kTypeKey) return;
  const std::optional<DisplayTag> tag = TypeDisplayTag(at.form, at.row, at.col, at.key.key.ch);
  if (!tag) return;
  StoreDisplayTag(*tag, &state.A(RowTagAt(n)));
  uint8_t& flags = state.A(RowTagAt(n) + kTagWidth);
  flags = static_cast<uint8_t>(tag->point ? flags | 1 : flags & ~1);
}

int SystemPage(Session& session, int system, int& jump) {
  if (system < 1 || system > kSystems) return kPageForward;  // no such system: nothing to show
  for (;;) {
    SystemPageState state(session, system);
    const int mode = state.Mode();
    const Layout& layout = TrunkedMode(mode) ? kTrunkedLayout : kConventionalLayout;
    EntryForm form(session);
    form.pageNumber = layout.pageNumber;
    form.pointerCol = kPointerCol;
    form.fields = {HeadingField(state, layout), ModeField(state, layout)};
    if (mode != kModeNone) {
      form.fields.push_back(SysAlphaField(state, layout));
      form.fields.push_back(SysLockOutField(state, layout));
      if (TrunkedMode(mode)) {
        AddTrunkedFields(state, form);
      } else {
        AddChannelTable(state, form);
      }
    }
    // An " n>max " answer stays until the technician presses the next key.
    form.classify = [&state](const Key& key, bool letters) {
      state.answer.Clear();
      return StandardKeyCode(key, letters);
    };
    const FormExit exit = form.Run();
    switch (state.leaving) {
      case SystemPageState::Leaving::kRebuild: continue;
      case SystemPageState::Leaving::kJump: jump = state.jump; return kPageJump;
      case SystemPageState::Leaving::kNo: break;
    }
    return RingStep(exit);
  }
}

}  // namespace radiobench::kqp240
