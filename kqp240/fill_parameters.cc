// The first sections of a report read back: repertory numbers, quick
// numbers, radio parameters and the internal-parameters line.
#include <array>
#include <string>
#include <string_view>

#include "kqp240/fill_sections.h"
#include "kqp240/nap_mode.h"
#include "kqp240/synth_tables.h"
#include "shell/typed_pair.h"
#include "shell/error.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kRepertories = 10;
constexpr int kQuickNumbers = 15;
constexpr int kHighestSystem = 10;

// Radio-parameter bytes.
constexpr int kQuickAt = 32;      // quick number q in P(32 + q)
constexpr int kQuickLocksAt = 48;  // bit q of P(48), bit q - 8 of P(49); set = not locked
constexpr int kFirstPriority = 50, kSecondPriority = 51;
constexpr int kRangeByte = 52;
constexpr int kRxExtDelay = 53, kScanContinue = 54, kCallDelay = 55, kRxDelay = 56,
              kNapMode = 57, kTimeOut = 58;
constexpr int kOptions = 61;
constexpr uint8_t kPriorityQlScanBit = 0x01, kPriorityBeepBit = 0x02, kProceedToneBit = 0x04,
                  kTemporaryBit = 0x08, kStopScanBit = 0x10, kScanDisableBit = 0x20,
                  kSaveLockOutBit = 0x40, kLastReceivedBit = 0x80;
constexpr int kEncryptionByte = 63;
constexpr uint8_t kEncryptionBit = 0x10;
constexpr uint8_t kLastSelected = 255;

// Repertory r in alpha block r.
constexpr int kTagAt = 0, kFlagsAt = 7, kNumberAt = 8, kNumberLength = 14;
constexpr uint8_t kPointBit = 0x01, kLockBit = 0x10;

void SetLowNibble(uint8_t& byte, int value) {
  byte = static_cast<uint8_t>((byte & 0xF0) | value);
}

void SetHighNibble(uint8_t& byte, int value) {
  byte = static_cast<uint8_t>((byte & 0x0F) | (value << 4));
}

void SetBit(uint8_t& byte, uint8_t mask, bool set) {
  byte = static_cast<uint8_t>(set ? byte | mask : byte & ~mask);
}

// "no" on a yes/no row; the rows that scanning makes not applicable print
// "n/a", which reads as "no" where the row says so.
bool SaysNo(const FoundLine& line) { return line.Has("no"); }
bool SaysNoOrNotApplicable(const FoundLine& line) { return line.Has("no") || line.Has("n/a"); }
bool Disabled(const FoundLine& line) { return line.Has("abl"); }

// A telephone number as typed on the page: what a radio cannot dial is a
// blank.
std::string DialNumber(std::string number) {
  for (char& c : number) {
    const bool dials = (c >= '0' && c <= '9') || c == '*' || c == '#' || c == '-';
    if (!dials) c = ' ';
  }
  return number;
}

// Ten repertory lines from the one found: tag, number and lock.
void ReadRepertory(ReportReader& in, FoundLine line, PortableImage& image) {
  for (int r = 1; r <= kRepertories; ++r) {
    if (r > 1) line.text = in.Next().text;
    const std::string tag = line.At(8, 7);
    for (int i = 0; i < 7; ++i) image.A(r, kTagAt + i) = static_cast<uint8_t>(tag[i]);
    uint8_t& flags = image.A(r, kFlagsAt);
    SetBit(flags, kPointBit, line.CharAt(15) == '.');
    SetBit(flags, kLockBit, line.CharAt(36) == 'e');
    const std::string number = DialNumber(line.At(18, kNumberLength));
    for (int i = 0; i < kNumberLength; ++i) {
      image.A(r, kNumberAt + i) = static_cast<uint8_t>(number[i]);
    }
  }
}

