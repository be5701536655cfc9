// The radio parameters page: time-out, scan, nap and priority settings of
// the radio record, each a one-nibble field changed by the space bar or a
// digit. Left, Right and the function keys leave a field as it is.
#include <string>

#include "kqp220/image.h"
#include "kqp220/pages.h"
#include "shell/entry_form.h"
#include "shell/page_ring.h"
#include "shell/picture.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

namespace {

// A value is blanked up to column 68 (43 + 25) before it is redrawn, so a shorter text hides a
// longer old one.
constexpr int kValueCol = 43;
constexpr int kValueWidth = 25;
// The priority channel steps up to this before wrapping.
constexpr int kLastChannel = kChannels;

// Scan modes: priority on the switch, on the channel of "a", none, no scan.
constexpr int kPriorityOnSwitch = 0, kPriorityOnChannel = 1, kNoPriority = 2, kScanDisabled = 3;

PortableImage Image(EntryForm& f) { return PortableImage(f.buffer().image); }

// Writes `text` at column `col` of the field's row over a blanked value.
void Show(EntryForm& f, int col, const std::string& text) {
  Screen& s = f.screen();
  const int row = s.row();
  // The width is counted from `col` so the right edge stays at 68. For example, a value drawn at
  // column 40 blanks 28 columns.
  s.Blank(row, col, kValueCol + kValueWidth - col);
  s.PutText(row, col, text);
}

// The priority channel is a two-nibble radio field read as one number.
int PriorityChannel(const PortableImage& image) { return image.Radio(radio::kPriorityChannel).Value(); }
void SetPriorityChannel(PortableImage& image, int channel) {
  // Stored as a high and a low part. For example, channel 12 is passed as {0, 12}.
  image.SetRadio(radio::kPriorityChannel, NibbleField::Of({channel >> 4, channel}));
}

// True for mode 1 (priority on a channel), for mode 3 (scan disabled) and for any unlisted value.
// It is false only for modes 0 and 2.
bool WatchApplies(const PortableImage& image) {
  const int mode = image.RadioNibble(radio::kScanMode);
  return mode != kPriorityOnSwitch && mode != kNoPriority;
}

// A choice field: `letter`'s nibble cycles 0 to `last`.
void Cycle(EntryForm& f, char letter, int last) {
  PortableImage image = Image(f);
  const int v = image.RadioNibble(letter);
  // Wraps to 0 past `last`. A value already above `last` also goes to 0; for example, last 3 with
  // v 5 gives 0.
  image.SetRadioNibble(letter, v >= last ? 0 : v + 1);
}

// Only the change and type key codes alter a value. Any other key handed to a field leaves it as
// it is.
bool Changes(const PageKey& key) { return key.code == kChangeKey || key.code == kTypeKey; }

FormField Choice(int row, std::string label, char letter, int last,
                 std::function<std::string(int)> show, int col = kValueCol) {
  FormField field{.row = row, .col = 20, .label = std::move(label)};
  field.draw = [letter, show, col](EntryForm& f) { Show(f, col, show(Image(f).RadioNibble(letter))); };
  field.act = [letter, last](EntryForm& f, const PageKey& key) {
    if (Changes(key)) Cycle(f, letter, last);
  };
  return field;
}

std::string Seconds(int value) { return FormatNumber("## second(s)", value); }
// The nibble is 1 for "no" and 0 for "yes"; any other value is shown as its number.
std::string NoYes(int value) { return value == 1 ? "no " : value == 0 ? "yes" : std::to_string(value); }

std::string TimeOut(int v) {
  if (v == 0) return "disabled     ";
  // The nibble counts half minutes, except that 7 shows as 5.0. For example, 3 gives "1.5
  // minute(s)" and 6 gives "3.0 minute(s)".
  return (v == 7 ? std::string("5.0") : FormatNumber("#.#", v / 2.0)) + " minute(s)";
}

std::string ScanMode(const PortableImage& image) {
  switch (image.RadioNibble(radio::kScanMode)) {
    case kPriorityOnSwitch: return "Pri. on switch";
    case kPriorityOnChannel: return "Pri. on  " + std::to_string(PriorityChannel(image)) + "     ";
    case kNoPriority: return "no priority";
    case kScanDisabled: return "scan disabled";
    default: return std::to_string(image.RadioNibble(radio::kScanMode));
  }
}

// Mode 0 goes to mode 1 with channel 1. In mode 1 each press raises the channel until
// kLastChannel, then moves to mode 2 with the channel reset to 1. Mode 2 goes to 3, and 3 or any
// unknown value goes back to 0.
void NextScanMode(PortableImage& image) {
  const int channel = PriorityChannel(image);
  switch (image.RadioNibble(radio::kScanMode)) {
    case kPriorityOnSwitch:
      image.SetRadioNibble(radio::kScanMode, kPriorityOnChannel);
      SetPriorityChannel(image, 1);
      break;
    case kPriorityOnChannel:
      if (channel < kLastChannel) {
        SetPriorityChannel(image, channel + 1);
      } else {
        image.SetRadioNibble(radio::kScanMode, kNoPriority);
        SetPriorityChannel(image, 1);
      }
      break;
    case kNoPriority: image.SetRadioNibble(radio::kScanMode, kScanDisabled); break;
    default: image.SetRadioNibble(radio::kScanMode, kPriorityOnSwitch); break;
  }
}

// From "no" (1) the nibble goes to 0 and keeps the current channel. In 0 each press raises the
// channel until the last, then returns to "no" with channel 1.
void NextWatch(PortableImage& image) {
  const int channel = PriorityChannel(image);
  // The watch shares the priority channel with scan mode 1, so stepping the watch also moves the
  // channel that the scan mode line shows.
  if (image.RadioNibble(radio::kPriorityWatch) == 1) {
    image.SetRadioNibble(radio::kPriorityWatch, 0);
  } else if (channel < kLastChannel) {
    SetPriorityChannel(image, channel + 1);
  } else {
    image.SetRadioNibble(radio::kPriorityWatch, 1);
    SetPriorityChannel(image, 1);
  }
}

const char* const kNapModes[] = {" never                   ", "active while not scanning",
                                 "active while scanning    ", "always active            "};

}  // namespace

