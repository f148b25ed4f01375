#include <gtest/gtest.h>

#include <cmath>

#include "common/errors.h"
#include "tests/bore_drawing_fixture.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

using testing::BorePlotter;
using testing::console_of;
using testing::deviated_geometry;
using testing::expect_point;
using testing::expect_vertical_wall;
using testing::straight_geometry;

const std::string kHoleHeader = "序号,映射顶部_cm,映射底部_cm,映射直径_cm,备注_in";
const Color kGray = parse_color("gray");

std::vector<const DrawnLine*> drawn_lines(const Figure& figure) { return figure.items_of<DrawnLine>(); }

void expect_hole_wall_style(const DrawnLine& line, bool round_caps, const std::string& label) {
  EXPECT_EQ(line.style.color, kGray) << label;
  EXPECT_EQ(line.style.width_pt, 1.0) << label;
  EXPECT_EQ(line.style.dash, DashStyle::solid) << label;
  EXPECT_EQ(line.style.round_caps, round_caps) << label;
}

TEST(WellboreDrawing, DeviatedWellDrawsSectionsAboveKickoffThenOneBoreAlongArcAndInclinedPart) {
  BorePlotter setup(kDeviatedWell);
  // Listed out of order: the drawing orders by mapped top.
  const PlotTable holes = setup.table("hole_sections.csv", {kHoleHeader, "2,3.0,8.0,1.0,", "1,0.0,3.0,2.2,"});
  const auto geometry = deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
  expect_point({geometry.extend_x, geometry.extend_y}, 10.5909, 9.8105, "E of the 30° well");

  Figure figure(10, 10);
  console_of([&] { setup.plotter->draw_wellbore(figure, holes, geometry); });
  const auto lines = drawn_lines(figure);
  ASSERT_EQ(lines.size(), 8u);

  // Each section with its own width, the one crossing K cut there.
  expect_vertical_wall(*lines[0], 8.123 - 1.1, 0.0, 3.0, "first section left");
  expect_vertical_wall(*lines[1], 8.123 + 1.1, 0.0, 3.0, "first section right");
  expect_vertical_wall(*lines[2], 8.123 - 0.5, 3.0, 5.0, "second section left");
  expect_vertical_wall(*lines[3], 8.123 + 0.5, 3.0, 5.0, "second section right");
  for (int i = 0; i < 4; ++i) expect_hole_wall_style(*lines[i], false, "vertical wall");

  // Arc K → A, 64 samples, inner wall on the centre side.
  const DrawnLine& inner = *lines[4];
  const DrawnLine& outer = *lines[5];
  ASSERT_EQ(inner.points.size(), 64u);
  ASSERT_EQ(outer.points.size(), 64u);
  expect_point(inner.points.front(), 8.623, 5.0, "arc inner start");
  expect_point(outer.points.front(), 7.623, 5.0, "arc outer start");
  expect_point(inner.points.back(), 8.8240, 5.75, "arc inner end");
  expect_point(outer.points.back(), 7.9579, 6.25, "arc outer end");
  // Evenly spaced in angle from 180° to 150°: the 33rd sample lies at 180° − 30°·32/63.
  const double angle = std::numbers::pi - testing::radians(30.0) * 32.0 / 63.0;
  expect_point(inner.points[32], 10.123 + 1.5 * std::cos(angle), 5.0 + 1.5 * std::sin(angle), "arc sample", 1e-12);

  // Inclined part A → E: 19 segments, both walls square to the path at each end.
  const DrawnLine& left = *lines[6];
  const DrawnLine& right = *lines[7];
  ASSERT_EQ(left.points.size(), 20u);
  ASSERT_EQ(right.points.size(), 20u);
  expect_point(right.points.front(), 8.8240, 5.75, "inclined right start");
  expect_point(left.points.front(), 7.9579, 6.25, "inclined left start");
  expect_point(right.points.back(), 11.0240, 9.5605, "inclined right end");
  expect_point(left.points.back(), 10.1579, 10.0605, "inclined left end");
  for (int i = 4; i < 8; ++i) expect_hole_wall_style(*lines[i], true, "arc and inclined wall");
}

TEST(WellboreDrawing, HorizontalWellRunsLevelWallsFromTheArcEndsToTheExtension) {
  BorePlotter setup(kHorizontalWell, true);
  const PlotTable holes = setup.table("hole_sections.csv", {kHoleHeader, "1,0.0,9.0,1.0,"});
  const auto geometry = deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0);
  expect_point({geometry.a_x, geometry.a_y}, 10.123, 7.0, "A");

  Figure figure(10, 10);
  console_of([&] { setup.plotter->draw_wellbore(figure, holes, geometry); });
  const auto lines = drawn_lines(figure);
  ASSERT_EQ(lines.size(), 6u);
  expect_vertical_wall(*lines[0], 7.623, 0.0, 5.0, "left");
  expect_vertical_wall(*lines[1], 8.623, 0.0, 5.0, "right");
  expect_point(lines[2]->points.back(), 10.123, 6.5, "arc inner end");
  expect_point(lines[3]->points.back(), 10.123, 7.5, "arc outer end");
  testing::expect_points(lines[4]->points, {{10.123, 6.5}, {16.723, 6.5}}, "upper wall");
  testing::expect_points(lines[5]->points, {{10.123, 7.5}, {16.723, 7.5}}, "lower wall");
  expect_hole_wall_style(*lines[5], true, "level wall");
}

