#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {

// TODO: figure layout, stratigraphy column and the tracks; until they exist
// every plot ends here with a clear message instead of a blank image.
void StratigraphyPlotter::create_combined_plot(const PlotTable&, const PlotTable&, const PlotTable&, const PlotTable&,
                                               const PlotTable&, const std::string&) {
  throw WellError("绘图功能尚未完成");
}

}  // namespace well

namespace well {

// TODO: layer colours.
std::vector<Color> StratigraphyPlotter::get_layer_colors(std::size_t) const { return {}; }

}  // namespace well
