#include <gtest/gtest.h>

#include <algorithm>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/palettes.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::console_of;
using plot_testing::deviation_table;
using plot_testing::kCasingHeader;
using plot_testing::kFluidHeader;
using plot_testing::kHoleHeader;
using plot_testing::kStratigraphyHeader;
using plot_testing::plotter_for;
using plot_testing::table_of;
using testing::ScratchDir;

constexpr double kTolerance = 5e-5;

struct Composed {
  std::optional<CombinedFigure> combined;
  std::string console;
};

Composed compose(StratigraphyPlotter& plotter, const PlotTable& stratigraphy, const PlotTable& deviation,
                 const PlotTable& holes = table_of({kHoleHeader})) {
  Composed run;
  run.console = console_of([&] {
    run.combined.emplace(plotter.compose_combined_plot(stratigraphy, table_of({kFluidHeader}), deviation, holes,
                                                       table_of({kCasingHeader})));
  });
  return run;
}

const DrawnShape* shape_with_corner(const Figure& figure, PlotPoint corner) {
  for (const DrawnShape* shape : figure.items_of<DrawnShape>()) {
    if (!shape->outline.empty() && shape->outline[0] == corner) return shape;
  }
  return nullptr;
}

void expect_area(const DisplayedArea& area, double x_max, double y_bottom) {
  EXPECT_EQ(area.x_min, 0.0);
  EXPECT_NEAR(area.x_max, x_max, 1e-9);
  EXPECT_EQ(area.y_top, 0.0);
  EXPECT_NEAR(area.y_bottom, y_bottom, 1e-9);
}

TEST(CombinedPlot, StraightWellLayoutColumnTitlesAndSaveLines) {
  ScratchDir dir;
  dir.write("stratigraphy.csv", testing::csv_bytes(plot_testing::two_layer_stratigraphy()));
  plot_testing::WorkingDirectory in_dir(dir.path());
  auto plotter = plotter_for(kStraightWell);
  plotter->total_depth_m = 2500;

  const Composed run = compose(*plotter, table_of(plot_testing::two_layer_stratigraphy()), PlotTable());
  ASSERT_TRUE(run.combined);
  const CombinedPlotLayout& layout = run.combined->layout;
  EXPECT_FALSE(layout.virtual_point);
  EXPECT_EQ(layout.track_height_cm, 10.0);
  EXPECT_NEAR(layout.total_width_cm, 11.123, 1e-12);
  EXPECT_NEAR(layout.right_margin_cm, 0.18538, kTolerance);
  EXPECT_NEAR(layout.width_with_margin_cm, 11.30838, kTolerance);
  const Figure& figure = run.combined->figure;
  EXPECT_NEAR(figure.width_in(), 11.123 * 61 / 60 / 2.54, 1e-9);  // 4.45 in
  EXPECT_NEAR(figure.height_in(), 10.0 * 61 / 60 / 2.54, 1e-9);   // 4.00 in
  expect_area(figure.displayed_area(), layout.width_with_margin_cm, 10.0 + 10.0 / 60);
  EXPECT_EQ(run.console.find("虚拟点"), std::string::npos) << run.console;

  // Each layer: its rectangle, its name in the middle, its bottom depth left of the column.
  const auto& items = figure.items();
  ASSERT_GE(items.size(), 6u);
  const std::pair<double, double> layers[] = {{0.0, 4.0}, {4.0, 6.0}};
  const Color expected_colors[] = {parse_color("#F5F5DC"), parse_color("#DEB887")};
  const char* names[] = {"上层", "下层"};
  const char* depths[] = {"1000m", "3000m"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto [top, height] = layers[i];
    const auto* rectangle = std::get_if<DrawnShape>(&items[3 * i]);
    const auto* name = std::get_if<DrawnText>(&items[3 * i + 1]);
    const auto* depth = std::get_if<DrawnText>(&items[3 * i + 2]);
    ASSERT_TRUE(rectangle && name && depth) << i;
    EXPECT_EQ(rectangle->outline,
              (std::vector<PlotPoint>{{0, top}, {2.123, top}, {2.123, top + height}, {0, top + height}}));
    EXPECT_EQ(rectangle->style.fill, expected_colors[i]);
    EXPECT_EQ(rectangle->style.edge_color, colors::black);
    EXPECT_EQ(rectangle->style.edge_width_pt, 1.0);
    EXPECT_EQ(rectangle->style.opacity, 0.8);

    EXPECT_EQ(name->text, names[i]);
    EXPECT_EQ(name->at, (PlotPoint{2.123 / 2, top + height / 2}));
    EXPECT_EQ(name->style.weight, FontWeight::bold);
    EXPECT_EQ(name->style.h_align, HorizontalAlignment::center);
    EXPECT_EQ(name->style.v_align, VerticalAlignment::center);
    EXPECT_EQ(name->style.rotation_deg, 0.0);

    EXPECT_EQ(depth->text, depths[i]);
    EXPECT_EQ(depth->at, (PlotPoint{-0.1, top + height}));
    EXPECT_EQ(depth->style.size_pt, 7.0);
    EXPECT_EQ(depth->style.weight, FontWeight::bold);
    EXPECT_EQ(depth->style.color, colors::black);
    EXPECT_EQ(depth->style.h_align, HorizontalAlignment::right);
    EXPECT_EQ(depth->style.v_align, VerticalAlignment::center);
  }

  const auto texts = figure.items_of<DrawnText>();
  ASSERT_GE(texts.size(), 2u);
  const DrawnText* titles[] = {texts[texts.size() - 2], texts[texts.size() - 1]};
  EXPECT_EQ(titles[0]->text, "地层");
  EXPECT_EQ(titles[0]->at, (PlotPoint{2.123 / 2, -0.5}));
  EXPECT_EQ(titles[1]->text, "井身结构");
  EXPECT_EQ(titles[1]->at, (PlotPoint{2.123 + 3.0 + 3.0, -0.5}));
  for (const DrawnText* title : titles) {
    EXPECT_EQ(title->style.size_pt, 12.0);
    EXPECT_EQ(title->style.weight, FontWeight::bold);
    EXPECT_EQ(title->style.color, colors::black);
    EXPECT_EQ(title->style.h_align, HorizontalAlignment::center);
    EXPECT_EQ(title->style.v_align, VerticalAlignment::top);
  }

  const std::string console = console_of([&] {
    plotter->create_combined_plot(table_of(plot_testing::two_layer_stratigraphy()), table_of({kFluidHeader}),
                                  PlotTable(), table_of({kHoleHeader}), table_of({kCasingHeader}), "out.png");
  });
  EXPECT_TRUE(dir.exists("out.png"));
  const std::string saved = "✓ 组合图已保存到 out.png\n  图形尺寸: 11.308cm × 10.000cm\n  右侧边距: 0.185cm\n";
  ASSERT_GE(console.size(), saved.size());
  EXPECT_EQ(console.substr(console.size() - saved.size()), saved);
}

