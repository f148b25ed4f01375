#pragma once
// The casing strings in the trajectory track: two walls in the string's
// colour, with a head at the lower end, a hanger where the string is hung
// below the surface and dotted filling down the outside of the walls.
#include <cstddef>
#include <vector>

#include "drawing/color.h"
#include "drawing/figure.h"
#include "well_structure_plot/plot_layout.h"
#include "well_structure_plot/plot_table.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// One colour per string, in the order of ascending mapped top; the casing
// notes wear the same colours.
std::vector<Color> get_casing_colors(std::size_t string_count);

// Every string down to the kickoff point; the last string of a deviated or
// horizontal well goes on along the planned path and carries its head at the
// path's end. A bad casing table is a WellError and nothing is drawn.
void draw_casing(Figure& figure, const PlotLayout& layout, const PlotTable& casing_sections,
                 const TrajectoryGeometry& geometry);

}  // namespace well
