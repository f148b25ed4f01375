#pragma once
// The open hole in the trajectory track: two gray walls half the hole's
// drawing width either side of the planned path.
#include "common/console.h"
#include "drawing/figure.h"
#include "well_structure_plot/plot_layout.h"
#include "well_structure_plot/plot_table.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// Above the kickoff point each hole section keeps its own width; below it
// the hole is one bore of the deepest section's width along the arc, then
// the straight section (deviated well) or level to the extension point
// (well drawn as horizontal). A straight well stops at the kickoff point and
// says so. A bad hole table is a WellError and nothing is drawn.
void draw_wellbore(Figure& figure, const PlotLayout& layout, const PlotTable& hole_sections,
                   const TrajectoryGeometry& geometry, Console& console);

}  // namespace well
