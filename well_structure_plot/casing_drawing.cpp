#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {

// TODO: casing strings with heads, hangers and head filling.
void StratigraphyPlotter::draw_casing(Figure&, const PlotTable&, const TrajectoryGeometry&) const {}
std::vector<Color> StratigraphyPlotter::get_casing_colors(std::size_t) const { return {}; }
void StratigraphyPlotter::draw_vertical_casing_section(Figure&, double, double, double, double, const Color&,
                                                       bool) const {}
void StratigraphyPlotter::draw_hanger(Figure&, double, double, double, const Color&) const {}
void StratigraphyPlotter::draw_casing_head_filling(Figure&, double, double, double, double, const Color&) const {}
ArcEndPoints StratigraphyPlotter::draw_curved_casing_section(Figure&, double, double, double, double, double, double,
                                                             const Color&) const {
  return {};
}
void StratigraphyPlotter::draw_inclined_casing_section(Figure&, double, double, double, double, double, double,
                                                       double, double, double, double, const Color&, bool) const {}
void StratigraphyPlotter::draw_horizontal_casing_extension(Figure&, const ArcEndPoints&, double, const Color&,
                                                           bool) const {}

}  // namespace well
