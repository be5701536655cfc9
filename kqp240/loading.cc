#include "kqp240/loading.h"

#include "kqp240/image.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

void FinishLoading(Session& s, std::string_view message) {
  s.CloseEverything();
  // The synthesizer parameters are read from the image wherever they are
  // used, so nothing is kept to be loaded here.
  s.buffer().serial = PortableImage(s.buffer().image).Text(kSerialAt, kSerialLength);
  s.buffer().state = BufferState::kFull;
  s.CompletionTone();
  s.ShowOperationMessage(message);
}

}  // namespace radiobench::kqp240
