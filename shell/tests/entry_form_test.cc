/*
 * Drives an EntryForm over a four-byte buffer image with keys queued in a ScriptedConsole, and
 * checks what the page does with them. The tests cover moving between fields, passing over fields
 * that do not apply, typed entry, and the keys that leave the page or change a value. Each test
 * builds the form with MakeForm, queues keys, runs it until it returns or the script ends, and
 * then reads the buffer and the screen.
 */
#include "shell/entry_form.h"

#include <gtest/gtest.h>

#include "shell/scripted_console.h"

namespace radiobench {
namespace {

// A small page over four bytes: a choice, two fields that are not
// applicable while byte 1 is set, a typed number and a yes/no bit.
class SmallPage : public ::testing::Test {
 protected:
  // The image starts as kFull so a test can see an edit move it to kChanged.
  SmallPage() : session_(profile_, console_, {}) {
    session_.buffer().image.assign(4, 0);
    session_.buffer().state = BufferState::kFull;
  }

  EntryForm MakeForm() {
    EntryForm form(session_);
    // The "->" pointer sits in columns 1 and 2, which PointerAt reads.
    form.pointerCol = 1;
    auto& img = session_.buffer().image;
    // Captures the image by reference and reads byte 1 each time it is asked, so the fields'
    // applicability follows the buffer as it is when the form runs.
    auto notApplicable = [&img](const EntryForm&) { return img[1] != 0; };
    form.fields = {
        {.row = 5, .col = 4, .label = "mode: ",
         .draw = [&img](EntryForm& f) { f.screen().Print(std::to_string(img[0] & 15)); },
         .act = [&img](EntryForm&, const PageKey& k) {
           // From 0, one change key gives 1 and two give 2, as the key cases below expect.
           if (k.code == kChangeKey) field_ops::CycleLowNibble(img[0], 3);
         }},
        {.row = 6, .col = 4, .label = "a: ", .passOver = notApplicable},
        {.row = 7, .col = 4, .label = "b: ", .passOver = notApplicable},
        {.row = 8, .col = 4, .label = "number: ",
         .draw = [&img](EntryForm& f) { f.screen().Print(std::to_string(img[2]) + "   "); },
         .act = [&img](EntryForm& f, const PageKey& k) {
           if (k.code != kTypeKey) return;
           // The edit starts at column 12, the field's column 4 plus the eight characters of
           // "number: ", with the typed key as its first character. Empty text leaves the byte
           // alone.
           std::string text = f.Edit(8, 12, k.key.ch);
           if (!text.empty()) img[2] = static_cast<uint8_t>(std::stoi(text));
         }},
        {.row = 9, .col = 4, .label = "beep: ",
         .draw = [&img](EntryForm& f) { f.screen().Print(field_ops::YesNo(img[3] & 2)); },
         .act = [&img](EntryForm&, const PageKey& k) {
           // Flips the same bit that the draw reads with img[3] & 2.
           if (k.code == kChangeKey) field_ops::ToggleBit(img[3], 2);
         }},
    };
    return form;
  }

