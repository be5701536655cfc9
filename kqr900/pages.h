// The two edit pages of a KQR900 buffer: the header page with the comment,
// and the repeater parameter page, which the report prints as well.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radiobench {
class Session;
struct Key;
}

namespace radiobench::kqr900 {

// Runs the header page, then the parameter page, and round again, until
// Esc returns to the main menu.
void EditPages(Session& session);

// Each page returns 1 to go to the other page and 0 for the main menu.
int HeaderPage(Session& session);
// While printing, the page is drawn once and 1 is returned at once.
int ParameterPage(Session& session);

// A new buffer ("e" with a new name): the defaults, then the pages.
void NewImage(Session& session);

// The key table of the parameter page: PgUp/PgDn 1, Esc 2, Up 3, Down 4,
// F4 6, F6 8, space 9, a digit (or a letter where the field takes
// letters) 10. Left, Right, F3, F5, F9, F10 and Enter mean nothing here.
int RepeaterKeyCode(const Key& key, bool letters);

// The number a typed quietlatch text stands for, when the entry's family
// takes it: the text's leading number rounded to a whole number (0 when it
// has none); tones 0 to 38, digital codes 0 to 777 in octal digits.
std::optional<int> AcceptCodeNumber(bool digital, std::string_view typed);

// What a CW ID entry stores: characters Morse cannot send become blanks,
// and the text is cut or filled with "_" to 32 characters.
std::string CwIdFromTyped(std::string_view typed);

}  // namespace radiobench::kqr900
