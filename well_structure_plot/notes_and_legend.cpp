#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {

// TODO: hole and casing notes, depth legend.
void StratigraphyPlotter::draw_hole_and_casing_notes(Figure&, const PlotTable&, const PlotTable&, double, double,
                                                     double) const {}
void StratigraphyPlotter::draw_depth_legend(Figure&, const PlotTable&, double) const {}

}  // namespace well
