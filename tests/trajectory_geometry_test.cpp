#include "well_structure_plot/trajectory_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <tuple>

#include "tests/plot_layout_fixture.h"
#include "tests/test_support.h"

namespace well {
namespace {

using plot_testing::deviation_table;

constexpr double kTolerance = 5e-5;  // the worked values are quoted to four decimals

// A deviated or horizontal well's plan, which reads the table alone and prints nothing.
std::optional<TrajectoryPlan> plan_from_table(const TrajectorySettings& settings, const DeviationTable& table) {
  StringConsole console;
  LoadedWell well;
  well.deviation = table;
  auto plan = plan_trajectory(settings, well, console);
  EXPECT_EQ(console.text(), "");
  return plan;
}

TrajectorySettings settings_for(const std::string& well_type, double width_cm, bool drawn_horizontal) {
  TrajectorySettings settings;
  settings.well_type = well_type;
  settings.trajectory_width_cm = width_cm;
  settings.is_horizontal_well = drawn_horizontal;
  return settings;
}

// The thirteen values that place a path, as the worked examples quote them.
struct PathValues {
  double origin_x, origin_y, kickoff_depth, aux_x, aux_y, radius, angle_rad, a_x, a_y, b_x, b_y, extend_x, extend_y;
};

void expect_geometry(const PlannedPath& g, const PathValues& want, const std::string& label) {
  const std::pair<double, double> values[] = {
      {g.kickoff.x_cm, want.origin_x},   {0.0, want.origin_y},          {g.kickoff.y_cm, want.kickoff_depth},
      {g.centre.x_cm, want.aux_x},       {g.centre.y_cm, want.aux_y},   {g.radius_cm, want.radius},
      {g.theta_rad, want.angle_rad},     {g.a.x_cm, want.a_x},          {g.a.y_cm, want.a_y},
      {g.b.x_cm, want.b_x},              {g.b.y_cm, want.b_y},          {g.extension.x_cm, want.extend_x},
      {g.extension.y_cm, want.extend_y},
  };
  const char* names[] = {"origin_x", "origin_y", "kickoff_depth", "aux_x", "aux_y", "radius", "deviation_angle_rad",
                         "a_x",      "a_y",      "b_x",           "b_y",   "extend_x", "extend_y"};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_NEAR(values[i].first, values[i].second, kTolerance) << label << ": " << names[i];
  }
}

struct WorkedExample {
  const char* label;
  TrajectorySettings settings;
  std::string angle;
  PathValues want;
};

TEST(PlannedPath, WorkedExamplesOfDeviatedAndHorizontalWells) {
  const double pi = std::numbers::pi;
  const PathValues horizontal{9.123, 0, 5.0, 12.123, 5.0, 3.0, pi / 2, 12.123, 8.0, 14.123, 8.0, 14.323, 8.0};
  const WorkedExample examples[] = {
      {"deviated 30°", settings_for(kDeviatedWell, 9.0, false), "30.0",
       {8.123, 0, 5.0, 14.123, 5.0, 6.0, pi / 6, 8.9268, 8.0, 9.9268, 9.7321, 10.0268, 9.9053}},
      // The angle of a well drawn as horizontal is 90° whatever the table says.
      {"horizontal", settings_for(kHorizontalWell, 12.0, true), "30.0", horizontal},
      {"deviated at 89.5°", settings_for(kDeviatedWell, 12.0, true), "89.5", horizontal},
  };
  for (const auto& example : examples) {
    const auto plan =
        plan_from_table(example.settings, deviation_table("5.0", example.angle, "9.0", "11.0", "8.0", "4.5", "2.0"));
    ASSERT_TRUE(plan) << example.label;
    expect_geometry(plan->path, example.want, example.label);
    EXPECT_TRUE(plan->path.radius_from_vertical_depth) << example.label;
    EXPECT_EQ(plan->parameters.real_kickoff_cm, 4.5) << example.label;
  }
}

struct RadiusCase {
  const char* label;
  std::string angle, a_md, a_tvd, ab;
  double radius;
  bool from_vertical_depth;
};

TEST(PlannedPath, RadiusFallsBackToTheMeasuredDepthOfA) {
  const RadiusCase cases[] = {
      // (A − K) / 3.1415 = 4.0 / 3.1415
      {"A vertical depth null", "30.0", "9.0", "null", "2.0", 1.273277096928219, false},
      {"A vertical depth empty", "30.0", "9.0", "", "2.0", 1.273277096928219, false},
      {"A vertical depth null in capitals", "30.0", "9.0", " NULL ", "2.0", 1.273277096928219, false},
      {"angle 0: sin θ is 0", "0.0", "9.0", "8.0", "2.0", 1.273277096928219, false},
      {"A above the kickoff point", "30.0", "9.0", "4.0", "2.0", -2.0, true},
  };
  for (const auto& c : cases) {
    const auto plan = plan_from_table(settings_for(kDeviatedWell, 9.0, false),
                                      deviation_table("5.0", c.angle, c.a_md, "11.0", c.a_tvd, "null", c.ab));
    ASSERT_TRUE(plan) << c.label;
    EXPECT_NEAR(plan->path.radius_cm, c.radius, 1e-14) << c.label;
    EXPECT_EQ(plan->path.radius_from_vertical_depth, c.from_vertical_depth) << c.label;
    EXPECT_NEAR(plan->path.centre.x_cm, plan->path.kickoff.x_cm + c.radius, 1e-12) << c.label;
    EXPECT_FALSE(plan->parameters.real_kickoff_cm) << c.label;
  }
}

TEST(PlannedPath, ZeroLengthSectionPutsBAndEOnA) {
  const auto plan = plan_from_table(settings_for(kDeviatedWell, 9.0, false),
                                    deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "null", "0.0"));
  ASSERT_TRUE(plan);
  const auto& g = plan->path;
  EXPECT_EQ(g.b.x_cm, g.a.x_cm);
  EXPECT_EQ(g.b.y_cm, g.a.y_cm);
  EXPECT_EQ(g.extension.x_cm, g.a.x_cm);
  EXPECT_EQ(g.extension.y_cm, g.a.y_cm);
}

