// The ring of edit pages: PgUp goes forward, PgDn back, the page after the
// last is the first; Esc returns to the main menu, and a page may send the
// technician to a page it names (a system number typed on a heading).
#pragma once

#include <functional>
#include <vector>

#include "shell/entry_form.h"

namespace radiobench {

class Session;

// What a page returns to the ring.
inline constexpr int kPageForward = 1;
inline constexpr int kPageBack = -1;
inline constexpr int kPageToMenu = 0;
inline constexpr int kPageJump = 2;  // to the ring position the page gave

// How a page's exit moves the ring; a page drawn for the report goes on to
// the next.
int RingStep(FormExit exit);

struct RingPage {
  // Returns one of the values above; for kPageJump it sets `jump` to the
  // ring position to show.
  std::function<int(Session&, int& jump)> run;
  // Whether the buffer has this page (absent: always). A page the buffer
  // does not have is passed in either direction.
  std::function<bool(Session&)> shown;
};

// A page that never jumps.
std::function<int(Session&, int& jump)> PlainPage(std::function<int(Session&)> run);

// Runs the pages from ring position `first` until one returns to the menu.
void RunPageRing(Session& session, const std::vector<RingPage>& ring, int first = 0);

}  // namespace radiobench
