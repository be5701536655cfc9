// The header at the top of every page and the help line at its foot.
#include "shell/session.h"

namespace radiobench {

Colour Session::Shade(Colour c) const {
  if (flags_.monochrome && c.bg != 0) return Colour{c.fg, 7};
  return c;
}

// In monochrome the bar and the help-line label are in reverse video.
Colour Session::BarColour() const { return flags_.monochrome ? kReverse : profile_.barColour; }
Colour Session::LabelColour() const { return flags_.monochrome ? kReverse : profile_.labelColour; }

void Session::DrawPageHeader(int pageNumber) {
  screen_.SetCursor(CursorShape::kHidden);
  screen_.Clear();
  screen_.SetColour(kNormal);
  const bool shortHeader = pageNumber == 2;
  int lastRow = 1;
  for (const HeaderItem& item : profile_.header) {
    if (shortHeader && item.row > 1) continue;
    std::string text = item.label;
    if (item.value) text += item.value(*this);
    screen_.PutText(item.row, item.col, text);
    lastRow = std::max(lastRow, item.row);
  }
  if (!shortHeader) {
    std::string bar = std::string(36, '-') + profile_.name + std::string(37, '-');
    screen_.PutText(profile_.barRow, 1, bar, BarColour());
    lastRow = std::max(lastRow, profile_.barRow);
  }
  screen_.SetColour(kNormal);
  screen_.Locate(lastRow + 1, 1);
}

void Session::DrawHelpLine() {
  screen_.Blank(25, 1, 79);
  screen_.PutText(25, 1, "  choose one:", LabelColour());
  screen_.Print(profile_.texts.helpLine);
}

}  // namespace radiobench
