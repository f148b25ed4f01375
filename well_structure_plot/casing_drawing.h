#pragma once
// The casing strings in the trajectory track: two walls in the string's
// colour, with a head at the lower end, a hanger where the string is hung
// below the surface and dotted filling along the outside of the walls.
#include <cstddef>
#include <vector>

#include "drawing/color.h"
#include "drawing/figure.h"
#include "model/mapped_well.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// One colour per string, in the order of ascending mapped top; the casing
// notes wear the same colours.
std::vector<Color> get_casing_colors(std::size_t string_count);

// Every string over its own depths, top to shoe: its walls straight down
// above the kickoff point and along the path below it, to its bottom's point
// on the path (or the path's end), where its shoe points along the path; a
// hanger at its top when it hangs below the surface (turned with the path
// below the kickoff point); the filling along the path from its top to its
// shoe.
// `hole_sections`: the open hole the strings stand in; where a string's
// annulus is narrower than its filling band, the filling keeps to the wall
// (one column of dots) so that the hole's wall shows.
void draw_casing(Figure& figure, const std::vector<BoreInterval>& casing_sections, const PlannedPath& geometry,
                 const std::vector<BoreInterval>& hole_sections = {});

}  // namespace well
