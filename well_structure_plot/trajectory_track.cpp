#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {

// TODO: frame, planned path and markers of the trajectory track.
std::optional<TrajectoryTrackResult> StratigraphyPlotter::draw_trajectory_design(Figure&, const PlotTable&,
                                                                                 const PlotTable&, const PlotTable&,
                                                                                 double, std::optional<PlotPoint>) {
  return std::nullopt;
}

}  // namespace well
