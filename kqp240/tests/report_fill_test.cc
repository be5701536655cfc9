// The report ("p") and the fill from a report ("f"): what the report holds,
// and a buffer printed and filled back.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kqp240/channel_cells.h"
#include "kqp240/image.h"
#include "kqp240/synth_tables.h"
#include "kqp240/tests/run_fixture.h"

namespace radiobench::kqp240 {
namespace {

namespace fs = std::filesystem;

const Key kEsc = keys::Char(keys::kEsc);
const std::string kEpsonEnd = std::string("\x1b" "2" "\x1b" "P" "\x1b" "l") + '\0';

// The report's lines, without their line ends; what follows the last line
// end (the printer's end codes) is the last item.
std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(report.substr(start, end - start));
  }
  if (start < report.size()) lines.push_back(report.substr(start));
  return lines;
}

void StoreTag(uint8_t* chars, std::string_view tag) {
  for (int i = 0; i < 7; ++i) chars[i] = static_cast<uint8_t>(tag[i]);
}

// A buffer written byte by byte as the pages would leave it.
class BufferBuilder {
 public:
  explicit BufferBuilder(std::vector<uint8_t>& image)
      : image_(image), synth_(LoadSynthesizer(ConstRadioParameters(image.data(), kParamCount))) {}

  PortableImage& image() { return image_; }

  void Conventional(int s, int modeBits, std::string_view sysAlpha) {
    image_.EmptySystem(s);
    image_.S(s, kModeByte) = static_cast<uint8_t>(kConventional | modeBits);
    StoreTag(&image_.S(s, 0), sysAlpha);
  }
  void Trunked(int s, int mode, std::string_view sysAlpha) {
    image_.EmptySystem(s);
    image_.S(s, kModeByte) = static_cast<uint8_t>(mode);
    StoreTag(&image_.S(s, 0), sysAlpha);
  }

  // A channel or repeater record's frequencies; a channel's in-use bit
  // follows its receive frequency.
  void Frequencies(int s, int k, double receive, double transmit) {
    FrequencyPair pair(synth_, &image_.S(s, k));
    ASSERT_TRUE(pair.StoreReceive(receive));
    if (transmit != 0) {
      ASSERT_TRUE(pair.StoreTransmit(transmit));
    }
  }
  void Channel(int s, int n, std::string_view tag, bool point, double receive, double transmit) {
    StoreTag(&image_.A(s, 16 * n + 16), tag);
    if (point) image_.A(s, 16 * n + 23) |= 1;
    Frequencies(s, ChannelRecord(n), receive, transmit);
    FollowReceive(image_.S(s, 19 + n), receive != 0);
  }
  // Quietlatch bytes m d1 d2 d3 at `at` of channel n's record.
  void Quietlatch(int s, int n, int at, int mode, int xState, int number) {
    uint8_t* q = &image_.S(s, ChannelRecord(n) + at);
    q[0] = static_cast<uint8_t>(xState << 4 | mode);
    q[1] = static_cast<uint8_t>(number % 10);
    q[2] = static_cast<uint8_t>(number / 10 % 10);
    q[3] = static_cast<uint8_t>(number / 100);
  }
  void Group(int s, int g, std::string_view tag, int rxId, int txId, uint8_t flags) {
    StoreTag(&image_.A(s, 16 * g + 16), tag);
    image_.S(s, 16 * g + 23) = static_cast<uint8_t>(rxId);
    image_.S(s, 16 * g + 31) = static_cast<uint8_t>(txId);
    image_.S(s, 19 + g) = static_cast<uint8_t>(flags | (rxId ? kRowInUse : 0));
  }

 private:
  PortableImage image_;
  SynthesizerParams synth_;
};

