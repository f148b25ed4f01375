/*
 * Computes the build-up part of a well path: an arc of a circle from the kickoff point to point A,
 * then a straight run to B and a short extension. With radius R and angle θ, A's measured depth is
 * kickoff + R·θ and its vertical depth is kickoff + R·sin θ; the solvers rearrange this pair for
 * whichever value is wanted. The two "follows" predicates tell whether the divisions involved are
 * defined. build_up_path chooses a radius and leaves the points to path_on_circle.
 */
#include "common/trajectory_geometry.h"

#include <cmath>

#include "common/well_type.h"

namespace well {

double degrees_to_radians(double degrees) { return degrees * (kPi / 180.0); }

bool small_angle_rule_applies(const std::string& well_type, double angle_deg) {
  return well_type == kDeviatedWell && angle_deg <= kSmallAngleLimit_deg;
}

// The comparison is exact: at θ = 0, or an angle so small that its sine rounds to θ, the divisor
// in kickoff_from_target_a would be zero.
bool kickoff_follows_from_target_a(double theta_rad) {
  const double sin_theta = std::sin(theta_rad);
  return sin_theta != theta_rad && sin_theta != 0.0;
}

bool arc_follows_from_kickoff(double theta_rad) { return std::sin(theta_rad) != 0.0; }

// Eliminating R from the two depth equations leaves the kickoff depth. With θ = π/2, measured
// depth 1157.08 and vertical depth 1100, this is (1157.08 − 1727.88) / (1 − 1.5708), about 1000,
// which fits R = 100.
double kickoff_from_target_a(double a_depth, double a_vertical_depth, double theta_rad) {
  const double sin_theta = std::sin(theta_rad);
  return (a_depth * sin_theta - a_vertical_depth * theta_rad) / (sin_theta - theta_rad);
}

BuildUpCompletion target_a_from_kickoff(double kickoff_depth, double a_vertical_depth, double theta_rad) {
  const double radius = (a_vertical_depth - kickoff_depth) / std::sin(theta_rad);
  return {radius * theta_rad + kickoff_depth, radius};
}

BuildUpCompletion a_vertical_depth_from_kickoff(double kickoff_depth, double a_depth, double theta_rad) {
  const double radius = (a_depth - kickoff_depth) / theta_rad;
  return {radius * std::sin(theta_rad) + kickoff_depth, radius};
}

BuildUpPath build_up_path(const BuildUpPathInput& input) {
  const double k = input.kickoff_depth_cm;
  const double sin_theta = std::sin(degrees_to_radians(input.angle_deg));
  const bool from_vertical_depth = input.a_vertical_depth_cm && sin_theta != 0.0;
  // Without a vertical depth, or with a zero sine, the radius comes from the measured length alone
  // and does not depend on the angle.
  const double radius = from_vertical_depth ? (*input.a_vertical_depth_cm - k) / sin_theta
                                            : (input.a_measured_depth_cm - k) / kFallbackArcDivisor;
  BuildUpPath path = path_on_circle(input.origin_x_cm, k, input.angle_deg, radius, input.ab_length_cm);
  path.radius_from_vertical_depth = from_vertical_depth;
  return path;
}

BuildUpPath path_on_circle(double origin_x_cm, double kickoff_depth_cm, double angle_deg, double radius_cm,
                           double ab_length_cm) {
  BuildUpPath path;
  path.theta_rad = degrees_to_radians(angle_deg);
  path.radius_cm = radius_cm;
  const double sin_theta = std::sin(path.theta_rad);
  const double cos_theta = std::cos(path.theta_rad);
  const double r = radius_cm;
  path.kickoff = {origin_x_cm, kickoff_depth_cm};
  // The arc leaves the kickoff point heading straight down: its centre lies
  // level with it, one radius to the right.
  path.centre = {origin_x_cm + r, kickoff_depth_cm};
  // Since cos(π − θ) = −cos θ and sin(π − θ) = sin θ, A lies R·(1 − cos θ) to the right of the
  // kickoff and R·sin θ below it; at 90° that is R each way.
  path.a = {path.centre.x_cm + r * std::cos(kPi - path.theta_rad), path.centre.y_cm + r * std::sin(kPi - path.theta_rad)};
  const double length = ab_length_cm;
  path.b = {path.a.x_cm + length * sin_theta, path.a.y_cm + length * cos_theta};
  path.extension = {path.b.x_cm + (length / 10.0) * sin_theta, path.b.y_cm + (length / 10.0) * cos_theta};
  return path;
}

}  // namespace well