TEST(PlannedPath, EachRequiredValueMissingLeavesNoGeometry) {
  const auto settings = settings_for(kDeviatedWell, 9.0, false);
  const DeviationTable incomplete[] = {
      deviation_table("null", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"),
      deviation_table("5.0", "NULL", "9.0", "11.0", "8.0", "4.5", "2.0"),
      deviation_table("5.0", "30.0", "", "11.0", "8.0", "4.5", "2.0"),
      // B's depth is not used by the geometry, yet the path needs it given.
      deviation_table("5.0", "30.0", "9.0", "null", "8.0", "4.5", "2.0"),
      deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "null"),
      DeviationTable(),
  };
  for (std::size_t i = 0; i < std::size(incomplete); ++i) {
    EXPECT_FALSE(plan_from_table(settings, incomplete[i])) << "case " << i;
  }
}

TEST(PlannedPath, StraightWellSitsOnItsMappedTotalDepth) {
  // A straight well never looks at its deviation table: this one has no rows.
  const LoadedWell well = plot_testing::two_layer_well();
  const std::pair<double, double> depths[] = {{2000.0, 7.0}, {0.0, 0.0}, {3300.0, 11.0}};
  for (const auto& [total_depth_m, kickoff_cm] : depths) {
    TrajectorySettings settings = settings_for(kStraightWell, 6.0, false);
    settings.total_depth_m = total_depth_m;
    StringConsole console;
    const auto plan = plan_trajectory(settings, well, console);
    EXPECT_EQ(console.text(), "✓ 成功加载 2 个地层映射数据\n");
    ASSERT_TRUE(plan);
    const double x = 2.123 + 3.0 + 3.0;
    expect_geometry(plan->path,
                    {x, 0, kickoff_cm, x, kickoff_cm, 0, 0, x, kickoff_cm, x, kickoff_cm, x, kickoff_cm},
                    "total depth " + std::to_string(total_depth_m));
  }

  // Without layers there is no scale to map through.
  TrajectorySettings settings = settings_for(kStraightWell, 6.0, false);
  StringConsole console;
  EXPECT_EQ(plot_testing::error_of([&] { plan_trajectory(settings, LoadedWell(), console); }),
            "地层映射数据为空，无法映射深度");
}

// ---- The path's formulas themselves (model/trajectory_geometry.h), which
// the coordinate summary and the deviation tables share with the diagram.