// Every page with something to show: repertory numbers (display models),
// quick numbers, radio parameters away from their defaults, a "%" comment,
// two conventional systems and two trunked ones.
void BuildFullBuffer(Buffer& buffer, bool encryption) {
  PortableImage image(buffer.image);
  buffer.comment = "%bench 4, full report          |";
  image.StoreText(kCommentAt, kCommentLength, buffer.comment);
  buffer.serial = "SN 4711-XQ/07   ";
  image.StoreText(kSerialAt, kSerialLength, buffer.serial);

  image.P(32) = 0x21;              // quick number 0 (kept, not shown on a page)
  image.P(33) = 0x12;              // quick 1: 1/2
  image.P(39) = 0xAA;              // quick 7: 10/10
  image.P(40) = 0x31;              // quick 8: 3/1
  image.P(47) = 0x2A;              // quick 15: 2/10
  image.P(48) &= ~(1 << 3);        // quick 3 locked
  image.P(49) &= ~(1 << 1);        // quick 9 locked
  image.P(50) = 0x23;              // 1st priority 2/3
  image.P(51) = 0xAA;              // 2nd priority 10/10
  image.P(53) = static_cast<uint8_t>((image.P(53) & 0xF0) | 5);   // Rx Ext. Delay 20 s
  image.P(54) = static_cast<uint8_t>((image.P(54) & 0xF0) | 3);   // Scan Continue 12 s
  image.P(55) = static_cast<uint8_t>((image.P(55) & 0xF0) | 12);  // Call Delay 12 s
  image.P(56) = static_cast<uint8_t>((image.P(56) & 0xF0) | 9);   // Rx Delay 9 s
  image.P(57) = static_cast<uint8_t>((image.P(57) & 0xF0) | 3);   // Nap "scan & conv "
  image.P(58) = static_cast<uint8_t>((image.P(58) & 0xF0) | 7);   // Time-Out 3.5 min
  // Proceed Tone, Priority QL Scan, Priority Beep and Stop Scan "no", Tx
  // During Scan "Last Received"; bit 6 stays as a new buffer has it.
  image.P(61) |= 0x04 | 0x01 | 0x02 | 0x10 | 0x88;
  if (encryption) image.P(63) |= 0x10;

  BufferBuilder b(buffer.image);
  b.Conventional(1, 0, "CITY.CH");
  b.Channel(1, 1, "DISPTCH", true, 421.0125, 426.0125);
  b.Quietlatch(1, 1, 8, 0, 1, 12);                     // " QL " 012, receive "-"
  b.Quietlatch(1, 1, 12, 3, encryption ? 0 : 2, 754);  // "iDQL" 754, transmit "+"
  b.image().S(1, ChannelRecord(1) + 7) = 0x82;         // "teql", low power
  b.image().S(1, 20) |= 0x81 | 0x02;                   // L/O, CLt
  if (encryption) b.image().S(1, 20) |= kTransmitEncryptionBit;
  b.Channel(1, 2, "TAC 2  ", false, 435.55, 435.55);
  b.Quietlatch(1, 2, 8, 2, 0, 23);  // " DQL" 023
  b.Quietlatch(1, 2, 12, 1, 0, 38);  // " QL-" 038
  b.image().S(1, ChannelRecord(2) + 7) = 0x01;  // "tdob"
  b.image().S(1, 21) |= 0x04;                   // Hrn
  b.Channel(1, 3, "SIMPLEX", false, 403.0, 0);
  b.Channel(1, 10, "NOFREQ ", true, 0, 0);  // a tag alone

  b.Conventional(2, 0x80, "SYS TWO");  // companding
  b.image().S(2, 17) = 0x81;           // Sys LockOut
  b.Channel(2, 5, "FIVE   ", false, 439.9875, 434.9875);
  b.image().S(2, ChannelRecord(5) + 7) = 0x03;  // "dhmn"

  b.Trunked(3, kStandardNkt, "NKT.NET");
  b.image().S(3, 17) = 0x81;
  b.image().S(3, 18) = 0x80 | 5;  // Area 1, Home Rptr 5
  b.image().S(3, 19) = 4;          // Scan Wghtg
  for (int r : {1, 2, 7, 16, 20}) {
    b.Frequencies(3, RepeaterRecord(r), 420.0 + r * 0.5125, 425.0 + r * 0.5125);
  }
  b.image().S(3, RepeaterRecord(2) + 3) |= 0x80;   // RIC
  b.image().S(3, RepeaterRecord(20) + 3) |= 0x80;
  b.Group(3, 1, "FIREGRP", 7, 7, 0x81 | kTrpBit);
  b.Group(3, 2, "POLICE ", 12, 200, kCltBit | kHrnBit);
  b.Group(3, 10, "LAST   ", 250, 0, 0);
  if (encryption) {
    b.image().S(3, 20) |= kReceiveEncryptionBit;
    b.image().S(3, 21) |= kTransmitEncryptionBit;
  }
  b.image().A(3, 16 * 1 + 23) |= 1;  // "FIREGRP." with its point
  b.image().S(3, 8) = 33;           // priority group 11
  b.image().S(3, 30) = kRowInUse | kCltBit | (encryption ? kReceiveEncryptionBit : 0);
  b.image().S(3, 9) = 0;  // priority group 12: no ID, Hrn
  b.image().S(3, 31) = kHrnBit;
  const uint8_t blocks[] = {1, 20, 100, 150, 0, 250};
  for (int i = 0; i < 6; ++i) b.image().S(3, 10 + i) = blocks[i];

  b.Trunked(10, kGroupScan | 0x80, "SCAN 10");
  b.image().S(10, 19) = 8;
  b.Frequencies(10, RepeaterRecord(1), 438.125, 433.125);
  b.Group(10, 5, "FIVE   ", 5, 5, 0);

  // Repertory r shares alpha block r with system r, so it comes after the
  // systems have been emptied.
  if (image.DisplayModel()) {
    StoreTag(&image.A(1, 0), "HOMEBSE");
    image.A(1, 7) |= 0x01 | 0x10;  // decimal point, locked
    const std::string number = "  555-0123*#99";
    for (int i = 0; i < 14; ++i) image.A(1, 8 + i) = static_cast<uint8_t>(number[i]);
    StoreTag(&image.A(10, 0), "DISPAT ");
    const std::string other = "         #-*07";
    for (int i = 0; i < 14; ++i) image.A(10, 8 + i) = static_cast<uint8_t>(other[i]);
  }
}

