#include "well_structure_plot/wellbore_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/bore_drawing_fixture.h"
#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::csv_line;
using testing::dump_items;
using plot_testing::layout_for;
using testing::deviated_geometry;
using testing::expect_point;
using testing::straight_geometry;

PlotTable hole_table(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm,
                                           column::kMappedDiameter_cm, column::kNote_in})};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return plot_testing::table_of(lines, tables::kHoleSections.file);
}

struct Drawn {
  Figure figure{10, 10};
  std::string console;
};

Drawn draw(const PlotLayout& layout, const PlotTable& holes, const TrajectoryGeometry& geometry) {
  Drawn drawn;
  StringConsole console;
  draw_wellbore(drawn.figure, layout, holes, geometry, console);
  drawn.console = console.text();
  return drawn;
}

TEST(WellboreDrawing, DeviatedWellDrawsSectionsAboveKickoffThenOneBoreAlongArcAndInclinedPart) {
  // Listed out of order: the drawing orders by mapped top.
  const PlotTable holes = hole_table({"2,3.0,8.0,1.0,", "1,0.0,3.0,2.2,"});
  const auto geometry = deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
  expect_point({geometry.extend_x, geometry.extend_y}, 10.5909, 9.8105, "E of the 30° well");

  const Drawn drawn = draw(layout_for(kDeviatedWell), holes, geometry);
  EXPECT_EQ(drawn.console, "");
  // Each section with its own width, the one crossing K cut there; then the
  // arc K → A in 64 samples, inner wall on the centre side; then the
  // inclined part A → E in 19 segments, both walls square to the path.
  EXPECT_EQ(dump_items(drawn.figure),
            "line (7.0230, 0.0000) (7.0230, 3.0000) #808080 1pt\n"
            "line (9.2230, 0.0000) (9.2230, 3.0000) #808080 1pt\n"
            "line (7.6230, 3.0000) (7.6230, 5.0000) #808080 1pt\n"
            "line (8.6230, 3.0000) (8.6230, 5.0000) #808080 1pt\n"
            "line 64 points (8.6230, 5.0000) to (8.8240, 5.7500) #808080 1pt round\n"
            "line 64 points (7.6230, 5.0000) to (7.9579, 6.2500) #808080 1pt round\n"
            "line 20 points (7.9579, 6.2500) to (10.1579, 10.0605) #808080 1pt round\n"
            "line 20 points (8.8240, 5.7500) to (11.0240, 9.5605) #808080 1pt round\n");

  // Evenly spaced in angle from 180° to 150°: the 33rd sample lies at 180° − 30°·32/63.
  const auto lines = drawn.figure.items_of<DrawnLine>();
  ASSERT_EQ(lines.size(), 8u);
  const double angle = std::numbers::pi - testing::radians(30.0) * 32.0 / 63.0;
  expect_point(lines[4]->points[32], 10.123 + 1.5 * std::cos(angle), 5.0 + 1.5 * std::sin(angle), "arc sample", 1e-12);
}

TEST(WellboreDrawing, HorizontalWellRunsLevelWallsFromTheArcEndsToTheExtension) {
  const auto geometry = deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0);
  expect_point({geometry.a_x, geometry.a_y}, 10.123, 7.0, "A");
  const Drawn drawn = draw(layout_for(kHorizontalWell, true), hole_table({"1,0.0,9.0,1.0,"}), geometry);
  EXPECT_EQ(dump_items(drawn.figure),
            "line (7.6230, 0.0000) (7.6230, 5.0000) #808080 1pt\n"
            "line (8.6230, 0.0000) (8.6230, 5.0000) #808080 1pt\n"
            "line 64 points (8.6230, 5.0000) to (10.1230, 6.5000) #808080 1pt round\n"
            "line 64 points (7.6230, 5.0000) to (10.1230, 7.5000) #808080 1pt round\n"
            "line (10.1230, 6.5000) (16.7230, 6.5000) #808080 1pt round\n"
            "line (10.1230, 7.5000) (16.7230, 7.5000) #808080 1pt round\n");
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
  TrajectoryGeometry geometry;
  std::vector<WallEnds> walls;
};

TEST(WellboreDrawing, BoreBelowKickoffTakesTheDeepestSectionsWidthPerWellType) {
  const PlotLayout deviated = layout_for(kDeviatedWell);
  const PlotLayout horizontal = layout_for(kHorizontalWell, true);
  const BoreCase cases[] = {
      // Nothing between 3 and 5; the bore below K has the width of the section 6 → 9.
      {"gap above kickoff", deviated, {"1,0,3,2.2,", "2,6,9,1.1,"}, deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0),
       {{{7.023, 0.0}, {7.023, 3.0}},
        {{9.223, 0.0}, {9.223, 3.0}},
        {{8.673, 5.0}, {8.867263, 5.725}},
        {{7.573, 5.0}, {7.914635, 6.275}},
        {{7.914635, 6.275}, {10.114635, 10.085512}},
        {{8.867263, 5.725}, {11.067263, 9.535512}}}},
      {"no sections: width 0.1", horizontal, {}, deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0),
       {{{8.173, 5.0}, {10.123, 6.95}},
        {{8.073, 5.0}, {10.123, 7.05}},
        {{10.123, 6.95}, {16.723, 6.95}},
        {{10.123, 7.05}, {16.723, 7.05}}}},
      {"A-B distance 0: only the arc", deviated, {}, deviated_geometry(8.123, 5.0, 2.0, 30.0, 0.0),
       {{{8.173, 5.0}, {8.434250, 5.975}}, {{8.073, 5.0}, {8.347648, 6.025}}}},
      // A above the kickoff point: no arc; the straight part starts at K.
      {"A above K, deviated", deviated, {}, deviated_geometry(8.123, 5.0, -2.0, 30.0, 4.0),
       {{{8.389100, 5.025}, {10.011750, 7.835512}}, {{8.475702, 4.975}, {10.098352, 7.785512}}}},
      {"A above K, horizontal", horizontal, {}, deviated_geometry(8.123, 5.0, -2.0, 90.0, 4.0), {}},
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
  const PlotTable holes = hole_table({"1,0.0,3.0,2.2,", "2,3.0,9.5,1.0,", "3,9.5,12.0,0.5,"});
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
