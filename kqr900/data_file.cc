// The KQR900 data file: five lines, each text at its full width so that a
// file always gives back the same 103 bytes.
#include <span>

#include "kqr900/commands.h"
#include "kqr900/image.h"
#include "shell/data_text.h"
#include "shell/loading.h"
#include "shell/session.h"

namespace radiobench::kqr900 {

void SaveBody(Session& s, DataWriter& out) {
  RepeaterImage image(s.buffer().image);
  // Control characters a repeater sent in its texts are written as blanks,
  // so that the file keeps its five lines.
  out.Line(image.Comment());
  out.Hex(std::span(s.buffer().image).first(kParamCount));
  out.EndLine();
  out.Line(image.CwId());
  out.Line(image.Version());
}

void LoadHeader(Session& s, DataReader& in) {
  RepeaterImage(s.buffer().image).SetComment(in.Line());
  TakeHeaderTexts(s.buffer());
}

void LoadBody(Session& s, DataReader& in) {
  RepeaterImage image(s.buffer().image);
  for (int i = 0; i < kParamCount; ++i) image.Param(i) = in.HexPair();
  in.SkipRestOfLine();
  // A text line shorter or longer than its width is filled or cut, so the
  // texts after it keep their places in the image.
  image.SetCwId(in.Line());
  image.SetVersion(in.Line());
  FinishLoading(s);
}

}  // namespace radiobench::kqr900
