// The remote-key page of a remote radio: which keys of the control head
// the radio honours, and the control unit's turn-off delay and horn-honk
// key, kept in its settings byte beside the image.
#include <array>
#include <memory>
#include <string>

#include "kqm460/image.h"
#include "kqm460/pages.h"
#include "kqm460/scan_key.h"
#include "shell/page_ring.h"

namespace radiobench::kqm460 {

namespace {

constexpr int kLabelCol = 20, kPointerCol = 18;
constexpr int kTurnOffDelays = 8;
constexpr std::array<std::string_view, kTurnOffDelays> kTurnOffDelayTexts = {
    " 0 min  ", "10 min", "20 min", "30 min", " 1 hr ", " 2 hrs", " 4 hrs", "disabled"};
constexpr size_t kTurnOffDelayWidth = 8;

struct KeyStatus {
  int row;
  const char* label;
  uint8_t bit;
  bool needsScanKey;  // a key the head has only with its SCAN key
};
constexpr std::array<KeyStatus, 6> kKeys = {{
    {8, "SCAN key sts:     ", kScanKeyBit, false},
    {9, "LOCKout key sts:  ", kLockKeyBit, true},
    {10, "P1 key sts:       ", kP1KeyBit, true},
    {11, "P2 key sts:       ", kP2KeyBit, true},
    {12, "MONitor key sts:  ", kMonitorKeyBit, false},
    {13, "AUXilary key sts: ", kAuxKeyBit, false},
}};

bool ScanStatusOff(const std::vector<uint8_t>& image) {
  return !(image[kRemoteKeysByte] & kScanKeyBit);
}

FormField KeyStatusField(const KeyStatus& key) {
  FormField f{.row = key.row, .col = kLabelCol, .label = key.label};
  f.draw = [key](EntryForm& form) {
    uint8_t& keys = form.buffer().image[kRemoteKeysByte];
    if (key.needsScanKey && ScanStatusOff(form.buffer().image)) {
      keys &= static_cast<uint8_t>(~key.bit);
      form.screen().Print(kWithoutScanKey);
      return;
    }
    form.screen().Print(field_ops::YesNo(keys & key.bit, true));
  };
  f.act = [key](EntryForm& form, const PageKey& k) {
    if (k.code == kChangeKey) field_ops::ToggleBit(form.buffer().image[kRemoteKeysByte], key.bit);
  };
  if (key.needsScanKey) {
    f.passOver = [](const EntryForm& form) { return ScanStatusOff(form.session().buffer().image); };
  }
  return f;
}

}  // namespace

int RemoteKeyPage(Session& session, BesideImage& beside) {
  EntryForm form(session);
  form.pointerCol = kPointerCol;
  form.drawStatic = [](EntryForm& f) {
    f.screen().PutText(6, 20, "--- Remote Key Status's ---");
    f.screen().PutText(15, 20, "--- Remote Control Unit ---");
  };
  for (const KeyStatus& key : kKeys) form.fields.push_back(KeyStatusField(key));

  uint8_t& settings = beside.rcuSettings;
  FormField delay{.row = 17, .col = kLabelCol, .label = "Turn-Off-Delay:    "};
  delay.draw = [&settings](EntryForm& f) {
    const int index = settings & kTurnOffDelayBits;
    f.screen().Print(index < kTurnOffDelays ? Padded(kTurnOffDelayTexts[index], kTurnOffDelayWidth)
                                            : UnknownValue(kTurnOffDelayWidth));
  };
  // After the last delay, or from one the list does not know, comes the first.
  delay.act = [&settings](EntryForm&, const PageKey& k) {
    if (k.code != kChangeKey) return;
    int next = (settings & kTurnOffDelayBits) + 1;
    if (next >= kTurnOffDelays) next = 0;
    settings = static_cast<uint8_t>((settings & ~kTurnOffDelayBits) | next);
  };
  form.fields.push_back(std::move(delay));

  FormField horn{.row = 18, .col = kLabelCol, .label = "Horn Honk key:     "};
  horn.draw = [&settings](EntryForm& f) {
    f.screen().Print(field_ops::YesNo(settings & kNoHornHonkKey, false));
  };
  horn.act = [&settings](EntryForm&, const PageKey& k) {
    if (k.code == kChangeKey) field_ops::ToggleBit(settings, kNoHornHonkKey);
  };
  form.fields.push_back(std::move(horn));
  return RingStep(form.Run());
}

}  // namespace radiobench::kqm460
