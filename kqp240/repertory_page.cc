// The repertory numbers of the display models: ten telephone numbers with
// an alpha tag and a lock each, kept in the first bytes of the ten alpha
// blocks. The page is a table: Left and Right move along a repertory, Up
// and Down to the same field of the repertory above or below.
#include <optional>
#include <string>
#include <string_view>

#include "kqp240/image.h"
#include "kqp240/pages.h"
#include "shell/page_ring.h"
#include "shell/alpha_tag.h"
#include "shell/entry_form.h"
#include "shell/picture.h"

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

int RowOf(int r) { return r + 8; }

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

// The three values of repertory r, each drawn where it belongs.
void DrawTag(Session& s, int r) {
  PortableImage image(s.buffer().image);
  const DisplayTag tag =
      ReadDisplayTag(&image.A(r, kTagAt), kTagWidth, image.A(r, kFlagsAt) & kPointBit);
  s.screen().PutText(RowOf(r), kTagCol, ShowDisplayTag(tag));
}

void DrawNumber(Session& s, int r) {
  PortableImage image(s.buffer().image);
  std::string number;
  for (int i = 0; i < kNumberLength; ++i) number += static_cast<char>(image.A(r, kNumberAt + i));
  s.screen().PutText(RowOf(r), kNumberCol, "'" + number + "' ");
}

void DrawLock(Session& s, int r) {
  const bool locked = PortableImage(s.buffer().image).A(r, kFlagsAt) & kLockBit;
  s.screen().PutText(RowOf(r), kLockCol, locked ? "yes" : "no ");
}

// The space bar opens the editor empty; a typed character starts the text.
std::optional<uint8_t> FirstChar(const PageKey& k) {
  if (k.code == kTypeKey) return k.key.ch;
  return std::nullopt;
}

void EnterTag(EntryForm& f, const PageKey& k, int r) {
  if (k.code != kChangeKey && k.code != kTypeKey) return;
  f.screen().Blank(RowOf(r), kTagCol + 1, kTagEntryWidth);
  const std::optional<DisplayTag> tag =
      ParseDisplayTag(f.Edit(RowOf(r), kTagCol + 1, FirstChar(k)), kTagWidth);
  if (!tag) return;
  PortableImage image(f.buffer().image);
  StoreDisplayTag(*tag, &image.A(r, kTagAt));
  uint8_t& flags = image.A(r, kFlagsAt);
  flags = static_cast<uint8_t>(tag->point ? (flags | kPointBit) : (flags & ~kPointBit));
}

void EnterNumber(EntryForm& f, const PageKey& k, int r) {
  if (k.code != kChangeKey && k.code != kTypeKey) return;
  f.screen().Blank(RowOf(r), kNumberCol + 1, kNumberEntryWidth);
  const std::string typed = f.Edit(RowOf(r), kNumberCol + 1, FirstChar(k));
  if (typed.empty()) return;
  const std::string number = DialNumber(typed);
  PortableImage image(f.buffer().image);
  for (int i = 0; i < kNumberLength; ++i) image.A(r, kNumberAt + i) = static_cast<uint8_t>(number[i]);
}

void ToggleLock(EntryForm& f, const PageKey& k, int r) {
  if (k.code == kChangeKey) field_ops::ToggleBit(PortableImage(f.buffer().image).A(r, kFlagsAt), kLockBit);
}

}  // namespace

int RepertoryPage(Session& session) {
  EntryForm form(session);
  form.heading = {5, 20, "--- Repertory #s ---", kPageColour};
  form.drawStatic = [](EntryForm& f) {
    f.screen().PutText(7, 36, "-Alpha-   Number          Lock");
    for (int r = 1; r <= kRepertories; ++r) {
      f.screen().PutText(RowOf(r), kLabelCol, FormatNumber("Repertory ## = ", r));
      DrawTag(f.session(), r);
      DrawNumber(f.session(), r);
      DrawLock(f.session(), r);
    }
  };

  // The repertory the cursor is on; Up and Down step it round 1 to 10 and
  // keep the field.
  int current = 1;
  auto rowOf = [&current](const EntryForm&) { return RowOf(current); };
  auto move = [&current](EntryForm& f, int code) -> std::optional<int> {
    if (code == kUpKey) current = current == 1 ? kRepertories : current - 1;
    else if (code == kDownKey) current = current == kRepertories ? 1 : current + 1;
    else return std::nullopt;
    return f.current();
  };
  using Draw = void (*)(Session&, int);
  using Act = void (*)(EntryForm&, const PageKey&, int);
  struct Column {
    int col;
    bool letters;
    Draw draw;
    Act act;
  };
  const Column columns[] = {
      {kTagCol + 1, true, DrawTag, EnterTag},
      {kNumberCol + 1, false, DrawNumber, EnterNumber},
      {kLockCol, false, DrawLock, ToggleLock},
  };
  for (const Column& c : columns) {
    FormField field;
    field.col = field.pointerCol = c.col;
    field.letters = c.letters;
    field.typing = true;
    field.draw = [&current, draw = c.draw](EntryForm& f) { draw(f.session(), current); };
    field.act = [&current, act = c.act](EntryForm& f, const PageKey& k) { act(f, k, current); };
    field.move = move;
    field.rowOf = rowOf;
    form.fields.push_back(std::move(field));
  }
  return RingStep(form.Run());
}

}  // namespace radiobench::kqp240
