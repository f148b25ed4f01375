#include "drawing/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/errors.h"
#include "tests/figure_fixture.h"

namespace well {
namespace {

using testing::true_size_figure;

std::string points_text(const std::vector<PlotPoint>& points) {
  std::string text;
  for (PlotPoint point : points) text += fmt::format(" ({:.4f}, {:.4f})", point.x, point.y);
  return text;
}

// One line per recorded item with every attribute of its style.
std::string item_text(const DrawnItem& item) {
  if (const auto* shape = std::get_if<DrawnShape>(&item)) {
    const ShapeStyle& style = shape->style;
    return fmt::format("{}{} fill {} edge {} {}pt opacity {}",
                       shape->kind == ShapeKind::rectangle ? "rectangle" : "polygon", points_text(shape->outline),
                       style.fill ? style.fill->hex() : "none", style.edge_color.hex(), style.edge_width_pt,
                       style.opacity);
  }
  if (const auto* line = std::get_if<DrawnLine>(&item)) {
    const LineStyle& style = line->style;
    const char* dashes[] = {"solid", "dashed", "pattern"};
    return fmt::format("line{} {} {}pt opacity {} {}{}{}", points_text(line->points), style.color.hex(),
                       style.width_pt, style.opacity, dashes[static_cast<int>(style.dash)],
                       fmt::join(style.dash_pattern, ","), style.round_caps ? " round" : "");
  }
  if (const auto* marker = std::get_if<DrawnMarker>(&item)) {
    const MarkerStyle& style = marker->style;
    return fmt::format("{}{} {}pt face {} edge {} {}pt opacity {}",
                       style.shape == MarkerShape::circle ? "circle" : "x", points_text({marker->at}), style.size_pt,
                       style.face_color.hex(), style.edge_color.hex(), style.edge_width_pt, style.opacity);
  }
  const auto& text = std::get<DrawnText>(item);
  const TextStyle& style = text.style;
  const char* h_aligns[] = {"left", "center", "right"};
  const char* v_aligns[] = {"top", "center", "bottom", "baseline"};
  return fmt::format("text{} \"{}\" {}pt {} {} {}/{} {}°", points_text({text.at}), text.text, style.size_pt,
                     style.weight == FontWeight::bold ? "bold" : "normal", style.color.hex(),
                     h_aligns[static_cast<int>(style.h_align)], v_aligns[static_cast<int>(style.v_align)],
                     style.rotation_deg);
}

std::string items_text(const Figure& figure) {
  std::string text;
  for (const DrawnItem& item : figure.items()) text += item_text(item) + "\n";
  return text;
}

TEST(Figure, RecordsEveryItemInDrawingOrder) {
  Figure figure = true_size_figure(10.0, 10.0);
  figure.add_text({1.0, 2.0}, "地层", TextStyle{.size_pt = 12.0, .weight = FontWeight::bold});
  figure.add_rectangle({2.123, 0.0}, 3.0, 10.0, ShapeStyle{.fill = colors::white});
  figure.add_line({{8.123, 0.0}, {8.123, 5.0}},
                  LineStyle{.color = parse_color("red"), .width_pt = 2.0, .dash = DashStyle::dashed});
  figure.add_marker({8.0, 6.0}, MarkerStyle{.shape = MarkerShape::x_mark, .size_pt = 6.0});
  figure.add_polygon({{1, 2}, {0.9, 2}, {1, 1.9}}, ShapeStyle{.fill = parse_color("#228B22"), .edge_width_pt = 0.5});
  figure.add_line({{0, 0}, {1, -1}}, LineStyle{.dash = DashStyle::pattern, .dash_pattern = {6, 4}, .round_caps = true});
  figure.add_rectangle({1.0, 1.0}, -0.5, -0.25, ShapeStyle{.opacity = 0.8});

  EXPECT_EQ(items_text(figure),
            "text (1.0000, 2.0000) \"地层\" 12pt bold #000000 left/baseline 0°\n"
            "rectangle (2.1230, 0.0000) (5.1230, 0.0000) (5.1230, 10.0000) (2.1230, 10.0000)"
            " fill #FFFFFF edge #000000 1pt opacity 1\n"
            "line (8.1230, 0.0000) (8.1230, 5.0000) #FF0000 2pt opacity 1 dashed\n"
            "x (8.0000, 6.0000) 6pt face #000000 edge #000000 1pt opacity 1\n"
            "polygon (1.0000, 2.0000) (0.9000, 2.0000) (1.0000, 1.9000) fill #228B22 edge #000000 0.5pt opacity 1\n"
            "line (0.0000, 0.0000) (1.0000, -1.0000) #000000 1pt opacity 1 pattern6,4 round\n"
            "rectangle (1.0000, 1.0000) (0.5000, 1.0000) (0.5000, 0.7500) (1.0000, 0.7500)"
            " fill none edge #000000 1pt opacity 0.8\n");
  EXPECT_EQ(figure.items_of<DrawnShape>().size(), 3u);
}

TEST(Figure, RejectsUnusableSizesAndStylesWithTheirMessage) {
  struct Case {
    const char* what;
    std::function<void(Figure&)> act;
    std::string message;
  };
  const std::string bad_size = "图形尺寸无效: 宽度和高度必须为正数";
  const std::string bad_area = "显示区域无效: 范围必须为有限值且上限大于下限";
  const std::string bad_width = "线宽无效: 必须为非负数";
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
      ADD_FAILURE() << "accepted " << c.what;
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
    EXPECT_TRUE(figure.items().empty()) << c.what;  // nothing half recorded
  }
}

}  // namespace
}  // namespace well
