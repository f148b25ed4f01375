#include "well_structure_plot/casing_drawing.h"

#include <gtest/gtest.h>

#include "tests/bore_drawing_fixture.h"
#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"
#include "drawing/dotted_line.h"
#include "drawing/palettes.h"

namespace well {
namespace {

using plot_testing::csv_line;
using testing::item_text;
using testing::point_text;
using testing::deviated_geometry;
using testing::expect_point;
using testing::straight_geometry;

std::vector<BoreInterval> casing_table(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm,
                                           column::kMappedOuterDiameter_cm, column::kNote_in})};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return plot_testing::casings_of(lines);
}

// Three strings in file order: surface casing, intermediate casing, and a
// liner hung at 3.5.
const std::vector<std::string> kThreeStrings = {"1,0,2.0,1.6985,", "2,0,4.0,1.2225,", "3,3.5,9.0,0.889,"};

const Color kGreen = parse_color("#228B22");
const Color kOrange = parse_color("#FF8C00");
const Color kPurple = parse_color("#8B008B");

Figure drawn_casing(const std::vector<BoreInterval>& casings, const PlannedPath& geometry) {
  Figure figure(10, 10);
  draw_casing(figure, casings, geometry);
  return figure;
}

// Walls, heads and hanger squares of one colour, one line each in drawing order.
std::string dump_in(const Figure& figure, const Color& color) {
  std::string text;
  for (const DrawnItem& item : figure.items()) {
    const auto* line = std::get_if<DrawnLine>(&item);
    const auto* shape = std::get_if<DrawnShape>(&item);
    if ((line && line->style.color == color) || (shape && shape->style.fill == color)) text += item_text(item) + "\n";
  }
  return text;
}

// A string's filling, recorded as one item of dotted lines.
const DrawnDottedLines* filling_in(const Figure& figure, const Color& color) {
  const DrawnDottedLines* found = nullptr;
  for (const auto* dotted : figure.items_of<DrawnDottedLines>()) {
    if (dotted->style.face_color != color) continue;
    EXPECT_EQ(found, nullptr) << "one item per string's filling";
    found = dotted;
  }
  EXPECT_TRUE(figure.items_of<DrawnMarker>().empty()) << "no filling dot recorded on its own";
  return found;
}

// The filling dots of one colour, each as the marker it stands for: the
// left wall's column, the column outside it, then the right wall's two.
std::vector<DrawnMarker> dots_in(const Figure& figure, const Color& color) {
  std::vector<DrawnMarker> found;
  if (const auto* dotted = filling_in(figure, color)) {
    for (PlotPoint at : testing::dot_centres(*dotted)) found.push_back({at, dotted->style});
  }
  return found;
}

// Two dot columns outside each wall, rows every 0.1 from `top`.
void expect_filling(const std::vector<DrawnMarker>& dots, double left_x, double right_x, double top,
                    std::size_t rows, const std::string& label) {
  ASSERT_EQ(dots.size(), 4 * rows) << label;
  for (std::size_t k = 0; k < rows; ++k) {
    const double y = top + static_cast<double>(k) * 0.1;
    expect_point(dots[k].at, left_x, y, label + " left row", 1e-12);
    expect_point(dots[rows + k].at, left_x - 0.05, y, label + " left outer row", 1e-12);
    expect_point(dots[2 * rows + k].at, right_x, y, label + " right row", 1e-12);
    expect_point(dots[3 * rows + k].at, right_x + 0.05, y, label + " right outer row", 1e-12);
  }
  for (const DrawnMarker& dot : dots) {
    const std::string color = dot.style.face_color.hex();
    EXPECT_EQ(item_text(dot), fmt::format("circle {} 1pt {} edge {} 1pt opacity 0.6", point_text(dot.at), color, color))
        << label;
  }
}

// K 5.0, R 2.0, 30°, A–B 4.0, measured depths the drawn lengths: A at
// 5 + π/3 ≈ 6.0472, B at 10.0472, the path's end at 10.4472.
const PlannedPath kDeviated = deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);

