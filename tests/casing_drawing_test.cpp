#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/errors.h"
#include "drawing/palettes.h"
#include "tests/bore_drawing_fixture.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

using testing::BorePlotter;
using testing::console_of;
using testing::deviated_geometry;
using testing::expect_point;
using testing::expect_points;
using testing::expect_vertical_wall;
using testing::straight_geometry;

const std::string kCasingHeader = "序号,映射顶部_cm,映射底部_cm,映射外径_cm,备注_in";
// Three strings in file order: surface casing, intermediate
// casing, and a liner hung at 3.5 that is the last string.
const std::vector<std::string> kThreeStrings = {kCasingHeader, "1,0,2.0,1.6985,", "2,0,4.0,1.2225,",
                                                "3,3.5,9.0,0.889,"};

const Color kGreen = parse_color("#228B22");
const Color kOrange = parse_color("#FF8C00");
const Color kPurple = parse_color("#8B008B");

// The items of one kind drawn in one colour, in drawing order.
std::vector<const DrawnLine*> lines_in(const Figure& figure, const Color& color) {
  std::vector<const DrawnLine*> found;
  for (const auto* line : figure.items_of<DrawnLine>()) {
    if (line->style.color == color) found.push_back(line);
  }
  return found;
}
std::vector<const DrawnShape*> shapes_in(const Figure& figure, const Color& color, ShapeKind kind) {
  std::vector<const DrawnShape*> found;
  for (const auto* shape : figure.items_of<DrawnShape>()) {
    if (shape->style.fill == color && shape->kind == kind) found.push_back(shape);
  }
  return found;
}
std::vector<const DrawnMarker*> dots_in(const Figure& figure, const Color& color) {
  std::vector<const DrawnMarker*> found;
  for (const auto* marker : figure.items_of<DrawnMarker>()) {
    if (marker->style.face_color == color) found.push_back(marker);
  }
  return found;
}

// Head triangles at depth b beside walls at left_x and right_x.
void expect_vertical_heads(const std::vector<const DrawnShape*>& heads, double left_x, double right_x, double b,
                           const Color& color, const std::string& label) {
  ASSERT_EQ(heads.size(), 2u) << label;
  expect_points(heads[0]->outline, {{left_x, b}, {left_x - 0.1, b}, {left_x, b - 0.1}}, label + " left head", 1e-12);
  expect_points(heads[1]->outline, {{right_x, b}, {right_x + 0.1, b}, {right_x, b - 0.1}}, label + " right head",
                1e-12);
  for (const auto* head : heads) {
    EXPECT_EQ(head->style.edge_color, color) << label;
    EXPECT_EQ(head->style.edge_width_pt, 0.5) << label;
    EXPECT_EQ(head->style.opacity, 1.0) << label;
  }
}

// Two dot columns outside each wall, rows every 0.1 from `top`.
void expect_filling(const std::vector<const DrawnMarker*>& dots, double left_x, double right_x, double top,
                    std::size_t rows, const std::string& label) {
  ASSERT_EQ(dots.size(), 4 * rows) << label;
  for (std::size_t k = 0; k < rows; ++k) {
    const double y = top + static_cast<double>(k) * 0.1;
    expect_point(dots[2 * k]->at, left_x, y, label + " left row", 1e-12);
    expect_point(dots[2 * k + 1]->at, left_x - 0.05, y, label + " left outer row", 1e-12);
    expect_point(dots[2 * rows + 2 * k]->at, right_x, y, label + " right row", 1e-12);
    expect_point(dots[2 * rows + 2 * k + 1]->at, right_x + 0.05, y, label + " right outer row", 1e-12);
  }
  for (const auto* dot : dots) {
    EXPECT_EQ(dot->style.shape, MarkerShape::circle) << label;
    EXPECT_EQ(dot->style.size_pt, 1.0) << label;
    EXPECT_EQ(dot->style.edge_color, dot->style.face_color) << label;
    EXPECT_EQ(dot->style.opacity, 0.6) << label;
  }
}

void expect_hanger(const std::vector<const DrawnShape*>& squares, double left_x, double right_x, double depth,
                   const Color& color, const std::string& label) {
  ASSERT_EQ(squares.size(), 2u) << label;
  const double top = depth - 0.075;
  const double bottom = depth + 0.075;
  expect_points(squares[0]->outline, {{left_x - 0.15, top}, {left_x, top}, {left_x, bottom}, {left_x - 0.15, bottom}},
                label + " left square", 1e-12);
  expect_points(squares[1]->outline,
                {{right_x, top}, {right_x + 0.15, top}, {right_x + 0.15, bottom}, {right_x, bottom}},
                label + " right square", 1e-12);
  for (const auto* square : squares) {
    EXPECT_EQ(square->style.edge_color, color) << label;
    EXPECT_EQ(square->style.edge_width_pt, 1.0) << label;
    EXPECT_EQ(square->style.opacity, 0.8) << label;
  }
}

