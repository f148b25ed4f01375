#pragma once
// The document check's rules on what a casing programme states beyond its
// depths: where each string's cement reaches, and whether its size is a
// standard one. Thresholds beside their rules.
#include "model/finding.h"
#include "model/well_design.h"

namespace well {

// A surface string or a conductor is cemented to the surface: a cement top
// this close to it (a cellar's depth) counts as at the surface.
inline constexpr double kCementToSurfaceWithin_m = 10.0;
// Depths that differ by less than this are equal.
inline constexpr double kCementDepthTolerance_m = 1e-6;

// A cement top below its shoe (错误); a liner's above its hanger; an
// intermediate string's or a liner's below the shoe of the string it is set
// in, leaving open hole uncemented; a surface string or conductor not
// cemented to the surface (警告 each).
void check_cement_tops(const WellDesign& design, FindingList& findings);

// An outer diameter that is no standard size (警告, naming the nearest); an
// inside diameter not smaller than the outer one (错误).
void check_casing_sizes(const WellDesign& design, FindingList& findings);

}  // namespace well
