// The parts of a report that a fill reads, in the order the report has
// them. Each part finds its lines through the reader and stores what they
// show into the image; a value its field cannot take stops the fill.
#pragma once

#include "kqp240/image.h"
#include "kqp240/report_reader.h"

namespace radiobench {
class Session;
}

namespace radiobench::kqp240 {

// The repertory numbers (display models), the quick numbers, the radio
// parameters and the internal-parameters line; then the dividers of the
// radio type the report names, so that the systems' frequencies can be
// stored.
void ReadRadioParameters(ReportReader& in, PortableImage& image);

// Every system section up to the end of the report.
void ReadSystems(Session& session, ReportReader& in, PortableImage& image);

}  // namespace radiobench::kqp240