TEST(BuildUpGeometry, AnglesAndTheSmallAngleRule) {
  EXPECT_EQ(degrees_to_radians(180.0), std::numbers::pi);
  EXPECT_EQ(degrees_to_radians(90.0), std::numbers::pi / 2);
  const std::tuple<const char*, double, bool> cases[] = {
      {"deviated well", 1.0, true},      {"deviated well", -3.0, true},       {"deviated well", 1.01, false},
      {"deviated well", NAN, false},     {"horizontal well", 0.5, false},     {"Deviated Well", 0.5, false},
  };
  for (const auto& [well_type, angle, applies] : cases) {
    EXPECT_EQ(small_angle_rule_applies(well_type, angle), applies) << well_type << " " << angle;
  }
}

// K 1000 m, θ 30°: A 1500 m and V 1477.4648 m on a radius of 954.9297 m.
TEST(BuildUpGeometry, AnyTwoOfKickoffAAndItsVerticalDepthGiveTheThird) {
  const double theta = degrees_to_radians(30.0);
  const BuildUpCompletion v = a_vertical_depth_from_kickoff(1000.0, 1500.0, theta);
  EXPECT_DOUBLE_EQ(v.value, 1477.464829275686);
  EXPECT_DOUBLE_EQ(v.radius, 954.929658551372);
  const BuildUpCompletion a = target_a_from_kickoff(1000.0, v.value, theta);
  EXPECT_DOUBLE_EQ(a.value, 1500.0);
  EXPECT_DOUBLE_EQ(a.radius, v.radius);
  EXPECT_NEAR(kickoff_from_target_a(1500.0, v.value, theta), 1000.0, 1e-8);

  // Without an arc nothing follows; at angles so small that sin θ equals θ
  // in double precision the kickoff point does not either.
  EXPECT_FALSE(arc_follows_from_kickoff(0.0));
  EXPECT_FALSE(kickoff_follows_from_target_a(0.0));
  EXPECT_FALSE(kickoff_follows_from_target_a(1e-9));
  EXPECT_TRUE(arc_follows_from_kickoff(1e-9));
  EXPECT_TRUE(kickoff_follows_from_target_a(theta));
}

// The coordinate summary's worked example: kickoff point (8.123, 3.3333),
// 30°, A at 6.0 measured and 5.5 vertical, 3.0 from A to B.
TEST(BuildUpGeometry, PathFromTheVerticalDepthOrTheFallbackRadius) {
  const PlannedPath path = plan_path({.origin_x_cm = 8.123,
                                      .kickoff_depth_cm = 3.3333,
                                      .angle_deg = 30.0,
                                      .a_measured_depth_cm = 6.0,
                                      .a_vertical_depth_cm = 5.5,
                                      .ab_length_cm = 3.0,
                                      .b_measured_depth_cm = std::nullopt});
  EXPECT_TRUE(path.radius_from_vertical_depth);
  EXPECT_NEAR(path.radius_cm, 4.3334, kTolerance);
  const std::pair<PathPoint, PathPoint> points[] = {
      {path.kickoff, {8.123, 3.3333}}, {path.centre, {12.4564, 3.3333}}, {path.a, {8.7036, 5.5}},
      {path.b, {10.2036, 8.0981}},     {path.extension, {10.3536, 8.3579}},
  };
  for (const auto& [point, want] : points) {
    EXPECT_NEAR(point.x_cm, want.x_cm, kTolerance) << want.x_cm;
    EXPECT_NEAR(point.y_cm, want.y_cm, kTolerance) << want.y_cm;
  }

  // Without the vertical depth, or at 0° where sin θ is 0: (A − K) / 3.1415.
  for (const auto& [angle, vertical] : {std::pair<double, std::optional<double>>{30.0, std::nullopt}, {0.0, 5.5}}) {
    const PlannedPath fallback = plan_path({.origin_x_cm = 8.123,
                                            .kickoff_depth_cm = 3.3333,
                                            .angle_deg = angle,
                                            .a_measured_depth_cm = 6.0,
                                            .a_vertical_depth_cm = vertical,
                                            .ab_length_cm = 3.0,
                                            .b_measured_depth_cm = std::nullopt});
    EXPECT_FALSE(fallback.radius_from_vertical_depth) << angle;
    EXPECT_DOUBLE_EQ(fallback.radius_cm, (6.0 - 3.3333) / kFallbackArcDivisor) << angle;
    EXPECT_NEAR(fallback.radius_cm, 0.8489, kTolerance) << angle;
  }
}