// "s/g" with both 1 to 10, or none: both 0, or no "/" at all.
uint8_t SystemAndGroup(const std::string& text, std::string_view what) {
  const std::optional<SlashPair> pair = ReadSlashPair(text);
  if (!pair || (pair->first == 0 && pair->second == 0)) return 0;
  const std::optional<uint8_t> value = SystemAndRow(*pair);
  if (!value) throw TrapError(kSubscriptOutOfRange, std::string(what) + " " + text);
  return *value;
}

// Fifteen quick-number lines from the one found.
void ReadQuickNumbers(ReportReader& in, FoundLine line, PortableImage& image) {
  for (int q = 1; q <= kQuickNumbers; ++q) {
    if (q > 1) line.text = in.Next().text;
    image.P(kQuickAt + q) = SystemAndGroup(line.At(8, 5), "quick number");
    SetBit(image.P(kQuickLocksAt + q / 8), static_cast<uint8_t>(1 << (q % 8)), SaysNo(line));
  }
}

// A priority: "last selected", none, or a system and channel both 1 to 10
// ("n/a" while scanning is off reads as none).
uint8_t Priority(const FoundLine& line) {
  if (line.Has("last")) return kLastSelected;
  const double system = line.NumberAt(19, 2);
  const double channel = line.NumberAt(22, 2);
  if (system == 0 && channel == 0) return 0;
  return static_cast<uint8_t>(WholeIn(system, 1, kHighestSystem, "priority system") * 16 +
                              WholeIn(channel, 1, kHighestSystem, "priority channel"));
}

// A timer of a low nibble: the printed value over the nibble's step.
int Steps(double value, double step, std::string_view what) {
  return WholeIn(value / step, 0, 15, what);
}

int NapMode(const FoundLine& line) {
  for (size_t n = 0; n < kNapModeTexts.size(); ++n) {
    if (line.Has(kNapModeTexts[n])) return static_cast<int>(n);
  }
  throw TrapError(kTypeMismatch, "nap mode " + line.text);
}

// One radio-parameter row: the text it is found by and what it stores. Every
// value sits in column 39, right after its label.
struct ParameterRow {
  std::string_view search;
  void (*read)(const FoundLine&, PortableImage&);
};

