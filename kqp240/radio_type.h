// Choosing the radio type of a buffer: the radio-type and frequency-range
// menus and the non-standard synthesizer page.
#pragma once

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

// Runs the selection for a new buffer ("e") or again for a loaded one ("y").
// Returns when the range is chosen; the caller opens the edit pages.
void SelectRadioType(Session& session);

// The non-standard page; returns when the page is left.
void NonStandardPage(Session& session);

}  // namespace radiobench::kqp240