TEST(CasingDrawing, ThreeStringsInADeviatedWellEachDrawnTopToShoe) {
  const Figure figure = drawn_casing(casing_table(kThreeStrings), kDeviated);
  const double x0 = 8.123;

  // Surface casing: walls 0 → 2.0, shoe at 2.0, 20 filling rows, no hanger.
  EXPECT_EQ(dump_in(figure, kGreen),
            "line (7.2737, 0.0000) (7.2737, 2.0000) #228B22 1.5pt\n"
            "line (8.9722, 0.0000) (8.9722, 2.0000) #228B22 1.5pt\n"
            "polygon (7.2737, 2.0000) (7.1738, 2.0000) (7.2737, 1.9000) fill #228B22 edge #228B22 0.5pt\n"
            "polygon (8.9722, 2.0000) (9.0722, 2.0000) (8.9722, 1.9000) fill #228B22 edge #228B22 0.5pt\n");
  expect_filling(dots_in(figure, kGreen), x0 - 0.84925, x0 + 0.84925, 0.0, 20, "surface casing");

  // Intermediate casing: walls 0 → 4.0, shoe at 4.0, 40 rows.
  EXPECT_EQ(dump_in(figure, kOrange),
            "line (7.5117, 0.0000) (7.5117, 4.0000) #FF8C00 1.5pt\n"
            "line (8.7342, 0.0000) (8.7342, 4.0000) #FF8C00 1.5pt\n"
            "polygon (7.5117, 4.0000) (7.4117, 4.0000) (7.5117, 3.9000) fill #FF8C00 edge #FF8C00 0.5pt\n"
            "polygon (8.7342, 4.0000) (8.8342, 4.0000) (8.7342, 3.9000) fill #FF8C00 edge #FF8C00 0.5pt\n");
  expect_filling(dots_in(figure, kOrange), x0 - 0.61125, x0 + 0.61125, 0.0, 40, "intermediate casing");

  // The liner, hung at 3.5 and set at 9.0: straight down to K with its
  // hanger and filling, along the whole arc, then beyond A to 9.0's point on
  // the path, where its shoe stands outside each wall, one leg 0.1 back
  // along the path, one 0.1 outward.
  EXPECT_EQ(dump_in(figure, kPurple),
            "line (7.6785, 3.5000) (7.6785, 5.0000) #8B008B 1.5pt\n"
            "line (8.5675, 3.5000) (8.5675, 5.0000) #8B008B 1.5pt\n"
            "rectangle (7.5285, 3.4250) (7.6785, 3.4250) (7.6785, 3.5750) (7.5285, 3.5750) fill #8B008B edge "
            "#8B008B 1pt opacity 0.8\n"
            "rectangle (8.5675, 3.4250) (8.7175, 3.4250) (8.7175, 3.5750) (8.5675, 3.5750) fill #8B008B edge "
            "#8B008B 1pt opacity 0.8\n"
            "line 64 points (8.5675, 5.0000) to (8.7759, 5.7778) #8B008B 1.5pt round\n"
            "line 64 points (7.6785, 5.0000) to (8.0060, 6.2222) #8B008B 1.5pt round\n"
            "line 15 points (8.0060, 6.2222) to (9.4824, 8.7795) #8B008B 1.5pt round\n"
            "line 15 points (8.7759, 5.7778) to (10.2523, 8.3350) #8B008B 1.5pt round\n"
            "polygon (9.4824, 8.7795) (9.3958, 8.8295) (9.4324, 8.6928) fill #8B008B edge #8B008B 0.5pt\n"
            "polygon (10.2523, 8.3350) (10.3389, 8.2850) (10.2023, 8.2483) fill #8B008B edge #8B008B 0.5pt\n");
  // Its filling: as before down to the kickoff point, then on along the path.
  const auto liner_dots = dots_in(figure, kPurple);
  ASSERT_GT(liner_dots.size(), 60u);
  const auto rows_to_kickoff = [&](std::size_t first) {
    return std::vector<DrawnMarker>(liner_dots.begin() + static_cast<std::ptrdiff_t>(first),
                                    liner_dots.begin() + static_cast<std::ptrdiff_t>(first + 15));
  };
  const auto* filling = filling_in(figure, kPurple);
  ASSERT_NE(filling, nullptr);
  ASSERT_EQ(filling->lines.size(), 4u);
  std::size_t first = 0;
  for (const auto& [line, x] : {std::pair{0, x0 - 0.4445}, std::pair{1, x0 - 0.4945}, std::pair{2, x0 + 0.4445},
                                std::pair{3, x0 + 0.4945}}) {
    const auto rows = rows_to_kickoff(first);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      expect_point(rows[k].at, x, 3.5 + static_cast<double>(k) * 0.1, fmt::format("line {} row {}", line, k), 1e-12);
    }
    first += DottedPath(filling->lines[static_cast<std::size_t>(line)], 0.1).count();
  }
}

