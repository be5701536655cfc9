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

// The comment page; returns +1 to go forward, -1 back, 0 for the menu.
int CommentPage(Session& session);

// A new buffer: the portable's defaults, the radio type, then the pages.
void NewImage(Session& session);
// "y": the radio type again for a loaded buffer, then the pages.
void Retype(Session& session);

}  // namespace radiobench::kqp240