TEST(CombinedPlot, LayersSortByTopWithNameSizeByThicknessAndDepthsRoundedHalfToEven) {
  ScratchDir dir;
  dir.write("stratigraphy.csv", testing::csv_bytes(plot_testing::two_layer_stratigraphy()));
  plot_testing::WorkingDirectory in_dir(dir.path());
  auto plotter = plotter_for(kStraightWell);

  struct Layer {
    double top, thickness;
    std::string bottom_m;
    double name_size;
    std::string label;
  };
  // Listed out of depth order: the column is drawn from the top down.
  const Layer layers[] = {
      {0.9, 3.0, "1500.0", 6.0, "1500m"},  {0.0, 0.4, "1234.5", 6.0, "1234m"}, {0.4, 0.5, "1235.5", 6.0, "1236m"},
      {3.9, 3.5, "2.5", 7.0, "2m"},        {7.4, 4.0, "3.5", 8.0, "4m"},       {11.4, 5.0, "-0.4", 10.0, "0m"},
  };
  std::vector<std::string> lines = {kStratigraphyHeader};
  for (const auto& l : layers) {
    lines.push_back("1,L" + l.bottom_m + ",0," + l.bottom_m + ",1," + format_shortest(l.thickness) + "," +
                    format_shortest(l.top) + "," + format_shortest(l.top + l.thickness) + ",x");
  }
  const Composed run = compose(*plotter, table_of(lines), PlotTable());
  ASSERT_TRUE(run.combined);
  EXPECT_NEAR(run.combined->layout.track_height_cm, 16.4, 1e-12);

  std::vector<Layer> in_order(std::begin(layers), std::end(layers));
  std::stable_sort(in_order.begin(), in_order.end(), [](const Layer& a, const Layer& b) { return a.top < b.top; });
  const auto& items = run.combined->figure.items();
  const auto colors = plotter->get_layer_colors(in_order.size());
  for (std::size_t i = 0; i < in_order.size(); ++i) {
    const auto* rectangle = std::get_if<DrawnShape>(&items[3 * i]);
    const auto* name = std::get_if<DrawnText>(&items[3 * i + 1]);
    const auto* depth = std::get_if<DrawnText>(&items[3 * i + 2]);
    ASSERT_TRUE(rectangle && name && depth) << i;
    EXPECT_EQ(rectangle->outline[0].y, in_order[i].top) << i;
    EXPECT_EQ(rectangle->style.fill, colors[i]) << "colours go from the top layer down";
    EXPECT_EQ(name->text, "L" + in_order[i].bottom_m);
    EXPECT_EQ(name->style.size_pt, in_order[i].name_size) << "thickness " << in_order[i].thickness;
    EXPECT_EQ(depth->text, in_order[i].label) << in_order[i].bottom_m;
  }
}

