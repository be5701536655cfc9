// The trunked layout of a system page (Standard NKT and Group Scan): the
// system values, twelve groups and three ID blocks on the left half of the
// screen, twenty repeaters on the right half, all in typing mode.
#include <array>
#include <optional>

#include "shell/cell_entry.h"
#include "kqp240/system_page.h"
#include "shell/table_moves.h"
#include "shell/basic_number.h"
#include "shell/picture.h"

namespace radiobench::kqp240 {

namespace {

// Field numbers of the page.
enum TrunkedField {
  kHeading = 3, kMode, kSysAlpha, kSysLockOut,
  kArea, kHomeRptr, kScanWghtg,
  kRic, kRptrReceive, kRptrTransmit,
  kGroupAlpha, kRxId, kTxId, kGroupLockOut, kClt, kHrn, kTrp,
  kStartId, kStopId,
};

constexpr int kRepeaters = 20;
constexpr int kGroups = 12;       // 11 and 12 are the priority groups
constexpr int kPlainGroups = 10;
constexpr int kBlocks = 3;
constexpr int kRepeaterRowOffset = 3;  // repeater r on row r + 3
constexpr int kGroupRowOffset = 6;     // group g on row g + 6
constexpr int kBlockRowOffset = 21;    // ID block b (0-2) on row b + 21
constexpr int kSysRow = 4;             // Sys Alpha and Sys LockOut
constexpr int kAreaRow = 5;            // Area, Home Rptr, Scan Wghtg

constexpr int kHighestId = 250;
constexpr int kIdEntryWidth = 5;
constexpr int kLastHomeRepeater = 20;
constexpr int kLastScanWeight = 8;

// System block bytes.
constexpr int kPriorityRxIdAt = 8;  // groups 11 and 12: bytes 8 and 9
constexpr int kIdBlocksAt = 10;     // start and stop of block b at 10 + 2b, 11 + 2b
constexpr int kAreaHomeAt = 18;     // bit 7 Area, bits 0-4 Home Rptr
constexpr int kScanWghtgAt = 19;
constexpr uint8_t kAreaBit = 0x80;
constexpr uint8_t kHomeRptrBits = 0x1F;
constexpr int kRicAt = 3;  // repeater record byte 3, bit 7
constexpr uint8_t kRicBit = 0x80;

constexpr CellHint kRicHint{63, "F6- RIC     "};
constexpr CellHint kSameAsRx{49, "F4-same as Rx"};
constexpr CellHint kFiveUp{63, "F5-5 MHz+Rx"};

bool IsF6(const PageKey& k) { return k.code == kAltActionKey && k.key.ch == '@'; }

// The ID cells open their editor on F4, F6, the space bar or a digit.
bool OpensIdEntry(const PageKey& k) {
  return k.code == kAltActionKey || k.code == kChangeKey || k.code == kTypeKey;
}

std::optional<int> TypeId(const CellKey& at) {
  return EditCell<int>(at.form, at.row, at.col, kIdEntryWidth, FirstCharacter(at.key),
                       [](std::string_view text) { return WholeNumberIn(text, 0, kHighestId); });
}

// An ID right-aligned in three columns, after the encryption mark.
std::string IdText(bool encrypted, int id) {
  return (encrypted ? "e" : " ") + FormatNumber("###", id) + " ";
}

struct RepeaterView {
  RepeaterView(SystemPageState& s, int r)
      : state(s), r(r), record(&s.S(RepeaterRecord(r))), pair(s.synth, record) {}
  SystemPageState& state;
  int r;
  uint8_t* record;
  FrequencyPair pair;
};

struct GroupView {
  GroupView(SystemPageState& s, int g) : state(s), g(g) {}
  bool priority() const { return g > kPlainGroups; }
  uint8_t& flags() { return state.S(kRowFlagsAt + g - 1); }
  uint8_t& rxId() {
    return priority() ? state.S(kPriorityRxIdAt + g - kPlainGroups - 1)
                      : state.S(RepeaterRecord(2 * g - 1) + 7);
  }
  uint8_t& txId() { return state.S(RepeaterRecord(2 * g) + 7); }  // groups 1-10
  SystemPageState& state;
  int g;
};

struct BlockView {
  BlockView(SystemPageState& s, int b) : state(s), b(b) {}
  uint8_t& start() { return state.S(kIdBlocksAt + 2 * b); }
  uint8_t& stop() { return state.S(kIdBlocksAt + 2 * b + 1); }
  SystemPageState& state;
  int b;
};

// A group takes an ID offered by its priority group where its own receive
// or transmit ID is 0.
void OfferId(SystemPageState& state, int g, uint8_t id) {
  GroupView group(state, g);
  if (group.rxId() == 0) group.rxId() = id;
  if (group.txId() == 0) group.txId() = id;
  FollowReceive(group.flags(), group.rxId() != 0);
}

// A receive ID stored on a group: the in-use bit follows it; a plain group
// gets it as its transmit ID too (unless typed after F6), a priority group
// offers it to group 1 or 2.
void StoreReceiveId(GroupView& group, uint8_t id, bool withTransmit, EntryForm& form) {
  group.rxId() = id;
  FollowReceive(group.flags(), id != 0);
  if (!group.priority()) {
    if (withTransmit) group.txId() = id;
    return;
  }
  OfferId(group.state, group.g - kPlainGroups, id);
  form.RedrawPage();  // the group offered to is on another row
}

std::string GroupFlagCell(GroupView& v, uint8_t bit) { return std::string(YesNoCell(v.flags() & bit)); }

void ToggleGroupFlag(GroupView& v, const CellKey& at, uint8_t bit) {
  if (at.key.code == kChangeKey) v.flags() ^= bit;
}

std::vector<TableCell<RepeaterView>> RepeaterCells() {
  using V = RepeaterView;
  return {
      {.col = 48, .textCol = 48, .hints = {kRicHint},
       .text = [](V& v) {
         return FormatNumber("##", v.r) + "  " + (v.record[kRicAt] & kRicBit ? "ric " : "    ");
       },
       .act = [](V& v, const CellKey& at) {
         // The cell also picks the repeater: the space bar the next one, a
         // digit that one (0 for repeater 10).
         if (IsF6(at.key)) v.record[kRicAt] ^= kRicBit;
         if (at.key.code == kChangeKey) v.state.repeaters.current = v.r % kRepeaters + 1;
         if (at.key.code == kTypeKey) {
           const int digit = at.key.key.ch - '0';
           v.state.repeaters.current = digit == 0 ? 10 : digit;
         }
       }},
      {.col = 56, .textCol = 55,
       .text = [](V& v) { return v.pair.ReceiveText(); },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code == kTypeKey) TypeFrequencyCell(v.state, v.pair, Direction::kReceive, at);
       }},
      {.col = 66, .textCol = 65, .hints = {kSameAsRx, kFiveUp},
       .text = [](V& v) { return v.pair.TransmitText(); },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code == kTypeKey) {
           TypeFrequencyCell(v.state, v.pair, Direction::kTransmit, at);
         } else if (const auto offset = TransmitOffset(at.key.key, TransmitKeys::kTrunked)) {
           if (!v.pair.StoreTransmit(v.pair.Receive() + *offset)) {
             v.state.answer.Give(at.row, at.col, MainCountTooHighText());
           }
         }
       },
       .notApplicable = [](V& v) { return !v.pair.HasReceive(); }},
  };
}

