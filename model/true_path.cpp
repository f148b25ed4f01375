/*
 * Answers depth queries on one path from two sources: an attached survey answers alone; otherwise
 * the arc is worked out here, vertical down to K, by the fraction of θ as far as A, then along the
 * straight tangent.
 */
#include "model/true_path.h"

#include <cmath>

#include "model/survey_geometry.h"
#include "model/trajectory_geometry.h"

namespace well {

double TruePath::radius_m() const {
  const double theta = degrees_to_radians(angle_deg);
  // V wins over the measured arc length, unless sin θ is 0 and cannot divide.
  if (a_tvd_m && std::sin(theta) != 0.0) return (*a_tvd_m - kickoff_m) / std::sin(theta);
  return theta > 0.0 ? (a_m - kickoff_m) / theta : 0.0;
}

double TruePath::build_rate_deg_per_30m() const {
  const double length = a_m - kickoff_m;
  return length > 0.0 ? angle_deg / length * kBuildRateLength_m : 0.0;
}

TrueStation TruePath::at(double md_m) const {
  if (survey) {
    const PathPosition position = position_at_md(*survey, md_m);
    return {md_m,           position.inclination_deg, position.tvd_m,     position.displacement_m,
            position.azimuth_deg, position.north_m, position.east_m, position.vertical_section_m,
            position.dogleg_deg_per_30m};
  }
  if (md_m <= kickoff_m || angle_deg <= 0.0 || a_m <= kickoff_m) return {md_m, 0.0, md_m, 0.0};
  const double theta = degrees_to_radians(angle_deg);
  const double radius = radius_m();
  if (md_m <= a_m) {
    // With K 1000, A 1900, θ 60° and no V, depth 1450 is halfway: 30°, radius about 859.4,
    // vertical depth about 1429.7.
    const double phi = theta * (md_m - kickoff_m) / (a_m - kickoff_m);
    return {md_m, phi * 180.0 / kPi, kickoff_m + radius * std::sin(phi), radius * (1.0 - std::cos(phi))};
  }
  const double a_tvd = kickoff_m + radius * std::sin(theta);
  const double a_displacement = radius * (1.0 - std::cos(theta));
  const double beyond = md_m - a_m;
  return {md_m, angle_deg, a_tvd + beyond * std::cos(theta), a_displacement + beyond * std::sin(theta)};
}

}  // namespace well