  // Runs the page until it is left or the script runs out.
  std::optional<FormExit> RunPage(EntryForm& form) {
    // A script that runs out ends the page with no exit, and this returns nullopt.
    try {
      return form.Run();
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  bool PointerAt(int row) const { return session_.screen().Row(row, 1, 2) == "->"; }

  ProgramProfile profile_;
  ScriptedConsole console_;
  Session session_;
};

// The expected values equal the field's row less two: row 9 gives 7, and row 5 gives 3.
TEST_F(SmallPage, UpFromFirstFieldGoesToLastAndDownComesBack) {
  EntryForm form = MakeForm();
  console_.Extended(keys::kUp);
  RunPage(form);
  EXPECT_EQ(form.current(), 7);
  EXPECT_TRUE(PointerAt(9));
  EXPECT_FALSE(PointerAt(5));
  // Up then Down ending on 3 means each Run starts again from the first field.
  console_.Extended(keys::kUp).Extended(keys::kDown);
  RunPage(form);
  EXPECT_EQ(form.current(), 3);
}

TEST_F(SmallPage, RunOfNotApplicableFieldsIsCrossedInOneKey) {
  // Byte 1 is set before the form runs, so fields a and b are both passed over.
  session_.buffer().image[1] = 1;
  EntryForm form = MakeForm();
  console_.Extended(keys::kDown);
  RunPage(form);
  EXPECT_EQ(form.current(), 6);
  console_.Extended(keys::kDown).Extended(keys::kUp);
  RunPage(form);
  EXPECT_EQ(form.current(), 3);  // back over both again
}

TEST_F(SmallPage, TypedDigitThenDownStoresAndMoves) {
  EntryForm form = MakeForm();
  // Three Downs reach the number at row 8. The typed '4' starts the edit, and the Down after "42"
  // ends it and moves on to the beep field.
  console_.Extended(keys::kDown).Extended(keys::kDown).Extended(keys::kDown).Keys("42").Extended(keys::kDown);
  RunPage(form);
  EXPECT_EQ(session_.buffer().image[2], 42);
  EXPECT_EQ(form.current(), 7);
  // The draw pads with spaces, so the old wider text is overwritten; columns 4 to 14 hold eleven
  // characters.
  EXPECT_EQ(session_.screen().Row(8, 4, 14), "number: 42 ");
  EXPECT_EQ(session_.buffer().state, BufferState::kChanged);
}

TEST_F(SmallPage, KeysLeaveThePageOrChangeTheValue) {
  struct Case {
    std::vector<Key> keys;
    std::optional<FormExit> exit;
    uint8_t mode;
    BufferState state;
  };
  // z and x have no action and leave the buffer kFull. F4 marks it kChanged even though no field
  // acts on it.
  const Case cases[] = {
      {{keys::Char('Q')}, FormExit::kPgDn, 0, BufferState::kFull},  // capital Q acts as PgDn
      {{keys::Char('I')}, FormExit::kPgUp, 0, BufferState::kFull},
      {{keys::Extended(keys::kPgUp)}, FormExit::kPgUp, 0, BufferState::kFull},
      {{keys::Char(keys::kEsc)}, FormExit::kEsc, 0, BufferState::kFull},
      {{keys::Char(' '), keys::Char(' ')}, std::nullopt, 2, BufferState::kChanged},
      {{keys::Extended('=')}, std::nullopt, 1, BufferState::kChanged},  // F3 changes like space
      {{keys::Char('z'), keys::Char('x')}, std::nullopt, 0, BufferState::kFull},
      {{keys::Extended('>')}, std::nullopt, 0, BufferState::kChanged},  // F4 with no action still marks
  };
  for (const Case& c : cases) {
    // Every case shares one fixture, so the mode byte and state are reset first.
    session_.buffer().image[0] = 0;
    session_.buffer().state = BufferState::kFull;
    for (Key k : c.keys) console_.Press(k);
    EntryForm form = MakeForm();
    EXPECT_EQ(RunPage(form), c.exit);
    EXPECT_EQ(session_.buffer().image[0], c.mode);
    EXPECT_EQ(session_.buffer().state, c.state);
  }
}

// With the 'p' command the form draws once and returns kPrinted without reading a key, and it
// draws no pointer.
TEST_F(SmallPage, PrintingDrawsOnceWithoutWaiting) {
  session_.SetCommand('p');
  session_.buffer().image[2] = 7;
  EntryForm form = MakeForm();
  EXPECT_EQ(form.Run(), FormExit::kPrinted);
  EXPECT_EQ(session_.screen().Row(8, 4, 12), "number: 7");
  EXPECT_FALSE(PointerAt(5));
}

}  // namespace
}  // namespace radiobench
