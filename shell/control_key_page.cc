/*
 * Runs the pointer-and-letter-key loop over fields numbered from 3. Run draws every field, then
 * repeatedly draws the current field with its pointer and reads one control key. That key moves
 * the pointer, leaves the page, or goes to the field's act callback. An act talks back only
 * through flags (RedrawFields, MoveTo, Leave), which Run reads after the act returns. Fields whose
 * draw reports not applicable are passed over in the direction of the last key.
 */
#include "shell/control_key_page.h"

#include "shell/session.h"

namespace radiobench {

std::optional<char> ControlKeyOf(const Key& key) {
  if (key.extended) {
    if (key.ch == keys::kUp) return 'U';
    if (key.ch == keys::kDown) return 'D';
    return std::nullopt;
  }
  switch (key.ch) {
    case ' ':
      return 'C';
    case keys::kEnter:
      return 'N';
    case keys::kEsc:
      return 'M';
    case '5':
    case '-':
    case '=':
      return static_cast<char>(key.ch);
    default:
      break;
  }
  // Codes above 96 lose 32, so 'u' becomes 'U'; only the six listed letters survive.
  char letter = static_cast<char>(key.ch > 96 ? key.ch - 32 : key.ch);
  if (std::string_view("UDCNMS").find(letter) != std::string_view::npos) return letter;
  return std::nullopt;
}

int NextOptionFunction(int function, int other, int count, bool skipLast) {
  int next = StepBelow(function, count);
  // Example: with count 4, function 1 and other 2, next is 2. That equals other and is not the
  // last function, so it steps on to 3.
  if (next == other && (skipLast || next != count - 1)) next = StepBelow(next, count);
  return next;
}

Screen& ControlKeyPage::screen() { return session_.screen(); }

void ControlKeyPage::PutValue(int row, std::string_view text) {
  screen().Blank(row, blankFrom, blankWidth);
  screen().PutText(row, valueCol, text);
}

std::string ControlKeyPage::ReadEntry(int row, int col) {
  screen().Locate(row, col);
  return session_.ReadLine("");
}

void ControlKeyPage::Refuse(int row, int col) {
  if (style_.refusal.empty()) return;
  screen().PutText(row, col, style_.refusal);
  session_.console().Present(screen());
  session_.console().Pause(style_.refusalPause);
}

void ControlKeyPage::ShowWait(int row) {
  if (style_.waitText.empty() || session_.printing()) return;
  PutValue(row, style_.waitText);
  session_.console().Present(screen());
}

bool ControlKeyPage::DrawField(int number, bool withPointer) {
  ControlField& f = field(number);
  const int pointerCol = style_.pointerAtLabel ? f.labelCol : 1;
  if (!style_.pointerAtLabel) screen().PutText(f.row, 1, withPointer ? f.pointer : "  ");
  screen().PutText(f.row, f.labelCol, f.label);
  bool notApplicable = f.draw && f.draw(*this);
  // With pointerAtLabel, the pointer covers the first characters of the label. ErasePointer puts
  // those characters back from the label.
  if (withPointer && style_.pointerAtLabel) screen().PutText(f.row, pointerCol, f.pointer);
  return notApplicable;
}

void ControlKeyPage::ErasePointer(int number) {
  ControlField& f = field(number);
  if (style_.pointerAtLabel) {
    screen().PutText(f.row, f.labelCol, f.label.substr(0, f.pointer.size()));
  } else {
    screen().PutText(f.row, 1, "  ");
  }
}

void ControlKeyPage::DrawAll() {
  for (int n = 3; n <= lastField(); ++n) DrawField(n, false);
}

char ControlKeyPage::ReadControlKey() {
  for (;;) {
    screen().Locate(style_.keyRow, style_.keyCol);
    if (std::optional<char> c = ControlKeyOf(session_.ReadKey())) return *c;
  }
}

// One field on: D past the last field starts again at the first with the
// page drawn again from the top; U before the first goes to the last.
void ControlKeyPage::Step(bool down) {
  const int left = current_;
  if (down) {
    current_ = current_ >= lastField() ? 3 : current_ + 1;
    if (current_ == 3 && left != 3) {
      DrawAll();
      return;
    }
  } else {
    current_ = current_ <= 3 ? lastField() : current_ - 1;
  }
  if (!style_.redrawFromLeft) return;
  // Walks round from the field being left up to the one reached, not including it. For example,
  // with fields 3 to 6, going up from 5 to 4 draws 5, 6 and then 3.
  for (int n = left; n != current_; n = n >= lastField() ? 3 : n + 1) DrawField(n, false);
}

ControlKeyPage::Exit ControlKeyPage::Run() {
  screen().SetCursor(CursorShape::kHidden);
  if (!keepScreen) screen().Clear();
  if (drawStatic) drawStatic(*this);
  // Zero means no field is current while the first full draw runs.
  current_ = 0;
  DrawAll();
  if (session_.printing()) return Exit::kPrinted;

  current_ = 3;
  char came = 'D';
  // A page whose every field is not applicable would pass the pointer
  // round for ever; after one round the field waits all the same.
  int passed = 0;
  for (;;) {
    if (DrawField(current_, true) && passed < lastField()) {
      ++passed;
      ErasePointer(current_);
      // D always passes down. With passDownUnlessUp, any key but U also passes down; otherwise the
      // skip goes up.
      bool down = came == 'D' || (style_.passDownUnlessUp && came != 'U');
      Step(down);
      continue;
    }
    passed = 0;
    ControlField& f = field(current_);
    for (const ControlHint& hint : f.hints) screen().PutText(hint.row, hint.col, hint.text);
    char key = ReadControlKey();
    // Hints are blanked before the act runs, so anything the act writes there stays.
    for (const ControlHint& hint : f.hints) screen().Blank(hint.row, hint.col, hint.blankWidth);
    switch (key) {
      case 'N':
        return Exit::kNext;
      case 'M':
        return Exit::kMenu;
      case 'U':
      case 'D':
        ErasePointer(current_);
        Step(key == 'D');
        came = key;
        continue;
      default:
        break;
    }
    // A change key the field has no act for is ignored, and a new key is read.
    if (!f.act) continue;
    f.act(*this, key);
    if (leaving_) {
      Exit how = *leaving_;
      leaving_.reset();
      return how;
    }
    if (redrawAll_) {
      redrawAll_ = false;
      DrawAll();
    }
    // MoveTo jumps directly, without Step's redraws. The field reached gets its pointer at the top
    // of the loop and, if it is not applicable, is passed in the direction of this key.
    if (moveTo_) {
      ErasePointer(current_);
      current_ = *moveTo_;
      moveTo_.reset();
    }
    came = key;
  }
}

}  // namespace radiobench