std::vector<TableCell<GroupView>> GroupCells(bool encryption) {
  using V = GroupView;
  const CellHint txIdHint = encryption ? CellHint{63, "F6- Encryp. "} : CellHint{};
  return {
      {.col = 9, .textCol = 8, .letters = true,
       .text = [](V& v) { return v.priority() ? std::string(" n/a ") : RowTagText(v.state, v.g); },
       .act = [](V& v, const CellKey& at) { TypeRowTag(v.state, v.g, at); },
       .notApplicable = [](V& v) { return v.priority(); }},
      {.col = 18, .textCol = 18,
       .text = [](V& v) {
         return IdText(v.state.encryption && (v.flags() & kReceiveEncryptionBit), v.rxId());
       },
       .act = [](V& v, const CellKey& at) {
         if (!OpensIdEntry(at.key)) return;
         if (const std::optional<int> id = TypeId(at)) {
           StoreReceiveId(v, static_cast<uint8_t>(*id), !IsF6(at.key), at.form);
         }
       }},
      {.col = 23, .textCol = 23, .hints = {txIdHint},
       .text = [](V& v) {
         if (v.priority()) return std::string(" n/a ");
         return IdText(v.state.encryption && (v.flags() & kTransmitEncryptionBit), v.txId());
       },
       .act = [](V& v, const CellKey& at) {
         if (v.state.encryption && IsF6(at.key)) {
           v.flags() ^= kTransmitEncryptionBit;
           return;
         }
         if (!OpensIdEntry(at.key)) return;
         if (const std::optional<int> id = TypeId(at)) v.txId() = static_cast<uint8_t>(*id);
       },
       .notApplicable = [](V& v) { return v.priority(); }},
      {.col = 29, .textCol = 29,
       .text = [](V& v) {
         return v.priority() ? std::string("n/a ") : std::string(YesNoCell(LockedOut(v.flags())));
       },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code == kChangeKey) ToggleLockOut(v.flags());
       },
       .notApplicable = [](V& v) { return v.priority(); }},
      {.col = 33, .textCol = 33,
       .text = [](V& v) { return GroupFlagCell(v, kCltBit); },
       .act = [](V& v, const CellKey& at) { ToggleGroupFlag(v, at, kCltBit); }},
      {.col = 37, .textCol = 37,
       .text = [](V& v) { return GroupFlagCell(v, kHrnBit); },
       .act = [](V& v, const CellKey& at) { ToggleGroupFlag(v, at, kHrnBit); }},
      {.col = 41, .textCol = 41,
       .text = [](V& v) { return v.priority() ? std::string("n/a ") : GroupFlagCell(v, kTrpBit); },
       .act = [](V& v, const CellKey& at) { ToggleGroupFlag(v, at, kTrpBit); },
       .notApplicable = [](V& v) { return v.priority(); }},
  };
}

