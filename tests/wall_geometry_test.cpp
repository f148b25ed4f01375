#include "well_structure_plot/wall_geometry.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "common/errors.h"
#include "tests/bore_drawing_fixture.h"
#include "tests/plot_layout_fixture.h"
#include "well_structure_plot/casing_drawing.h"
#include "well_structure_plot/wellbore_drawing.h"

namespace well {
namespace {

using plot_testing::csv_line;
using plot_testing::error_of;
using plot_testing::layout_for;
using plot_testing::table_of;

constexpr double kPi = std::numbers::pi;

TEST(WallGeometry, ArcAngleRunsFromKickoffToTheBottomOfTheCircleAndHoldsBeyond) {
  const struct {
    double radius, depth, angle;
  } cases[] = {
      {2.0, 5.0, kPi},              // kickoff point, level with the centre
      {2.0, 6.0, kPi - kPi / 6.0},  // sin = 0.5: 30° into the build-up
      {2.0, 4.0, kPi},              // above the centre: held at the kickoff
      {2.0, 7.0, kPi / 2.0},        // straight below the centre
      {2.0, 9.0, kPi / 2.0},        // deeper than the circle reaches
      {0.0, 5.0, kPi},              // a circle of no size neither divides by zero ...
      {-2.0, 6.0, kPi / 2.0},       // ... nor turns the arc round
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(arc_angle_at_depth(5.0, c.radius, c.depth), c.angle, 1e-12)
        << "R " << c.radius << ", depth " << c.depth;
  }
}

TEST(WallGeometry, ArcWallsAreSampledEvenlyInAngleAndEndOnBothCircles) {
  const ArcWalls walls = arc_walls({10.0, 5.0}, 2.0, 5.0, 7.0, 0.5);
  ASSERT_EQ(walls.inner.size(), kArcSampleCount);
  ASSERT_EQ(walls.outer.size(), kArcSampleCount);
  EXPECT_NEAR(walls.inner.front().x, 8.5, 1e-12);
  EXPECT_NEAR(walls.outer.front().x, 7.5, 1e-12);
  EXPECT_NEAR(walls.inner.back().x, 10.0, 1e-12);
  EXPECT_NEAR(walls.inner.back().y, 6.5, 1e-12);
  EXPECT_NEAR(walls.outer.back().y, 7.5, 1e-12);
  // Halfway in angle (135°) is not halfway in depth.
  const double angle = kPi - (kPi / 2.0) * 21.0 / 63.0;
  EXPECT_NEAR(walls.outer[21].x, 10.0 + 2.5 * std::cos(angle), 1e-12);
  EXPECT_NEAR(walls.outer[21].y, 5.0 + 2.5 * std::sin(angle), 1e-12);
}

TEST(WallGeometry, InclinedSegmentsAreAtLeastTenAndFivePerCentimetre) {
  const struct {
    double top, bottom;
    std::size_t segments;
  } cases[] = {{6.0, 6.0, 10}, {6.0, 8.19, 10}, {6.0, 8.4, 12}, {6.0, 9.8105, 19}, {9.0, 6.0, 10}, {0.0, 100.0, 500}};
  for (const auto& c : cases) {
    EXPECT_EQ(inclined_segment_count(c.top, c.bottom), c.segments) << c.top << " → " << c.bottom;
  }
  // A depth that is not finite or absurdly deep is an error, not a runaway drawing.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(inclined_segment_count(6.0, inf), WellError);
  EXPECT_THROW(inclined_segment_count(6.0, std::nan("")), WellError);
  EXPECT_THROW(inclined_segment_count(0.0, 1e300), WellError);
  EXPECT_THROW(checked_sample_count(inf), WellError);
  EXPECT_EQ(checked_sample_count(-3.0), 0u);
}

TEST(WallGeometry, PathPositionFollowsEachStretchByDepthAndSurvivesOneWithoutDepth) {
  const StraightPath path{{8.0, 6.0}, {10.0, 10.0}, {10.2, 10.4}};
  const struct {
    double depth, x;
  } cases[] = {{5.0, 8.0}, {6.0, 8.0}, {8.0, 9.0}, {10.0, 10.0}, {10.2, 10.1}, {10.4, 10.2}};
  for (const auto& c : cases) {
    const PlotPoint at = path_position_at_depth(path, c.depth);
    EXPECT_NEAR(at.x, c.x, 1e-12) << "depth " << c.depth;
    EXPECT_EQ(at.y, c.depth);
  }
  // A level last stretch (B and E at one depth) gives E's x, never NaN.
  const StraightPath level{{8.0, 6.0}, {10.0, 7.0}, {11.0, 7.0}};
  EXPECT_EQ(path_position_at_depth(level, 7.5).x, 11.0);
}

TEST(WallGeometry, InclinedWallsAreOffsetAtRightAnglesToThePath) {
  const double theta = kPi / 6.0;
  const StraightPath path{{8.0, 6.0}, {8.0 + 2.0, 6.0 + 2.0 / std::tan(theta)}, {10.2, 6.0 + 2.2 / std::tan(theta)}};
  const SideWalls walls = inclined_walls(path, 6.0, path.extend.y, 0.5, theta);
  ASSERT_EQ(walls.left.size(), walls.right.size());
  for (std::size_t i = 0; i < walls.left.size(); ++i) {
    // The two wall points straddle the centre point at that depth, one wall width apart.
    const double dx = walls.left[i].x - walls.right[i].x;
    const double dy = walls.left[i].y - walls.right[i].y;
    EXPECT_NEAR(std::hypot(dx, dy), 1.0, 1e-12);
    EXPECT_NEAR(dx * std::sin(theta) + dy * std::cos(theta), 0.0, 1e-12) << "not square to the path";
  }
  EXPECT_NEAR(walls.left.back().x, 10.2 - 0.5 * std::cos(theta), 1e-12);
  EXPECT_NEAR(walls.right.back().y, path.extend.y - 0.5 * std::sin(theta), 1e-12);
}

TEST(WallGeometry, HorizontalWallIsLeftOutWhenItWouldHaveNoLength) {
  EXPECT_FALSE(horizontal_wall({16.7229995, 6.5}, 16.723));
  const auto wall = horizontal_wall({10.0, 6.5}, 16.723);
  ASSERT_TRUE(wall);
  EXPECT_EQ((*wall)[1], (PlotPoint{16.723, 6.5}));
}

TEST(WallGeometry, BoreSectionsComeInAscendingTopWithTiesInFileOrder) {
  const PlotTable table = table_of({csv_line({column::kMappedTop_cm, column::kMappedBottom_cm,
                                              column::kMappedOuterDiameter_cm}),
                                    "3.5,9.0,0.889", "0,4.0,1.2225", "0,2.0,1.6985"});
  const auto sections = read_bore_sections(table, column::kMappedOuterDiameter_cm);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].bottom, 4.0);
  EXPECT_EQ(sections[1].bottom, 2.0);
  EXPECT_EQ(sections[2].top, 3.5);
  EXPECT_EQ(sections[2].width, 0.889);

