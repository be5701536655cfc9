// The repertory numbers of the display models: ten telephone numbers with
// an alpha tag and a lock each, kept in the first bytes of the ten alpha
// blocks. The page is a table: Left and Right move along a repertory, Up
// and Down to the same field of the repertory above or below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kqp240/image.h"
#include "kqp240/pages.h"
#include "shell/alpha_tag.h"
#include "shell/cell_entry.h"
#include "shell/entry_form.h"
#include "shell/page_ring.h"
#include "shell/picture.h"
#include "shell/table_moves.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kRepertories = 10;
constexpr int kPageColour = 3;
// Repertory r lives in alpha block r.
constexpr int kTagAt = 0;
constexpr int kFlagsAt = 7;
constexpr uint8_t kPointBit = 0x01, kLockBit = 0x10;
constexpr int kNumberAt = 8, kNumberLength = 14;

constexpr int kLabelCol = 20;
constexpr int kTagCol = 35, kTagEntryWidth = 9;       // "'" at 35, the tag from 36
constexpr int kNumberCol = 45, kNumberEntryWidth = 15;  // "'" at 45, the number from 46
constexpr int kLockCol = 63;

constexpr int kFirstRow = 9;  // repertory r on row r + 8

// Keeps the characters a telephone number can dial; anything else is a
// blank. The number is right-aligned in its 14 places.
std::string DialNumber(std::string_view typed) {
  std::string number(typed.substr(0, kNumberLength));
  for (char& c : number) {
    const bool dials = (c >= '0' && c <= '9') || c == '*' || c == '#' || c == '-';
    if (!dials) c = ' ';
  }
  return std::string(kNumberLength - number.size(), ' ') + number;
}

// Repertory r's bytes in alpha block r.
struct RepertoryView {
  RepertoryView(Session& s, int r) : image(s.buffer().image), r(r) {}
  uint8_t& Flags() { return image.A(r, kFlagsAt); }
  PortableImage image;
  int r;
};

std::string TagText(RepertoryView& v) {
  return ShowDisplayTag(ReadDisplayTag(&v.image.A(v.r, kTagAt), kTagWidth, v.Flags() & kPointBit));
}

std::string NumberText(RepertoryView& v) {
  std::string number;
  for (int i = 0; i < kNumberLength; ++i) {
    number += static_cast<char>(v.image.A(v.r, kNumberAt + i));
  }
  return "'" + number + "' ";
}

std::string LockText(RepertoryView& v) { return v.Flags() & kLockBit ? "yes" : "no "; }

void EnterTag(RepertoryView& v, const CellKey& at) {
  if (at.key.code != kChangeKey && at.key.code != kTypeKey) return;
  at.form.screen().Blank(at.row, at.col, kTagEntryWidth);
  const std::optional<DisplayTag> tag =
      ParseDisplayTag(at.form.Edit(at.row, at.col, FirstCharacter(at.key)), kTagWidth);
  if (!tag) return;
  StoreDisplayTag(*tag, &v.image.A(v.r, kTagAt));
  v.Flags() = static_cast<uint8_t>(tag->point ? (v.Flags() | kPointBit) : (v.Flags() & ~kPointBit));
}

void EnterNumber(RepertoryView& v, const CellKey& at) {
  if (at.key.code != kChangeKey && at.key.code != kTypeKey) return;
  at.form.screen().Blank(at.row, at.col, kNumberEntryWidth);
  const std::string typed = at.form.Edit(at.row, at.col, FirstCharacter(at.key));
  if (typed.empty()) return;
  const std::string number = DialNumber(typed);
  for (int i = 0; i < kNumberLength; ++i) {
    v.image.A(v.r, kNumberAt + i) = static_cast<uint8_t>(number[i]);
  }
}

void ToggleLock(RepertoryView& v, const CellKey& at) {
  if (at.key.code == kChangeKey) field_ops::ToggleBit(v.Flags(), kLockBit);
}

// The alpha tag's and the number's quote stand one column left of the cell.
std::vector<TableCell<RepertoryView>> Cells() {
  return {
      {.col = kTagCol + 1, .textCol = kTagCol, .letters = true, .text = TagText, .act = EnterTag},
      {.col = kNumberCol + 1, .textCol = kNumberCol, .text = NumberText, .act = EnterNumber},
      {.col = kLockCol, .textCol = kLockCol, .text = LockText, .act = ToggleLock},
  };
}

}  // namespace

int RepertoryPage(Session& session) {
  TableRows rows{.first = 1, .last = kRepertories, .rowOffset = kFirstRow - 1};
  const CellTable<RepertoryView> cells(
      rows, [&session](int r) { return RepertoryView(session, r); }, Cells());
  // Up and Down go round the ten repertories and keep the field.
  const TableBlock table{.firstField = 3, .lastField = 5, .rows = &rows, .goesRound = true};

  EntryForm form(session);
  form.heading = {5, 20, "--- Repertory #s ---", kPageColour};
  form.drawStatic = [&cells](EntryForm& f) {
    f.screen().PutText(7, 36, "-Alpha-   Number          Lock");
    for (int r = 1; r <= kRepertories; ++r) {
      f.screen().PutText(r + kFirstRow - 1, kLabelCol, FormatNumber("Repertory ## = ", r));
    }
    cells.Draw(f.screen());
  };
  cells.AddFields(form);
  for (int number = 3; number <= form.lastField(); ++number) {
    form.field(number).move = [&table, number](EntryForm&, int code) {
      return table.Move(number, code);
    };
  }
  return RingStep(form.Run());
}

}  // namespace radiobench::kqp240
