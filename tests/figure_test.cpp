/*
 * Checks that a Figure keeps what is drawn on it in call order and turns down unusable input with
 * an exact message. One test draws lines, shapes, a marker and text on a true-size figure and
 * compares a text dump of its items, so a reordering, a changed default or a lost style field
 * shows up as a difference in the text. The other runs a table of bad calls, each against a fresh
 * figure, and requires both the WellError message and an empty item list afterwards.
 */
#include "drawing/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>


#include "common/errors.h"
#include "tests/figure_dump.h"
#include "tests/figure_fixture.h"

namespace well {
namespace {

using testing::dump_items;
using testing::true_size_figure;

TEST(Figure, RecordsEveryItemInDrawingOrder) {
  Figure figure = true_size_figure(10.0, 10.0);
  figure.add_text({1.0, 2.0}, "地层", TextStyle{.size_pt = 12.0, .weight = FontWeight::bold});
  // Recorded as four corners, not as origin and size: 2.123 + 3.0 gives the right edge 5.1230 in
  // the dump.
  figure.add_rectangle({2.123, 0.0}, 3.0, 10.0, ShapeStyle{.fill = colors::white});
  figure.add_line({{8.123, 0.0}, {8.123, 5.0}},
                  LineStyle{.color = parse_color("red"), .width_pt = 2.0, .dash = DashStyle::dashed});
  figure.add_marker({8.0, 6.0}, MarkerStyle{.shape = MarkerShape::x_mark, .size_pt = 6.0});
  figure.add_polygon({{1, 2}, {0.9, 2}, {1, 1.9}}, ShapeStyle{.fill = parse_color("#228B22"), .edge_width_pt = 0.5});
  figure.add_line({{0, 0}, {1, -1}}, LineStyle{.dash = DashStyle::pattern, .dash_pattern = {6, 4}, .round_caps = true});
  // Negative sizes are accepted and the corners are not reordered: the given point stays first,
  // and the opposite corner is 1.0 - 0.5 = 0.5 across and 1.0 - 0.25 = 0.75 down.
  figure.add_rectangle({1.0, 1.0}, -0.5, -0.25, ShapeStyle{.opacity = 0.8});

  // Fields left unset above appear here with their defaults, such as the black 1pt edge, so
  // changing a style default breaks this text too.
  EXPECT_EQ(dump_items(figure),
            "text \"地层\" (1.0000, 2.0000) 12pt bold #000000 left baseline\n"
            "rectangle (2.1230, 0.0000) (5.1230, 0.0000) (5.1230, 10.0000) (2.1230, 10.0000) fill #FFFFFF edge #000000 1pt\n"
            "line (8.1230, 0.0000) (8.1230, 5.0000) #FF0000 2pt dashed\n"
            "x (8.0000, 6.0000) 6pt edge #000000 1pt\n"
            "polygon (1.0000, 2.0000) (0.9000, 2.0000) (1.0000, 1.9000) fill #228B22 edge #000000 0.5pt\n"
            "line (0.0000, 0.0000) (1.0000, -1.0000) #000000 1pt pattern 6,4 round\n"
            "rectangle (1.0000, 1.0000) (0.5000, 1.0000) (0.5000, 0.7500) (1.0000, 0.7500) fill none edge #000000 1pt"
            " opacity 0.8\n");
  // Both rectangles and the polygon are stored as DrawnShape, which makes three.
  EXPECT_EQ(figure.items_of<DrawnShape>().size(), 3u);
}

TEST(Figure, RejectsUnusableSizesAndStylesWithTheirMessage) {
  struct Case {
    const char* what;
    // Gets the loop's figure, though the zero-width case ignores it and builds its own, because
    // there the constructor itself must throw.
    std::function<void(Figure&)> act;
    std::string message;
  };
  const std::string bad_size = "图形尺寸无效: 宽度和高度必须为正数";
  const std::string bad_area = "显示区域无效: 范围必须为有限值且上限大于下限";
  const std::string bad_width = "线宽无效: 必须为非负数";
  // NaN has its own cases because every ordered comparison with it is false, so a plain "less than
  // zero" test would let it through. In the too-tall case 2000 in × 2.54 = 5080 cm breaks the 5000
  // cm side limit, while the area, about 12903 cm², stays within bounds.
  const Case cases[] = {
      {"zero width", [](Figure&) { Figure(0.0, 1.0); }, bad_size},
      {"negative height", [](Figure& f) { f.set_size_inches(1.0, -2.0); }, bad_size},
      {"NaN width", [](Figure& f) { f.set_size_inches(NAN, 1.0); }, bad_size},
      {"too tall", [](Figure& f) { f.set_size_inches(1.0, 2000.0); },
       "图形尺寸过大: 2.5cm × 5080.0cm，超出可绘制的上限（每边不超过 5000cm，面积不超过 150000cm²），"
       "请检查深度、距离和直径数据"},
      {"empty area", [](Figure& f) { f.set_displayed_area(0.0, 1.0, 2.0, 2.0); }, bad_area},
      {"reversed area", [](Figure& f) { f.set_displayed_area(1.0, 0.0, 0.0, 1.0); }, bad_area},
      {"NaN area", [](Figure& f) { f.set_displayed_area(0.0, NAN, 0.0, 1.0); }, bad_area},
      {"negative edge", [](Figure& f) { f.add_rectangle({0, 0}, 1, 1, ShapeStyle{.edge_width_pt = -1.0}); }, bad_width},
      {"NaN polygon edge", [](Figure& f) { f.add_polygon({{0, 0}, {1, 1}}, ShapeStyle{.edge_width_pt = NAN}); },
       bad_width},
      {"negative line", [](Figure& f) { f.add_line({{0, 0}, {1, 1}}, LineStyle{.width_pt = -0.5}); }, bad_width},
      {"infinite marker edge",
       [](Figure& f) { f.add_marker({0, 0}, MarkerStyle{.edge_width_pt = INFINITY}); }, bad_width},
      {"all-zero dashes",
       [](Figure& f) { f.add_line({{0, 0}, {1, 1}}, LineStyle{.dash = DashStyle::pattern, .dash_pattern = {0, 0}}); },
       "虚线样式无效: 线段长度必须为非负数且不全为零"},
      {"no dashes", [](Figure& f) { f.add_line({{0, 0}, {1, 1}}, LineStyle{.dash = DashStyle::pattern}); },
       "虚线样式无效: 线段长度必须为非负数且不全为零"},
      {"negative dash",
       [](Figure& f) { f.add_line({{0, 0}, {1, 1}}, LineStyle{.dash = DashStyle::pattern, .dash_pattern = {2, -1}}); },
       "虚线样式无效: 线段长度必须为非负数且不全为零"},
      {"zero type size", [](Figure& f) { f.add_text({0, 0}, "A", TextStyle{.size_pt = 0.0}); }, "字号无效: 必须为正数"},
      {"NaN type size", [](Figure& f) { f.add_text({0, 0}, "A", TextStyle{.size_pt = NAN}); }, "字号无效: 必须为正数"},
  };
  for (const Case& c : cases) {
    Figure figure(1.0, 1.0);
    try {
      c.act(figure);
      // Non-fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.what;
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
    EXPECT_TRUE(figure.items().empty()) << c.what;  // nothing half recorded
  }
}

}  // namespace
}  // namespace well