TEST(CombinedPlot, LayerColoursFromTheTableUpToTwentyThenSpreadOverSet3) {
  auto plotter = plotter_for(kStraightWell);
  const char* table[] = {"#F5F5DC", "#DEB887", "#D2B48C", "#BC8F8F", "#F4A460", "#CD853F", "#D2691E",
                         "#A0522D", "#8B4513", "#696969", "#778899", "#708090", "#2F4F4F", "#B0C4DE",
                         "#87CEEB", "#87CEFA", "#ADD8E6", "#E0FFFF", "#F0FFFF", "#F8F8FF"};
  const auto twenty = plotter->get_layer_colors(20);
  ASSERT_EQ(twenty.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(twenty[i], parse_color(table[i])) << i;
  EXPECT_EQ(plotter->get_layer_colors(3), (std::vector<Color>{twenty[0], twenty[1], twenty[2]}));
  EXPECT_TRUE(plotter->get_layer_colors(0).empty());

  // Layer i of 21 takes Set3 colour ⌊i / 21 · 12⌋.
  const std::size_t set3_index[] = {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9, 10, 10, 11};
  const auto twenty_one = plotter->get_layer_colors(21);
  ASSERT_EQ(twenty_one.size(), 21u);
  for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(twenty_one[i], parse_color(kColorBrewerSet3[set3_index[i]])) << i;
}

TEST(CombinedPlot, VirtualPointBelowBWidensAndDeepensTheFigureAndStartsTheReportDetails) {
  auto plotter = plotter_for(kDeviatedWell);
  MarkdownReportGenerator report;
  report.set_plotting_details({{"stale", "x"}});
  plotter->report_generator = &report;
  const PlotTable holes = table_of({kHoleHeader, "1,0,1,1,1,a,0.0,4.0,1.0,x", "2,0,1,1,1,b,4.0,9.0,0.4,x"});
  const Composed run = compose(*plotter, table_of(plot_testing::two_layer_stratigraphy()),
                               deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"), holes);
  ASSERT_TRUE(run.combined);
  const CombinedPlotLayout& layout = run.combined->layout;
  // B ≈ (9.9268, 9.7321) moved right and down by half the smallest hole (0.4).
  ASSERT_TRUE(layout.virtual_point);
  EXPECT_NEAR(layout.virtual_point->x, 10.1268, kTolerance);
  EXPECT_NEAR(layout.virtual_point->y, 9.9321, kTolerance);
  EXPECT_NEAR(layout.track_height_cm, 10.4321, kTolerance);
  EXPECT_NEAR(layout.total_width_cm, 14.123, 1e-12);
  EXPECT_NEAR(layout.width_with_margin_cm, 14.123 * 61 / 60, 1e-9);

  const Figure& figure = run.combined->figure;
  const double shown_height = layout.track_height_cm * 61 / 60;
  expect_area(figure.displayed_area(), layout.width_with_margin_cm, shown_height);
  EXPECT_NEAR(figure.width_in(), layout.width_with_margin_cm / 2.54, 1e-9);
  EXPECT_NEAR(figure.height_in(), shown_height / 2.54, 1e-9);
  const DrawnShape* frame = shape_with_corner(figure, {5.123, 0.0});
  ASSERT_NE(frame, nullptr);
  EXPECT_NEAR(frame->outline[2].y, layout.track_height_cm, 1e-12);

  EXPECT_TRUE(plot_testing::starts_with(run.console, "✓ 提前计算虚拟点坐标: (10.1268, 9.9321)cm\n")) << run.console;
  EXPECT_NE(run.console.find("✓ 根据虚拟点调整显示区域:\n"
                             "  虚拟点坐标: (10.1268, 9.9321)cm\n"
                             "  下框线Y坐标: 9.9321cm\n"
                             "  显示区域: X[0, 14.3584]cm, Y[0, 10.4321]cm\n"
                             "✓ 图形尺寸已调整: 5.65英寸 × 4.18英寸\n"
                             "  下框线穿过虚拟点，显示区域刚好显示完下框线\n"),
            std::string::npos)
      << run.console;

  ASSERT_FALSE(report.coordinate_calculations.empty());
  EXPECT_EQ(report.coordinate_calculations[0], "虚拟点坐标: (10.1268, 9.9321)cm");
  EXPECT_EQ(report.plotting_details, (PlottingDetails{{"virtual_point", "(10.1268, 9.9321)cm"},
                                                      {"b_point", "(9.9268, 9.7321)cm"},
                                                      {"a_point", "(8.9268, 8.0000)cm"},
                                                      {"kickoff_point", "(8.1230, 5.0000)cm"},
                                                      {"auxiliary_center", "(14.1230, 5.0000)cm"},
                                                      {"auxiliary_radius", "6.0000cm"}}));
}

TEST(CombinedPlot, HorizontalWellReachingPastTheTrackCutsTheDisplayAboveTheDeepestLayer) {
  auto plotter = plotter_for(kHorizontalWell, true);
  // R = 3, A = (12.123, 8), B = (19.123, 8): 2 cm right of the 12 cm track.
  const Composed run = compose(*plotter, table_of(plot_testing::two_layer_stratigraphy()),
                               deviation_table("5.0", "90.0", "9.0", "16.0", "8.0", "null", "7.0"));
  ASSERT_TRUE(run.combined);
  const CombinedPlotLayout& layout = run.combined->layout;
  ASSERT_TRUE(layout.virtual_point);
  EXPECT_NEAR(layout.virtual_point->x, 19.123, 1e-9);
  EXPECT_NEAR(layout.total_width_cm, 19.123 + 1.9123, 1e-9);
  EXPECT_NEAR(layout.width_with_margin_cm, 21.0353 * 61 / 60, 1e-9);
  EXPECT_EQ(layout.track_height_cm, 10.0) << "the deepest layer lies below vy + 0.5";

  const Figure& figure = run.combined->figure;
  expect_area(figure.displayed_area(), layout.width_with_margin_cm, 8.5 * 61 / 60);
  EXPECT_NEAR(figure.width_in(), layout.width_with_margin_cm / 2.54, 1e-9);
  EXPECT_NEAR(figure.height_in(), 8.5 * 61 / 60 / 2.54, 1e-9);
  const DrawnShape* frame = shape_with_corner(figure, {5.123, 0.0});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->outline[2], (PlotPoint{17.123, 10.0})) << "frames still reach H";
  EXPECT_NE(run.console.find("✓ 图形尺寸已调整: 8.42英寸 × 3.40英寸\n"), std::string::npos) << run.console;
  const auto texts = figure.items_of<DrawnText>();
  EXPECT_EQ(texts.back()->at, (PlotPoint{2.123 + 3.0 + 6.0, -0.5})) << "title over the middle of the track";
}

TEST(CombinedPlot, MissingDeviationValueOrLayersEndThePlot) {
  auto plotter = plotter_for(kDeviatedWell);
  MarkdownReportGenerator report;
  plotter->report_generator = &report;
  ::testing::internal::CaptureStdout();
  try {
    plotter->compose_combined_plot(table_of(plot_testing::two_layer_stratigraphy()), table_of({kFluidHeader}),
                                   deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "null"),
                                   table_of({kHoleHeader}), table_of({kCasingHeader}));
    ADD_FAILURE() << "drawn without A-B distance";
  } catch (const WellError& error) {
    EXPECT_STREQ(error.what(), "井眼轨迹数据不完整");
  }
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(console.find("虚拟点"), std::string::npos) << console;
  EXPECT_NE(console.find("❌ 井眼轨迹数据不完整\n"), std::string::npos) << console;
  EXPECT_TRUE(report.coordinate_calculations.empty());

  EXPECT_THROW(console_of([&] {
                 plotter->compose_combined_plot(table_of({kStratigraphyHeader}), table_of({kFluidHeader}),
                                                deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"),
                                                table_of({kHoleHeader}), table_of({kCasingHeader}));
               }),
               WellError);
  EXPECT_THROW(console_of([&] {
                 plotter->compose_combined_plot(table_of({"地层名称,映射顶部_cm,映射底部_cm", "甲,0,10"}),
                                                table_of({kFluidHeader}),
                                                deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"),
                                                table_of({kHoleHeader}), table_of({kCasingHeader}));
               }),
               WellError)
      << "a column without 映射厚度_cm";
}

}  // namespace
}  // namespace well
