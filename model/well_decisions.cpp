/*
 * Compares type names exactly; a deviated well without a mapped angle is not drawn as horizontal,
 * and the width follows the caller's horizontal flag before it looks at the type.
 */
#include "model/well_decisions.h"

#include "model/drawing_scale.h"
#include "model/well_type.h"

namespace well {

bool drawn_as_horizontal(const std::string& well_type, std::optional<double> mapped_angle_deg) {
  if (well_type == kHorizontalWell) return true;
  return well_type == kDeviatedWell && mapped_angle_deg && *mapped_angle_deg >= kDrawnHorizontalFrom_deg;
}

double trajectory_track_width_cm(const std::string& well_type, bool drawn_horizontal) {
  if (drawn_horizontal) return kHorizontalTrajectoryWidth_cm;
  if (well_type == kDeviatedWell) return kDeviatedTrajectoryWidth_cm;
  return kStraightTrajectoryWidth_cm;
}

}  // namespace well