TEST(CasingDrawing, ThreeStringsInADeviatedWell) {
  BorePlotter setup(kDeviatedWell);
  const PlotTable casings = setup.table("casing_sections.csv", kThreeStrings);
  const auto geometry = deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
  Figure figure(10, 10);
  console_of([&] { setup.plotter->draw_casing(figure, casings, geometry); });
  EXPECT_EQ(figure.items_of<DrawnLine>().size(), 10u);

  // Surface casing: walls 0 → 2.0, head at 2.0, 20 filling rows, no hanger.
  const double x0 = 8.123;
  const auto green = lines_in(figure, kGreen);
  ASSERT_EQ(green.size(), 2u);
  expect_vertical_wall(*green[0], x0 - 0.84925, 0.0, 2.0, "surface casing left");
  expect_vertical_wall(*green[1], x0 + 0.84925, 0.0, 2.0, "surface casing right");
  EXPECT_EQ(green[0]->style.width_pt, 1.5);
  EXPECT_FALSE(green[0]->style.round_caps);
  expect_vertical_heads(shapes_in(figure, kGreen, ShapeKind::polygon), x0 - 0.84925, x0 + 0.84925, 2.0, kGreen,
                        "surface casing");
  EXPECT_TRUE(shapes_in(figure, kGreen, ShapeKind::rectangle).empty());
  expect_filling(dots_in(figure, kGreen), x0 - 0.84925, x0 + 0.84925, 0.0, 20, "surface casing");

  // Intermediate casing: walls 0 → 4.0, head at 4.0, 40 rows.
  const auto orange = lines_in(figure, kOrange);
  ASSERT_EQ(orange.size(), 2u);
  expect_vertical_wall(*orange[1], x0 + 0.61125, 0.0, 4.0, "intermediate casing right");
  expect_vertical_heads(shapes_in(figure, kOrange, ShapeKind::polygon), x0 - 0.61125, x0 + 0.61125, 4.0, kOrange,
                        "intermediate casing");
  expect_filling(dots_in(figure, kOrange), x0 - 0.61125, x0 + 0.61125, 0.0, 40, "intermediate casing");

  // The liner, last string: hung at 3.5, no head or filling on its vertical
  // part, then along the arc and the inclined part with heads at the end.
  const auto purple = lines_in(figure, kPurple);
  ASSERT_EQ(purple.size(), 6u);
  const double h = 0.4445;
  expect_vertical_wall(*purple[0], x0 - h, 3.5, 5.0, "liner left");
  expect_vertical_wall(*purple[1], x0 + h, 3.5, 5.0, "liner right");
  expect_hanger(shapes_in(figure, kPurple, ShapeKind::rectangle), x0 - h, x0 + h, 3.5, kPurple, "liner");
  EXPECT_TRUE(dots_in(figure, kPurple).empty());

  const DrawnLine& arc_inner = *purple[2];
  const DrawnLine& arc_outer = *purple[3];
  ASSERT_EQ(arc_inner.points.size(), 64u);
  expect_point(arc_inner.points.front(), x0 + h, 5.0, "arc inner start");
  expect_point(arc_outer.points.front(), x0 - h, 5.0, "arc outer start");
  expect_point(arc_inner.points.back(), 8.775897, 5.77775, "arc inner end", 1e-6);
  expect_point(arc_outer.points.back(), 8.006001, 6.22225, "arc outer end", 1e-6);
  EXPECT_TRUE(arc_inner.style.round_caps);
  EXPECT_EQ(arc_inner.style.width_pt, 1.5);

  const DrawnLine& left = *purple[4];
  const DrawnLine& right = *purple[5];
  ASSERT_EQ(left.points.size(), 20u);
  expect_point(left.points.front(), 8.006001, 6.22225, "inclined left start", 1e-6);
  expect_point(right.points.front(), 8.775897, 5.77775, "inclined right start", 1e-6);
  expect_point(left.points.back(), 10.206001, 10.032762, "inclined left end", 1e-6);
  expect_point(right.points.back(), 10.975897, 9.588262, "inclined right end", 1e-6);
  EXPECT_TRUE(right.style.round_caps);

  // Heads at the lower ends: one leg 0.1 back along the wall, one 0.1 outward.
  const auto heads = shapes_in(figure, kPurple, ShapeKind::polygon);
  ASSERT_EQ(heads.size(), 2u);
  expect_points(heads[0]->outline, {{10.206001, 10.032762}, {10.119398, 10.082762}, {10.156001, 9.946159}},
                "liner left head", 1e-6);
  expect_points(heads[1]->outline, {{10.975897, 9.588262}, {11.062500, 9.538262}, {10.925897, 9.501659}},
                "liner right head", 1e-6);
}