// The shortest distance from a point to the drawn path, which is sampled
// every 0.002 of measured depth.
double distance_to_path(const PlannedPath& geometry, PlotPoint p) {
  const double end = path_end_depth(geometry);
  double nearest = INFINITY;
  PlotPoint from{geometry.kickoff.x_cm, 0.0};
  for (double depth = 0.002; depth < end + 0.002; depth += 0.002) {
    const PathPoint on = station_at_measured_depth(geometry, std::min(depth, end)).point;
    const PlotPoint to{on.x_cm, on.y_cm};
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::clamp(((p.x - from.x) * dx + (p.y - from.y) * dy) / length2, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(p.x - from.x - t * dx, p.y - from.y - t * dy));
    from = to;
  }
  return nearest;
}

// The point at a measured depth moved off the path at right angles, to the
// left (side 1) or the right (side −1) as the diagram shows it.
PlotPoint beside_path(const PlannedPath& geometry, double depth, double side, double distance) {
  const PathStation station = station_at_measured_depth(geometry, depth);
  return {station.point.x_cm - side * distance * station.direction.y_cm,
          station.point.y_cm + side * distance * station.direction.x_cm};
}

struct FillingCase {
  const char* label;
  PlannedPath geometry;
  std::string row;  // the one string
  double top, shoe, half_width;
};

// The filling follows its string from its top (or hanger) through the
// build-up, the tangent and the lateral to its shoe: each column's dots lie
// half the string's width (and one step more) from the path, 0.1 apart
// along it, and the column ends at the shoe's depth, its last dot less than
// a row before it.
TEST(CasingDrawing, TheFillingFollowsTheStringAlongThePathToItsShoe) {
  const PlannedPath horizontal = deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0);
  const FillingCase cases[] = {
      {"liner through the arc and the tangent of a deviated well", kDeviated, "1,3.5,9.0,0.889,", 3.5, 9.0, 0.4445},
      {"surface string through the build-up into the lateral", horizontal, "1,0,9.0,0.889,", 0.0, 9.0, 0.4445},
      {"liner hung on the lateral", horizontal, "1,8.5,10.5,0.889,", 8.5, 10.5, 0.4445},
      {"liner hung on the arc, below the kickoff point", kDeviated, "1,5.5,9.0,1.0,", 5.5, 9.0, 0.5},
  };
  for (const FillingCase& c : cases) {
    const Figure figure = drawn_casing(casing_table({c.row}), c.geometry);
    const auto* filling = filling_in(figure, kGreen);
    ASSERT_NE(filling, nullptr) << c.label;
    ASSERT_EQ(filling->lines.size(), 4u) << c.label;
    EXPECT_EQ(filling->spacing, 0.1);
    for (std::size_t i = 0; i < 4; ++i) {
      const double side = i < 2 ? 1.0 : -1.0;
      const double offset = c.half_width + (i % 2 == 1 ? 0.05 : 0.0);
      const std::string label = fmt::format("{}, column {}", c.label, i);
      const auto& line = filling->lines[i];
      const PlotPoint top = beside_path(c.geometry, c.top, side, offset);
      const PlotPoint shoe = beside_path(c.geometry, c.shoe, side, offset);
      expect_point(line.front(), top.x, top.y, label + " starts at the string's top", 1e-9);
      expect_point(line.back(), shoe.x, shoe.y, label + " ends at the shoe's depth", 1e-9);
      const std::vector<PlotPoint> dots = DottedPath(line, 0.1).centres();
      ASSERT_GT(dots.size(), 10u) << label;
      for (std::size_t k = 0; k < dots.size(); ++k) {
        EXPECT_NEAR(distance_to_path(c.geometry, dots[k]), offset, 1e-3) << label << " dot " << k;
        if (k > 0) {
          const double step = std::hypot(dots[k].x - dots[k - 1].x, dots[k].y - dots[k - 1].y);
          EXPECT_NEAR(step, 0.1, 2e-3) << label << " dot " << k;
        }
      }
      const double to_end = std::hypot(line.back().x - dots.back().x, line.back().y - dots.back().y);
      EXPECT_LE(to_end, 0.1 + 1e-9) << label << ": the last dot less than a row before the shoe";
      EXPECT_GT(to_end, 0.0) << label;
    }
  }
}

