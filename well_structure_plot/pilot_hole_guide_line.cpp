#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {

// TODO: the pilot hole guide line.
std::optional<PilotHoleGuideLine> StratigraphyPlotter::load_and_map_pilot_hole_guide_line() const {
  return std::nullopt;
}
void StratigraphyPlotter::draw_pilot_hole_guide_line(Figure&, const TrajectoryGeometry&) const {}

}  // namespace well
