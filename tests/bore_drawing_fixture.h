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

inline double radians(double degrees) { return degrees_to_radians(degrees); }

// Geometry of a deviated or horizontal well on a circle of the given radius,
// whose measured depths are the drawn lengths: A lies R·θ below the kickoff
// point, B the A–B distance below A.
inline PlannedPath deviated_geometry(double origin_x, double kickoff, double radius, double angle_deg,
                                            double ab_distance) {
  const double a_depth = kickoff + radius * radians(angle_deg);
  return path_on_circle(origin_x, kickoff, angle_deg, radius, ab_distance,
                        PathDepths{kickoff, a_depth, a_depth + ab_distance});
}

// The same path with the measured depths of A and B given.
inline PlannedPath deviated_geometry_with_depths(double origin_x, double kickoff, double radius,
                                                        double angle_deg, double ab_distance, double a_depth,
                                                        double b_depth) {
  return path_on_circle(origin_x, kickoff, angle_deg, radius, ab_distance, PathDepths{kickoff, a_depth, b_depth});
}

// A straight well: every point on the kickoff point.
inline PlannedPath straight_geometry(double origin_x, double kickoff) { return straight_path(origin_x, kickoff); }

inline void expect_point(PlotPoint actual, double x, double y, const std::string& label,
                         double tolerance = kQuotedTolerance) {
  EXPECT_NEAR(actual.x, x, tolerance) << label << " x";
  EXPECT_NEAR(actual.y, y, tolerance) << label << " y";
}

}  // namespace well::testing
