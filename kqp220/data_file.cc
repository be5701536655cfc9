// The portable's data file around its records: the comment line before
// them, the progress on the screen, and the load finished as a receive is.
#include <string>

#include "kqp220/commands.h"
#include "kqp220/loading.h"
#include "kqp220/records.h"
#include "shell/data_file.h"
#include "shell/data_text.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

void ResetImage(Session& s) { PortableImage(s.buffer().image).Reset(); }

void SaveBody(Session& s, DataWriter& out) {
  out.Line(s.buffer().comment);
  WriteRecords(out, PortableImage(s.buffer().image), [&s](int c) {
    ShowProgress(s, 24, 26, "saving channel: " + std::to_string(c) + " ");
  });
}

void LoadHeader(Session& s, DataReader& in) { s.buffer().comment = in.Line(); }

void LoadBody(Session& s, DataReader& in) {
  PortableImage image(s.buffer().image);
  image.Reset();
  const LoadObserver observe{
      [&s](int c) { s.screen().PutText(24, 21, "channel initialized: " + std::to_string(c) + " "); },
      [&s](int c) { ShowProgress(s, 24, 21, "    loading channel: " + std::to_string(c) + " "); },
  };
  const RecordsRead read = ReadRecords(in, image, observe);
  if (read.badCount) {
    RefuseLoad(s);
    s.ShowOperationMessage("? bad file " + read.letter + " " + read.countText);
    return;
  }
  FinishRecords(s);
}

}  // namespace radiobench::kqp220
