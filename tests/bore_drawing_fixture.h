#pragma once
// Shared set-up of the open-hole, casing and wall tests: trajectory
// geometry placed from kickoff depth, radius, angle and A–B length the way
// the trajectory track hands it over, and point expectations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well::testing {

// Reference values below are given to four decimals.
inline constexpr double kQuotedTolerance = 5e-5;

inline double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Geometry of a deviated or horizontal well: centre beside the kickoff
// point, A at the end of the arc, B and E along the inclination.
inline TrajectoryGeometry deviated_geometry(double origin_x, double kickoff, double radius, double angle_deg,
                                            double ab_distance) {
  const double theta = radians(angle_deg);
  TrajectoryGeometry g;
  g.origin_x = origin_x;
  g.kickoff_depth = kickoff;
  g.aux_x = origin_x + radius;
  g.aux_y = kickoff;
  g.radius = radius;
  g.deviation_angle_rad = theta;
  g.a_x = g.aux_x + radius * std::cos(std::numbers::pi - theta);
  g.a_y = g.aux_y + radius * std::sin(std::numbers::pi - theta);
  g.b_x = g.a_x + ab_distance * std::sin(theta);
  g.b_y = g.a_y + ab_distance * std::cos(theta);
  g.extend_x = g.b_x + ab_distance / 10.0 * std::sin(theta);
  g.extend_y = g.b_y + ab_distance / 10.0 * std::cos(theta);
  return g;
}

// A straight well: every point on the kickoff point.
inline TrajectoryGeometry straight_geometry(double origin_x, double kickoff) {
  TrajectoryGeometry g;
  g.origin_x = origin_x;
  g.kickoff_depth = kickoff;
  g.aux_x = g.a_x = g.b_x = g.extend_x = origin_x;
  g.aux_y = g.a_y = g.b_y = g.extend_y = kickoff;
  return g;
}

inline void expect_point(PlotPoint actual, double x, double y, const std::string& label,
                         double tolerance = kQuotedTolerance) {
  EXPECT_NEAR(actual.x, x, tolerance) << label << " x";
  EXPECT_NEAR(actual.y, y, tolerance) << label << " y";
}

}  // namespace well::testing
