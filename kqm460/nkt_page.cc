// The NKT system layout, on the one-row page header: area, home repeater
// and scan weighting; twenty repeaters on the right; twelve talk groups
// and three ID blocks on the left. The cursor keys cross between the two
// halves on the same screen row.
#include <array>
#include <cmath>
#include <optional>

#include "kqm460/system_page.h"
#include "shell/cell_entry.h"
#include "shell/frequency_cells.h"
#include "shell/picture.h"
#include "shell/table_moves.h"

namespace radiobench::kqm460 {

namespace {

// Where the layout stands.
constexpr int kAreaRow = 5;
// Repeater 1 is on row 4 and repeater 20 on row 23, under the right half's heading on row 3.
constexpr int kRepeaterOffset = 3;  // repeater k on row k + 3
// Group 1 is on row 7 and group 12 on row 18, just under the group heading on row 6.
constexpr int kGroupOffset = 6;     // group g on row g + 6
// Blocks 0 to 2 take rows 21 to 23, under the block heading on row 20.
constexpr int kBlockOffset = 21;    // ID block b on row 21 + b

// Field numbers of the page.
constexpr int kHeadingField = 3;
constexpr int kModeField = 4;
// Fields follow the order AddNktFields adds them: the three area fields 5-7, the three repeater
// cells 8-10, the seven group cells 11-17 and the two block cells 18-19.
constexpr int kAreaField = 5;
constexpr int kScanWeightField = 7;
constexpr int kRepeaterNumberField = 8;
constexpr int kTransmitField = 10;
constexpr int kGroupAlphaField = 11;
constexpr int kTrpField = 17;
constexpr int kStartIdField = 18;
constexpr int kStopIdField = 19;

constexpr int kPriorityGroups = 2;
// Groups 1 to 10 are talk groups; 11 and 12 are the priority groups, shown as Pri 1 and Pri 2.
constexpr int kTalkGroups = kGroups - kPriorityGroups;  // 10
constexpr int kBlocks = 3;
// Block 0 is the RIC block, 1 transmit inhibit, 2 decode, matching the row labels drawn at rows 21
// to 23; each block is a start byte then a stop byte.
constexpr std::array<int, kBlocks> kBlockOffsets = {kRicBlockOffset, kTxInhibitOffset,
                                                    kDecodeBlockOffset};
// IDs typed into any group or block cell must lie from 0 to 250.
constexpr int kHighestId = 250;
// Weights are stored 0 to 7 and shown one higher.
constexpr int kLastScanWeight = 7;

// The area byte holds the area in bit 7 and the home repeater in bits 0-4.
constexpr uint8_t kAreaBit = 0x80;
constexpr uint8_t kHomeRepeaterBits = 0x1F;
// Bit 7 of the first transmit byte of a repeater record.
constexpr uint8_t kRicBit = 0x80;           // repeater record byte 3
// Group flags ride in the top bits of repeater g's record: byte 0 holds CLt, horn and TRP above
// the frequency bits 0-4.
constexpr uint8_t kHornBit = 0x20;          // group record byte 0
constexpr uint8_t kCltBit = 0x40;
constexpr uint8_t kTrpBit = 0x80;
// Bit 6 of byte 3 of repeater g's record, beside the RIC bit 7 in the same byte.
constexpr uint8_t kGroupLockOutBit = 0x40;  // group record byte 3
// Group g's encryption sits in repeater g + 10's byte 3; for example group 3 uses
// RepeaterRecord(13) + 3, offset 123.
constexpr uint8_t kGroupEncryptionBit = 0x20;  // record g + 10 byte 3

constexpr CellHint kSameAsRx{49, "F4-same as Rx"};
constexpr CellHint kFiveUp{63, "F5-5 MHz+Rx"};
constexpr CellHint kRicHint{63, "F6- RIC     "};
constexpr CellHint kEncryptionHint{63, "F6- Encryp. "};

bool IsF6(const PageKey& k) { return k.code == kAltActionKey && k.key.ch == '@'; }

// Opens a four-column editor and returns the ID only when the text is a whole number from 0 to
// 250; otherwise nullopt and nothing is stored.
std::optional<int> TypedId(EntryForm& form, const CellKey& at) {
  const std::function<std::optional<int>(std::string_view)> accept = [](std::string_view text) {
    return WholeNumberIn(text, 0, kHighestId);
  };
  return EditCell(form, at.row, at.col, 4, FirstCharacter(at.key), accept);
}

// IDs are three wide, so a typed 7 shows as two blanks and 7.
std::string IdText(uint8_t id) { return FormatNumber("###", id); }

// ---- Repeaters ----

struct RepeaterView {
  // The view points into repeater k's six bytes: the receive triple, then the transmit triple.
  RepeaterView(SystemPageState& s, int repeater)
      : state(s), k(repeater), record(&s.Sys(RepeaterRecord(repeater))) {}
  uint8_t* receive() { return record; }
  uint8_t* transmit() { return record + 3; }
  bool noReceive() const { return record[0] & kNoFrequencyBit; }

