#include "well_structure_plot/wall_geometry.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "common/errors.h"
#include "tests/bore_drawing_fixture.h"
#include "tests/plot_layout_fixture.h"
#include "well_structure_plot/casing_drawing.h"
#include "well_structure_plot/wellbore_drawing.h"

namespace well {
namespace {

using plot_testing::csv_line;
using plot_testing::layout_for;

constexpr double kPi = std::numbers::pi;

// K 5.0, R 2.0, 30°, 4.0 from A to B, measured depths the drawn lengths:
// A at 5 + π/3 ≈ 6.0472, B at 10.0472, the path's end E at 10.4472.
const PlannedPath kDeviated = testing::deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
const double kADepth = 5.0 + kPi / 3.0;
const double kEndDepth = kADepth + 4.4;

std::string stretch_text(const std::optional<BoreSection>& stretch) {
  return stretch ? fmt::format("[{:.4f}, {:.4f}]", stretch->top, stretch->bottom) : "-";
}

TEST(WallGeometry, EachSectionIsCutIntoThePartsOfThePathItsDepthsReach) {
  const struct {
    const char* label;
    PlannedPath geometry;
    BoreSection section;
    std::string vertical, arc, straight;
  } cases[] = {
      {"above the kickoff point", kDeviated, {0.0, 3.0, 1.0}, "[0.0000, 3.0000]", "-", "-"},
      {"down to the kickoff point", kDeviated, {0.0, 5.0, 1.0}, "[0.0000, 5.0000]", "-", "-"},
      {"across the arc and beyond A", kDeviated, {3.0, 8.0, 1.0}, "[3.0000, 5.0000]", "[5.0000, 6.0472]",
       "[6.0472, 8.0000]"},
      {"on the arc alone", kDeviated, {5.5, 6.0, 1.0}, "-", "[5.5000, 6.0000]", "-"},
      {"beyond the path's end: cut there", kDeviated, {7.0, 20.0, 1.0}, "-", "-", "[7.0000, 10.4472]"},
      {"wholly beyond the path's end", kDeviated, {11.0, 12.0, 1.0}, "-", "-", "-"},
      // A straight well's path ends at its kickoff point, the mapped total depth.
      {"straight well", testing::straight_geometry(8.123, 8.0), {3.0, 9.5, 1.0}, "[3.0000, 8.0000]", "-", "-"},
  };
  for (const auto& c : cases) {
    const PathStretches stretches = stretches_along_path(c.geometry, c.section);
    EXPECT_EQ(stretch_text(stretches.vertical), c.vertical) << c.label;
    EXPECT_EQ(stretch_text(stretches.arc), c.arc) << c.label;
    EXPECT_EQ(stretch_text(stretches.straight), c.straight) << c.label;
  }
  EXPECT_NEAR(*stretches_along_path(kDeviated, {7.0, 20.0, 1.0}).drawn_bottom(), kEndDepth, 1e-12);
  EXPECT_FALSE(stretches_along_path(kDeviated, {11.0, 12.0, 1.0}).drawn_bottom());
}

TEST(WallGeometry, ArcWallsAreSampledEvenlyInAngleOverTheStretchsShareOfTheBuildUp) {
  // The whole arc from K to A: 180° to 150°, ending on both circles at A's angle.
  const ArcWalls whole = arc_walls(kDeviated, {5.0, kADepth, 1.0});
  ASSERT_EQ(whole.inner.size(), kArcSampleCount);
  ASSERT_EQ(whole.outer.size(), kArcSampleCount);
  testing::expect_point(whole.inner.front(), 8.623, 5.0, "inner start", 1e-12);
  testing::expect_point(whole.outer.front(), 7.623, 5.0, "outer start", 1e-12);
  testing::expect_point(whole.inner.back(), 8.8240, 5.75, "inner end at A");
  testing::expect_point(whole.outer.back(), 7.9579, 6.25, "outer end at A");

  // Half the depth from K to A is half the turn: the stretch from there to
  // A runs from 165° to 150°, evenly in angle.
  const ArcWalls half = arc_walls(kDeviated, {5.0 + kPi / 6.0, kADepth, 1.0});
  for (const auto& [i, angle] : {std::pair{0, kPi - kPi / 12.0}, std::pair{21, kPi - kPi / 12.0 - (kPi / 12.0) * 21.0 / 63.0}}) {
    testing::expect_point(half.outer[i], 10.123 + 2.5 * std::cos(angle), 5.0 + 2.5 * std::sin(angle), "outer sample",
                          1e-12);
    testing::expect_point(half.inner[i], 10.123 + 1.5 * std::cos(angle), 5.0 + 1.5 * std::sin(angle), "inner sample",
                          1e-12);
  }
}

TEST(WallGeometry, StraightSegmentsAreAtLeastTenAndFivePerCentimetreOfDepth) {
  const struct {
    double top, bottom;
    std::size_t segments;
  } cases[] = {{6.0, 6.0, 10}, {6.0, 8.19, 10}, {6.0, 8.4, 12}, {6.0, 9.8105, 19}, {9.0, 6.0, 10}, {0.0, 100.0, 500}};
  for (const auto& c : cases) {
    EXPECT_EQ(straight_segment_count(c.top, c.bottom), c.segments) << c.top << " → " << c.bottom;
  }
  // A depth that is not finite or absurdly deep is an error, not a runaway drawing.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(straight_segment_count(6.0, inf), WellError);
  EXPECT_THROW(straight_segment_count(6.0, std::nan("")), WellError);
  EXPECT_THROW(straight_segment_count(0.0, 1e300), WellError);
  EXPECT_THROW(checked_sample_count(inf), WellError);
  EXPECT_EQ(checked_sample_count(-3.0), 0u);
}

TEST(WallGeometry, StraightWallsAreOffsetAtRightAnglesToThePathOverTheStretchsDepths) {
  const double theta = kPi / 6.0;
  // From A to the path's end: 4.4 of depth, 22 segments.
  const SideWalls walls = straight_walls(kDeviated, {kADepth, kEndDepth, 1.0});
  ASSERT_EQ(walls.left.size(), 23u);
  ASSERT_EQ(walls.right.size(), 23u);
  for (std::size_t i = 0; i < walls.left.size(); ++i) {
    // The two wall points straddle the path's point at that depth, one width apart.
    const double dx = walls.left[i].x - walls.right[i].x;
    const double dy = walls.left[i].y - walls.right[i].y;
    EXPECT_NEAR(std::hypot(dx, dy), 1.0, 1e-12);
    EXPECT_NEAR(dx * std::sin(theta) + dy * std::cos(theta), 0.0, 1e-12) << "not square to the path";
  }
  // Left starts where the arc's outer wall ends, right where its inner wall ends.
  testing::expect_point(walls.left.front(), 7.9579, 6.25, "left start");
  testing::expect_point(walls.right.front(), 8.8240, 5.75, "right start");
  testing::expect_point(walls.left.back(), 10.1579, 10.0605, "left end at E");
  testing::expect_point(walls.right.back(), 11.0240, 9.5605, "right end at E");
  // Depths lie along A–B in proportion: 8.0 is (8.0 − A)/4.0 of the way from A (8.3909, 6.0) to B.
  const SideWalls stretch = straight_walls(kDeviated, {6.0, 10.0, 1.0});
  ASSERT_EQ(stretch.left.size(), 21u);
  const double share = (8.0 - kADepth) / 4.0;
  testing::expect_point(stretch.left[10], 8.3909 + share * 2.0 - 0.5 * std::cos(theta),
                        6.0 + share * 4.0 * std::cos(theta) + 0.5 * std::sin(theta), "depth 8.0");
}

// A build-up radius of 0.46 under a hole 1.56 wide (half 0.78): the inner
// offset at R − h < 0 would fold back up over the kickoff point. Trimmed, the
// tangent's inner wall meets the vertical part's at a corner: nothing of it
// left of that wall or inside the tangent's bore; the outer walls stay
// where they were.
TEST(WallGeometry, InnerWallsOfABuildUpTighterThanTheBoreAreTrimmedNotFolded) {
  for (const double angle : {90.0, 60.0, 20.0}) {
    const PlannedPath tight = testing::deviated_geometry(8.123, 5.0, 0.46, angle, 4.0);
    const double half = 0.78;
    const PathStretches stretches = stretches_along_path(tight, {0.0, 20.0, 2.0 * half});
    ASSERT_TRUE(stretches.arc && stretches.straight) << angle;
    const ArcWalls arc = arc_walls(tight, *stretches.arc);
    const SideWalls straight = straight_walls(tight, *stretches.straight);
    std::vector<PlotPoint> inner = arc.inner;
    inner.insert(inner.end(), straight.right.begin(), straight.right.end());
    const std::optional<InnerCorner> corner = inner_corner(tight, half);
    ASSERT_TRUE(corner) << angle;
    for (const PlotPoint& p : inner) {
      EXPECT_GE(p.x, 8.123 + half - 1e-12) << angle << "°: (" << p.x << ", " << p.y << ") folded back";
      const double from_tangent_wall = (p.x - corner->at.x) * corner->inward.x + (p.y - corner->at.y) * corner->inward.y;
      EXPECT_NEAR(from_tangent_wall, 0.0, 1e-9) << angle << "°: (" << p.x << ", " << p.y << ") off the tangent's wall";
    }
    // Down the inner wall's points the depth never turns back up.
    for (std::size_t i = 1; i < inner.size(); ++i) EXPECT_GE(inner[i].y, inner[i - 1].y - 1e-12) << angle << "° at " << i;
    // The far side is the plain offset: R + h from the centre on the arc.
    for (const PlotPoint& p : arc.outer) {
      EXPECT_NEAR(std::hypot(p.x - tight.centre.x_cm, p.y - tight.centre.y_cm), 0.46 + half, 1e-9) << angle;
    }
  }
  // A lateral (90°): its upper wall runs at A's depth less the half width,
  // 5.46 − 0.78, from where it meets the vertical part's inner wall, which
  // ends there; a narrower string's walls meet at its own corner, lower.
  const PlannedPath lateral = testing::deviated_geometry(8.123, 5.0, 0.46, 90.0, 4.0);
  const PathStretches hole = stretches_along_path(lateral, {0.0, 20.0, 1.56});
  for (const PlotPoint& p : straight_walls(lateral, *hole.straight).right) EXPECT_NEAR(p.y, 4.68, 1e-12);
  const std::vector<StretchWalls> hole_walls = walls_along_path(lateral, hole);
  testing::expect_point(hole_walls.front().second.back(), 8.903, 4.68, "the vertical inner wall ends at the corner");
  const PathStretches liner = stretches_along_path(lateral, {0.0, 20.0, 1.2});
  for (const PlotPoint& p : straight_walls(lateral, *liner.straight).right) EXPECT_NEAR(p.y, 4.86, 1e-12);
  // A bend as wide as the bore keeps the plain offset.
  const PlannedPath wide = testing::deviated_geometry(8.123, 5.0, 0.78, 90.0, 4.0);
  EXPECT_NEAR(kept_inside_the_bend({9.0, 4.9}, wide, 0.78).y, 4.9, 0.0);
}

TEST(WallGeometry, BoreSectionsComeInAscendingTopWithTiesInTheirGivenOrder) {
  const std::vector<BoreInterval> strings = plot_testing::casings_of(
      {csv_line({column::kMappedTop_cm, column::kMappedBottom_cm, column::kMappedOuterDiameter_cm, column::kNote_in}),
       "3.5,9.0,0.889,", "0,4.0,1.2225,", "0,2.0,1.6985,", "-0.0,1.0,1.0,"});
  const auto sections = bore_sections(strings);
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].bottom, 4.0);
  EXPECT_EQ(sections[1].bottom, 2.0);
  EXPECT_EQ(sections[2].bottom, 1.0) << "-0 ties with 0";
  EXPECT_EQ(sections[3].top, 3.5);
  EXPECT_EQ(sections[3].width, 0.889);
  EXPECT_TRUE(bore_sections({}).empty());
}

TEST(WallGeometry, WithoutSectionsOrStringsNothingIsDrawn) {
  // Below the kickoff point either.
  const PlannedPath geometry = testing::deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
  Figure figure(10, 10);
  StringConsole console;
  draw_wellbore(figure, layout_for(kDeviatedWell), {}, geometry, console);
  draw_casing(figure, {}, geometry);
  EXPECT_TRUE(figure.items().empty());
  EXPECT_EQ(console.text(), "");
}

}  // namespace
}  // namespace well
