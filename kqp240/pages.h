// The ring of edit pages of a KQP240 buffer.
#pragma once

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

// Pages in ring order. PgUp goes forward, PgDn back; the repertory page
// exists on display models only.
enum class Page { kComment, kRepertory, kQuickNumbers, kRadioParameters, kSystem1 };

// Runs the pages from `first` until Esc returns to the main menu.
void EditPages(Session& session, int first = 0);

// Each page returns +1 to go forward (PgUp), -1 back (PgDn), 0 for the
// main menu (Esc). While printing, a page draws itself once and returns +1.
int CommentPage(Session& session);
int RepertoryPage(Session& session);       // display models only
int QuickNumbersPage(Session& session);
int RadioParametersPage(Session& session);
// Systems 1 to 10; the page may also jump to another page (a system number
// typed on its heading), which it does by returning the ring position in
// `jump` and kPageJump as its result.
int SystemPage(Session& session, int system, int& jump);

// Ring positions.
inline constexpr int kCommentPosition = 0;
inline constexpr int kRepertoryPosition = 1;
inline constexpr int kQuickNumbersPosition = 2;
inline constexpr int kRadioParametersPosition = 3;
inline constexpr int SystemPosition(int system) { return 3 + system; }

// A new buffer: the portable's defaults, the radio type, then the pages.
void NewImage(Session& session);
// "y": the radio type again for a loaded buffer, then the pages.
void Retype(Session& session);

}  // namespace radiobench::kqp240