std::vector<TableCell<BlockView>> BlockCells() {
  using V = BlockView;
  return {
      {.col = 16, .textCol = 16,
       .text = [](V& v) { return FormatNumber("###", v.start()) + "  "; },
       .act = [](V& v, const CellKey& at) {
         if (!OpensIdEntry(at.key)) return;
         const std::optional<int> id = TypeId(at);
         if (!id) return;
         v.start() = static_cast<uint8_t>(*id);
         if (v.stop() < v.start()) v.stop() = v.start();
       }},
      {.col = 25, .textCol = 25,
       .text = [](V& v) { return FormatNumber("###", v.stop()) + "  "; },
       .act = [](V& v, const CellKey& at) {
         if (!OpensIdEntry(at.key)) return;
         const std::optional<int> id = TypeId(at);
         if (!id) return;
         v.stop() = static_cast<uint8_t>(*id);
         if (v.start() > v.stop()) v.start() = v.stop();
       }},
  };
}

// The left half in bands of cells side by side, the repeaters on the right.
TwoHalfTable Halves(SystemPageState& state) {
  return TwoHalfTable{
      .left = {{kSysAlpha, kSysLockOut, nullptr, kSysRow, {kMode}, {kArea}},
               {kArea, kScanWghtg, nullptr, kAreaRow, {kSysLockOut}, {kGroupAlpha, 1}},
               {kGroupAlpha, kTrp, &state.groups, 0, {kScanWghtg}, {kStartId, 0}},
               {kStartId, kStopId, &state.blocks, 0, {kGroupAlpha, kPlainGroups}, {kHeading}}},
      .rightFirst = kRic,
      .rightLast = kRptrTransmit,
      .right = &state.repeaters,
      // Left from a repeater's RIC cell: the last cell of the left half
      // nearest its row; Right from its transmit frequency: the first.
      .leftOfRight = {{1, kSysLockOut},
                      {2, kScanWghtg},
                      {13, kTrp, -3, 1, kGroups},
                      {17, kHrn, -3, 1, kGroups},
                      {kRepeaters, kStopId, -18, 0, kBlocks - 1}},
      .rightOfRight = {{1, kSysAlpha},
                       {3, kArea},
                       {15, kGroupAlpha, -3, 1, kGroups},
                       {17, kGroupAlpha, 0, kPlainGroups, kPlainGroups},
                       {kRepeaters, kStartId, -18, 0, kBlocks - 1}},
  };
}

// Area, Home Rptr and Scan Wghtg: a label and a number right after it.
FormField SystemValueField(int col, std::string label, int valueCol) {
  FormField f;
  f.row = kAreaRow;
  f.col = col;
  f.label = std::move(label);
  f.typing = true;
  f.pointerCol = valueCol;
  return f;
}

