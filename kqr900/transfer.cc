// "t" and "r": the shell's link frame around the repeater's exchange.
#include "kqr900/commands.h"
#include "kqr900/image.h"
#include "kqr900/link.h"
#include "shell/loading.h"
#include "shell/serial_link.h"
#include "shell/session.h"

namespace radiobench::kqr900 {

namespace {

// Captures the session by reference and the text as a view, so both must outlive the callback;
// callers pass literals.
std::function<void()> ShowAtWork(Session& s, std::string_view text) {
  return [&s, text] {
    s.screen().PutText(23, 32, text);
    s.console().Present(s.screen());
  };
}

}  // namespace

void Transmit(Session& s) {
  RunLink(s, LinkDirection::kTransmit, [&s](SerialLink& link) {
    SendImage(link, s.buffer().image, ShowAtWork(s, "Transmitting:"));
    // Sending finishes before the link's transmit is closed out.
    link.FinishTransmit();
    return true;
  });
}

void Receive(Session& s) {
  RunReceive(s, [&s](SerialLink& link) {
    // Works on a copy, so the buffer keeps its old image until the whole exchange has returned.
    std::vector<uint8_t> image = s.buffer().image;
    ReceiveImage(link, image, ShowAtWork(s, "Receiving:"));
    s.CompletionTone();
    link.Close();
    Buffer& b = s.buffer();
    b.image = std::move(image);
    // Date and time are stamped from the console clock only after the link is closed.
    ClockText now = s.console().Now();
    b.date = now.date;
    b.time = now.time;
    FinishLoading(s);
    return true;
  });
}

}  // namespace radiobench::kqr900
