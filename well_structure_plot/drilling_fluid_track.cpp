#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {

// TODO: the density scale, pore pressure lines and mud window bands.
void StratigraphyPlotter::draw_drilling_fluid_design(Figure&, const PlotTable&, double) const {}

}  // namespace well