// A build-up tighter than the string is wide: on its inside the columns
// meet the lateral's at a corner instead of running back up round a loop.
TEST(CasingDrawing, OnATightBuildUpTheInnerColumnsTurnTheCornerWithoutALoop) {
  const PlannedPath tight = deviated_geometry(8.123, 5.0, 0.4, 90.0, 6.0);
  const Figure figure = drawn_casing(casing_table({"1,0,8.0,1.6,"}), tight);
  const auto* filling = filling_in(figure, kGreen);
  ASSERT_NE(filling, nullptr);
  ASSERT_EQ(filling->lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const double offset = 0.8 + (i % 2 == 1 ? 0.05 : 0.0);
    const std::vector<PlotPoint> dots = DottedPath(filling->lines[i], 0.1).centres();
    ASSERT_GT(dots.size(), 10u);
    for (std::size_t k = 1; k < dots.size(); ++k) {
      EXPECT_GE(dots[k].y, dots[k - 1].y - 1e-9) << "column " << i << " dot " << k << " runs back up";
      EXPECT_GE(dots[k].x, dots[k - 1].x - 1e-9) << "column " << i << " dot " << k << " runs back";
      // The outer columns keep their offset; the inner ones, trimmed with
      // the walls, come no nearer than the build-up's radius.
      EXPECT_GE(distance_to_path(tight, dots[k]), (i < 2 ? offset : 0.4) - 1e-3) << "column " << i << " dot " << k;
    }
  }
  // The inner (right) wall's columns: straight down to the corner, then
  // level along the lateral at A's depth (5.4) less their offset, as the
  // inner walls are.
  for (std::size_t i = 2; i < 4; ++i) {
    const double offset = 0.8 + (i == 3 ? 0.05 : 0.0);
    const auto& inner = filling->lines[i];
    EXPECT_NEAR(inner.front().x, 8.123 + offset, 1e-12);
    for (const PlotPoint& p : inner) {
      const bool down_the_vertical = std::abs(p.x - (8.123 + offset)) < 1e-9 && p.y <= 5.4 - offset + 1e-9;
      const bool along_the_lateral = std::abs(p.y - (5.4 - offset)) < 1e-9;
      EXPECT_TRUE(down_the_vertical || along_the_lateral) << point_text(p) << " off the inner walls' lines";
    }
  }
}

TEST(CasingDrawing, StraightWellCutsTheLastStringAtTotalDepthWithHeadHangerAndFilling) {
  const Figure figure = drawn_casing(casing_table(kThreeStrings), straight_geometry(8.123, 8.0));
  EXPECT_EQ(figure.items_of<DrawnLine>().size(), 6u);
  EXPECT_EQ(dump_in(figure, kPurple),
            "line (7.6785, 3.5000) (7.6785, 8.0000) #8B008B 1.5pt\n"
            "line (8.5675, 3.5000) (8.5675, 8.0000) #8B008B 1.5pt\n"
            "rectangle (7.5285, 3.4250) (7.6785, 3.4250) (7.6785, 3.5750) (7.5285, 3.5750) fill #8B008B edge "
            "#8B008B 1pt opacity 0.8\n"
            "rectangle (8.5675, 3.4250) (8.7175, 3.4250) (8.7175, 3.5750) (8.5675, 3.5750) fill #8B008B edge "
            "#8B008B 1pt opacity 0.8\n"
            "polygon (7.6785, 8.0000) (7.5785, 8.0000) (7.6785, 7.9000) fill #8B008B edge #8B008B 0.5pt\n"
            "polygon (8.5675, 8.0000) (8.6675, 8.0000) (8.5675, 7.9000) fill #8B008B edge #8B008B 0.5pt\n");
  expect_filling(dots_in(figure, kPurple), 8.123 - 0.4445, 8.123 + 0.4445, 3.5, 45, "liner");
}

