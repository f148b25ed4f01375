#include "report/trajectory_coordinate_summary.h"

#include <gtest/gtest.h>

#include "common/console.h"

namespace well {
namespace {

// The worked path: kickoff 3.3333 cm at x 8.123, 30°, A at 6.0 cm with its
// vertical depth 5.5 cm, B 3.0 cm of hole beyond A; the diagram placed its
// virtual point half a 1.0 cm hole beyond B.
DrawnPathPlan worked_plan(std::optional<double> a_vertical_cm = 5.5, double angle_deg = 30.0) {
  DrawnPathPlan drawn;
  drawn.path = plan_path({.origin_x_cm = 8.123,
                          .kickoff_depth_cm = 3.3333,
                          .angle_deg = angle_deg,
                          .a_measured_depth_cm = 6.0,
                          .a_vertical_depth_cm = a_vertical_cm,
                          .ab_length_cm = 3.0,
                          .b_measured_depth_cm = 9.0});
  drawn.angle_deg = angle_deg;
  if (drawn.path.radius_from_vertical_depth) drawn.a_vertical_cm = a_vertical_cm;
  drawn.virtual_point = PathPoint{drawn.path.b.x_cm + 0.5, drawn.path.b.y_cm + 0.5};
  return drawn;
}

struct Outcome {
  std::string console;
  RunRecord record;
};

Outcome summarize(bool drawn_straight, const std::optional<DrawnPathPlan>& plan) {
  Outcome outcome;
  StringConsole console;
  calculate_and_add_coordinates(outcome.record, drawn_straight, plan, console);
  outcome.console = console.text();
  return outcome;
}

// R = (5.5 − 3.3333) / sin 30° = 4.3334; A at the vertical depth; B 3.0 cm
// on at 30°: (8.7036 + 1.5, 5.5 + 2.5981).
TEST(TrajectoryCoordinateSummary, RecordsThePathTheDiagramDrew) {
  const Outcome outcome = summarize(false, worked_plan());
  EXPECT_EQ(outcome.console, "✓ 坐标计算完成并添加到报告中\n");
  EXPECT_EQ(outcome.record.coordinate_calculations,
            (std::vector<std::string>{"辅助圆半径 R = (5.5000 - 3.3333) / sin(30.0°) = 4.3334cm",
                                      "辅助圆圆心坐标 = (12.4564, 3.3333)cm", "A点坐标 = (8.7036, 5.5000)cm",
                                      "B点坐标 = (10.2036, 8.0981)cm", "虚拟点坐标: (10.7036, 8.5981)cm",
                                      "造斜点坐标 = (8.1230, 3.3333)cm"}));
  const PlottingDetails expected = {
      {"b_point", "(10.2036, 8.0981)cm"},    {"a_point", "(8.7036, 5.5000)cm"},
      {"kickoff_point", "(8.1230, 3.3333)cm"}, {"auxiliary_radius", "4.3334cm"},
      {"auxiliary_center", "(12.4564, 3.3333)cm"}, {"virtual_point", "(10.7036, 8.5981)cm"}};
  EXPECT_EQ(outcome.record.plotting_details, expected);
}

// Without A's vertical depth the radius comes from A's measured depth:
// (6.0 − 3.3333) / 3.1415 = 0.8489 at 90°.
TEST(TrajectoryCoordinateSummary, ARadiusFromTheMeasuredDepthSaysSo) {
  const Outcome outcome = summarize(false, worked_plan(std::nullopt, 90.0));
  ASSERT_EQ(outcome.record.coordinate_calculations.size(), 6u);
  EXPECT_EQ(outcome.record.coordinate_calculations[0], "辅助圆半径 R = (6.0000 - 3.3333) / π = 0.8489cm");
}

TEST(TrajectoryCoordinateSummary, AWellDrawnStraightOrNeverPlannedRecordsNothing) {
  const std::pair<Outcome, const char*> cases[] = {
      {summarize(true, std::nullopt), "✓ 直井模式：跳过坐标计算\n"},
      // A type that is not recognised is drawn straight, whatever its deviation data.
      {summarize(true, worked_plan()), "✓ 直井模式：跳过坐标计算\n"},
      {summarize(false, std::nullopt), "⚠️ 缺少必要的井眼轨迹参数，跳过坐标计算\n"},
  };
  for (const auto& [outcome, console] : cases) {
    EXPECT_EQ(outcome.console, console);
    EXPECT_TRUE(outcome.record.coordinate_calculations.empty());
    EXPECT_TRUE(outcome.record.plotting_details.empty());
  }
}

}  // namespace
}  // namespace well
