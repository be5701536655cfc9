// The system sections of a report read back: the frame of each system
// (mode, Sys Alpha, Sys LockOut), then its channel table or its trunked
// values, repeaters, groups and ID blocks. The numbers passed to At,
// CharAt and NumberAt are the distances from the text a line was found by
// to where the system page prints each value.
#include <optional>
#include <string>
#include <string_view>

#include "kqp240/channel_cells.h"
#include "kqp240/fill_sections.h"
#include "kqp240/synth_tables.h"
#include "kqp240/system_page.h"
#include "shell/basic_number.h"
#include "shell/data_file.h"
#include "shell/error.h"
#include "shell/quietlatch.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kChannels = 10;
constexpr int kRepeaters = 20;
constexpr int kGroups = 12;  // 11 and 12 are the priority groups
constexpr int kPlainGroups = 10;
constexpr int kBlocks = 3;
constexpr int kHighestId = 250;
constexpr int kLastHomeRepeater = 20;
constexpr int kLastScanWeight = 8;

// System block bytes.
constexpr uint8_t kCompandingBit = 0x80;
constexpr int kSysAlphaAt = 0, kSysPointAt = 7, kSysLockOutAt = 17;
constexpr int kPriorityRxIdAt = 8;  // groups 11 and 12
constexpr int kIdBlocksAt = 10;     // start and stop of block b at 10 + 2b, 11 + 2b
constexpr int kAreaHomeAt = 18, kScanWghtgAt = 19;
constexpr uint8_t kAreaBit = 0x80;

// Channel record bytes.
constexpr int kOptionsAt = 7;  // bits 0-1 TDoB, bit 7 low power
constexpr int kReceiveQuietlatchAt = 8, kTransmitQuietlatchAt = 12;
constexpr uint8_t kLowPowerBit = 0x80;
// Repeater record byte 3: a RIC repeater.
constexpr int kRicAt = 3;
constexpr uint8_t kRicBit = 0x80;

constexpr int kOptionsByte = 63;
constexpr uint8_t kEncryptionOption = 0x10;

// Where a trunked page prints a repeater's frequencies (its row is read
// whole, by screen column).
constexpr int kRepeaterReceiveColumn = 56, kRepeaterTransmitColumn = 66, kRepeaterFrequencyWidth = 10;
constexpr size_t kRicFrom = 40;  // "ric" is looked for right of column 40

// The mode a "Mode:" line names; none for a text it does not know.
int ModeOf(const FoundLine& line) {
  if (line.Has("Conv")) return kConventional;
  if (line.Has("NKT ")) return kStandardNkt;
  if (line.Has("roup")) return kGroupScan;
  return kModeNone;
}

// The TDoB cell by its fourth letter: "tdob", "teql", "dhmn"; anything else
// is none.
int Tdob(char letter) {
  switch (letter) {
    case 'b': return 1;
    case 'l': return 2;
    case 'n': return 3;
    default: return 0;
  }
}

// An "x" cell's state: "-" 1, "+" 2; "n" (and the encryption marks) 0.
int XState(char mark) {
  switch (mark) {
    case '-': return 1;
    case '+': return 2;
    default: return 0;
  }
}

// The quietlatch mode whose text the cell shows; " n/a" (no frequency)
// and anything else read as the first mode.
int QuietlatchMode(const std::string& text) {
  constexpr int kModes = 4;
  for (int mode = 0; mode < kModes; ++mode) {
    if (QuietlatchCode{static_cast<uint8_t>(mode)}.ModeText() == text) return mode;
  }
  return 0;
}

void SetBit(uint8_t& byte, uint8_t mask, bool set) {
  byte = static_cast<uint8_t>(set ? byte | mask : byte & ~mask);
}

// Seven tag characters as printed, and the decimal point: a "." where the
// closing quote stands.
void StoreTag(const FoundLine& line, int tagAt, int pointAt, uint8_t* chars, uint8_t& pointByte) {
  const std::string tag = line.At(tagAt, 7);
  for (int i = 0; i < 7; ++i) chars[i] = static_cast<uint8_t>(tag[i]);
  SetBit(pointByte, 0x01, line.CharAt(pointAt) == '.');
}

int Id(const FoundLine& line, int at) { return WholeIn(line.NumberAt(at, 3), 0, kHighestId, "ID"); }

