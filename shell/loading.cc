/*
 * Ends every buffer fill the same way.
 */
#include "shell/loading.h"

#include "shell/session.h"

namespace radiobench {

void FinishLoading(Session& s, std::string_view message) {
  s.CloseEverything();
  if (s.profile().imageLoaded) s.profile().imageLoaded(s);
  // The buffer is marked full only after the profile's hook has read the image.
  s.buffer().state = BufferState::kFull;
  s.CompletionTone();
  s.ShowOperationMessage(message);
}

void FinishLoading(Session& s) { FinishLoading(s, s.profile().files.loadingComplete); }

}  // namespace radiobench
