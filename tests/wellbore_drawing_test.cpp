#include "well_structure_plot/wellbore_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/bore_drawing_fixture.h"
#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::csv_line;
using testing::dump_items;
using plot_testing::layout_for;
using testing::deviated_geometry;
using testing::deviated_geometry_with_depths;
using testing::expect_point;
using testing::straight_geometry;

std::vector<BoreInterval> hole_table(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm,
                                           column::kMappedDiameter_cm, column::kNote_in})};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return plot_testing::holes_of(lines);
}

struct Drawn {
  Figure figure{10, 10};
  std::string console;
};

Drawn draw(const PlotLayout& layout, const std::vector<BoreInterval>& holes, const PlannedPath& geometry) {
  Drawn drawn;
  StringConsole console;
  draw_wellbore(drawn.figure, layout, holes, geometry, console);
  drawn.console = console.text();
  return drawn;
}

// K 5.0, R 2.0, 30°, A–B 4.0, measured depths the drawn lengths: A at
// 5 + π/3 ≈ 6.0472, B at 10.0472, the path's end at 10.4472.
const double kADepth = 5.0 + std::numbers::pi / 3.0;

TEST(WellboreDrawing, EachSectionFollowsThePathOverItsOwnDepthsWithItsOwnWidth) {
  // Listed out of order: the drawing orders by mapped top. The 2.2 section
  // reaches 0.5 below A; the 1.0 section goes on to 9.0.
  const std::vector<BoreInterval> holes = hole_table({"2,6.5472,9.0,1.0,", "1,0.0,6.5472,2.2,"});
  const auto geometry = deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
  const Drawn drawn = draw(layout_for(kDeviatedWell), holes, geometry);
  EXPECT_EQ(drawn.console, "");
  // The vertical parts first (the first section cut at K); then the first
  // section along the whole arc K → A, inner wall on the centre side, 2.2
  // wide, and on 0.5 beyond A in 10 segments; then the second section from
  // there to 9.0 in 12 segments, 1.0 wide.
  EXPECT_EQ(dump_items(drawn.figure),
            "line (7.0230, 0.0000) (7.0230, 5.0000) #808080 1pt\n"
            "line (9.2230, 0.0000) (9.2230, 5.0000) #808080 1pt\n"
            "line 64 points (9.2230, 5.0000) to (9.3436, 5.4500) #808080 1pt round\n"
            "line 64 points (7.0230, 5.0000) to (7.4383, 6.5500) #808080 1pt round\n"
            "line 11 points (7.4383, 6.5500) to (7.6883, 6.9830) #808080 1pt round\n"
            "line 11 points (9.3436, 5.4500) to (9.5936, 5.8830) #808080 1pt round\n"
            "line 13 points (8.2079, 6.6830) to (9.4343, 8.8072) #808080 1pt round\n"
            "line 13 points (9.0740, 6.1830) to (10.3004, 8.3072) #808080 1pt round\n");

  // Evenly spaced in angle from 180° to 150°: the 33rd sample lies at 180° − 30°·32/63.
  const auto lines = drawn.figure.items_of<DrawnLine>();
  ASSERT_EQ(lines.size(), 8u);
  const double angle = std::numbers::pi - testing::radians(30.0) * 32.0 / 63.0;
  expect_point(lines[2]->points[32], 10.123 + 0.9 * std::cos(angle), 5.0 + 0.9 * std::sin(angle), "arc sample", 1e-12);
}

TEST(WellboreDrawing, HorizontalWellsLateralIsTheStraightPartAtNinetyDegrees) {
  const auto geometry = deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0);
  expect_point({geometry.a.x_cm, geometry.a.y_cm}, 10.123, 7.0, "A");
  // A at 5 + π, B at 11 + π: the hole ends 1.0 short of B, at x 15.123.
  const Drawn drawn = draw(layout_for(kHorizontalWell, true), hole_table({"1,0.0,13.1416,1.0,"}), geometry);
  EXPECT_EQ(dump_items(drawn.figure),
            "line (7.6230, 0.0000) (7.6230, 5.0000) #808080 1pt\n"
            "line (8.6230, 0.0000) (8.6230, 5.0000) #808080 1pt\n"
            "line 64 points (8.6230, 5.0000) to (10.1230, 6.5000) #808080 1pt round\n"
            "line 64 points (7.6230, 5.0000) to (10.1230, 7.5000) #808080 1pt round\n"
            "line 26 points (10.1230, 7.5000) to (15.1230, 7.5000) #808080 1pt round\n"
            "line 26 points (10.1230, 6.5000) to (15.1230, 6.5000) #808080 1pt round\n");
}

