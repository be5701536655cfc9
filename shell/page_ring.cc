/*
 * Moves round a ring of pages by each page's return: forward, back, to a position the page names,
 * or out to the menu; pages whose shown test fails are passed over.
 */
#include "shell/page_ring.h"

namespace radiobench {

int RingStep(FormExit exit) {
  switch (exit) {
    case FormExit::kPgUp:
    case FormExit::kPrinted: return kPageForward;
    case FormExit::kPgDn: return kPageBack;
    case FormExit::kEsc: return kPageToMenu;
  }
  return kPageToMenu;
}

std::function<int(Session&, int& jump)> PlainPage(std::function<int(Session&)> run) {
  return [run = std::move(run)](Session& s, int&) { return run(s); };
}

void RunPageRing(Session& s, const std::vector<RingPage>& ring, int first) {
  const int count = static_cast<int>(ring.size());
  auto shown = [&](int at) { return !ring[at].shown || ring[at].shown(s); };
  int at = first;
  for (;;) {
    int jump = at;
    int step = ring[at].run(s, jump);
    if (step == kPageToMenu) return;
    if (step == kPageJump) {
      at = jump;
      step = kPageForward;
      if (shown(at)) continue;
    }
    // The ring holds at least one page the buffer has: the first.
    do {
      // Adding count keeps the index non-negative going back: at 0 with 3 pages, (0 - 1 + 3) % 3 =
      // 2.
      at = (at + step + count) % count;
    } while (!shown(at));
  }
}

}  // namespace radiobench
