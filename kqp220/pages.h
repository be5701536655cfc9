// The portable's edit pages. Each page of the ring returns +1 for the next
// page (PgUp), -1 for the one before (PgDn) and 0 for the main menu.
#pragma once

#include <optional>
#include <string_view>

namespace radiobench {
class Session;
class EntryForm;
struct Key;
}

namespace radiobench::kqp220 {

int HeaderPage(Session& session);
// Drawn once and left at once while printing.
int RadioParametersPage(Session& session);
int ChannelPage(Session& session);
// Runs the ring from `first` (0 header, 1 radio parameters, 2 channels).
void RunRing(Session& session, int first);

// The radio-type menu of a new buffer; type 0 goes on to the nonstandard
// page, the others to the header page.
void RadioTypeMenu(Session& session);
// Returns like a ring page; PgUp and PgDn both lead to the header page.
int NonstandardPage(Session& session);

// The divider checks of the radio's parameters shown on row 20.
void ShowDividerChecks(Session& session, bool oscillator, bool intermediate);

// Shows "channel initialized: " and the channel at row 24 while each of
// `first` to `last` is initialised.
void InitialiseChannels(Session& session, int first, int last);

}  // namespace radiobench::kqp220