// A tie-back from the surface down to the liner's top: its shoe stands where
// the liner hangs, drawn over the hanger squares so that both show.
TEST(CasingDrawing, TieBackShoeIsDrawnOverTheLinerHangerBelowIt) {
  const Figure figure =
      drawn_casing(casing_table({"1,0,4.0,1.2225,", "2,3.5,9.0,0.889,", "3,0,3.5,0.889,"}), straight_geometry(8.123, 8.0));
  std::vector<std::pair<PlotPoint, Color>> shapes;  // first corner and fill, in drawing order
  for (const auto* shape : figure.items_of<DrawnShape>()) shapes.emplace_back(shape->outline[0], *shape->style.fill);
  const auto last_at_depth = [&](const Color& color) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      if (shapes[i].second == color && std::abs(shapes[i].first.y - 3.5) < 0.1) last = i;
    }
    return last;
  };
  // In order of their tops the tie-back is the second string (orange), the liner the third (purple).
  EXPECT_GT(last_at_depth(kOrange), last_at_depth(kPurple));
  EXPECT_NE(dump_in(figure, kOrange).find("polygon (7.6785, 3.5000) (7.5785, 3.5000) (7.6785, 3.4000)"), std::string::npos)
      << dump_in(figure, kOrange);
}

TEST(CasingDrawing, StringOnAHorizontalWellsLateralEndsAtItsOwnDepthWithItsShoeOutsideThePipe) {
  // A at 5 + π ≈ 8.1416: the string set at 9.0 ends 0.8584 along the lateral.
  const Figure figure =
      drawn_casing(casing_table({"1,0,9.0,0.889,"}), deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0));
  EXPECT_EQ(dump_in(figure, kGreen),
            "line (7.6785, 0.0000) (7.6785, 5.0000) #228B22 1.5pt\n"
            "line (8.5675, 0.0000) (8.5675, 5.0000) #228B22 1.5pt\n"
            "line 64 points (8.5675, 5.0000) to (10.1230, 6.5555) #228B22 1.5pt round\n"
            "line 64 points (7.6785, 5.0000) to (10.1230, 7.4445) #228B22 1.5pt round\n"
            "line 11 points (10.1230, 7.4445) to (10.9814, 7.4445) #228B22 1.5pt round\n"
            "line 11 points (10.1230, 6.5555) to (10.9814, 6.5555) #228B22 1.5pt round\n"
            "polygon (10.9814, 7.4445) (10.9814, 7.5445) (10.8814, 7.4445) fill #228B22 edge #228B22 0.5pt\n"
            "polygon (10.9814, 6.5555) (10.9814, 6.4555) (10.8814, 6.5555) fill #228B22 edge #228B22 0.5pt\n");
  // Its filling as before down to the kickoff point (50 rows), then on
  // round the build-up and along the lateral.
  const auto* filling = filling_in(figure, kGreen);
  ASSERT_NE(filling, nullptr);
  ASSERT_EQ(filling->lines.size(), 4u);
  const double xs[] = {8.123 - 0.4445, 8.123 - 0.4945, 8.123 + 0.4445, 8.123 + 0.4945};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::vector<PlotPoint> dots = DottedPath(filling->lines[i], 0.1).centres();
    ASSERT_GT(dots.size(), 50u);
    for (std::size_t k = 0; k < 50; ++k) {
      expect_point(dots[k], xs[i], static_cast<double>(k) * 0.1, fmt::format("column {} row {}", i, k), 1e-12);
    }
    EXPECT_GT(dots.back().x, 10.0) << "column " << i << " on along the lateral";
  }
}

