// The ZEM420 report: the radio parameters page as drawn, then one line per
// channel assembled from the channel page's value places.
#include "shell/report_writer.h"
#include "shell/session.h"
#include "zem420/commands.h"
#include "zem420/image.h"
#include "zem420/pages.h"

namespace radiobench::zem420 {

namespace {

// The pieces of a channel line: screen places of the channel page, and the
// fixed texts between them.
struct Piece {
  int row = 0;  // 0: the fixed text
  int from = 0;
  int to = 0;
  std::string_view text;
};
constexpr Piece kChannelLine[] = {
    {.text = "  _______  "},      // the radio keeps no channel names
    {8, 26, 28},                  // channel number of the heading
    {.text = " "},
    {11, 27, 37},                 // receive frequency
    {12, 27, 37},                 // transmit frequency
    {14, 27, 31},                 // receive quietlatch mode
    {15, 27, 30},                 // receive quietlatch number
    {17, 27, 31},                 // transmit quietlatch mode
    {18, 27, 30},                 // transmit quietlatch number
    {.text = "      "},
    {20, 27, 30},                 // scan lockout
    {.text = "  "},
    {22, 27, 30},                 // transmit disable on busy
};

}  // namespace

void Report(Session& s, ReportWriter& out) {
  EditState state{EepromImage(s.buffer().image).ReferenceSet()};
  ParameterPage(s, state);
  out.CopyRows(1, 4, 1, 79);
  out.Line("");
  out.CopyRows(8, 23, 3, 50);
  out.Line("");
  out.Line(std::string(22, ' ') + "--- Channel Parameters ---");
  out.Line("   Name    Chan Rcve Freq  Xmit Freq  Rcve  QL Xmit  QL      L/out TDoBy");
  out.Line(" --------- ---- ---------  ---------  -------- --------      ----- -----");
  for (int c = 1; c <= kChannels; ++c) {
    ChannelPage(s, state, c);
    std::string line;
    for (const Piece& piece : kChannelLine) {
      line += piece.row == 0 ? std::string(piece.text) : out.TakeRow(piece.row, piece.from, piece.to);
    }
    out.Line(line);
  }
}

}  // namespace radiobench::zem420