const ParameterRow kParameterRows[] = {
    {"Out",
     [](const FoundLine& l, PortableImage& im) {
       if (!Disabled(l)) SetLowNibble(im.P(kTimeOut), Steps(l.NumberAt(13, 5), 0.5, "time-out"));
     }},
    {"ap ", [](const FoundLine& l, PortableImage& im) { SetLowNibble(im.P(kNapMode), NapMode(l)); }},
    {"eed ",
     [](const FoundLine& l, PortableImage& im) { SetBit(im.P(kOptions), kProceedToneBit, SaysNo(l)); }},
    {"elay",  // Rx Ext. Delay
     [](const FoundLine& l, PortableImage& im) {
       if (!Disabled(l)) SetLowNibble(im.P(kRxExtDelay), Steps(l.NumberAt(10, 6), 4, "rx ext. delay"));
     }},
    {"xt. ",
     [](const FoundLine& l, PortableImage& im) {
       const size_t colon = l.text.find(':');
       const bool encryption =
           colon != std::string::npos && l.text.find("Encryption", colon) != std::string::npos;
       SetBit(im.P(kEncryptionByte), kEncryptionBit, encryption);
     }},
    {"Scan",
     [](const FoundLine& l, PortableImage& im) { SetBit(im.P(kOptions), kScanDisableBit, SaysNo(l)); }},
    {"ty QL",
     [](const FoundLine& l, PortableImage& im) {
       SetBit(im.P(kOptions), kPriorityQlScanBit, SaysNoOrNotApplicable(l));
     }},
    {"1st ", [](const FoundLine& l, PortableImage& im) { im.P(kFirstPriority) = Priority(l); }},
    {"2nd ", [](const FoundLine& l, PortableImage& im) { im.P(kSecondPriority) = Priority(l); }},
    // The page keeps no lock-out setting of its own ("use 2ND/RCL": the
    // radio saves it with its keys), so no report says "no" there; the bit
    // stays set as a new buffer has it, unless a report says "yes".
    {"ock",
     [](const FoundLine& l, PortableImage& im) {
       SetBit(im.P(kOptions), kSaveLockOutBit, !l.Has("yes"));
     }},
    {"ing ",
     [](const FoundLine& l, PortableImage& im) {
       uint8_t bits = 0;
       if (l.Has("Temp")) bits = kTemporaryBit;
       if (l.Has("Rece")) bits = kTemporaryBit | kLastReceivedBit;
       SetBit(im.P(kOptions), kTemporaryBit | kLastReceivedBit, false);
       im.P(kOptions) |= bits;
     }},
    {"ngr:",
     [](const FoundLine& l, PortableImage& im) { SetBit(im.P(kOptions), kStopScanBit, SaysNo(l)); }},
    {"ority ",
     [](const FoundLine& l, PortableImage& im) {
       SetBit(im.P(kOptions), kPriorityBeepBit, SaysNoOrNotApplicable(l));
     }},
    {"elay",  // Rx Delay Timer; a new buffer's 2 s while scanning is off
     [](const FoundLine& l, PortableImage& im) {
       if (l.Has("n/a")) SetLowNibble(im.P(kRxDelay), 2);
       else if (!Disabled(l)) SetLowNibble(im.P(kRxDelay), Steps(l.NumberAt(15, 6), 1, "rx delay"));
     }},
    {"all ",  // Call Delay Timer; a new buffer's 5 s while scanning is off
     [](const FoundLine& l, PortableImage& im) {
       if (l.Has("n/a")) SetLowNibble(im.P(kCallDelay), 5);
       else if (!Disabled(l)) SetLowNibble(im.P(kCallDelay), Steps(l.NumberAt(18, 6), 1, "call delay"));
     }},
    {"onti",
     [](const FoundLine& l, PortableImage& im) {
       if (!Disabled(l)) SetLowNibble(im.P(kScanContinue), Steps(l.NumberAt(13, 6), 4, "scan continue"));
     }},
};

// "internal parameters," and ten numbers: quick number 0, the lock byte
// whose bit 0 no quick number uses, the frequency range, then the high
// nibbles of P(52..58).
void ReadInternalParameters(const FoundLine& line, PortableImage& image) {
  constexpr size_t kValues = 10;
  std::array<double, kValues> values{};
  size_t start = line.text.find(',');
  for (double& value : values) {
    if (start == std::string::npos) throw TrapError(kTypeMismatch, "internal parameters");
    const size_t end = line.text.find(',', start + 1);
    value = LeadingNumber(std::string_view(line.text).substr(start + 1, end - start - 1));
    start = end;
  }
  image.P(kQuickAt) = static_cast<uint8_t>(WholeIn(values[0], 0, 255, "quick number 0"));
  SetBit(image.P(kQuickLocksAt), 0x01, WholeIn(values[1], 0, 255, "lock byte") & 1);
  SetLowNibble(image.P(kRangeByte), WholeIn(values[2], 0, 15, "frequency range"));
  for (int i = 0; i < 7; ++i) {
    SetHighNibble(image.P(kRangeByte + i), WholeIn(values[3 + i], 0, 15, "radio type nibble"));
  }
}

}  // namespace

void ReadRadioParameters(ReportReader& in, PortableImage& image) {
  // A standard model's report has no repertory numbers: its quick numbers
  // come first.
  FoundLine line = in.FindAny({"y  1", "k  1"});
  if (line.At(0, 4) == "y  1") {
    ReadRepertory(in, line, image);
    line = in.Find("k  1");
  }
  ReadQuickNumbers(in, line, image);
  for (const ParameterRow& row : kParameterRows) row.read(in.Find(row.search), image);
  ReadInternalParameters(in.Find("intern"), image);

  // The frequencies of the systems are stored by the radio type just read.
  StoreDividers(RadioParameters(&image.P(0), kParamCount));
}

}  // namespace radiobench::kqp240
