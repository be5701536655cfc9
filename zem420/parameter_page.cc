// The radio parameters page: time-out, option keys, the priority channels
// with the priority quietlatch scan, the beeps and transmit on channel
// switch. Fields that cannot apply without a " scan" key or a priority
// channel show why, force their value, and are passed over.
#include "shell/picture.h"
#include "shell/session.h"
#include "zem420/image.h"
#include "zem420/pages.h"

namespace radiobench::zem420 {

namespace {

constexpr std::string_view kWithoutScan = "N/A without scan";
constexpr std::string_view kWithoutPriority = "N/A without priority";
constexpr std::string_view kWithPriorityQl = "N/A with priority QL";

// 20 reads as the channel switch, 0 as disabled, and 1-19 as the number with a leading blank, e.g.
// 7 as " 7".
std::string PriorityText(int channel) {
  if (channel == kChannelSwitch) return "channel switch";
  if (channel == 0) return "disabled";
  return " " + std::to_string(channel);
}

// A set bit reads as disabled and a clear bit as enabled.
std::string EnabledText(bool disabledBit) { return disabledBit ? "disabled" : "enabled"; }

}  // namespace

int ParameterPage(Session& s, EditState&) {
  // The view writes straight into the buffer, so each change holds as soon as it is made; the
  // reference set is not used on this page.
  EepromImage image(s.buffer().image);
  auto scanKey = [&] {
    return image.OptionKey1() == eeprom::kScanFunction || image.OptionKey2() == eeprom::kScanFunction;
  };
  auto priority = [&] { return image.FirstPriority() != 0 || image.SecondPriority() != 0; };
  auto qlScan = [&] { return image.Bit(kScanFlags, kPriorityQlScanBit); };

  ControlKeyPage page(s, Style());
  page.drawStatic = [](ControlKeyPage& p) {
    DrawFieldPage(p);
    p.session().screen().PutText(8, 9, "*** Radio Parameters ***");
  };
  // A change that other fields depend on shows the wait text and has the
  // page draw them again.
  auto dependents = [](ControlKeyPage& p) {
    p.ShowWait(p.field(p.current()).row);
    p.RedrawFields();
  };
  // The stepped key's function goes to NextOptionFunction together with the other key's function.
  // Every field is then drawn again, since the scan checks read both keys.
  auto optionKey = [&](bool first) {
    return [&, first](ControlKeyPage& p, char) {
      p.ShowWait(p.field(p.current()).row);
      const int mine = first ? image.OptionKey1() : image.OptionKey2();
      const int other = first ? image.OptionKey2() : image.OptionKey1();
      const int next = NextOptionFunction(mine, other, eeprom::kOptionKeyCount, false);
      first ? image.SetOptionKey1(next) : image.SetOptionKey2(next);
      p.RedrawFields();
    };
  };
  // Each draw returns true when it has shown an N/A text in place of a value.
  page.fields = {
      {.row = 10,
       .label = "     Time Out Timer   =",
       .draw =
           [&](ControlKeyPage& p) {
             const int v = image.TimeOut();
             // 0 shows disabled, 1-6 show half the value in minutes (3 shows as 1.5), and 7 shows
             // 5.0.
             if (v == 0) {
               p.PutValue(10, "disabled");
             } else {
               p.PutValue(10, "    minutes");
               s.screen().PutText(10, 28, v == 7 ? std::string("5.0") : FormatNumber("#.#", v / 2.0));
             }
             return false;
           },
       .act = [&](ControlKeyPage&, char) { image.SetTimeOut(StepBelow(image.TimeOut(), kTimeOutLimit)); }},
      {.row = 12,
       .label = "      Option Key 1    =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(12, eeprom::OptionKeyText(image.OptionKey1())), false; },
       .act = optionKey(true)},
      {.row = 13,
       .label = "      Option Key 2    =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(13, eeprom::OptionKeyText(image.OptionKey2())), false; },
       .act = optionKey(false)},
      {.row = 15,
       .label = "     Priority QL scan =",
       .draw =
           [&](ControlKeyPage& p) {
             // The scan-key check comes before the priority check, so with neither present the
             // field says N/A without scan.
             if (!scanKey()) return p.PutValue(15, kWithoutScan), true;
             if (!priority()) return p.PutValue(15, kWithoutPriority), true;
             p.PutValue(15, qlScan() ? "enabled" : "disabled");
             return false;
           },
       .act =
           [&](ControlKeyPage& p, char) {
             // Without a second priority the toggle is refused: the refusal text stays on screen
             // for the style's refusal pause, and the bit is left as it was.
             if (image.SecondPriority() == 0) {
               p.PutValue(15, "? 2nd Priority req'd");
               s.console().Present(s.screen());
               s.console().Pause(Style().refusalPause);
               return;
             }
             // The first priority and transmit-on-switch fields read this bit, so they are drawn
             // again.
             image.SetBit(kScanFlags, kPriorityQlScanBit, !qlScan());
             dependents(p);
           }},
      {.row = 17,
       .label = " 1st Priority Channel =",
       .draw =
           [&](ControlKeyPage& p) {
             // Drawing forces a value into the image: 20 without a scan key and 0 while QL scan is
             // on, whether or not the user visits the field.
             if (!scanKey()) {
               image.SetFirstPriority(kChannelSwitch);
               return p.PutValue(17, kWithoutScan), true;
             }
             if (qlScan()) {
               image.SetFirstPriority(0);
               return p.PutValue(17, kWithPriorityQl), true;
             }
             p.PutValue(17, PriorityText(image.FirstPriority()));
             return false;
           },
       .act =
           [&](ControlKeyPage& p, char) {
             const int next = StepBelow(image.FirstPriority(), kPriorityLimit);
             image.SetFirstPriority(next);
             // Only 0, 1 and 20 can change another field: a step to 0 or 1 can flip the test for
             // any priority, and 20 is the one value for which transmit on switch applies.
             if (next == 0 || next == 1 || next == kChannelSwitch) dependents(p);
           }},
      {.row = 18,
       .label = " 2nd Priority Channel =",
       .draw =
           [&](ControlKeyPage& p) {
             if (!scanKey()) {
               // Without a scan key the second priority is forced to 0 on every draw.
               image.SetSecondPriority(0);
               return p.PutValue(18, kWithoutScan), true;
             }
             p.PutValue(18, PriorityText(image.SecondPriority()));
             return false;
           },
       .act =
           [&](ControlKeyPage& p, char) {
             const int next = StepBelow(image.SecondPriority(), kPriorityLimit);
             image.SetSecondPriority(next);
             // A step to 0 or 1 can turn the any-priority test and the QL scan refusal on or off;
             // 20 changes no other field here.
             if (next == 0 || next == 1) dependents(p);
           }},
      {.row = 20,
       .label = "     Key Ack. beep    =",
       .draw = [&](ControlKeyPage& p) { return p.PutValue(20, EnabledText(image.Bit(kSecondPriority, kKeyBeepBit))), false; },
       .act = [&](ControlKeyPage&, char) { image[kSecondPriority] ^= kKeyBeepBit; }},
      {.row = 21,
       .label = "   Priority Msg beep  =",
       .draw =
           [&](ControlKeyPage& p) {
             // Without a scan key or without any priority, the message beep bit is cleared; when
             // both are missing, the text names the scan key.
             if (!scanKey() || !priority()) {
               image.SetBit(kSecondPriority, kMessageBeepBit, false);
               return p.PutValue(21, scanKey() ? kWithoutPriority : kWithoutScan), true;
             }
             p.PutValue(21, EnabledText(image.Bit(kSecondPriority, kMessageBeepBit)));
             return false;
           },
       .act = [&](ControlKeyPage&, char) { image[kSecondPriority] ^= kMessageBeepBit; }},
      {.row = 23,
       .label = "   Xmit on channel sw =",
       .draw =
           [&](ControlKeyPage& p) {
             // The first reason found wins: no scan key, then QL scan on, then a first priority
             // other than the channel switch. For example, a scan key, QL scan off and first
             // priority 7 give "N/A when P1 <> Ch sw", with the transmit bit cleared and bits 4-5
             // set.
             std::string_view why;
             if (!scanKey()) {
               why = kWithoutScan;
             } else if (qlScan()) {
               why = kWithPriorityQl;
             } else if (image.FirstPriority() != kChannelSwitch) {
               why = "N/A when P1 <> Ch sw";
             }
             if (!why.empty()) {
               image.SetBit(kScanFlags, kXmitOnSwitchBit, false);
               image.SetBit(kScanFlags, kXmitOnSwitchMarks, true);
               return p.PutValue(23, why), true;
             }
             p.PutValue(23, image.Bit(kScanFlags, kXmitOnSwitchBit) ? "enabled" : "disabled");
             return false;
           },
       .act =
           [&](ControlKeyPage&, char) {
             // Each toggle also sets bits 4-5 of byte 248.
             image[kScanFlags] ^= kXmitOnSwitchBit;
             image.SetBit(kScanFlags, kXmitOnSwitchMarks, true);
           }},
  };
  // Any exit other than the menu goes on to channel 1's page through RunChain.
  switch (page.Run()) {
    case ControlKeyPage::Exit::kMenu:
      return kMenu;
    default:
      return 1;
  }
}

}  // namespace radiobench::zem420