  SystemPageState& state;
  int k;
  uint8_t* record;
};

std::vector<TableCell<RepeaterView>> RepeaterCells() {
  using V = RepeaterView;
  return {
      {.col = 48, .textCol = 48, .hints = {kRicHint},
       .text = [](V& v) {
         // The number is followed by "ric " when the RIC bit is set, by four blanks otherwise.
         return FormatNumber("##  ", v.k) + ((v.transmit()[0] & kRicBit) ? "ric " : "    ");
       },
       .act = [](V& v, const CellKey& at) {
         // After F6 flips RIC the key is not a typing key, so the next line returns.
         if (IsF6(at.key)) v.transmit()[0] ^= kRicBit;
         if (at.key.code != kTypeKey) return;
         const std::string text = at.form.Edit(at.row, at.col, at.key.key.ch);
         const std::optional<double> n = ReadTypedNumber(text);
         if (!n) return;
         // 0 is repeater 10, as on the radio's keypad; past 20 is repeater 1.
         int to = static_cast<int>(std::nearbyint(*n));
         if (to == 0) to = 10;
         if (to < 1 || to > kRepeaters) to = 1;
         v.state.repeaters.current = to;
       }},
      {.col = 56, .textCol = 56,
       .text = [](V& v) { return FrequencyText(v.state, v.receive(), Direction::kReceive); },
       .act = [](V& v, const CellKey& at) { ActOnReceive(v.state, v.receive(), v.transmit(), at); }},
      {.col = 66, .textCol = 66, .hints = {kSameAsRx, kFiveUp},
       .text = [](V& v) { return TransmitText(v.state, v.receive(), v.transmit()); },
       .act = [](V& v, const CellKey& at) {
         // Repeater transmit frequencies use the trunked set of transmit keys.
         ActOnTransmit(v.state, v.receive(), v.transmit(), TransmitKeys::kTrunked, at);
       },
       .notApplicable = [](V& v) { return v.noReceive(); }},
  };
}

// ---- Groups ----

struct GroupView {
  // record is repeater g's record, whose flag bits carry group g's flags.
  GroupView(SystemPageState& s, int group)
      : state(s), g(group), record(&s.Sys(RepeaterRecord(group))) {}
  bool priority() const { return g > kTalkGroups; }
  // Receive IDs for groups 1 to 12 start at offset 6; transmit IDs, from offset 20, exist only for
  // the ten talk groups, so the priority rows show that cell as n/a.
  uint8_t& receiveId() { return state.Sys(kGroupRxIdOffset + g - 1); }
  uint8_t& transmitId() { return state.Sys(kGroupTxIdOffset + g - 1); }
  uint8_t& encryption() { return state.Sys(RepeaterRecord(g + kTalkGroups) + 3); }
  uint8_t& flags() { return record[0]; }
  uint8_t& lockOut() { return record[3]; }
  // Encryption is offered only with the radio's encryption option and only on talk groups.
  bool encryptionOffered() const { return state.encryption && !priority(); }
  // A dash radio with the companding option has no horn alert.
  bool noHorn() const { return !state.image.Remote() && state.companding; }