TEST(CasingDrawing, StraightWellCutsTheLastStringAtTotalDepthWithHeadHangerAndFilling) {
  BorePlotter setup(kStraightWell);
  const PlotTable casings = setup.table("casing_sections.csv", kThreeStrings);
  Figure figure(10, 10);
  console_of([&] { setup.plotter->draw_casing(figure, casings, straight_geometry(8.123, 8.0)); });
  EXPECT_EQ(figure.items_of<DrawnLine>().size(), 6u);
  const double x0 = 8.123;
  const double h = 0.4445;
  const auto purple = lines_in(figure, kPurple);
  ASSERT_EQ(purple.size(), 2u);
  expect_vertical_wall(*purple[0], x0 - h, 3.5, 8.0, "liner left");
  expect_vertical_wall(*purple[1], x0 + h, 3.5, 8.0, "liner right");
  expect_vertical_heads(shapes_in(figure, kPurple, ShapeKind::polygon), x0 - h, x0 + h, 8.0, kPurple, "liner");
  expect_hanger(shapes_in(figure, kPurple, ShapeKind::rectangle), x0 - h, x0 + h, 3.5, kPurple, "liner");
  expect_filling(dots_in(figure, kPurple), x0 - h, x0 + h, 3.5, 45, "liner");
}

TEST(CasingDrawing, LastStringOfAHorizontalWellEndsLevelWithHeadsOutsideThePipe) {
  BorePlotter setup(kHorizontalWell, true);
  const PlotTable casings = setup.table("casing_sections.csv", {kCasingHeader, "1,0,9.0,0.889,"});
  Figure figure(10, 10);
  console_of(
      [&] { setup.plotter->draw_casing(figure, casings, deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0)); });
  const auto lines = lines_in(figure, kGreen);
  ASSERT_EQ(lines.size(), 6u);
  expect_points(lines[4]->points, {{10.123, 6.5555}, {16.723, 6.5555}}, "upper wall");
  expect_points(lines[5]->points, {{10.123, 7.4445}, {16.723, 7.4445}}, "lower wall");
  EXPECT_TRUE(lines[5]->style.round_caps);
  EXPECT_TRUE(shapes_in(figure, kGreen, ShapeKind::rectangle).empty());
  EXPECT_TRUE(dots_in(figure, kGreen).empty());
  const auto heads = shapes_in(figure, kGreen, ShapeKind::polygon);
  ASSERT_EQ(heads.size(), 2u);
  expect_points(heads[0]->outline, {{16.723, 6.5555}, {16.623, 6.5555}, {16.723, 6.4555}}, "upper head");
  expect_points(heads[1]->outline, {{16.723, 7.4445}, {16.623, 7.4445}, {16.723, 7.5445}}, "lower head");
}

// One row per case of the string table: what a string draws by where it
// lies against the kickoff point, whether it is the last and the well type.
struct StringCase {
  const char* label;
  std::string well_type;
  bool drawn_horizontal;
  std::vector<std::string> rows;  // the string looked at is the second by top, so drawn in the second colour
  std::size_t walls, heads, hanger_squares, dots;
  std::optional<PlotPoint> first_wall_start;
};

