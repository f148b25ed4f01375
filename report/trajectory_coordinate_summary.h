#pragma once
// The detailed report's summary of the drawn path's key points: the plan
// the diagram drew, recorded as the console said it while drawing, so the
// report's coordinates and the console's are the same numbers.
#include <optional>

#include "common/console.h"
#include "model/trajectory_geometry.h"
#include "report/run_record.h"

namespace well {

// Records the six calculation lines and the plotting details of the drawn
// path in the run's record. A well drawn straight, and a diagram that was
// never planned, record nothing and say why.
void calculate_and_add_coordinates(RunRecord& record, bool drawn_straight, const std::optional<DrawnPathPlan>& plan,
                                   Console& console);

}  // namespace well