class ReportAndFill : public ProgramRun {
 protected:
  // A new buffer of radio type `type` (a menu answer; Enter is 7), range 1.
  void NewBuffer(std::string_view type = "\r") {
    console_.Keys("e").Line("R1").Keys(type).Keys("\r").Press(kEsc);
    Start();
  }
  std::string Print(const std::string& name) {
    console_.Keys("p").Line(name);
    Continue();
    EXPECT_EQ(Row(1), "Printing complete...");
    return ReadFile(name);
  }
  void Clear() {
    console_.Keys("c");
    if (buffer().state == BufferState::kChanged) console_.Keys("y");
    Continue();
    EXPECT_EQ(buffer().state, BufferState::kEmpty);
  }
  void Fill(const std::string& name, std::string_view answer = "y") {
    console_.Keys("f").Line(name).Keys(answer);
    Continue();
  }
  PortableImage image() { return PortableImage(buffer().image); }
};

// What the report shows of a frequency: the cell's text.
std::string FrequencyShown(std::vector<uint8_t>& bytes, int system, int k, Direction direction) {
  PortableImage image(bytes);
  const SynthesizerParams synth = LoadSynthesizer(ConstRadioParameters(bytes.data(), kParamCount));
  return FrequencyText(ShownFrequency(synth, &image.S(system, k), direction));
}

// The image bytes that hold frequencies of the systems in use: they are
// stored again from the printed megahertz, by the nearest reference, so
// they are compared by what they show.
std::vector<bool> FrequencyBytes(std::vector<uint8_t>& bytes) {
  PortableImage image(bytes);
  std::vector<bool> frequency(bytes.size(), false);
  for (int s = 1; s <= kSystems; ++s) {
    const int mode = image.Mode(s);
    if (mode == kModeNone) continue;
    const bool conventional = mode == kConventional;
    for (int row = 1; row <= (conventional ? 10 : 20); ++row) {
      const int k = conventional ? ChannelRecord(row) : RepeaterRecord(row);
      for (int at : {0, 1, 2, 4, 5, 6}) {
        frequency[&image.S(s, k + at) - bytes.data()] = true;
      }
    }
  }
  return frequency;
}

std::string ByteName(size_t i) {
  if (i < kParamCount) return "P(" + std::to_string(i) + ")";
  const size_t block = (i - kParamCount) / kBlockSize;
  const size_t k = (i - kParamCount) % kBlockSize;
  const char* table = block < static_cast<size_t>(kSystems) ? "S(" : "A(";
  return table + std::to_string(block % kSystems + 1) + ", " + std::to_string(k) + ")";
}

