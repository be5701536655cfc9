#include "kqp240/data_file.h"

#include <span>
#include <string>

#include "kqp240/image.h"
#include "shell/loading.h"
#include "shell/basic_number.h"
#include "shell/data_file.h"
#include "shell/data_text.h"
#include "shell/error.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kLinesPerBlock = kBlockSize / 16;
constexpr long kEndOfSystems = 999;

void ShowSystem(Session& s, int system) {
  ShowProgress(s, 23, 30, "... system:" + PlainNumber(static_cast<double>(system)) + " ");
}

void ShowAlpha(Session& s, int system) {
  ShowProgress(s, 23, 30, " ... alpha:" + PlainNumber(static_cast<double>(system)) + " ");
}

// A system or alpha block: twelve lines of sixteen values.
void WriteBlock(DataWriter& out, const uint8_t* block) {
  for (int line = 0; line < kLinesPerBlock; ++line) {
    out.Hex(std::span(block + 16 * line, 16));
    out.EndLine();
  }
}

void ReadBlock(DataReader& in, uint8_t* block) {
  for (int line = 0; line < kLinesPerBlock; ++line) {
    for (int i = 0; i < 16; ++i) block[16 * line + i] = in.HexPair();
    in.SkipRestOfLine();
  }
}

}  // namespace

void WriteDataBody(Session& s, DataWriter& out) {
  Buffer& b = s.buffer();
  PortableImage image(b.image);
  out.Line(b.comment);
  out.Line(b.serial);
  out.Hex(std::span(&image.P(0), kParamCount));
  out.EndLine();
  for (int system = 1; system <= kSystems; ++system) {
    if (image.Mode(system) == kModeNone) continue;
    ShowSystem(s, system);
    out.Number(system);
    WriteBlock(out, &image.S(system, 0));
  }
  out.Line(std::to_string(kEndOfSystems));
  for (int system = 1; system <= kSystems; ++system) {
    ShowAlpha(s, system);
    WriteBlock(out, &image.A(system, 0));
  }
}

void ReadDataHeader(Session& s, DataReader& in) {
  Buffer& b = s.buffer();
  // The header holds 32 characters; a longer line (edited by hand) would
  // run over the page header and the report.
  b.comment = in.Line().substr(0, kCommentLength);
  // The serial number is shown up to a comma, as a field. The whole line is
  // taken, so a comma in it cannot shift the body; the text itself comes
  // from the image once the body is in.
  std::string serial = in.Line();
  b.serial = serial.substr(0, serial.find(','));
}

void ReadDataBody(Session& s, DataReader& in) {
  PortableImage image(s.buffer().image);
  for (size_t i = 0; i < kParamCount; ++i) image.P(static_cast<int>(i)) = in.HexPair();
  in.SkipRestOfLine();
  for (;;) {
    long system = in.Number();
    if (system == kEndOfSystems) break;
    if (system < 1 || system > kSystems)
      throw TrapError(kSubscriptOutOfRange, "system " + std::to_string(system));
    ShowSystem(s, static_cast<int>(system));
    ReadBlock(in, &image.S(static_cast<int>(system), 0));
  }
  for (int system = 1; system <= kSystems; ++system) {
    ShowAlpha(s, system);
    ReadBlock(in, &image.A(system, 0));
  }
  FinishLoading(s);
}

}  // namespace radiobench::kqp240
