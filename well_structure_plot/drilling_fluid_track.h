#pragma once
// The drilling fluid track between the stratigraphy column and the
// trajectory track: for each section the pore pressure as a red line and the
// mud density window as a light-blue band, on a scale of 1.0 to 2.2 g/cm³.
#include <vector>

#include "drawing/figure.h"
#include "model/mapped_well.h"
#include "well_structure_plot/plot_layout.h"

namespace well {

// Frame and scale, then every interval of `intervals` (sorted by mapped
// top) in their order; without intervals, frame and scale alone.
void draw_drilling_fluid_design(Figure& figure, const PlotLayout& layout, const std::vector<FluidInterval>& intervals,
                                double track_height_cm);

// Above the track's scale: its caption with the unit, and a key of a short
// pore pressure line and a patch of mud window band, drawn as the track
// draws them. The key reaches up to kDrillingFluidKeyTopCm.
void draw_drilling_fluid_key(Figure& figure, const PlotLayout& layout);
inline constexpr double kDrillingFluidKeyTopCm = -1.55;

}  // namespace well