  SystemPageState& state;
  int g;
  uint8_t* record;
};

void Toggle(const CellKey& at, uint8_t& byte, uint8_t bit) {
  if (at.key.code == kChangeKey) byte ^= bit;
}

std::vector<TableCell<GroupView>> GroupCells(bool encryption) {
  using V = GroupView;
  return {
      // The row's label is part of the cell, so the priority rows keep it
      // when their "n/a" is drawn.
      {.col = 6, .textCol = 2, .letters = true,
       .text = [](V& v) {
         // A priority row draws its own label and n/a; for example group 11 shows as Pri 1.
         if (v.priority()) return FormatNumber(" Pri##", v.g - kTalkGroups) + " n/a ";
         return FormatNumber(" ##", v.g) + " '" + v.state.beside.tags.At(v.g, v.state.system) + "' ";
       },
       .act = [](V& v, const CellKey& at) { TypeTag(v.state, v.g, at); },
       .notApplicable = [](V& v) { return v.priority(); }},
      {.col = 18, .textCol = 18,
       .text = [](V& v) { return IdText(v.receiveId()) + " "; },
       .act = [](V& v, const CellKey& at) {
         // Both a typed character and the change key open the editor.
         if (at.key.code != kTypeKey && at.key.code != kChangeKey) return;
         const std::optional<int> id = TypedId(at.form, at);
         if (!id) return;
         v.receiveId() = static_cast<uint8_t>(*id);
         // A priority group lends its ID to group 1 or 2 where that has none.
         if (v.priority()) CopyPriorityIds(v.state.image, v.state.system);
       }},
      {.col = 23, .textCol = 23, .hints = {encryption ? kEncryptionHint : CellHint{}},
       .text = [](V& v) -> std::string {
         // Priority groups have no transmit ID, so the cell shows n/a.
         if (v.priority()) return " n/a ";
         const bool mark = v.encryptionOffered() && (v.encryption() & kGroupEncryptionBit);
         // The trailing e marks encryption only while it is offered, even if the bit is set.
         return IdText(v.transmitId()) + (mark ? "e" : " ");
       },
       .act = [](V& v, const CellKey& at) {
         if (IsF6(at.key)) {
           // F6 returns after toggling, so it never opens the ID editor.
           if (v.encryptionOffered()) v.encryption() ^= kGroupEncryptionBit;
           return;
         }
         if (at.key.code != kTypeKey && at.key.code != kChangeKey) return;
         if (const std::optional<int> id = TypedId(at.form, at)) v.transmitId() = static_cast<uint8_t>(*id);
       },
       .notApplicable = [](V& v) { return v.priority(); }},
      {.col = 29, .textCol = 29,
       .text = [](V& v) {
         // Lock-out is bit 6 of byte 3 and is shown only for talk groups.
         return v.priority() ? std::string("n/a ") : std::string(YesNoCell(v.lockOut() & kGroupLockOutBit));
       },
       .act = [](V& v, const CellKey& at) { Toggle(at, v.lockOut(), kGroupLockOutBit); },
       .notApplicable = [](V& v) { return v.priority(); }},
      {.col = 33, .textCol = 33,
       .text = [](V& v) { return std::string(YesNoCell(v.flags() & kCltBit)); },
       .act = [](V& v, const CellKey& at) { Toggle(at, v.flags(), kCltBit); }},
      {.col = 37, .textCol = 37,
       .text = [](V& v) {
         // When the horn is not offered the cell shows x and the key is ignored.
         return v.noHorn() ? std::string(" x  ") : std::string(YesNoCell(v.flags() & kHornBit));
       },
       .act = [](V& v, const CellKey& at) {
         if (!v.noHorn()) Toggle(at, v.flags(), kHornBit);
       },
       .notApplicable = [](V& v) { return v.noHorn(); }},
      {.col = 41, .textCol = 41,
       .text = [](V& v) {
         if (v.priority()) {
           // Drawing a priority row clears its TRP bit, so a stored TRP on group 11 or 12 is gone
           // after the first draw.
           v.flags() &= static_cast<uint8_t>(~kTrpBit);
           return std::string("n/a ");
         }
         return std::string(YesNoCell(v.flags() & kTrpBit));
       },
       .act = [](V& v, const CellKey& at) { Toggle(at, v.flags(), kTrpBit); },
       .notApplicable = [](V& v) { return v.priority(); }},
  };
}

// ---- ID blocks ----

struct BlockView {
  // start and stop refer to the two bytes of one block, chosen by kBlockOffsets[block].
  BlockView(SystemPageState& s, int block)
      : state(s), start(s.Sys(kBlockOffsets[block])), stop(s.Sys(kBlockOffsets[block] + 1)) {}
  SystemPageState& state;
  uint8_t& start;
  uint8_t& stop;
};

std::vector<TableCell<BlockView>> BlockCells() {
  using V = BlockView;
  // A start never stands above its stop: the value typed last wins.
  return {
      {.col = 16, .textCol = 16,
       .text = [](V& v) { return IdText(v.start) + " "; },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code != kTypeKey && at.key.code != kChangeKey) return;
         if (const std::optional<int> id = TypedId(at.form, at)) {
           // Example: start 100 with stop 50, then start typed as 120, also sets stop to 120.
           v.start = static_cast<uint8_t>(*id);
           if (v.stop < v.start) v.stop = v.start;
         }
       }},
      {.col = 25, .textCol = 25,
       .text = [](V& v) { return IdText(v.stop) + " "; },
       .act = [](V& v, const CellKey& at) {
         if (at.key.code != kTypeKey && at.key.code != kChangeKey) return;
         if (const std::optional<int> id = TypedId(at.form, at)) {
           // Example: start 100, then stop typed as 80, pulls start down to 80.
           v.stop = static_cast<uint8_t>(*id);
           if (v.start > v.stop) v.start = v.stop;
         }
       }},
  };
}