// What is drawn, as (first point, last point) of every wall in order.
struct WallEnds {
  PlotPoint first;
  PlotPoint last;
};

struct BoreCase {
  const char* label;
  PlotLayout layout;
  std::vector<std::string> rows;
  PlannedPath geometry;
  std::vector<WallEnds> walls;
};

TEST(WellboreDrawing, SectionsDrawOnlyWhereTheirDepthsMeetThePath) {
  const PlotLayout deviated = layout_for(kDeviatedWell);
  const PlotLayout horizontal = layout_for(kHorizontalWell, true);
  const BoreCase cases[] = {
      // Nothing between 3 and 5 (no section there); the section 6 → 9 starts on the arc.
      {"gap above kickoff", deviated, {"1,0,3,2.2,", "2,6,9,1.1,"}, deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0),
       {{{7.023, 0.0}, {7.023, 3.0}},
        {{9.223, 0.0}, {9.223, 3.0}},
        {{8.850505, 5.695167}, {8.867263, 5.725}},
        {{7.885164, 6.222535}, {7.914635, 6.275}},
        {{7.914635, 6.275}, {9.391036, 8.832202}},
        {{8.867263, 5.725}, {10.343664, 8.282202}}}},
      // No section at all: no hole, below K either.
      {"no sections", horizontal, {}, deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0), {}},
      // Every section above the kickoff point: nothing below it.
      {"no section below K", deviated, {"1,0,4,1.0,"}, deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0),
       {{{7.623, 0.0}, {7.623, 4.0}}, {{8.623, 0.0}, {8.623, 4.0}}}},
      {"A-B distance 0: only the arc", deviated, {"1,5,20,0.1,"}, deviated_geometry(8.123, 5.0, 2.0, 30.0, 0.0),
       {{{8.173, 5.0}, {8.434250, 5.975}}, {{8.073, 5.0}, {8.347648, 6.025}}}},
      // A above K (a radius below 0): the arc is drawn as the path is, up
      // and back to the left, then the straight part from A to the path's end.
      {"A above K", deviated, {"1,0,20,0.1,"}, deviated_geometry_with_depths(8.123, 5.0, -2.0, 30.0, 4.0, 6.0, 10.0),
       {{{8.073, 0.0}, {8.073, 5.0}},
        {{8.173, 0.0}, {8.173, 5.0}},
        {{8.173, 5.0}, {7.898352, 3.975}},
        {{8.073, 5.0}, {7.811750, 4.025}},
        {{7.811750, 4.025}, {10.011750, 7.835512}},
        {{7.898352, 3.975}, {10.098352, 7.785512}}}},
  };
  for (const auto& c : cases) {
    const Drawn drawn = draw(c.layout, hole_table(c.rows), c.geometry);
    const auto lines = drawn.figure.items_of<DrawnLine>();
    ASSERT_EQ(lines.size(), c.walls.size()) << c.label;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string label = std::string(c.label) + ", wall " + std::to_string(i);
      expect_point(lines[i]->points.front(), c.walls[i].first.x, c.walls[i].first.y, label + " start", 1e-6);
      expect_point(lines[i]->points.back(), c.walls[i].last.x, c.walls[i].last.y, label + " end", 1e-6);
    }
  }
}

TEST(WellboreDrawing, StraightWellStopsAtTheMappedTotalDepthAndSaysSoOnce) {
  const std::vector<BoreInterval> holes = hole_table({"1,0.0,3.0,2.2,", "2,3.0,9.5,1.0,", "3,9.5,12.0,0.5,"});
  const Drawn drawn = draw(layout_for(kStraightWell), holes, straight_geometry(8.123, 8.0));
  EXPECT_EQ(drawn.console, "✓ 直井模式：不绘制造斜点以下的井筒内容\n");
  EXPECT_EQ(dump_items(drawn.figure),
            "line (7.0230, 0.0000) (7.0230, 3.0000) #808080 1pt\n"
            "line (9.2230, 0.0000) (9.2230, 3.0000) #808080 1pt\n"
            "line (7.6230, 3.0000) (7.6230, 8.0000) #808080 1pt\n"
            "line (8.6230, 3.0000) (8.6230, 8.0000) #808080 1pt\n");
}

}  // namespace
}  // namespace well