// One system being read.
class SystemReader {
 public:
  SystemReader(ReportReader& in, PortableImage& image, int system)
      : in_(in),
        image_(image),
        system_(system),
        synth_(LoadSynthesizer(ConstRadioParameters(&image.P(0), kParamCount))),
        encryption_(image.P(kOptionsByte) & kEncryptionOption) {}
  // However the system's lines end, the next system's lines are no
  // repeaters of this one.
  ~SystemReader() { in_.Watch(nullptr); }
  SystemReader(const SystemReader&) = delete;
  SystemReader& operator=(const SystemReader&) = delete;

  void Frame() {
    const FoundLine line = in_.Find("  Sys A");
    StoreTag(line, 13, 20, &S(kSysAlphaAt), S(kSysPointAt));
    if (line.CharAt(40) == 'y') S(kSysLockOutAt) |= kLockOutBits;
  }

  void Channels() {
    FoundLine line = in_.Find("  1 '");
    for (int n = 1; n <= kChannels; ++n) {
      if (n > 1) line.text = in_.Next().text;
      Channel(line, n);
    }
  }

  // Every line after the mode line carries a repeater on its right half,
  // whatever its left half holds.
  void WatchRepeaters() {
    in_.Watch([this](const std::string& text) {
      if (repeater_ < kRepeaters) Repeater(text, ++repeater_);
    });
  }

  void Trunked() {
    Values(in_.Find("  Area"));
    FoundLine line = in_.Find("  1 '");
    for (int g = 1; g <= kGroups; ++g) {
      if (g > 1) line.text = in_.Next().text;
      Group(line, g);
    }
    line = in_.Find("RIC");
    for (int b = 0; b < kBlocks; ++b) {
      if (b > 0) line.text = in_.Next().text;
      S(kIdBlocksAt + 2 * b) = static_cast<uint8_t>(Id(line, 12));
      S(kIdBlocksAt + 2 * b + 1) = static_cast<uint8_t>(Id(line, 21));
    }
  }

 private:
  uint8_t& S(int k) { return image_.S(system_, k); }
  uint8_t& A(int k) { return image_.A(system_, k); }
  uint8_t& Flags(int row) { return S(kRowFlagsAt + row - 1); }

  // A frequency as printed, stored by the synthesizer's nearest counts. 0
  // and "n/a" are no frequency; a printed frequency the synthesizer cannot
  // hold (outside its bands, or past its main count) is a damaged report.
  void Frequency(uint8_t* bytes, double mhz, Direction direction) {
    const StoredFrequency previous{bytes[0], bytes[1], bytes[2]};
    const StoreResult result = StoreFrequency(synth_, previous, mhz, direction);
    if (mhz != 0 && (result.main_count_too_high || result.obtained.none)) {
      throw TrapError(kSubscriptOutOfRange, "frequency " + std::to_string(mhz));
    }
    bytes[0] = result.stored.b0;
    bytes[1] = result.stored.b1;
    bytes[2] = result.stored.b2;
  }

  void Frequencies(uint8_t* record, double receive, double transmit) {
    Frequency(record + kReceiveAt, receive, Direction::kReceive);
    Frequency(record + kTransmitAt, transmit, Direction::kTransmit);
  }

  // A quietlatch: its mode text, its three digits, and (without the
  // encryption option) the "x" state in the mode byte's high nibble.
  void Quietlatch(const FoundLine& line, int modeAt, int numberAt, int xState, uint8_t* bytes) {
    QuietlatchCode code;
    code.mode_byte = static_cast<uint8_t>(QuietlatchMode(line.At(modeAt, 4)) | (xState << 4));
    code.SetNumber(WholeIn(line.NumberAt(numberAt, 3), 0, 999, "quietlatch"));
    bytes[0] = code.mode_byte;
    bytes[1] = code.d1;
    bytes[2] = code.d2;
    bytes[3] = code.d3;
  }