// What is drawn, as (first point, last point) of every wall in order.
struct WallEnds {
  PlotPoint first;
  PlotPoint last;
};

struct BoreCase {
  const char* label;
  std::string well_type;
  bool drawn_horizontal;
  std::vector<std::string> rows;
  TrajectoryGeometry geometry;
  std::vector<WallEnds> walls;
};

TEST(WellboreDrawing, BoreBelowKickoffTakesTheDeepestSectionsWidthPerWellType) {
  const auto deviated = deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
  const BoreCase cases[] = {
      // Nothing between 3 and 5; the bore below K has the width of the section 6 → 9.
      {"gap above kickoff", kDeviatedWell, false, {"1,0,3,2.2,", "2,6,9,1.1,"}, deviated,
       {{{7.023, 0.0}, {7.023, 3.0}},
        {{9.223, 0.0}, {9.223, 3.0}},
        {{8.673, 5.0}, {8.867263, 5.725}},
        {{7.573, 5.0}, {7.914635, 6.275}},
        {{7.914635, 6.275}, {10.114635, 10.085512}},
        {{8.867263, 5.725}, {11.067263, 9.535512}}}},
      {"no sections: width 0.1", kHorizontalWell, true, {}, deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0),
       {{{8.173, 5.0}, {10.123, 6.95}},
        {{8.073, 5.0}, {10.123, 7.05}},
        {{10.123, 6.95}, {16.723, 6.95}},
        {{10.123, 7.05}, {16.723, 7.05}}}},
      {"A-B distance 0: only the arc", kDeviatedWell, false, {}, deviated_geometry(8.123, 5.0, 2.0, 30.0, 0.0),
       {{{8.173, 5.0}, {8.434250, 5.975}}, {{8.073, 5.0}, {8.347648, 6.025}}}},
      // A above the kickoff point: no arc; the straight part starts at K.
      {"A above K, deviated", kDeviatedWell, false, {}, deviated_geometry(8.123, 5.0, -2.0, 30.0, 4.0),
       {{{8.389100, 5.025}, {10.011750, 7.835512}}, {{8.475702, 4.975}, {10.098352, 7.785512}}}},
      {"A above K, horizontal", kHorizontalWell, true, {}, deviated_geometry(8.123, 5.0, -2.0, 90.0, 4.0), {}},
  };
  for (const auto& c : cases) {
    BorePlotter setup(c.well_type, c.drawn_horizontal);
    std::vector<std::string> lines{kHoleHeader};
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    const PlotTable holes = setup.table("hole_sections.csv", lines);
    Figure figure(10, 10);
    console_of([&] { setup.plotter->draw_wellbore(figure, holes, c.geometry); });
    const auto drawn = drawn_lines(figure);
    ASSERT_EQ(drawn.size(), c.walls.size()) << c.label;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const std::string label = std::string(c.label) + ", wall " + std::to_string(i);
      expect_point(drawn[i]->points.front(), c.walls[i].first.x, c.walls[i].first.y, label + " start", 1e-6);
      expect_point(drawn[i]->points.back(), c.walls[i].last.x, c.walls[i].last.y, label + " end", 1e-6);
    }
  }
}

TEST(WellboreDrawing, StraightWellStopsAtTheMappedTotalDepthAndSaysSoOnce) {
  BorePlotter setup(kStraightWell);
  const PlotTable holes =
      setup.table("hole_sections.csv", {kHoleHeader, "1,0.0,3.0,2.2,", "2,3.0,9.5,1.0,", "3,9.5,12.0,0.5,"});
  Figure figure(10, 10);
  const std::string console =
      console_of([&] { setup.plotter->draw_wellbore(figure, holes, straight_geometry(8.123, 8.0)); });
  EXPECT_EQ(console, "✓ 直井模式：不绘制造斜点以下的井筒内容\n");
  const auto lines = drawn_lines(figure);
  ASSERT_EQ(lines.size(), 4u);
  expect_vertical_wall(*lines[2], 7.623, 3.0, 8.0, "cut at K");
  expect_vertical_wall(*lines[3], 8.623, 3.0, 8.0, "cut at K");
}

TEST(WellboreDrawing, BadHoleTableEndsThePlotAndAnEmptyOneIsNoError) {
  struct BadTable {
    std::vector<std::string> lines;
    std::string message_part;
  };
  const BadTable bad_tables[] = {
      {{"序号,映射顶部_cm,映射底部_cm,备注_in", "1,0,3,"}, "映射直径_cm"},
      {{kHoleHeader, "1,0,abc,1.0,"}, "不是数字: 'abc'"},
      {{kHoleHeader, "1,0,3,inf,"}, "不是有限数值"},
  };
  for (const auto& bad : bad_tables) {
    BorePlotter setup(kDeviatedWell);
    const PlotTable holes = setup.table("hole_sections.csv", bad.lines);
    Figure figure(10, 10);
    try {
      console_of([&] { setup.plotter->draw_wellbore(figure, holes, deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0)); });
      ADD_FAILURE() << "no error for " << bad.message_part;
    } catch (const WellError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message_part), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("hole_sections.csv"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(figure.items().empty());
  }

  BorePlotter setup(kStraightWell);
  const PlotTable empty = setup.table("hole_sections.csv", {kHoleHeader});
  Figure figure(10, 10);
  EXPECT_NO_THROW(console_of([&] { setup.plotter->draw_wellbore(figure, empty, straight_geometry(8.123, 8.0)); }));
  EXPECT_TRUE(figure.items().empty());
}

}  // namespace
}  // namespace well
