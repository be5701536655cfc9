#include "kqm460/radio_type.h"

#include <algorithm>

#include "kqm460/image.h"
#include "shell/divider_checks.h"
#include "shell/session.h"

namespace radiobench::kqm460 {

namespace {

constexpr Colour kMenuColour{0, 6};
constexpr int kListCol = 17, kRemoteCol = 44;
// The answers the menu takes: 0 to 2 a dash radio, 3 to 5 a remote one.
// 6 to 9 would make a radio that is neither, which no file or radio
// accepts, so the menu asks again.
constexpr int kLastAnswer = 5;
constexpr int kTypesPerKind = 3;
constexpr int kNonStandard = 0;
constexpr int kSecondSet = 2;  // the third type of a kind runs on defaults row W
constexpr uint8_t kRemoteKeys = 0xEF;

// Enter is "1"; a key that is no digit counts as 0.
int Answer(const Key& key) {
  if (!key.extended && key.ch == keys::kEnter) return 1;
  if (!key.extended && key.ch >= '0' && key.ch <= '9') return key.ch - '0';
  return 0;
}

int AskType(Session& s) {
  for (;;) {
    Screen& screen = s.screen();
    s.DrawPageHeader(6);
    screen.PutText(6, 23, "*** Vantorelle NKT radio types ***", s.Shade(kMenuColour));
    screen.SetColour(kNormal);
    screen.PutText(10, kListCol, "Vantorelle NKT dash      Vantorelle NKT remote");
    screen.PutText(11, kListCol, "-------------------      ---------------------");
    screen.PutText(12, kListCol, " 0 -non-standard");
    screen.PutText(12, kRemoteCol, "3 -non-standard");
    screen.PutText(14, kListCol, "[1]-uhf");
    screen.PutText(14, kRemoteCol, "4 -uhf");
    screen.PutText(18, kListCol, "select radio type?");
    const int answer = Answer(s.ReadKey());
    if (answer <= kLastAnswer) return answer;
  }
}

}  // namespace

void ShowDividerChecks(Session& s, const DividerChecks& checks) {
  static const DividerCheckDisplay kDisplay{.cleared = {{5, 4, 77}},
                                            .oscillator = {5, 4, std::string(kCheckOscillatorText)},
                                            .intermediate = {5, 40, std::string(kCheckMobileIfText)}};
  radiobench::ShowDividerChecks(s.screen(), kDisplay, checks.oscillator, checks.intermediate);
}

bool SelectRadioType(Session& s, BesideImage& beside) {
  std::vector<uint8_t>& image = s.buffer().image;
  const std::vector<uint8_t> before = image;
  const uint8_t settingsBefore = beside.rcuSettings;
  const BufferState stateBefore = s.buffer().state;

  const int answer = AskType(s);
  const bool remote = answer >= kTypesPerKind;
  const int type = answer % kTypesPerKind;
  image[kRadioKindByte] = remote ? kRemoteRadio : kDashRadio;
  const TypeDefaults& defaults = type == kSecondSet ? kRowW : kRowU;
  beside.referenceSet = defaults.referenceSet;
  image[kSynthByte1] = defaults.byte10;
  image[kSynthByte2] = defaults.byte11;
  if (remote) {
    beside.rcuSettings = kRemoteSettings;
    image[kRemoteKeysByte] = kRemoteKeys;
  }
  ShowDividerChecks(s, StoreDividers(image, beside.referenceSet));
  if (remote) {
    image[kSynthByte1] |= kCompandingOption;
  } else {
    image[kSynthByte1] &= ~kCompandingOption;
  }

  // A new buffer is full now. Choosing again never hides an edit: a
  // changed buffer stays changed, and a full one becomes changed when the
  // choice changed its image or the control unit's settings.
  const bool differs = image != before || beside.rcuSettings != settingsBefore;
  if (stateBefore == BufferState::kEmpty) {
    s.buffer().state = BufferState::kFull;
  } else if (differs) {
    s.buffer().MarkChanged();
  }
  return type == kNonStandard;
}

}  // namespace radiobench::kqm460