  void Channel(const FoundLine& line, int n) {
    uint8_t* record = &S(ChannelRecord(n));
    uint8_t& flags = Flags(n);
    StoreTag(line, 5, 12, &A(RowTagAt(n)), A(RowTagAt(n) + 7));
    Frequencies(record, line.NumberAt(14, 9), line.NumberAt(24, 9));
    FollowReceive(flags, HasFrequency(record + kReceiveAt));

    record[kOptionsAt] = static_cast<uint8_t>(Tdob(line.CharAt(71)) |
                                              (line.CharAt(74) == 'l' ? kLowPowerBit : 0));
    // With the encryption option the transmit "x" cell shows "y" or "n"
    // for the row's transmit encryption instead of its state.
    const char receiveX = line.CharAt(43);
    const char transmitX = line.CharAt(66);
    Quietlatch(line, 34, 39, XState(receiveX), record + kReceiveQuietlatchAt);
    Quietlatch(line, 57, 62, XState(transmitX), record + kTransmitQuietlatchAt);
    if (encryption_) {
      SetBit(flags, kReceiveEncryptionBit, receiveX == 'y');
      SetBit(flags, kTransmitEncryptionBit, transmitX == 'y');
    }
    if (line.CharAt(46) == 'y') flags |= kLockOutBits;
    if (line.CharAt(50) == 'y') flags |= kCltBit;
    if (line.CharAt(54) == 'y') flags |= kHrnBit;
  }

  void Repeater(const std::string& text, int r) {
    FoundLine row{text, 1};
    uint8_t* record = &S(RepeaterRecord(r));
    if (text.find("ric", kRicFrom) != std::string::npos) record[kRicAt] |= kRicBit;
    Frequencies(record, row.NumberAt(kRepeaterReceiveColumn - 1, kRepeaterFrequencyWidth),
                row.NumberAt(kRepeaterTransmitColumn - 1, kRepeaterFrequencyWidth));
  }

  // Area, Home Rptr and Scan Wghtg.
  void Values(const FoundLine& line) {
    const int area = WholeIn(line.NumberAt(8, 3), 0, 1, "area");
    const int home = WholeIn(line.NumberAt(22, 3), 1, kLastHomeRepeater, "home repeater");
    S(kAreaHomeAt) = static_cast<uint8_t>((area ? kAreaBit : 0) | home);
    S(kScanWghtgAt) = static_cast<uint8_t>(WholeIn(line.NumberAt(38, 3), 1, kLastScanWeight, "scan weighting"));
  }

  // A group line: tag, receive and transmit IDs with their encryption
  // marks ("e" as the page prints it), and the flags. The priority groups
  // have a receive ID, CLt and Hrn only.
  void Group(const FoundLine& line, int g) {
    uint8_t& flags = Flags(g);
    const bool priority = g > kPlainGroups;
    const uint8_t rxId = static_cast<uint8_t>(Id(line, 15));
    const auto encrypted = [&line](int at) { return line.CharAt(at) == 'e' || line.CharAt(at) == 'y'; };
    if (priority) {
      S(kPriorityRxIdAt + g - kPlainGroups - 1) = rxId;
    } else {
      StoreTag(line, 5, 12, &A(RowTagAt(g)), A(RowTagAt(g) + 7));
      S(RepeaterRecord(2 * g - 1) + 7) = rxId;
      S(RepeaterRecord(2 * g) + 7) = static_cast<uint8_t>(Id(line, 20));
      SetBit(flags, kTransmitEncryptionBit, encrypted(19));
      if (line.CharAt(26) == 'y') flags |= kLockOutBits;
      if (line.CharAt(38) == 'y') flags |= kTrpBit;
    }
    FollowReceive(flags, rxId != 0);
    SetBit(flags, kReceiveEncryptionBit, encrypted(14));
    if (line.CharAt(30) == 'y') flags |= kCltBit;
    if (line.CharAt(34) == 'y') flags |= kHrnBit;
  }

  ReportReader& in_;
  PortableImage& image_;
  int system_;
  SynthesizerParams synth_;
  bool encryption_;
  int repeater_ = 0;
};

}  // namespace

void ReadSystems(Session& s, ReportReader& in, PortableImage& image) {
  // The report ends after its last system, with or without the printer's
  // end codes after the last line.
  while (std::optional<FoundLine> line = in.FindBeforeEnd("Mode:")) {
    const int system = WholeIn(line->NumberAt(-4, 4), 1, kSystems, "system");
    const int mode = ModeOf(*line);
    if (mode == kModeNone) continue;  // no page of its own to read
    image.S(system, kModeByte) =
        static_cast<uint8_t>(mode | (line->Has("Comp.") ? kCompandingBit : 0));
    ShowProgress(s, 23, 30, "... system:" + PlainNumber(static_cast<double>(system)) + " ");

    SystemReader reader(in, image, system);
    if (mode == kConventional) {
      reader.Frame();
      reader.Channels();
    } else {
      reader.WatchRepeaters();
      reader.Frame();
      reader.Trunked();
    }
  }
}

}  // namespace radiobench::kqp240
