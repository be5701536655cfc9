// The quick numbers: fifteen one-key shortcuts to a system and group, each
// with its lock.
#include <string>

#include "kqp240/image.h"
#include "kqp240/pages.h"
#include "shell/page_ring.h"
#include "shell/cell_entry.h"
#include "shell/typed_pair.h"
#include "shell/entry_form.h"
#include "shell/picture.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kQuickNumbers = 15;
constexpr int kQuickAt = 32;       // quick number q in P(32 + q)
constexpr int kLockBytesAt = 48;   // bit q of P(48) for 1-7, bit q - 8 of P(49) for 8-15
constexpr int kPageColour = 5;
constexpr int kLabelCol = 20, kPointerCol = 18;
constexpr int kValueCol = 32, kValueWidth = 9;

int RowOf(int q) { return q + 7; }

// The lock bit of quick number q; set means not locked.
uint8_t& LockByte(PortableImage& image, int q) { return image.P(kLockBytesAt + q / 8); }
uint8_t LockMask(int q) { return static_cast<uint8_t>(1 << (q % 8)); }

std::string Label(int q) {
  std::string number = std::to_string(q);
  if (number.size() < 2) number.insert(0, 1, ' ');
  return FormatPicture("Quick \\\\  = ", {number});
}

void Draw(EntryForm& f, int q) {
  PortableImage image(f.buffer().image);
  const uint8_t value = image.P(kQuickAt + q);
  f.screen().Print(FormatPicture("##/##     ", {double(value >> 4), double(value & 0x0F)}));
  f.screen().Print((LockByte(image, q) & LockMask(q)) ? "no " : "yes");
}

// A typed quick number: "s/g" with both 1 to 10, or none ("0/0" or a text
// without "/"). Anything else is typed again.
void Enter(EntryForm& f, const PageKey& key, int q) {
  const std::optional<uint8_t> value = EditCell<uint8_t>(
      f, RowOf(q), kValueCol, kValueWidth, FirstCharacter(key),
      [](std::string_view text) -> std::optional<uint8_t> {
        const std::optional<SlashPair> pair = ReadSlashPair(text);
        if (!pair || (pair->first == 0 && pair->second == 0)) return 0;
        return SystemAndRow(*pair);
      });
  if (value) PortableImage(f.buffer().image).P(kQuickAt + q) = *value;
}

void Act(EntryForm& f, const PageKey& key, int q) {
  if (key.code == kAltActionKey) {
    PortableImage image(f.buffer().image);
    field_ops::ToggleBit(LockByte(image, q), LockMask(q));
  } else if (key.code == kChangeKey || key.code == kTypeKey) {
    Enter(f, key, q);
  }
}

}  // namespace

int QuickNumbersPage(Session& session) {
  EntryForm form(session);
  form.heading = {5, 20, "--- Quick #s ---", kPageColour};
  form.pointerCol = kPointerCol;
  form.drawStatic = [](EntryForm& f) { f.screen().PutText(7, 31, "sys/grp   Lock"); };
  for (int q = 1; q <= kQuickNumbers; ++q) {
    FormField field;
    field.row = RowOf(q);
    field.col = kLabelCol;
    field.label = Label(q);
    field.hints = {{49, "0 for none    F6-lck/unlck"}};
    field.draw = [q](EntryForm& f) { Draw(f, q); };
    field.act = [q](EntryForm& f, const PageKey& k) { Act(f, k, q); };
    form.fields.push_back(std::move(field));
  }
  return RingStep(form.Run());
}

}  // namespace radiobench::kqp240
