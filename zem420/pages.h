// The edit pages of a ZEM420 buffer on the control-key engine: the radio
// type menu and nonstandard page of a new buffer, the header page, the
// radio parameters page and one page per channel, in a forward chain.
#pragma once

#include "shell/control_key_page.h"

namespace radiobench {
class Session;
}

namespace radiobench::zem420 {

class EepromImage;

// The reference set (1 or 5) is not kept in the image: the pages take it
// from the prescaler index when they start on a buffer, and the nonstandard
// page may switch it for as long as the pages stay open.
struct EditState {
  int referenceSet = 1;
};

// Where the chain goes next.
inline constexpr int kHeaderPage = -1;
inline constexpr int kParameterPage = 0;
inline constexpr int kMenu = -2;

// "e" on a full buffer: the reference set from the image, then the header
// page and on along the chain until M.
void EditPages(Session& session);
// "e" with a new name: "initializing ...", the defaults, the radio type.
void NewImage(Session& session);

// The pages of the chain; each returns the page to show next (kMenu for
// the main menu). While printing, a page is drawn once and returns.
int HeaderPage(Session& session);
int ParameterPage(Session& session, EditState& state);
int ChannelPage(Session& session, EditState& state, int channel);
void RadioTypeMenu(Session& session, EditState& state);
void NonstandardPage(Session& session, EditState& state);

// The engine's settings for this program's pages, and the page furniture
// they share: page header and the control-key box.
const ControlKeyStyle& Style();
void DrawFieldPage(ControlKeyPage& page);

}  // namespace radiobench::zem420