TEST(CasingDrawing, HangerBelowTheKickoffPointIsTurnedWithThePathAtTheStringsTop) {
  // A liner hung on the straight part at 7.0: 0.9528 beyond A along A→B.
  const Figure figure = drawn_casing(casing_table({"1,7.0,9.0,1.0,"}), kDeviated);
  const auto shapes = figure.items_of<DrawnShape>();
  ASSERT_EQ(shapes.size(), 4u);  // two hanger squares, then the shoe
  const double s = 0.5, c = std::sqrt(3.0) / 2.0;  // the path's direction (sin 30°, cos 30°)
  const double t = (7.0 - 5.0 - std::numbers::pi / 3.0) / 4.0;
  const PlotPoint top{8.3909 + t * 2.0, 6.0 + t * 3.4641};
  // Each square: one side on the wall, 0.15 long and centred on the top's
  // point, the square reaching 0.15 outward.
  for (const auto& [square, side] : {std::pair{shapes[0], 1.0}, std::pair{shapes[1], -1.0}}) {
    ASSERT_EQ(square->outline.size(), 4u);
    const PlotPoint wall{top.x - side * 0.5 * c, top.y + side * 0.5 * s};
    expect_point(square->outline[0], wall.x - 0.075 * s, wall.y - 0.075 * c, "square back corner", 1e-4);
    expect_point(square->outline[1], wall.x + 0.075 * s, wall.y + 0.075 * c, "square front corner", 1e-4);
    expect_point(square->outline[2], wall.x + 0.075 * s - side * 0.15 * c, wall.y + 0.075 * c + side * 0.15 * s,
                 "square outer front corner", 1e-4);
    EXPECT_EQ(square->style.opacity, 0.8);
    EXPECT_EQ(square->kind, ShapeKind::polygon);
  }
  // The filling starts at the hanger's depth on each wall.
  const auto* filling = filling_in(figure, kGreen);
  ASSERT_NE(filling, nullptr);
  expect_point(filling->lines[0].front(), top.x - 0.5 * c, top.y + 0.5 * s, "filling at the hanger", 1e-4);
  expect_point(filling->lines[2].front(), top.x + 0.5 * c, top.y - 0.5 * s, "filling at the hanger", 1e-4);
}

// One row per case of the string table: what a string draws by where its
// depths lie against the kickoff point, A and the path's end.
struct StringCase {
  const char* label;
  bool horizontal;
  std::vector<std::string> rows;  // the string looked at is the second by top, so drawn in the second colour
  std::size_t walls, shoe_triangles, hanger_squares, dots;
  std::string first_wall_start;  // empty when no wall is drawn
};

TEST(CasingDrawing, EveryStringRunsOverItsOwnDepthsAndEndsInItsShoe) {
  const StringCase cases[] = {
      {"crosses K, not last: on along the path to its own bottom", false,
       {"1,0,1,2.0,", "2,2,7,1.0,", "3,3,10,0.5,"}, 6, 2, 2, 202, "(7.6230, 2.0000)"},
      {"hung below K, not last: hanger on the arc, on to its bottom", false,
       {"1,0,1,2.0,", "2,5.5,7,1.0,", "3,6,9,0.5,"}, 4, 2, 2, 62, "(8.6696, 5.3711)"},
      {"last, ends above K: shoe and filling there", false, {"1,0,1,2.0,", "2,0,4,1.0,"}, 2, 2, 0, 160,
       "(7.6230, 0.0000)"},
      {"last, starts on the arc", false, {"1,0,1,2.0,", "2,5.5,9,1.0,"}, 4, 2, 2, 142, "(8.6696, 5.3711)"},
      {"last, starts beyond A in a deviated well", false, {"1,0,1,2.0,", "2,7,9,1.0,"}, 2, 2, 2, 84,
       "(8.4343, 7.0752)"},
      {"last, starts on the arc of a horizontal well, ends on the lateral", true, {"1,0,1,2.0,", "2,7,9,1.0,"}, 4, 2,
       2, 82, "(9.3125, 6.2622)"},
      {"bottom beyond the path's end: stops there", false, {"1,0,1,2.0,", "2,0,20,1.0,"}, 6, 2, 0, 420,
       "(7.6230, 0.0000)"},
      {"wholly beyond the path's end: nothing", false, {"1,0,1,2.0,", "2,11,12,1.0,"}, 0, 0, 0, 0, ""},
      // Equal tops keep file order: the deeper string listed second comes first.
      {"equal tops: file order decides", false, {"1,0,1,2.0,", "2,0,4,1.0,", "3,0,3,0.5,"}, 2, 2, 0, 160,
       "(7.6230, 0.0000)"},
  };
  for (const auto& c : cases) {
    const Figure figure = drawn_casing(casing_table(c.rows), c.horizontal
                                                                 ? deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0)
                                                                 : kDeviated);
    std::vector<const DrawnLine*> walls;
    std::size_t shoes = 0, squares = 0;
    for (const DrawnItem& item : figure.items()) {
      if (const auto* line = std::get_if<DrawnLine>(&item); line && line->style.color == kOrange) walls.push_back(line);
      if (const auto* shape = std::get_if<DrawnShape>(&item); shape && shape->style.fill == kOrange) {
        ++(shape->style.opacity == 1.0 ? shoes : squares);
      }
    }
    EXPECT_EQ(walls.size(), c.walls) << c.label;
    EXPECT_EQ(shoes, c.shoe_triangles) << c.label;
    EXPECT_EQ(squares, c.hanger_squares) << c.label;
    EXPECT_EQ(dots_in(figure, kOrange).size(), c.dots) << c.label;
    EXPECT_EQ(walls.empty() ? "" : point_text(walls[0]->points.front()), c.first_wall_start) << c.label;
  }
}

