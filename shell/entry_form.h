// The page engine: a page of fields with one current field, moved with the
// cursor keys, changed with the space bar or by typing, and left with PgUp,
// PgDn or Esc. The same page drawn while printing is drawn once and never
// waits, which is how the report is made of the pages.
#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/key.h"
#include "shell/screen.h"
#include "shell/session.h"

namespace radiobench {

// What a key means on a page.
enum KeyCode : int {
  kNoCode = 0,
  kPageKey = 1,    // PgUp, PgDn
  kEscKey = 2,     // Esc
  kUpKey = 3,      // previous field
  kDownKey = 4,    // next field
  kLeftKey = 5,    // previous field of a table row
  kRightKey = 6,   // next field of a table row
  kActionKey = 7,  // F5, F9, F10
  kAltActionKey = 8,  // F4, F6
  kChangeKey = 9,  // space bar, F3
  kTypeKey = 10,   // a digit, or a letter where the field takes letters
};

struct PageKey {
  int code = kNoCode;
  Key key;
};

// The key table of the pages. `letters` tells whether the current field
// takes letters as the first character of a typed value.
using KeyClassifier = std::function<int(const Key& key, bool letters)>;
int StandardKeyCode(const Key& key, bool letters);

enum class FormExit { kPgUp, kPgDn, kEsc, kPrinted };

class EntryForm;

struct Hint {
  int col;
  std::string text;
};

struct FormField {
  int row = 0;
  int col = 0;
  std::string label;
  int pointerCol = 0;       // 0: the page's pointer column
  bool letters = false;     // typing may start with a letter
  bool typing = false;      // typing mode: block cursor, no pointer
  std::vector<Hint> hints;  // row 25 while the field is current
  // Writes the value; the cursor stands just after the label.
  std::function<void(EntryForm&)> draw;
  // Codes 7 to 10 on this field.
  std::function<void(EntryForm&, const PageKey&)> act;
  // A field that shows a not-applicable text passes the key that brought
  // the cursor to it on to the next field.
  std::function<bool(const EntryForm&)> passOver;
  // Where a move key leads from this field, when not to the neighbour.
  std::function<std::optional<int>(EntryForm&, int code)> move;
  // The screen row of the field, when it moves with a table row.
  std::function<int(const EntryForm&)> rowOf;
};

class EntryForm {
 public:
  explicit EntryForm(Session& session) : session_(session) {}

  // Page set-up values.
  int pageNumber = 6;
  struct Heading {
    int row = 0;
    int col = 0;
    std::string text;
    int colour = 7;  // background of the heading
  } heading;
  int pointerCol = 1;
  std::vector<FormField> fields;  // field numbers start at 3
  KeyClassifier classify = StandardKeyCode;
  std::bitset<11> marksChanged{0b11110000000};  // codes 7 to 10
  // Codes handed to the current field's action. A move code listed here
  // (a page whose F4 reads as code 6) acts on the field instead of moving.
  std::bitset<11> fieldKeys{0b11110000000};  // codes 7 to 10
  // The field's hints are taken off row 25 as soon as its key is read.
  bool eraseHintsAfterKey = false;
  // Drawn after the header and heading, before the fields (fixed labels).
  std::function<void(EntryForm&)> drawStatic;

  // Draws the page; while printing returns at once, otherwise runs until the
  // page is left.
  FormExit Run();

  Session& session() { return session_; }
  const Session& session() const { return session_; }
  Screen& screen() { return session_.screen(); }
  Buffer& buffer() { return session_.buffer(); }

  // Field numbers as the pages count them (3 upwards).
  int current() const { return current_; }
  void SetCurrent(int number) { current_ = number; }
  int lastField() const { return static_cast<int>(fields.size()) + 2; }
  FormField& field(int number) { return fields[number - 3]; }
  const FormField& field(int number) const { return fields[number - 3]; }
  int FieldRow(int number) const;

  // The table row of pages with a repeated row.
  int tableRow = 1;

  // Opens the single-line editor at (row, col); an extended key that ends
  // the input becomes the next key the page reads.
  std::string Edit(int row, int col, std::optional<uint8_t> first);
  // Writes hints for the current field again, after a field changed them.
  void ShowHints();
  // Asks for the whole page to be set up again (after a help screen).
  void RedrawPage() { redrawPage_ = true; }
  // Ends Run with `how` once the current field's action is done: for a
  // field that takes the technician to another page or changes the page's
  // layout. The page that built the form knows which of the two it was.
  void Leave(FormExit how) { leaving_ = how; }

 private:
  void SetUp();
  void DrawFields();
  void DrawField(int number);
  PageKey ReadPageKey(const FormField& f);
  int Neighbour(int number, int code) const;
  void MarkPointer(const FormField& f, bool on);

  Session& session_;
  int current_ = 0;
  std::optional<Key> heldBack_;
  bool redrawPage_ = false;
  std::optional<FormExit> leaving_;
};

// Value operations shared by the pages, each on one image byte.
namespace field_ops {
// New high nibble = high + 1, 0 after `range`; the low nibble stays.
void CycleHighNibble(uint8_t& byte, int range);
// Low nibble back to 0 once it equals `range`, else + 1; the high nibble stays.
void CycleLowNibble(uint8_t& byte, int range);
inline void ToggleBit(uint8_t& byte, uint8_t mask) { byte ^= mask; }
// "no " when the bit is set, "yes" when clear (or the other way round for
// programs whose set bit means yes), then 27 blanks.
std::string YesNo(bool set, bool setMeansYes = false);
}  // namespace field_ops

}  // namespace radiobench
