#pragma once
// The drilling fluid track between the stratigraphy column and the
// trajectory track: for each section the pore pressure as a red line, the
// mud density window as a light-blue band and, where given, the fracture
// pressure as a dashed purple line, on a scale of 1.0 to 2.2 g/cm³ widened
// to hold every value. Fluid depths are vertical depths, beside the column.
#include <vector>

#include "drawing/figure.h"
#include "model/mapped_well.h"
#include "well_structure_plot/plot_layout.h"

namespace well {

// The track's density scale, left to right, and the densities marked on it.
struct DensityScale {
  double min_gcm3 = 1.0;
  double max_gcm3 = 2.2;
  std::vector<double> marks;

  // max − min, to the 0.1 the ends lie on.
  double span_gcm3() const;
};

// 1.0 to 2.2 g/cm³ when every value fits; otherwise widened in 0.1 steps to
// the values, each a density a fluid can have (others are not drawn). Marks
// at both ends and at equal steps between: four steps where their marks
// need no more than two decimals, else three, five or two.
DensityScale density_scale_of(const std::vector<FluidInterval>& intervals);

// Frame and scale, then every interval of `intervals` (sorted by mapped
// top) in their order; without intervals, frame and scale alone.
void draw_drilling_fluid_design(Figure& figure, const PlotLayout& layout, const std::vector<FluidInterval>& intervals,
                                double track_height_cm);

// Above the track's scale: its caption with the unit, and a key of a short
// pore pressure line and a patch of mud window band, drawn as the track
// draws them, with the fracture pressure line when some interval gives one.
// The key reaches up to kDrillingFluidKeyTopCm.
void draw_drilling_fluid_key(Figure& figure, const PlotLayout& layout, bool with_fracture_pressure);
inline constexpr double kDrillingFluidKeyTopCm = -1.55;

// Whether some interval gives a fracture pressure.
bool gives_fracture_pressure(const std::vector<FluidInterval>& intervals);

}  // namespace well