// The worked paths: K 5.0, A at 9.0 measured and 8.0 vertical, B at 11.0
// measured, 2.0 from A to B; a deviated well at 30° from x 8.123 (R 6.0,
// A (8.9268, 8.0), B (9.9268, 9.7321), E (10.0268, 9.9053)) and a horizontal
// one from x 9.123 (R 3.0, A (12.123, 8.0), B (14.123, 8.0), E (14.323, 8.0)).
const PathDepths kWorkedDepths{5.0, 9.0, 11.0};
PlannedPath worked_path(double origin_x, double angle_deg) {
  return plan_path({.origin_x_cm = origin_x,
                    .kickoff_depth_cm = 5.0,
                    .angle_deg = angle_deg,
                    .a_measured_depth_cm = 9.0,
                    .a_vertical_depth_cm = 8.0,
                    .ab_length_cm = 2.0,
                    .b_measured_depth_cm = 11.0});
}

struct StationCase {
  double depth;
  PathPoint point;
  PathPoint direction;
};

// The stations of the path with its anchors at `depths`.
void expect_stations(PlannedPath path, const PathDepths& depths, const std::vector<StationCase>& cases,
                     const std::string& label) {
  path.depths = depths;
  for (const StationCase& c : cases) {
    const PathStation station = station_at_measured_depth(path, c.depth);
    const std::string where = label + " at depth " + std::to_string(c.depth);
    EXPECT_NEAR(station.point.x_cm, c.point.x_cm, kTolerance) << where;
    EXPECT_NEAR(station.point.y_cm, c.point.y_cm, kTolerance) << where;
    EXPECT_NEAR(station.direction.x_cm, c.direction.x_cm, kTolerance) << where << " direction";
    EXPECT_NEAR(station.direction.y_cm, c.direction.y_cm, kTolerance) << where << " direction";
  }
}

TEST(BuildUpGeometry, MeasuredDepthsLieOnTheDrawnPathInProportionBetweenTheAnchors) {
  const double s15 = std::sin(std::numbers::pi / 12), c15 = std::cos(std::numbers::pi / 12);
  const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
  const PlannedPath deviated = worked_path(8.123, 30.0);
  expect_stations(deviated, kWorkedDepths,
                  {{3.0, {8.123, 3.0}, {0, 1}},
                   {5.0, {8.123, 5.0}, {0, 1}},
                   // Half the depth from K to A: half of θ round the circle.
                   {7.0, {14.123 - 6.0 * c15, 5.0 + 6.0 * s15}, {s15, c15}},
                   {9.0, {8.9268, 8.0}, {s30, c30}},
                   {10.0, {9.4268, 8.8660}, {s30, c30}},
                   {11.0, {9.9268, 9.7321}, {s30, c30}},
                   // Beyond B at the rate from A to B (2.0 drawn for 2.0 of depth).
                   {11.1, {9.9768, 9.8187}, {s30, c30}},
                   {11.2, {10.0268, 9.9053}, {s30, c30}},
                   {40.0, {10.0268, 9.9053}, {s30, c30}}},
                  "deviated");
  // The anchors land exactly on the path's own points.
  EXPECT_EQ(station_at_measured_depth(deviated, 9.0).point.y_cm, deviated.a.y_cm);
  EXPECT_EQ(station_at_measured_depth(deviated, 9.0).point.x_cm, deviated.a.x_cm);
  EXPECT_EQ(station_at_measured_depth(deviated, 40.0).point.x_cm, deviated.extension.x_cm);
  EXPECT_EQ(station_at_measured_depth(deviated, 7.0).arc_angle_rad, std::numbers::pi - std::numbers::pi / 12);
  EXPECT_DOUBLE_EQ(path_end_depth(kWorkedDepths), 11.2);

  const double r = std::sqrt(0.5);
  expect_stations(worked_path(9.123, 90.0), kWorkedDepths,
                  {{7.0, {12.123 - 3.0 * r, 5.0 + 3.0 * r}, {r, r}},
                   {9.0, {12.123, 8.0}, {1, 0}},
                   {10.0, {13.123, 8.0}, {1, 0}},
                   {11.1, {14.223, 8.0}, {1, 0}},
                   {12.0, {14.323, 8.0}, {1, 0}}},
                  "horizontal");

  // A straight well's anchors all lie at its kickoff point, where its path ends.
  const PlannedPath straight = path_on_circle(8.123, 8.0, 0.0, 0.0, 0.0);
  const PathDepths straight_depths{8.0, 8.0, 8.0};
  expect_stations(straight, straight_depths, {{6.0, {8.123, 6.0}, {0, 1}}, {9.0, {8.123, 8.0}, {0, 1}}}, "straight");
  EXPECT_EQ(path_end_depth(straight_depths), 8.0);
}

