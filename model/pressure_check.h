#pragma once
// The document check's rules on the drilling-fluid design: densities a
// fluid or a formation cannot have, a mud window against the fracture
// pressure, and the intervals' depths read as vertical depths. Thresholds
// beside their rules.
#include "model/finding.h"
#include "model/well_design.h"

namespace well {

// Fluid intervals are vertical depths: a deviated well's interval ending
// this far below its vertical depth at total depth, though no deeper than
// its total depth (plus as much) and below the stratigraphic column, was
// most likely written in measured depth.
inline constexpr double kFluidBelowWellMargin_m = 50.0;
// Densities that differ by less than this are equal.
inline constexpr double kDensityTolerance_gcm3 = 1e-9;
// Depths that differ by less than this are equal.
inline constexpr double kFluidDepthTolerance_m = 1e-6;

// A density outside kLowestDensity_gcm3..kHighestDensity_gcm3 (错误); a
// pore pressure at or above the fracture pressure (错误); a window whose
// max is above the fracture pressure (警告); intervals written in measured
// depth, or stopping above the well's vertical depth at total depth (警告).
// `column_bottom_m`: the stratigraphic column's bottom, 0 when unknown.
void check_pressures(const WellDesign& design, double column_bottom_m, FindingList& findings);

}  // namespace well
