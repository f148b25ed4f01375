/*
 * Lays out a planned well path in a plane with x to the right and y downward: a vertical run to
 * the kickoff, a circular arc to A, a straight step to B and a short extension past it. plan_path
 * chooses the radius and path_on_circle places the anchor points from it. Measured depths are
 * stored beside the drawn points and may disagree with them, so station_at_measured_depth converts
 * a depth to a fraction of its arc or straight step.
 */
#include "model/trajectory_geometry.h"

#include <algorithm>
#include <cmath>

#include "model/well_type.h"

namespace well {

double degrees_to_radians(double degrees) { return degrees * (kPi / 180.0); }

bool small_angle_rule_applies(const std::string& well_type, double angle_deg) {
  return well_type == kDeviatedWell && angle_deg <= kSmallAngleLimit_deg;
}

// Guards the division by sin θ − θ in kickoff_from_target_a. For a tiny non-zero angle the sine
// rounds to the angle itself, so testing for zero alone would not be enough.
bool kickoff_follows_from_target_a(double theta_rad) {
  const double sin_theta = std::sin(theta_rad);
  return sin_theta != theta_rad && sin_theta != 0.0;
}

bool arc_follows_from_kickoff(double theta_rad) { return std::sin(theta_rad) != 0.0; }

// Eliminates the radius R from A = K + R·θ and V = K + R·sin θ. With θ = π/2, A = 1471.24 and V =
// 1300 this gives K = 1000, the start of an arc of radius 300.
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

PlannedPath plan_path(const PathInput& input) {
  const double k = input.kickoff_depth_cm;
  const double sin_theta = std::sin(degrees_to_radians(input.angle_deg));
  const bool from_vertical_depth = input.a_vertical_depth_cm && sin_theta != 0.0;
  // The arc descends radius · sin θ between kickoff and A, so a known vertical depth fixes the
  // radius. Without one, or with a zero sine, the radius is a fixed fraction of the measured
  // length.
  const double radius = from_vertical_depth ? (*input.a_vertical_depth_cm - k) / sin_theta
                                            : (input.a_measured_depth_cm - k) / kFallbackArcDivisor;
  const double a_md = input.a_measured_depth_cm;
  // The input's measured depths are passed on, so they are kept even where the drawn arc has
  // another length.
  PlannedPath path = path_on_circle(input.origin_x_cm, k, input.angle_deg, radius, input.ab_length_cm,
                                    PathDepths{k, a_md, input.b_measured_depth_cm.value_or(a_md + input.ab_length_cm)});
  path.radius_from_vertical_depth = from_vertical_depth;
  return path;
}

PlannedPath straight_path(double origin_x_cm, double kickoff_depth_cm) {
  PlannedPath path;
  // With A and B at the same depth, extend_path_to leaves this path unchanged.
  path.kickoff = path.centre = path.a = path.b = path.extension = {origin_x_cm, kickoff_depth_cm};
  path.depths = {kickoff_depth_cm, kickoff_depth_cm, kickoff_depth_cm};
  return path;
}

PlannedPath path_on_circle(double origin_x_cm, double kickoff_depth_cm, double angle_deg, double radius_cm,
                           double ab_length_cm, std::optional<PathDepths> depths) {
  PlannedPath path;
  path.theta_rad = degrees_to_radians(angle_deg);
  path.radius_cm = radius_cm;
  const double sin_theta = std::sin(path.theta_rad);
  const double cos_theta = std::cos(path.theta_rad);
  const double r = radius_cm;
  path.kickoff = {origin_x_cm, kickoff_depth_cm};
  // The arc leaves the kickoff point heading straight down: its centre lies
  // level with it, one radius to the right.
  path.centre = {origin_x_cm + r, kickoff_depth_cm};
  // This equals r · (1 − cos θ) right of the kickoff and r · sin θ below it: 50 and 86.6 for r =
  // 100 at 60°.
  path.a = {path.centre.x_cm + r * std::cos(kPi - path.theta_rad), path.centre.y_cm + r * std::sin(kPi - path.theta_rad)};
  const double length = ab_length_cm;
  path.b = {path.a.x_cm + length * sin_theta, path.a.y_cm + length * cos_theta};
  path.extension = {path.b.x_cm + (length / 10.0) * sin_theta, path.b.y_cm + (length / 10.0) * cos_theta};
  if (depths) {
    path.depths = *depths;
  } else {
    const double a_depth = kickoff_depth_cm + radius_cm * path.theta_rad;
    path.depths = {kickoff_depth_cm, a_depth, a_depth + ab_length_cm};
  }
  return path;
}

namespace {

// The anchors in order: A no shallower than K, B no shallower than A.
PathDepths ordered(const PathDepths& depths) {
  // A is raised before B is compared with it, so K 1000, A 900, B 950 become 1000 three times and
  // no interval is negative.
  PathDepths in_order = depths;
  in_order.a_cm = std::max(depths.a_cm, depths.kickoff_cm);
  in_order.b_cm = std::max(depths.b_cm, in_order.a_cm);
  return in_order;
}

// `from` moved by `fraction` of the step from A to B.
PathPoint stepped(PathPoint from, const PlannedPath& path, double fraction) {
  return {from.x_cm + fraction * (path.b.x_cm - path.a.x_cm), from.y_cm + fraction * (path.b.y_cm - path.a.y_cm)};
}

}  // namespace

double path_end_depth(const PathDepths& depths) {
  const PathDepths d = ordered(depths);
  // The tenth matches the extension drawn by path_on_circle: A 1500 and B 1700 end at 1720.
  return d.b_cm + (d.b_cm - d.a_cm) / 10.0;
}

double path_end_depth(const PlannedPath& path) {
  const double e = path_end_depth(path.depths);
  return path.reaches_cm ? std::max(e, *path.reaches_cm) : e;
}

void extend_path_to(PlannedPath& path, double depth_cm) {
  const PathDepths d = ordered(path.depths);
  // The negated comparisons also reject NaN. A path can only be lengthened, and A and B must
  // differ in depth because their difference is the divisor below.
  if (!std::isfinite(depth_cm) || !(depth_cm > path_end_depth(path)) || !(d.b_cm > d.a_cm)) return;
  path.reaches_cm = depth_cm;
  // For A 1500, B 1700 and a depth of 1800 the extension ends half an AB step past B.
  path.extension = stepped(path.b, path, (depth_cm - d.b_cm) / (d.b_cm - d.a_cm));
}

PathStation station_at_measured_depth(const PlannedPath& path, double depth_cm) {
  const PathDepths d = ordered(path.depths);
  PathStation station;
  if (depth_cm <= d.kickoff_cm) {
    station.point = {path.kickoff.x_cm, depth_cm};
    return station;
  }
  if (depth_cm <= d.a_cm) {
    // On the arc: the inclination grows in proportion to the depth drilled.
    const double inclination = (depth_cm - d.kickoff_cm) / (d.a_cm - d.kickoff_cm) * path.theta_rad;
    // The angle about the centre falls from π at the kickoff to π − θ at A.
    station.arc_angle_rad = kPi - inclination;
    station.point = {path.centre.x_cm + path.radius_cm * std::cos(station.arc_angle_rad),
                     path.centre.y_cm + path.radius_cm * std::sin(station.arc_angle_rad)};
    // An arc drawn with a negative radius runs the other way round its circle.
    const double sense = path.radius_cm < 0.0 ? -1.0 : 1.0;
    station.direction = {sense * std::sin(inclination), sense * std::cos(inclination)};
    return station;
  }
  station.arc_angle_rad = kPi - path.theta_rad;
  const double dx = path.b.x_cm - path.a.x_cm;
  const double dy = path.b.y_cm - path.a.y_cm;
  const double length = std::hypot(dx, dy);
  station.direction = length > 0.0 ? PathPoint{dx / length, dy / length}
                                   : PathPoint{std::sin(path.theta_rad), std::cos(path.theta_rad)};
  // This test must come first: when A and B share a depth, anything deeper ends here, before the
  // divisions by their difference. Depths past the end stay at the extension point.
  if (depth_cm >= path_end_depth(path)) {
    station.point = path.extension;
  } else if (depth_cm <= d.b_cm) {
    station.point = stepped(path.a, path, (depth_cm - d.a_cm) / (d.b_cm - d.a_cm));
  } else {
    station.point = stepped(path.b, path, (depth_cm - d.b_cm) / (d.b_cm - d.a_cm));
  }
  return station;
}

}  // namespace well
