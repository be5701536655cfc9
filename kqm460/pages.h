// The edit pages of a KQM460 buffer: the comment page, the remote-key page
// (remote radios only), the radio parameters and the ten systems, in one
// ring; the non-standard synthesizer page is reached from the type menu.
#pragma once

#include "kqm460/beside_image.h"
#include "shell/entry_form.h"

namespace radiobench {
class Session;
}

namespace radiobench::kqm460 {

// Ring positions. PgUp goes forward, PgDn back.
inline constexpr int kCommentPosition = 0;
inline constexpr int kRemoteKeyPosition = 1;
inline constexpr int kRadioParametersPosition = 2;
inline constexpr int SystemPosition(int system) { return 2 + system; }

// Runs the pages from `first` until Esc returns to the main menu.
void EditPages(Session& session, BesideImage& beside, int first = kCommentPosition);

// Each page returns +1 forward (PgUp), -1 back (PgDn), 0 for the main
// menu; a system page may return 2 with a ring position in `jump`.
int CommentPage(Session& session);
int RemoteKeyPage(Session& session, BesideImage& beside);
int RadioParametersPage(Session& session);
int SystemPage(Session& session, BesideImage& beside, int system, int& jump);
FormExit NonStandardPage(Session& session, BesideImage& beside);

// A new buffer ("e"): the mobile's defaults, the radio type, the pages.
void NewImage(Session& session, BesideImage& beside);
// "y": the radio type again, then the pages.
void Retype(Session& session, BesideImage& beside);

}  // namespace radiobench::kqm460
