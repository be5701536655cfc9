// The radio-type menu of "e" and "y": a dash or a remote radio, standard
// or non-standard, and the synthesizer defaults that go with it.
#pragma once

#include "kqm460/beside_image.h"
#include "kqm460/synthesizer.h"

namespace radiobench {
class Session;
}

namespace radiobench::kqm460 {

// Shows the menu until a type is chosen and stores it. True when the type
// is a non-standard one, whose synthesizer page comes next.
bool SelectRadioType(Session& session, BesideImage& beside);

// The divider checks on row 5 of the page being shown.
void ShowDividerChecks(Session& session, const DividerChecks& checks);

}  // namespace radiobench::kqm460
