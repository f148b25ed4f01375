#pragma once
// Shared set-up of the open-hole and casing drawing tests: a plotter whose
// well type is set by hand, small mapped tables written to a scratch folder,
// and trajectory geometry placed from kickoff depth, radius, angle and A–B
// length by the one path computation, as the trajectory track hands it over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well::testing {

// Reference values below are given to four decimals.
inline constexpr double kQuotedTolerance = 5e-5;


// A plotter without a document (so no pilot hole guide line), drawn as the
// given well type; tables are written into its scratch folder.
struct BorePlotter {
  ScratchDir dir;
  std::unique_ptr<StratigraphyPlotter> plotter;

  explicit BorePlotter(const std::string& well_type, bool drawn_horizontal = false) {
    console_of([&] {
      plotter = std::make_unique<StratigraphyPlotter>(
          (dir / "stratigraphy.csv").string(), (dir / "drilling_fluid_pressure.csv").string(),
          (dir / "deviationData.csv").string(), (dir / "hole_sections.csv").string(),
          (dir / "casing_sections.csv").string(), (dir / "absent_well_data.json").string());
    });
    plotter->well_type = well_type;
    plotter->is_horizontal_well = drawn_horizontal;
  }

  PlotTable table(const std::string& name, const std::vector<std::string>& lines) const {
    dir.write(name, csv_bytes(lines));
    return PlotTable::read((dir / name).string());
  }
};

inline double radians(double degrees) { return degrees_to_radians(degrees); }

// Geometry of a deviated or horizontal well on a circle of the given radius.
inline TrajectoryGeometry deviated_geometry(double origin_x, double kickoff, double radius, double angle_deg,
                                            double ab_distance) {
  return geometry_of(path_on_circle(origin_x, kickoff, angle_deg, radius, ab_distance));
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

inline void expect_points(const std::vector<PlotPoint>& actual, const std::vector<PlotPoint>& expected,
                          const std::string& label, double tolerance = kQuotedTolerance) {
  ASSERT_EQ(actual.size(), expected.size()) << label;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    expect_point(actual[i], expected[i].x, expected[i].y, label + " point " + std::to_string(i), tolerance);
  }
}

// A vertical wall from (x, top) to (x, bottom).
inline void expect_vertical_wall(const DrawnLine& line, double x, double top, double bottom,
                                 const std::string& label) {
  expect_points(line.points, {{x, top}, {x, bottom}}, label, 1e-12);
}

}  // namespace well::testing
