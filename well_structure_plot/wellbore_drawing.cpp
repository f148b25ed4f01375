#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {

// TODO: the open-hole walls along the trajectory.
void StratigraphyPlotter::draw_wellbore(Figure&, const PlotTable&, const TrajectoryGeometry&) const {}
void StratigraphyPlotter::draw_vertical_wellbore_section(Figure&, double, double, double, double) const {}
ArcEndPoints StratigraphyPlotter::draw_curved_wellbore_section(Figure&, double, double, double, double, double,
                                                               double) const {
  return {};
}
void StratigraphyPlotter::draw_horizontal_wellbore_extension(Figure&, const ArcEndPoints&, double) const {}
void StratigraphyPlotter::draw_inclined_wellbore_section(Figure&, double, double, double, double, double, double,
                                                         double, double, double, double) const {}

}  // namespace well
