#pragma once
// The stratigraphy column at the left of the diagram: one rectangle per
// layer over its mapped depths, the layer's name in it and its bottom depth
// in whole metres to its left.
#include <cstddef>
#include <vector>

#include "drawing/color.h"
#include "drawing/figure.h"
#include "model/mapped_well.h"
#include "well_structure_plot/plot_layout.h"

namespace well {

// Colours of the layers from the top down: a table of twenty earth tones,
// greys and blues, or for more layers the qualitative palette spread over
// them.
std::vector<Color> get_layer_colors(std::size_t layer_count);

// `layers` in ascending mapped top, as the figure layout sorts them. A
// bottom depth that is not finite is a WellError.
void draw_stratigraphy_column(Figure& figure, const PlotLayout& layout, const std::vector<MappedLayer>& layers);

}  // namespace well
