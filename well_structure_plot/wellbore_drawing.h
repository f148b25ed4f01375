#pragma once
// The open hole in the trajectory track: two gray walls half the hole's
// drawing width either side of the planned path.
#include "common/console.h"
#include "drawing/figure.h"
#include "model/mapped_well.h"
#include "well_structure_plot/plot_layout.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// The width of a hole's walls.
inline constexpr double kHoleWallWidthPt = 1.0;

// Each hole section is drawn over its own depths with its own width:
// straight down above the kickoff point, then along the arc and the straight
// part beyond A to its bottom's point on the path (or the path's end). The
// vertical parts of all sections come first. A straight well stops at the
// kickoff point and says so; without sections no hole is drawn.
void draw_wellbore(Figure& figure, const PlotLayout& layout, const std::vector<BoreInterval>& hole_sections,
                   const PlannedPath& geometry, Console& console);

}  // namespace well