// A shoe or total depth past E: the path goes on to it at the A→B rate.
TEST(BuildUpGeometry, PathDrawnOnToTheDeepestDepthTheDesignNames) {
  const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
  PlannedPath deviated = worked_path(8.123, 30.0);
  extend_path_to(deviated, 11.1);  // short of E (11.2): nothing changes
  EXPECT_EQ(path_end_depth(deviated), 11.2);
  extend_path_to(deviated, 12.0);
  EXPECT_EQ(path_end_depth(deviated), 12.0);
  // 1.0 of depth beyond B is 1.0 drawn beyond B (9.9268, 9.7321) along 30°.
  expect_stations(deviated, kWorkedDepths,
                  {{11.2, {10.0268, 9.9053}, {s30, c30}}, {12.0, {10.4268, 10.5981}, {s30, c30}},
                   {40.0, {10.4268, 10.5981}, {s30, c30}}},
                  "deviated, drawn on to 12.0");
  EXPECT_NEAR(deviated.extension.x_cm, 10.4268, 1e-4);
  // No A–B interval gives no rate to go on at, and a depth that is no number changes nothing.
  PlannedPath no_interval = worked_path(8.123, 30.0);
  no_interval.depths.b_cm = no_interval.depths.a_cm;
  extend_path_to(no_interval, 12.0);
  extend_path_to(deviated, std::numeric_limits<double>::infinity());
  EXPECT_FALSE(no_interval.reaches_cm.has_value());
  EXPECT_EQ(path_end_depth(deviated), 12.0);
}

TEST(BuildUpGeometry, AnchorsOutOfOrderAndPathsWithoutSizeStayOnThePath) {
  const PlannedPath deviated = worked_path(8.123, 30.0);
  const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
  // A no deeper than K: the arc has no depth interval and is passed at once.
  expect_stations(deviated, {5.0, 4.0, 11.0}, {{8.0, {9.4268, 8.8660}, {s30, c30}}}, "A above K");
  // B no deeper than A: every depth beyond A lies at the path's end.
  expect_stations(deviated, {5.0, 9.0, 8.0}, {{9.5, {10.0268, 9.9053}, {s30, c30}}}, "B above A");
  EXPECT_EQ(path_end_depth(PathDepths{5.0, 9.0, 8.0}), 9.0);
  // No A–B length: B and E sit on A, and the direction is the inclination's.
  const PlannedPath no_length = path_on_circle(8.123, 5.0, 30.0, 6.0, 0.0);
  expect_stations(no_length, kWorkedDepths, {{10.0, {8.9268, 8.0}, {s30, c30}}}, "no A-B length");
  // A radius below 0 (A's vertical depth above K): the arc as drawn, up and
  // back to the left, travelled the other way round its circle.
  const PlannedPath negative = path_on_circle(8.123, 5.0, 30.0, -2.0, 4.0);
  const double s15 = std::sin(std::numbers::pi / 12), c15 = std::cos(std::numbers::pi / 12);
  expect_stations(negative, kWorkedDepths, {{7.0, {6.123 + 2.0 * c15, 5.0 - 2.0 * s15}, {-s15, -c15}}}, "R < 0");
  // A radius of 0: the whole arc is the kickoff point.
  expect_stations(path_on_circle(8.123, 5.0, 30.0, 0.0, 4.0), kWorkedDepths, {{7.0, {8.123, 5.0}, {s15, c15}}},
                  "R = 0");
}

TEST(PlannedPath, MinimumWellboreSizeIsTheNarrowestDrawnHole) {
  const std::string header = "映射顶部_cm,映射底部_cm,映射直径_cm,备注_in";
  const std::pair<std::vector<std::string>, double> cases[] = {
      {{header}, 0.0},
      {{header, "0.0,2.0,2.2225,17.5", "3.6,6.0,1.0795,8.5", "2.0,3.6,1.5555,12.25"}, 1.0795},
      // A width below 0 is still the smallest.
      {{header, "0.0,2.0,2.2225,17.5", "2.0,3.6,-0.5,12.25"}, -0.5},
  };
  for (const auto& [lines, smallest] : cases) {
    EXPECT_EQ(calculate_minimum_wellbore_size(plot_testing::holes_of(lines)), smallest) << lines.size();
  }
}

}  // namespace
}  // namespace well