TEST(CasingDrawing, EachStringDrawsWhatItsPlaceAgainstTheKickoffPointAllows) {
  const auto& dev = kDeviatedWell;
  const auto& hor = kHorizontalWell;
  // K = 5.0, A at depth 6.0 (deviated) or 7.0 (horizontal), E at 9.8105 / 7.0.
  const StringCase cases[] = {
      {"not last, crosses K: stops there with head, hanger and filling", dev, false,
       {"1,0,1,2.0,", "2,2,7,1.0,", "3,3,10,0.5,"}, 2, 2, 2, 120, PlotPoint{7.623, 2.0}},
      {"not last, below K: nothing", dev, false, {"1,0,1,2.0,", "2,5.5,7,1.0,", "3,6,9,0.5,"}, 0, 0, 0, 0,
       std::nullopt},
      {"last, above K in a deviated well: no head, no filling", dev, false, {"1,0,1,2.0,", "2,0,4,1.0,"}, 2, 0, 0, 0,
       PlotPoint{7.623, 0.0}},
      {"last, starts between K and A: arc from its own top", dev, false, {"1,0,1,2.0,", "2,5.5,9,1.0,"}, 4, 2, 0, 0,
       PlotPoint{10.123 - 1.5 * std::cos(std::asin(0.25)), 5.0 + 1.5 * 0.25}},
      {"last, starts below A in a deviated well: inclined from its top", dev, false, {"1,0,1,2.0,", "2,7,9,1.0,"},
       2, 2, 0, 0, PlotPoint{8.535287, 7.25}},
      {"last, starts below A in a horizontal well: nothing", hor, true, {"1,0,1,2.0,", "2,7,9,1.0,"}, 0, 0, 0, 0,
       std::nullopt},
      // Equal tops keep file order: the deeper string listed second is not the last.
      {"equal tops: file order decides", dev, false, {"1,0,1,2.0,", "2,0,4,1.0,", "3,0,3,0.5,"}, 2, 2, 0, 160,
       PlotPoint{7.623, 0.0}},
  };
  for (const auto& c : cases) {
    BorePlotter setup(c.well_type, c.drawn_horizontal);
    std::vector<std::string> lines{kCasingHeader};
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    const PlotTable casings = setup.table("casing_sections.csv", lines);
    const auto geometry = c.drawn_horizontal ? deviated_geometry(8.123, 5.0, 2.0, 90.0, 6.0)
                                             : deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0);
    Figure figure(10, 10);
    console_of([&] { setup.plotter->draw_casing(figure, casings, geometry); });
    const auto walls = lines_in(figure, kOrange);
    EXPECT_EQ(walls.size(), c.walls) << c.label;
    EXPECT_EQ(shapes_in(figure, kOrange, ShapeKind::polygon).size(), c.heads) << c.label;
    EXPECT_EQ(shapes_in(figure, kOrange, ShapeKind::rectangle).size(), c.hanger_squares) << c.label;
    EXPECT_EQ(dots_in(figure, kOrange).size(), c.dots) << c.label;
    if (c.first_wall_start && !walls.empty()) {
      expect_point(walls[0]->points.front(), c.first_wall_start->x, c.first_wall_start->y, c.label, 1e-6);
    }
  }
}

TEST(CasingDrawing, MoreThanTwentyStringsShareTheEightColoursOfSet2) {
  BorePlotter setup(kDeviatedWell);
  const auto twenty = setup.plotter->get_casing_colors(20);
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(twenty.front(), kGreen);
  EXPECT_EQ(twenty.back(), parse_color("#87CEFA"));

  const auto many = setup.plotter->get_casing_colors(21);
  ASSERT_EQ(many.size(), 21u);
  // Colour ⌊8·i/21⌋ of Set2.
  const int expected_index[21] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7};
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(many[i], parse_color(kColorBrewerSet2[expected_index[i]])) << "string " << i;
  }

  // The drawing takes the same colours: 21 surface strings, the first three in Set2's first colour.
  std::vector<std::string> lines{kCasingHeader};
  for (int i = 1; i <= 21; ++i) lines.push_back(std::to_string(i) + ",0," + std::to_string(i * 0.2) + ",1.0,");
  const PlotTable casings = setup.table("casing_sections.csv", lines);
  Figure figure(10, 10);
  console_of([&] { setup.plotter->draw_casing(figure, casings, deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0)); });
  EXPECT_EQ(lines_in(figure, parse_color(kColorBrewerSet2[0])).size(), 6u);
  EXPECT_EQ(lines_in(figure, parse_color(kColorBrewerSet2[7])).size(), 4u);
}

TEST(CasingDrawing, BadCasingTableEndsThePlotAndAnEmptyOneDrawsNothing) {
  struct BadTable {
    std::vector<std::string> lines;
    std::string message_part;
  };
  const BadTable bad_tables[] = {
      {{"序号,映射顶部_cm,映射底部_cm,备注_in", "1,0,3,"}, "映射外径_cm"},
      {{kCasingHeader, "1,zero,3,1.0,"}, "不是数字: 'zero'"},
      {{kCasingHeader, "1,0,,1.0,"}, "映射底部_cm"},
  };
  for (const auto& bad : bad_tables) {
    BorePlotter setup(kDeviatedWell);
    const PlotTable casings = setup.table("casing_sections.csv", bad.lines);
    Figure figure(10, 10);
    try {
      setup.plotter->draw_casing(figure, casings, deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0));
      ADD_FAILURE() << "no error for " << bad.message_part;
    } catch (const WellError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message_part), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("casing_sections.csv"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(figure.items().empty());
  }

  BorePlotter setup(kDeviatedWell);
  Figure figure(10, 10);
  EXPECT_NO_THROW(setup.plotter->draw_casing(figure, setup.table("casing_sections.csv", {kCasingHeader}),
                                             deviated_geometry(8.123, 5.0, 2.0, 30.0, 4.0)));
  EXPECT_NO_THROW(setup.plotter->draw_casing(figure, PlotTable(), straight_geometry(8.123, 8.0)));
  EXPECT_TRUE(figure.items().empty());
}

}  // namespace
}  // namespace well
