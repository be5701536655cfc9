/*
 * Finishes a load or a receive: it closes the file or port, then refuses an image whose
 * synthesizer has a zero divider or whose parameters fit no reference pair. Otherwise it stores
 * the pair it found, initialises again every channel with no receive frequency, accepts the name
 * and hands over to the shell's loading-complete step. A refusal goes through RefuseLoad, leaves
 * the buffer empty and shows the reason.
 */
#include "kqp220/loading.h"

#include "kqp220/image.h"
#include "kqp220/pages.h"
#include "kqp220/synthesizer.h"
#include "shell/data_file.h"
#include "shell/loading.h"
#include "shell/session.h"

namespace radiobench::kqp220 {

namespace {

// An index nibble past its table names no part the radio has.
bool IndicesKnown(const PortableImage& image) {
  for (char letter : {radio::kOscillator, radio::kPrescaler, radio::kIntermediate}) {
    if (image.RadioNibble(letter) >= kTableSize) return false;
  }
  return true;
}

void Refuse(Session& s, std::string_view message) {
  RefuseLoad(s);
  s.buffer().state = BufferState::kEmpty;
  s.ShowOperationMessage(message);
}

}  // namespace

bool FinishRecords(Session& s) {
  s.CloseEverything();
  PortableImage image(s.buffer().image);
  const Synthesizer synth = Synthesizer::From(image);
  if (synth.divider0 == 0 || synth.divider1 == 0) {
    Refuse(s, "partial file cannot be editted or printed");
    return false;
  }
  // FindPair runs only when every index nibble lies inside its table. An unknown index counts as
  // pair 0, which leads to the same refusal as a pair that fits nothing.
  const int pair = IndicesKnown(image) ? FindPair(image) : 0;
  if (pair == 0) {
    Refuse(s, "Check Reference Frequency pair");
    return false;
  }
  image.SetPair(pair);
  for (int c = 1; c <= kChannels; ++c) {
    if (FrequencyOf(image, c, Way::kReceive) == 0) image.InitialiseChannel(c);
  }
  s.buffer().acceptedName = s.buffer().name;
  FinishLoading(s);
  return true;
}

}  // namespace radiobench::kqp220
