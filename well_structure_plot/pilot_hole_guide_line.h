#pragma once
// The pilot hole guide line of a deviated or horizontal well: the walls of a
// pilot hole drilled straight down past the kickoff point, drawn as two
// dashed vertical lines about the vertical part of the well path. Its
// depths come from the document's wellboreStructure.pilotHoleGuideLine,
// filled in where missing, and are mapped through the depth scale.
#include <optional>

#include "common/console.h"
#include "drawing/figure.h"
#include "well_structure_plot/loaded_well.h"
#include "well_structure_plot/plot_layout.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// The guide line as it is drawn.
struct PilotHoleGuideLine {
  double top_depth_m = 0.0;
  double bottom_depth_m = 0.0;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
  double mapped_diameter_cm = 0.0;
  bool highlight = false;
};

// The guide line of the layout's document with its depths filled in and
// mapped, printing where each came from; nothing (with the reason printed)
// when it is not to be drawn. A guide line or structure that is not an
// object, a value that is not a number and a depth the well's depth scale
// cannot map are WellErrors.
std::optional<PilotHoleGuideLine> load_and_map_pilot_hole_guide_line(const PlotLayout& layout, const LoadedWell& well,
                                                                     Console& console);

// Loads the guide line and draws its two walls about the path's vertical part.
void draw_pilot_hole_guide_line(Figure& figure, const PlotLayout& layout, const LoadedWell& well,
                                const PlannedPath& geometry, Console& console);

}  // namespace well