std::vector<FormField> SystemValueFields(SystemPageState& state) {
  FormField area = SystemValueField(6, "Area:", 11);
  area.draw = [&state](EntryForm& form) {
    form.screen().Print(PlainNumber((state.S(kAreaHomeAt) & kAreaBit) ? 1.0 : 0.0) + " ");
  };
  area.act = [&state](EntryForm&, const PageKey& key) {
    if (key.code == kChangeKey || key.code == kTypeKey) state.S(kAreaHomeAt) ^= kAreaBit;
  };

  FormField home = SystemValueField(15, "Home Rptr:", 25);
  home.draw = [&state](EntryForm& form) {
    std::string text = PlainNumber(double(state.S(kAreaHomeAt) & kHomeRptrBits)) + " ";
    text.resize(5, ' ');
    form.screen().Print(text);
  };
  home.act = [&state](EntryForm& form, const PageKey& key) {
    if (key.code != kChangeKey && key.code != kTypeKey) return;
    const std::optional<int> home = EditCell<int>(
        form, kAreaRow, 25, 5, FirstCharacter(key),
        [](std::string_view text) { return WholeNumberIn(text, 1, kLastHomeRepeater); });
    if (!home) return;
    uint8_t& byte = state.S(kAreaHomeAt);
    byte = static_cast<uint8_t>((byte & kAreaBit) | *home);
  };

  FormField scan = SystemValueField(30, "Scan Wghtg:", 41);
  scan.draw = [&state](EntryForm& form) {
    std::string text = PlainNumber(double(state.S(kScanWghtgAt))) + " ";
    text.resize(4, ' ');
    form.screen().Print(text);
  };
  scan.act = [&state](EntryForm&, const PageKey& key) {
    uint8_t& weight = state.S(kScanWghtgAt);
    // A digit sets the weight at once (0 and 9 give 1); the space bar
    // counts up, and after 8 comes 1.
    if (key.code == kTypeKey) {
      const int digit = key.key.ch - '0';
      weight = static_cast<uint8_t>(digit >= 1 && digit <= kLastScanWeight ? digit : 1);
    } else if (key.code == kChangeKey) {
      weight = static_cast<uint8_t>(weight >= 1 && weight < kLastScanWeight ? weight + 1 : 1);
    }
  };
  return {std::move(area), std::move(home), std::move(scan)};
}

void DrawFrame(Screen& screen) {
  screen.PutText(3, 47, "Rptr RIC Rcve-freq Xmit-freq");
  screen.PutText(6, 3, "Group -Alpha-. RxID TxID  L/O CLt Hrn Trp");
  for (int g = 1; g <= kPlainGroups; ++g) {
    screen.PutText(g + kGroupRowOffset, 2, "   " + FormatNumber("##", g) + " ");
  }
  for (int g = kPlainGroups + 1; g <= kGroups; ++g) {
    screen.PutText(g + kGroupRowOffset, 2, FormatPicture("Pri## ", {double(g - kPlainGroups)}));
  }
  screen.PutText(20, 3, "ID block  start ID  stop ID");
  screen.PutText(21, 1, "   RIC");
  screen.PutText(22, 1, "   Tx inhb");
  screen.PutText(23, 1, "   decode");
}

}  // namespace

void OfferPriorityIds(SystemPageState& state) {
  for (int g = kPlainGroups + 1; g <= kGroups; ++g) {
    OfferId(state, g - kPlainGroups, GroupView(state, g).rxId());
  }
}

void AddTrunkedFields(SystemPageState& state, EntryForm& form) {
  state.repeaters = TableRows{.first = 1, .last = kRepeaters, .rowOffset = kRepeaterRowOffset};
  state.groups = TableRows{.first = 1, .last = kGroups, .rowOffset = kGroupRowOffset};
  state.blocks =
      TableRows{.first = 0, .last = kBlocks - 1, .rowOffset = kBlockRowOffset, .current = 0};

  for (FormField& f : SystemValueFields(state)) form.fields.push_back(std::move(f));

  auto repeater = [&state](int r) { return RepeaterView(state, r); };
  auto group = [&state](int g) { return GroupView(state, g); };
  auto block = [&state](int b) { return BlockView(state, b); };
  const CellTable<RepeaterView> repeaters(state.repeaters, repeater, RepeaterCells(), &state.answer);
  const CellTable<GroupView> groups(state.groups, group, GroupCells(state.encryption));
  const CellTable<BlockView> blocks(state.blocks, block, BlockCells());
  repeaters.AddFields(form);
  groups.AddFields(form);
  blocks.AddFields(form);

  const TwoHalfTable halves = Halves(state);
  for (int number = kHeading; number <= form.lastField(); ++number) {
    form.field(number).move = [halves, number](EntryForm&, int code) -> std::optional<int> {
      if (number == kHeading && code == kUpKey) return halves.Go({kStopId, kBlocks - 1});
      return halves.Move(number, code);
    };
  }

  form.drawStatic = [repeaters, groups, blocks](EntryForm& f) {
    DrawFrame(f.screen());
    groups.Draw(f.screen());
    repeaters.Draw(f.screen());
    blocks.Draw(f.screen());
  };
}

}  // namespace radiobench::kqp240