// ---- Area, home repeater, scan weighting ----

FormField AreaField(SystemPageState& state, int col, const char* label, int valueCol,
                    std::function<std::string(SystemPageState&)> text,
                    std::function<void(SystemPageState&, const CellKey&)> act) {
  // Each area-row field is a typing field on row 5; its key handler wraps the key with the value
  // column so editors open where the value stands.
  FormField f{.row = kAreaRow, .col = col, .label = label, .pointerCol = valueCol, .typing = true};
  // The lambdas hold state by reference, so the form must not be used after state is gone.
  f.draw = [&state, text](EntryForm& form) { form.screen().Print(text(state)); };
  f.act = [&state, act, valueCol](EntryForm& form, const PageKey& key) {
    act(state, CellKey{form, key, kAreaRow, valueCol});
  };
  return f;
}

void AddAreaFields(SystemPageState& state, EntryForm& form) {
  // area and weight refer into the system block; the lambdas below hold these references.
  uint8_t& area = state.Sys(kAreaOffset);
  uint8_t& weight = state.Sys(kScanWeightOffset);
  form.fields.push_back(AreaField(
      state, 6, "Area:", 11,
      [&area](SystemPageState&) { return FormatNumber("## ", (area & kAreaBit) ? 1 : 0); },
      [&area](SystemPageState&, const CellKey& at) {
        // The change key toggles area 0 and 1; typing does nothing.
        if (at.key.code == kChangeKey) area ^= kAreaBit;
      }));
  form.fields.push_back(AreaField(
      state, 15, "Home Rptr:", 25,
      [&area](SystemPageState&) { return FormatNumber("## ", area & kHomeRepeaterBits); },
      [&area](SystemPageState&, const CellKey& at) {
        if (at.key.code != kTypeKey && at.key.code != kChangeKey) return;
        const std::function<std::optional<int>(std::string_view)> accept = [](std::string_view t) {
          return WholeNumberIn(t, 1, kRepeaters);
        };
        if (auto home = EditCell(at.form, at.row, at.col, 3, FirstCharacter(at.key), accept)) {
          // Bits 5-7 are kept and bits 0-4 take the home repeater, 1 to 20.
          area = static_cast<uint8_t>((area & ~kHomeRepeaterBits) | *home);
        }
      }));
  // Shown 1 to 8 for the stored 0 to 7; anything outside becomes 0.
  form.fields.push_back(AreaField(
      state, 30, "Scan Wghtg:", 41,
      [&weight](SystemPageState&) { return FormatNumber("## ", weight + 1); },
      [&weight](SystemPageState&, const CellKey& at) {
        if (at.key.code == kChangeKey) {
          // The change key cycles 0 to 7 and back, shown as 1 to 8 and back to 1.
          weight = weight + 1 > kLastScanWeight ? 0 : weight + 1;
          return;
        }
        if (at.key.code != kTypeKey) return;
        const std::optional<double> n = ReadTypedNumber(at.form.Edit(at.row, at.col, at.key.key.ch));
        if (!n) return;
        // Example: typed 3 stores 2; typed 9 gives 8, past 7, and typed 0 gives -1, so both store
        // 0.
        const double stored = std::nearbyint(*n) - 1;
        weight = stored < 0 || stored > kLastScanWeight ? 0 : static_cast<uint8_t>(stored);
      }));
}

