// What the layouts of a KQM460 system page share: the page's state and the
// pieces each layout file adds below the system number and mode.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "kqm460/beside_image.h"
#include "kqm460/image.h"
#include "kqm460/synthesizer.h"
#include "shell/entry_form.h"

namespace radiobench::kqm460 {

// The three layouts: a channel table, the NKT repeaters, groups and ID
// blocks, or nothing below the mode.
enum class SystemLayout { kChannels, kNkt, kNone };
SystemLayout LayoutOf(uint8_t modeByte);

// One showing of a system page.
struct SystemPageState {
  SystemPageState(Session& session, BesideImage& beside, int system);

  Session& session;
  BesideImage& beside;
  int system;
  MobileImage image;
  MobileSynth synth;  // the synthesizer does not change on this page
  bool encryption;    // byte 11 bit 7: the radio has the encryption option
  bool companding;    // byte 10 bit 7: the radio has the companding option
  int top;            // the row of the heading: the page number, 6 or 2

  // Why a field ended the page: another page was asked for, or the mode
  // changed the layout and the page is to be built again.
  enum class Leaving { kNo, kJump, kRebuild };
  Leaving leaving = Leaving::kNo;
  int jump = 0;  // the ring position asked for

  // The screen position of a frequency cell that answered " n>1023 "; it
  // stays there until the next key.
  std::optional<std::pair<int, int>> tooHigh;

  // The current entry of each repeated table.
  int channel = 1;   // 1-10
  int repeater = 1;  // 1-20
  int group = 1;     // 1-12, 11 and 12 the priority groups
  int block = 0;     // 0-2: RIC, Tx Inhb, Decode

  uint8_t& Sys(int offset) { return image.Sys(system, offset); }
};

// The layouts. Each adds its fields after the system fields 3 and 4 and
// sets the page's fixed drawing.
void AddChannelTable(SystemPageState& state, EntryForm& form);
void AddNktFields(SystemPageState& state, EntryForm& form);

// Priority groups 11 and 12 offer their receive IDs to groups 1 and 2:
// each takes the ID where its own receive or transmit ID is 0.
void CopyPriorityIds(MobileImage& image, int system);

}  // namespace radiobench::kqm460