int RadioParametersPage(Session& s) {
  EntryForm form(s);
  form.heading = {5, 29, "--- Radio Parameters ---", 5};
  form.pointerCol = 18;
  form.eraseHintsAfterKey = true;
  // Left and Right do not move on this page; they, like the function keys,
  // are handed to the field, which leaves its value alone.
  form.fieldKeys = std::bitset<11>(0b11111100000);
  using namespace radio;

  FormField scan{.row = 9, .col = 20, .label = "   Scan Mode        =  "};
  scan.draw = [](EntryForm& f) { Show(f, kValueCol, ScanMode(Image(f))); };
  scan.act = [](EntryForm& f, const PageKey& key) {
    if (!Changes(key)) return;
    PortableImage image = Image(f);
    NextScanMode(image);
  };

  FormField continueRx{.row = 13, .col = 20, .label = "   Scan Continue(Rx)= "};
  continueRx.draw = [](EntryForm& f) {
    const int v = Image(f).RadioNibble(kScanContinue);
    // 0 shows "disabled". Otherwise the nibble counts 2-second steps, drawn at column 43 over the
    // blanked text; for example, 3 gives " 6 second(s)".
    if (v == 0) {
      Show(f, kValueCol - 1, " disabled    ");
    } else {
      Show(f, kValueCol - 1, "    second(s)");
      f.screen().PutText(f.screen().row(), kValueCol, FormatNumber("##", 2 * v));
    }
  };
  continueRx.act = [](EntryForm& f, const PageKey& key) {
    if (Changes(key)) Cycle(f, kScanContinue, 7);
  };

  FormField watch{.row = 19, .col = 20, .label = "   Priority watch   = "};
  watch.draw = [](EntryForm& f) {
    PortableImage image = Image(f);
    // Drawing also corrects the image: where watch does not apply, a nibble other than 1 is set to
    // 1 and the buffer is marked changed.
    if (!WatchApplies(image)) {
      if (image.RadioNibble(kPriorityWatch) != 1) {
        image.SetRadioNibble(kPriorityWatch, 1);
        f.buffer().MarkChanged();
      }
      Show(f, kValueCol, "n/a");
    } else if (image.RadioNibble(kPriorityWatch) == 1) {
      Show(f, kValueCol, "no ");
    } else {
      Show(f, kValueCol, " " + std::to_string(PriorityChannel(image)));
    }
  };
  watch.act = [](EntryForm& f, const PageKey& key) {
    PortableImage image = Image(f);
    if (Changes(key) && WatchApplies(image)) NextWatch(image);
  };
  // The pointer passes over this field while the scan mode excludes the watch.
  watch.passOver = [](const EntryForm& f) {
    return !WatchApplies(PortableImage(const_cast<EntryForm&>(f).buffer().image));
  };

  // The limits are: time-out, scan delay and Rx continue cycle 0 to 7; resume and nap 0 to 3; beep
  // and QL 0 to 1. Nap starts at column 40 because its texts are 25 wide.
  form.fields = {
      Choice(7, "   Time Out Timer   =  ", kTimeOut, 7, TimeOut),
      scan,
      Choice(11, "   Scan Delay  (sig)=  ", kScanDelay, 7, Seconds),
      Choice(12, "   Scan Resume  (Tx)=  ", kScanResume, 3, [](int v) { return Seconds(5 * v); }),
      continueRx,
      Choice(15, "   Nap Mode status: ", kNapMode, 3,
             [](int v) { return v < 4 ? std::string(kNapModes[v]) : std::to_string(v); }, 40),
      Choice(17, "   Pri. msg. beep   =  ", kPriorityBeep, 1, NoYes),
      Choice(18, "   Priority with QL =  ", kPriorityWithQl, 1, NoYes),
      watch,
  };
  // RingStep turns the form's exit into the ring's next-page, page-before or menu result.
  return RingStep(form.Run());
}

}  // namespace radiobench::kqp220