// Where Left from a repeater's number, and Right from its transmit
// frequency, cross to on the left half.
const std::vector<Crossing> kLeftOfNumber = {
    {.lastEntry = 2, .field = kScanWeightField},
    {.lastEntry = 13, .field = kTrpField, .shift = -3, .lowest = 1, .highest = kGroups},
    {.lastEntry = 17, .field = kTrpField - 1, .shift = -3, .lowest = 1, .highest = kGroups},
    {.lastEntry = kRepeaters, .field = kStopIdField, .shift = -18, .lowest = 0, .highest = kBlocks - 1},
};
// The shifts match screen rows: repeater k is on row k + 3, group g on g + 6 and block b on 21 +
// b, so shift -3 turns repeater k into group k - 3 and shift -18 into block k - 18; repeaters 16
// and 17 face no group row and go to group 10, and left of the number the priority rows go to the
// horn column because their TRP is n/a.
const std::vector<Crossing> kRightOfTransmit = {
    {.lastEntry = 3, .field = kAreaField},
    {.lastEntry = 15, .field = kGroupAlphaField, .shift = -3, .lowest = 1, .highest = kGroups},
    {.lastEntry = 17, .field = kGroupAlphaField, .lowest = kTalkGroups, .highest = kTalkGroups},
    {.lastEntry = kRepeaters, .field = kStartIdField, .shift = -18, .lowest = 0, .highest = kBlocks - 1},
};

}  // namespace

// Lays out the area fields, then the repeater, group and block tables in that order, so the field
// numbers come out as the constants above, then routes every cursor key through the two halves.
void AddNktFields(SystemPageState& state, EntryForm& form) {
  state.repeaters = TableRows{.first = 1, .last = kRepeaters, .rowOffset = kRepeaterOffset};
  state.groups = TableRows{.first = 1, .last = kGroups, .rowOffset = kGroupOffset};
  // Blocks count from 0 to 2, and the current block starts at 0.
  state.blocks = TableRows{.first = 0, .last = kBlocks - 1, .rowOffset = kBlockOffset, .current = 0};

  AddAreaFields(state, form);
  const CellTable<RepeaterView> repeaters(
      state.repeaters, [&state](int k) { return RepeaterView(state, k); }, RepeaterCells(),
      &state.answer);
  repeaters.AddFields(form);
  const CellTable<GroupView> groups(state.groups, [&state](int g) { return GroupView(state, g); },
                                    GroupCells(state.encryption));
  groups.AddFields(form);
  const CellTable<BlockView> blocks(state.blocks, [&state](int b) { return BlockView(state, b); },
                                    BlockCells());
  blocks.AddFields(form);

  // The left half stacks the area row, the group table and the block table; the right half is the
  // repeater table.
  const TwoHalfTable halves{
      .left = {{kAreaField, kScanWeightField, nullptr, kAreaRow, {kModeField}, {kGroupAlphaField, 1}},
               {kGroupAlphaField, kTrpField, &state.groups, 0, {kAreaField}, {kStartIdField, 0}},
               {kStartIdField, kStopIdField, &state.blocks, 0, {kGroupAlphaField, kTalkGroups},
                {kHeadingField}}},
      .rightFirst = kRepeaterNumberField,
      .rightLast = kTransmitField,
      .right = &state.repeaters,
      .leftOfRight = kLeftOfNumber,
      .rightOfRight = kRightOfTransmit,
  };
  // Every field from the heading to the last one gets the same move rule.
  for (int number = kHeadingField; number <= form.lastField(); ++number) {
    form.field(number).move = [halves, number](EntryForm&, int code) -> std::optional<int> {
      // Up from the heading wraps to the start ID of the last block, the decode block.
      if (number == kHeadingField && code == kUpKey) return halves.Go({kStartIdField, kBlocks - 1});
      // Down from the mode enters the area field, the first on the page.
      if (number == kModeField && code == kDownKey) return kAreaField;
      return halves.Move(number, code);
    };
  }

  // The drawing hook copies the three tables, so it outlives this function while state lives on.
  form.drawStatic = [repeaters, groups, blocks](EntryForm& f) {
    Screen& screen = f.screen();
    screen.PutText(3, 47, "Rptr RIC Rcve Freq Xmit Freq");
    screen.PutText(6, 3, "Group -Alpha-  RxID TxID  L/O CLt Hrn Trp");
    screen.PutText(20, 3, "ID block  Start ID  Stop ID");
    screen.PutText(21, 3, "   RIC");
    screen.PutText(22, 3, "   Tx Inhb");
    screen.PutText(23, 3, "   Decode");
    repeaters.Draw(screen);
    groups.Draw(screen);
    blocks.Draw(screen);
  };
}

}  // namespace radiobench::kqm460
