#include "shell/entry_form.h"

#include <cctype>
#include <utility>

namespace radiobench {

namespace {

// Extended keys by their scan-code character; an ordinary character that is
// no digit and no allowed letter is looked up here as well, so a capital "Q"
// acts as PgDn.
int ScanCode(uint8_t c) {
  switch (c) {
    case keys::kPgUp:
    case keys::kPgDn: return kPageKey;
    case keys::kUp: return kUpKey;
    case keys::kDown: return kDownKey;
    case keys::kLeft: return kLeftKey;
    case keys::kRight: return kRightKey;
    case '=': return kChangeKey;                  // F3
    case '>': return kAltActionKey;               // F4
    case '?': return kActionKey;                  // F5
    case '@': return kAltActionKey;               // F6
    case 'C': case 'D': return kActionKey;        // F9, F10
    default: return kNoCode;
  }
}

}  // namespace

int StandardKeyCode(const Key& key, bool letters) {
  if (key.extended) return ScanCode(key.ch);
  uint8_t c = key.ch;
  if (c == keys::kEsc) return kEscKey;
  if (c == ' ') return kChangeKey;
  if (c == 'z') return kNoCode;
  if (std::isdigit(c)) return kTypeKey;
  if (letters && c > ' ' && c != 127 && ScanCode(c) == kNoCode) return kTypeKey;
  if (letters && std::isalpha(c)) return kTypeKey;
  return ScanCode(c);
}

int EntryForm::FieldRow(int number) const {
  const FormField& f = field(number);
  return f.rowOf ? f.rowOf(*this) : f.row;
}

void EntryForm::SetUp() {
  Screen& s = screen();
  s.Blank(25, 45, 34);
  session_.DrawPageHeader(pageNumber);
  session_.DrawHelpLine();
  if (!heading.text.empty()) {
    s.PutText(heading.row, heading.col, heading.text,
              session_.Shade(Colour{0, static_cast<uint8_t>(heading.colour)}));
  }
  s.SetColour(kNormal);
  if (drawStatic) drawStatic(*this);
}

void EntryForm::DrawField(int number) {
  FormField& f = field(number);
  Screen& s = screen();
  s.SetColour(kNormal);
  s.Locate(FieldRow(number), f.col);
  s.Print(f.label);
  if (f.draw) f.draw(*this);
  s.SetColour(kNormal);
}

void EntryForm::DrawFields() {
  for (int n = 3; n <= lastField(); ++n) DrawField(n);
}

FormExit EntryForm::Run() {
  current_ = 0;
  SetUp();
  DrawFields();
  if (session_.printing() || fields.empty()) return FormExit::kPrinted;
  current_ = 3;
  int lastMove = kDownKey;
  int passes = 0;
  for (;;) {
    if (leaving_) return *std::exchange(leaving_, std::nullopt);
    if (redrawPage_) {
      redrawPage_ = false;
      SetUp();
      DrawFields();
    }
    FormField& f = field(current_);
    if (f.passOver && f.passOver(*this)) {
      // A whole run of not-applicable fields is crossed with one key; a page
      // of nothing but such fields is left alone rather than circled forever.
      if (++passes > lastField()) return FormExit::kEsc;
      current_ = Neighbour(current_, lastMove);
      continue;
    }
    passes = 0;
    MarkPointer(f, true);
    ShowHints();
    PageKey pk = ReadPageKey(f);
    if (eraseHintsAfterKey) screen().Blank(25, 49, 29);
    if (marksChanged.test(pk.code)) buffer().MarkChanged();
    if (fieldKeys.test(pk.code)) {
      if (f.act) f.act(*this, pk);
      // A field that ends the page (another page, or a new layout) leaves
      // the fields undrawn: they may no longer fit the image.
      if (!leaving_) DrawFields();
      continue;
    }
    switch (pk.code) {
      case kPageKey:
        MarkPointer(f, false);
        return pk.key.ch == keys::kPgUp ? FormExit::kPgUp : FormExit::kPgDn;
      case kEscKey:
        MarkPointer(f, false);
        return FormExit::kEsc;
      case kUpKey:
      case kDownKey:
      case kLeftKey:
      case kRightKey:
        MarkPointer(f, false);
        lastMove = pk.code;
        current_ = Neighbour(current_, pk.code);
        DrawFields();
        break;
      default:
        break;  // a code this page does not hand to its fields
    }
  }
}

int EntryForm::Neighbour(int number, int code) const {
  FormField& f = const_cast<EntryForm*>(this)->field(number);
  if (f.move) {
    if (auto target = f.move(const_cast<EntryForm&>(*this), code)) return *target;
  }
  bool back = code == kUpKey || code == kLeftKey;
  int next = number + (back ? -1 : 1);
  if (next < 3) next = lastField();
  if (next > lastField()) next = 3;
  return next;
}

void EntryForm::MarkPointer(const FormField& f, bool on) {
  Screen& s = screen();
  int col = f.pointerCol ? f.pointerCol : pointerCol;
  int row = FieldRow(current_);
  if (f.typing) {
    s.Locate(row, col);
    s.SetCursor(on ? CursorShape::kBlock : CursorShape::kHidden);
    return;
  }
  s.SetCursor(CursorShape::kHidden);
  s.PutText(row, col, on ? "->" : "  ");
  s.Locate(row, col);
}

void EntryForm::ShowHints() {
  Screen& s = screen();
  const FormField& f = field(current_);
  if (f.typing) s.PutText(25, 45, "\x1b \x1a");
  s.Blank(25, 49, 29);
  for (const Hint& h : f.hints) s.PutText(25, h.col, h.text);
  MarkPointer(f, true);
}

PageKey EntryForm::ReadPageKey(const FormField& f) {
  for (;;) {
    Key key;
    if (heldBack_) {
      key = *heldBack_;
      heldBack_.reset();
    } else {
      key = session_.ReadKey();
    }
    int code = classify(key, f.letters);
    if (code != kNoCode) return PageKey{code, key};
  }
}

std::string EntryForm::Edit(int row, int col, std::optional<uint8_t> first) {
  screen().Locate(row, col);
  Session::Edited edited = session_.EditLine(first);
  // Only the key that ended the last entry is held back: when a field
  // refuses a text and opens the editor again, the key that ended the
  // refused text does not act after the accepted one.
  heldBack_ = edited.heldBack;
  return edited.text;
}

namespace field_ops {

void CycleHighNibble(uint8_t& byte, int range) {
  int high = (byte >> 4) + 1;
  if (high > range) high = 0;
  byte = static_cast<uint8_t>((high << 4) | (byte & 0x0F));
}

void CycleLowNibble(uint8_t& byte, int range) {
  int low = byte & 0x0F;
  low = low == range ? 0 : low + 1;
  byte = static_cast<uint8_t>((byte & 0xF0) | (low & 0x0F));
}

std::string YesNo(bool set, bool setMeansYes) {
  bool yes = setMeansYes ? set : !set;
  return std::string(yes ? "yes" : "no ") + std::string(27, ' ');
}

}  // namespace field_ops

}  // namespace radiobench
