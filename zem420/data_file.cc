// The ZEM420 data file: the name line, the comment line, and the 256 bytes
// as 512 nibble characters, high nibble first, with no line end after them.
#include <string>

#include "shell/data_file.h"
#include "shell/data_text.h"
#include "shell/byte_digits.h"
#include "shell/session.h"
#include "zem420/commands.h"
#include "zem420/image.h"

namespace radiobench::zem420 {

namespace {

// What may follow the body without being more data: line ends, blanks and
// the end-of-file mark of old editors.
bool Trailing(int ch) { return ch == '\r' || ch == '\n' || ch == ' ' || ch == '\t' || ch == 0x1A; }

void Refused(Session& s, std::string_view message) {
  UndoLoad(s);
  s.ShowOperationMessage(message);
}

}  // namespace

void SaveBody(Session& s, DataWriter& out) {
  out.Line(s.buffer().comment);
  std::string body;
  body.reserve(kImageSize * 2);
  for (uint8_t byte : s.buffer().image) body += DigitPair(byte);
  out.Raw(body);
}

void LoadHeader(Session& s, DataReader& in) { s.buffer().comment = in.Line(); }

void LoadBody(Session& s, DataReader& in) {
  // Too short a body runs out of file here: the trap's "not enough data".
  const std::string body = in.Chars(kImageSize * 2);
  std::vector<uint8_t> image(kImageSize);
  for (size_t a = 0; a < kImageSize; ++a) {
    std::optional<uint8_t> byte = DigitPairValue(body[2 * a], body[2 * a + 1]);
    if (!byte) return Refused(s, "? invalid data in file");
    image[a] = *byte;
  }
  // A body that ends at the end of the file, or with only a line end after
  // it, is complete; anything more is a file of another kind.
  std::istream& rest = *s.input();
  for (int ch = rest.get(); ch != EOF; ch = rest.get()) {
    if (!Trailing(ch)) return Refused(s, " ? too much data in this file");
  }
  s.CloseEverything();
  s.buffer().image = std::move(image);
  s.buffer().state = BufferState::kFull;
  s.ShowOperationMessage("Loading complete");
  s.CompletionTone();
}

}  // namespace radiobench::zem420