// In an annulus narrower than the filling band (0.05 cm to the outer dots,
// their radius, half the hole's wall) the filling keeps to the casing wall,
// so the hole's wall shows; in a wide one both columns stand.
TEST(CasingDrawing, ANarrowAnnulusKeepsTheFillingToTheWall) {
  const std::vector<BoreInterval> string = casing_table({"1,0,4.0,1.0,"});
  const auto hole = [](double width_cm) {
    BoreInterval section;
    section.mapped_top_cm = 0.0;
    section.mapped_bottom_cm = 4.0;
    section.size_mm = width_cm * 20.0 * 10.0;  // drawn at 1:20
    return std::vector<BoreInterval>{section};
  };
  const auto columns = [&](const std::vector<BoreInterval>& holes) {
    Figure figure(10, 10);
    draw_casing(figure, string, straight_geometry(5.0, 10.0), holes);
    return filling_in(figure, kGreen)->lines.size();
  };
  EXPECT_EQ(columns({}), 4u) << "no hole given";
  EXPECT_EQ(columns(hole(1.0 + 2 * 0.09)), 4u) << "0.09 cm of annulus";
  EXPECT_EQ(columns(hole(1.0 + 2 * 0.06)), 2u) << "0.06 cm of annulus";
}

// A note's colour is the only link to its string: up to eleven strings,
// every pair at least ΔE 30 apart; the first five as they have always been.
TEST(CasingDrawing, AWellsStringsHaveColoursFarApart) {
  for (std::size_t count = 1; count <= kDistinctPaletteDistinctCount; ++count) {
    const auto colors = get_casing_colors(count);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_GE(delta_e(colors[i], colors[j]), kDistinctPaletteMinimumDeltaE)
            << count << " strings: " << colors[i].hex() << " and " << colors[j].hex();
      }
    }
  }
  const auto five = get_casing_colors(5);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(five[i], parse_color(kBrightPalette[i])) << i;
}

TEST(CasingDrawing, MoreThanTwentyStringsShareTheEightColoursOfSet2) {
  const auto twenty = get_casing_colors(20);
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(twenty.front(), kGreen);
  EXPECT_EQ(twenty.back(), parse_color("#9370DB"));

  const auto many = get_casing_colors(21);
  ASSERT_EQ(many.size(), 21u);
  // Colour ⌊8·i/21⌋ of Set2.
  const int expected_index[21] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7};
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(many[i], parse_color(kColorBrewerSet2[expected_index[i]])) << "string " << i;
  }

  // The drawing takes the same colours: 21 surface strings, the first three in Set2's first colour.
  std::vector<std::string> rows;
  for (int i = 1; i <= 21; ++i) rows.push_back(std::to_string(i) + ",0," + std::to_string(i * 0.2) + ",1.0,");
  const Figure figure = drawn_casing(casing_table(rows), kDeviated);
  std::size_t first_colour = 0, last_colour = 0;
  for (const auto* line : figure.items_of<DrawnLine>()) {
    first_colour += line->style.color == parse_color(kColorBrewerSet2[0]);
    last_colour += line->style.color == parse_color(kColorBrewerSet2[7]);
  }
  EXPECT_EQ(first_colour, 6u);
  EXPECT_EQ(last_colour, 4u);
}

}  // namespace
}  // namespace well