  // No rows: nothing to draw, whatever the columns.
  EXPECT_TRUE(read_bore_sections(PlotTable(), column::kMappedOuterDiameter_cm).empty());
  EXPECT_TRUE(read_bore_sections(table_of({column::kSerial}), column::kMappedOuterDiameter_cm).empty());
}

// The hole and the casing drawings read their sections alike: a bad table
// ends the plot before anything is drawn, a table without rows draws no walls.
struct SectionTableCase {
  const char* label;
  bool casing;  // else the open hole
  std::vector<std::string> lines;
  std::string error;
  std::size_t walls = 0;
};

TEST(WallGeometry, BadHoleOrCasingTableEndsThePlotBeforeAnythingIsDrawn) {
  const std::string hole_header = csv_line(
      {column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm, column::kMappedDiameter_cm, column::kNote_in});
  const std::string casing_header = csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm,
                                              column::kMappedOuterDiameter_cm, column::kNote_in});
  const std::string hole_table = std::string("表格 ") + tables::kHoleSections.file;
  const std::string casing_table = std::string("表格 ") + tables::kCasingSections.file;
  const SectionTableCase cases[] = {
      {"hole table without its width", false,
       {csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm, column::kNote_in}), "1,0,3,"},
       hole_table + fmt::format(" 缺少列 '{}'", column::kMappedDiameter_cm)},
      {"hole bottom not a number", false, {hole_header, "1,0,abc,1.0,"},
       hole_table + fmt::format(" 第 1 行的 '{}' 不是数字: 'abc'", column::kMappedBottom_cm)},
      {"hole width not finite", false, {hole_header, "1,0,3,inf,"},
       hole_table + fmt::format(" 第 1 行的 '{}' 不是有限数值: 'inf'", column::kMappedDiameter_cm)},
      {"casing table without its width", true,
       {csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm, column::kNote_in}), "1,0,3,"},
       casing_table + fmt::format(" 缺少列 '{}'", column::kMappedOuterDiameter_cm)},
      {"casing top not a number", true, {casing_header, "1,zero,3,1.0,"},
       casing_table + fmt::format(" 第 1 行的 '{}' 不是数字: 'zero'", column::kMappedTop_cm)},
      {"casing bottom without a value", true, {casing_header, "1,0,,1.0,"},
       casing_table + fmt::format(" 第 1 行的 '{}' 没有数值", column::kMappedBottom_cm)},
      // Without sections the hole below the kickoff point is still drawn, 0.1 wide.
      {"hole table without rows", false, {hole_header}, "(no error)", 4},
      {"casing table without rows", true, {casing_header}, "(no error)"},
  };
  const PlotLayout layout = layout_for(kDeviatedWell);
  const TrajectoryGeometry geometry = testing::deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
  for (const auto& c : cases) {
    const PlotTable table = table_of(c.lines, c.casing ? tables::kCasingSections.file : tables::kHoleSections.file);
    Figure figure(10, 10);
    StringConsole console;
    EXPECT_EQ(error_of([&] {
                if (c.casing) {
                  draw_casing(figure, layout, table, geometry);
                } else {
                  draw_wellbore(figure, layout, table, geometry, console);
                }
              }),
              c.error)
        << c.label;
    EXPECT_TRUE(figure.items_of<DrawnShape>().empty()) << c.label;
    EXPECT_EQ(figure.items_of<DrawnLine>().size(), c.walls) << c.label;
  }
}

}  // namespace
}  // namespace well