TEST_F(ReportAndFill, FullBufferPrintedAndFilledBackIsTheSameBuffer) {
  struct Case {
    const char* name;
    const char* type;  // radio-type menu answer
    bool encryption;
  };
  const Case cases[] = {
      {"display model, quietlatch x states", "\r", false},
      {"display model, encryption option", "\r", true},
      {"standard model", "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("FULL.TXT");
    fs::remove("AGAIN.TXT");
    NewBuffer(c.type);
    BuildFullBuffer(buffer(), c.encryption);
    std::vector<uint8_t> before = buffer().image;
    const Buffer header = buffer();
    const std::string report = Print("FULL.TXT");
    // Drawing the pages for the report leaves the image as it was.
    EXPECT_EQ(buffer().image, before);

    Clear();
    Fill("FULL.TXT");
    EXPECT_EQ(Row(1), "file:FULL.TXT,Filled into buffer...");
    EXPECT_EQ(buffer().state, BufferState::kFull);
    EXPECT_EQ(buffer().comment, header.comment);
    EXPECT_EQ(buffer().serial, header.serial);
    EXPECT_EQ(buffer().date, header.date);
    EXPECT_EQ(buffer().time, header.time);

    std::vector<uint8_t>& after = buffer().image;
    const std::vector<bool> frequency = FrequencyBytes(before);
    for (size_t i = 0; i < before.size(); ++i) {
      if (!frequency[i]) {
        EXPECT_EQ(after[i], before[i]) << ByteName(i);
      }
    }
    for (int s = 1; s <= kSystems; ++s) {
      const int mode = PortableImage(before).Mode(s);
      if (mode == kModeNone) continue;
      for (int row = 1; row <= (mode == kConventional ? 10 : 20); ++row) {
        const int k = mode == kConventional ? ChannelRecord(row) : RepeaterRecord(row);
        for (auto [at, direction] :
             {std::pair{0, Direction::kReceive}, std::pair{4, Direction::kTransmit}}) {
          EXPECT_EQ(FrequencyShown(after, s, k + at, direction),
                    FrequencyShown(before, s, k + at, direction))
              << "system " << s << " row " << row << " byte " << at;
        }
      }
    }

    // The filled buffer prints the same report, but for the file name.
    std::vector<std::string> again = Lines(Print("AGAIN.TXT"));
    std::vector<std::string> first = Lines(report);
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(first[1].substr(0, 12), "   File: R1 ");
    EXPECT_EQ(again[1].substr(0, 17), "   File: FULL.TXT");
    for (size_t i = 2; i < first.size(); ++i) EXPECT_EQ(again[i], first[i]) << "line " << i + 1;
    // The report ends with the printer's reset codes after its last line.
    EXPECT_EQ(first.back(), kEpsonEnd);
  }
}

// A row as the report copies it: every column up to the last, blanks
// included.
std::string Padded(std::string_view text, size_t width = 79) {
  std::string row(text);
  row.resize(width, ' ');
  return row;
}

const std::string kSeparator(79, '-');

// A system's heading row in bold, columns 1 to 40.
std::string Heading(int system) {
  const std::string number = system < 10 ? " " + std::to_string(system) : std::to_string(system);
  return "\x1b" "E     --- System " + number + " Parameters ---       " "\x1b" "F";
}

// A buffer of the default type with one channel on system 1 and a
// Standard NKT system 2 with one repeater and one group.
void BuildSmallBuffer(Buffer& buffer) {
  BufferBuilder b(buffer.image);
  b.Channel(1, 1, "CH1    ", false, 421.0, 426.0);
  b.Trunked(2, kStandardNkt, "NKT    ");
  b.Frequencies(2, RepeaterRecord(1), 422.0, 427.0);
  b.Group(2, 1, "GROUP1 ", 7, 7, 0);
}

TEST_F(ReportAndFill, ReportOfASmallBufferLineByLine) {
  NewBuffer();
  BuildSmallBuffer(buffer());
  const std::vector<std::string> lines = Lines(Print("SMALL.TXT"));
  ASSERT_EQ(lines.size(), 1u + 18 + 1 + 18 + 1 + 18 + 1 + 2 + 1 + 17 + 23);

  const std::vector<std::string> head = {
      std::string(31, ' ') + "NKT P240 Portable",
      Padded("   File: R1                        Serial#: {serial  number}   Date: 12-12-2026"),
      Padded("Comment:                                                       Time: 09:30:00"),
      std::string(36, '-') + "KQP240" + std::string(37, '-'),
      Padded(""),
      Padded("                   --- Repertory #s ---"),
  };
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
  EXPECT_EQ(lines[9], Padded("                   Repertory  1 = '       ' '              '  no"));
  EXPECT_EQ(lines[19], kSeparator);
  EXPECT_EQ(lines[20], Padded("                   --- Quick #s ---", 62));
  EXPECT_EQ(lines[23], Padded("                   Quick  1  =  0/ 0     no", 62));
  EXPECT_EQ(lines[38], kSeparator);
  EXPECT_EQ(lines[41], Padded("                   Time-Out-Timer:    1.0 min", 72));
  EXPECT_EQ(lines[56], Padded("                   Scan Continue:     disabled", 72));
  EXPECT_EQ(lines[57], kSeparator);

  // The display model's first system starts a new printed page.
  const std::vector<std::string> system1 = {
      "internal parameters, 0 , 255 , 1 , 7 , 0 , 0 , 0 , 3 , 2 , 1 ",
      "",
      "\f",
      kSeparator,
      Heading(1),
      Padded("     System  1 Mode: Conventional"),
      Padded("     Sys Alpha:'       '     Sys LockOut:  n"),
      Padded(""),
      "  Chanl -Alpha-. Rcve-freq Xmit-freq Rcve--QL x L/O CLt Hrn Xmit--QL x TDoB H-L",
      Padded(""),
      "     1 'CH1    ' 421.00000 426.00000  QL  000 n  n   n   n   QL  000 n  n    h ",
      "     2 '       '   0.00000   n/a      n/a n/a n n/a n/a n/a  n/a n/a n n/a  n/a",
  };
  for (size_t i = 0; i < system1.size(); ++i) {
    EXPECT_EQ(lines[58 + i], system1[i]) << "line " << 59 + i;
  }
  EXPECT_EQ(lines[77], "    10 '       '   0.00000   n/a      n/a n/a n n/a n/a n/a  n/a n/a n n/a  n/a");

  // A trunked system: the heading from row 2, then rows 3 to 23.
  const std::vector<std::string> system2 = {
      kSeparator,
      Heading(2),
      "     System  2 Mode: Standard NKT             Rptr RIC Rcve-freq Xmit-freq     ",
      "     Sys Alpha:'NKT    '     Sys LockOut:  n    1      422.00000 427.00000     ",
      "     Area: 0  Home Rptr: 1   Scan Wghtg: 1      2        0.00000   n/a         ",
      "  Group -Alpha-. RxID TxID  L/O CLt Hrn Trp     3        0.00000   n/a         ",
      "     1 'GROUP1 '    7    7   n   n   n   n      4        0.00000   n/a         ",
  };
  for (size_t i = 0; i < system2.size(); ++i) {
    EXPECT_EQ(lines[78 + i], system2[i]) << "line " << 79 + i;
  }
  EXPECT_EQ(lines.back(), "   decode        0        0                    20        0.00000   n/a         ");
}

TEST_F(ReportAndFill, StandardModelReportHasOnlyThePageHeaderBeforeItsQuickNumbers) {
  NewBuffer("3");
  BufferBuilder b(buffer().image);
  b.Conventional(2, 0, "SECOND ");
  b.Conventional(3, 0, "THIRD  ");
  const std::vector<std::string> lines = Lines(Print("STANDARD.TXT"));
  EXPECT_EQ(lines[3], std::string(36, '-') + "KQP240" + std::string(37, '-'));
  EXPECT_EQ(lines[4], Padded("                   --- Quick #s ---", 62));
  EXPECT_EQ(lines[42], "internal parameters, 0 , 255 , 1 , 7 , 1 , 0 , 0 , 3 , 2 , 1 ");
  // 43 lines are counted before the systems: one section of 17 still fits
  // on the 62-line page, the next starts a new page, the third fits below it.
  EXPECT_EQ(lines[44], kSeparator);
  EXPECT_EQ(lines[45], Heading(1));
  EXPECT_EQ(lines[61], "\f");
  EXPECT_EQ(lines[62], kSeparator);
  EXPECT_EQ(lines[63], Heading(2));
  EXPECT_EQ(lines[79], kSeparator);
  EXPECT_EQ(lines[80], Heading(3));
}

// `text` written over a report from column `col` of the first line that
// holds `lineWith`.
std::string Overwrite(std::string report, std::string_view lineWith, int col, std::string_view text) {
  const size_t at = report.find(lineWith);
  EXPECT_NE(at, std::string::npos) << lineWith;
  const size_t lineStart = report.rfind('\n', at) + 1;
  return report.replace(lineStart + col - 1, text.size(), text);
}

// Control characters in a comment (a file edited by hand, a portable's
// memory) are blanks in the report; the printer codes the report adds stay.
TEST_F(ReportAndFill, ControlCharactersOfTheCommentArePrintedAsBlanks) {
  NewBuffer();
  buffer().comment = std::string("%a\0b\x07" "c\x1b" "E", 8) + std::string(24, ' ');
  image().StoreText(kCommentAt, kCommentLength, buffer().comment);
  const std::string report = Print("CTRL.TXT");
  EXPECT_TRUE(report.starts_with("\x1b" "0" "\x1b" "M" "\x1b" "l" "\x08"));
  EXPECT_NE(report.find("%a b c E"), std::string::npos);
  EXPECT_EQ(report.find('\0'), report.size() - 1) << "only the closing code may hold NUL";
  EXPECT_EQ(report.find('\x07'), std::string::npos);
}

TEST_F(ReportAndFill, DamagedReportFillsNothing) {
  NewBuffer();
  BuildSmallBuffer(buffer());
  const std::string report = Print("SMALL.TXT");
  Clear();

  struct Case {
    const char* what;
    std::string damaged;
    const char* message;
  };
  const char* kBad = "? bad or wrong data file...";
  const Case cases[] = {
      {"system 11", Overwrite(report, "System  1 Mode:", 13, "11"), kBad},
      {"system 0", Overwrite(report, "System  2 Mode:", 13, " 0"), kBad},
      {"receive ID 251", Overwrite(report, "'GROUP1 '", 19, "251"), kBad},
      {"transmit ID 999", Overwrite(report, "'GROUP1 '", 24, "999"), kBad},
      {"ID block stop ID 300", Overwrite(report, "   Tx inhb", 25, "300"), kBad},
      {"channel frequency above the bands", Overwrite(report, "'CH1    '", 18, "999.00000"), kBad},
      {"transmit frequency between the bands", Overwrite(report, "'CH1    '", 28, "300.00000"), kBad},
      {"repeater frequency below the bands", Overwrite(report, "'NKT    '", 56, "119.00000"), kBad},
      {"quietlatch number -12", Overwrite(report, "'CH1    '", 43, "-12"), kBad},
      {"quick number 11/3", Overwrite(report, "Quick  1 ", 32, "11/ 3"), kBad},
      {"priority 2/11", Overwrite(report, "2nd Pri.", 39, " 2/11"), kBad},
      {"time-out past its nibble", Overwrite(report, "Time-Out-Timer:", 39, "9.5 min"), kBad},
      {"call delay past its nibble", Overwrite(report, "Call Delay Timer:", 39, "16.00"), kBad},
      {"unknown nap mode", Overwrite(report, "Nap Mode Status:", 39, "sometimes"), kBad},
      {"home repeater 21", Overwrite(report, "Home Rptr:", 26, "21"), kBad},
      {"radio type nibble 16", Overwrite(report, "internal parameters", 36, "16"), kBad},
      {"ends inside a system", report.substr(0, report.find("'GROUP1 '")), "? no end of file..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("DAMAGED.TXT", c.damaged);
    Fill("DAMAGED.TXT");
    EXPECT_EQ(Row(1), c.message);
    EXPECT_EQ(buffer().state, BufferState::kEmpty);
    EXPECT_EQ(buffer().name, "");
    EXPECT_EQ(buffer().comment, "");
    EXPECT_EQ(PortableImage(buffer().image).Mode(1), kModeNone);
  }

  // The same report undamaged fills, after all those failures.
  Fill("SMALL.TXT");
  EXPECT_EQ(Row(1), "file:SMALL.TXT,Filled into buffer...");
  EXPECT_EQ(image().S(2, RepeaterRecord(1) + 7), 7);
}

TEST_F(ReportAndFill, FillDeclinedAtTheQuestionLeavesTheBufferEmpty) {
  NewBuffer();
  BuildSmallBuffer(buffer());
  Print("SMALL.TXT");
  Clear();
  console_.Keys("f").Line("SMALL.TXT");
  Continue();
  EXPECT_EQ(Row(1), "   File: SMALL.TXT                 Serial#: {serial  number}   Date: 12-12-2026");
  EXPECT_EQ(Row(12), "                   Fill file:SMALL.TXT, in buffer,[y]/n?");
  for (const char* answer : {"n", "N", "\x1b"}) {
    Fill("SMALL.TXT", answer);
    EXPECT_EQ(Row(1), "command ignored ...") << answer;
    EXPECT_EQ(buffer().state, BufferState::kEmpty);
    EXPECT_EQ(buffer().name, "SMALL.TXT");
    EXPECT_EQ(buffer().serial, kDefaultSerial);
    EXPECT_EQ(buffer().comment, "");
  }
}

}  // namespace
}  // namespace radiobench::kqp240
