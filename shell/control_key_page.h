// The control-key pages of the EEPROM file editors: a column of labelled
// fields with a "->" pointer, moved and changed with single letter keys
// (U, D, C, N, M, S and the offset keys 5, - and =) that a box on the right
// of the screen explains. Typed values are whole lines read on the page.
// The two editors differ in a few points of the engine; those are the
// settings of ControlKeyStyle, so both run on this one engine.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/key.h"

namespace radiobench {

class Session;
class Screen;

// How one editor's pages behave where the two editors differ.
struct ControlKeyStyle {
  // Where the keys are read (without echo).
  int keyRow = 23;
  int keyCol = 1;
  // The pointer stands in column 1, or where the field's label starts (a
  // field that is not current then draws its whole label over it).
  bool pointerAtLabel = false;
  // After U or D: only the field reached is drawn again, or every field
  // from the one being left round the page to the one reached.
  bool redrawFromLeft = false;
  // A not-applicable field passes the move on: down only after D, or down
  // after every key but U.
  bool passDownUnlessUp = false;
  // What a refused typed value shows at the value place before the entry
  // opens again, and how long it stays; empty: the entry opens at once.
  std::string refusal = " ? invalid";
  std::chrono::milliseconds refusalPause{250};
  // Written at a field while the program recomputes; empty: nothing.
  std::string waitText = "<< WAIT >>";
};

// The control keys as letters: U up, D down, C change, N next page, M menu,
// S same as receive, and the offset keys '5', '-', '='. Arrows, space,
// Enter and Esc stand for U, D, C, N and M; small letters for capitals.
// Every other key is none (nullopt).
std::optional<char> ControlKeyOf(const Key& key);

// A hint placed on the screen, with the width that blanks it again.
struct ControlHint {
  int row;
  int col;
  std::string text;
  int blankWidth;
};

class ControlKeyPage;

struct ControlField {
  int row = 0;
  int labelCol = 3;
  std::string label;
  std::string pointer = "->";
  // Writes the value (the page's PutValue or its own places). Returns true
  // when it showed a not-applicable text: the field then does not wait.
  std::function<bool(ControlKeyPage&)> draw;
  // A change key on this field: 'C', 'S', '5', '-' or '='. Keys the field
  // does not use are ignored there.
  std::function<void(ControlKeyPage&, char key)> act;
  // Shown while the field waits for a key, blanked once the key is read.
  std::vector<ControlHint> hints;
};

class ControlKeyPage {
 public:
  enum class Exit { kNext, kMenu, kJump, kPrinted };

  ControlKeyPage(Session& session, const ControlKeyStyle& style)
      : session_(session), style_(style) {}

  // Layout of the values: before a value is written, `blankWidth` cells
  // from `blankFrom` are blanked; the value starts at `valueCol`.
  int valueCol = 28;
  int blankFrom = 26;
  int blankWidth = 22;
  // The page's fixed texts: header, heading, the control-key box. Run
  // clears the screen first unless `keepScreen`.
  std::function<void(ControlKeyPage&)> drawStatic;
  bool keepScreen = false;
  std::vector<ControlField> fields;  // numbered from 3

  // Draws the page with no current field, then (unless printing) lets
  // field 3 and the ones the keys reach wait until the page is left.
  Exit Run();

  Session& session() { return session_; }
  Screen& screen();
  const ControlKeyStyle& style() const { return style_; }
  int current() const { return current_; }
  int lastField() const { return static_cast<int>(fields.size()) + 2; }
  ControlField& field(int number) { return fields[number - 3]; }

  // Blanks the value place of `row` and writes `text` at the value column.
  void PutValue(int row, std::string_view text);
  // Reads a whole typed line at (row, col).
  std::string ReadEntry(int row, int col);
  // A refused value: the style's refusal text at (row, col) and its pause.
  void Refuse(int row, int col);
  // The style's wait text at the value place of `row`, shown at once.
  void ShowWait(int row);

  // For a field's act: draw every field again once the act is done (the
  // fields that depend on the one changed); move the pointer to `field`;
  // leave the page (N, M, or a jump to `target`, which the page's owner
  // reads back with jumpTarget()).
  void RedrawFields() { redrawAll_ = true; }
  void MoveTo(int field) { moveTo_ = field; }
  void Leave(Exit how, int target = 0) {
    leaving_ = how;
    jumpTarget_ = target;
  }
  int jumpTarget() const { return jumpTarget_; }

 private:
  bool DrawField(int number, bool withPointer);
  void DrawAll();
  void ErasePointer(int number);
  char ReadControlKey();
  void Step(bool down);

  Session& session_;
  const ControlKeyStyle& style_;
  int current_ = 0;
  bool redrawAll_ = false;
  std::optional<int> moveTo_;
  std::optional<Exit> leaving_;
  int jumpTarget_ = 0;
};

// A value that steps round below `limit`: + 1, and back to 0 at the limit.
// A value already at or past the limit (a damaged file, a radio) steps to 0.
inline int StepBelow(int value, int limit) { return value + 1 >= limit ? 0 : value + 1; }

// The next option-key function (0 to `count` - 1, round), skipping the
// other key's function; `skipLast` false lets both keys hold the last
// function ("disabled"). A function outside the table steps to 0.
int NextOptionFunction(int function, int other, int count, bool skipLast);

}  // namespace radiobench
