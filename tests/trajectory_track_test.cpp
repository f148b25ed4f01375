#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/number_format.h"

#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::console_of;
using plot_testing::deviation_table;
using plot_testing::plotter_for;
using plot_testing::starts_with;
using plot_testing::table_of;
using testing::ScratchDir;

constexpr double kTolerance = 5e-5;  // worked values are quoted to four decimals
constexpr Color kRed{255, 0, 0};

void expect_point(PlotPoint got, PlotPoint want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kTolerance) << what << " x";
  EXPECT_NEAR(got.y, want.y, kTolerance) << what << " y";
}

void expect_path_style(const DrawnLine& line, const std::string& what) {
  EXPECT_EQ(line.style.color, kRed) << what;
  EXPECT_EQ(line.style.width_pt, 2.0) << what;
  EXPECT_EQ(line.style.dash, DashStyle::dashed) << what;
}

void expect_target(const DrawnItem& marker_item, const DrawnItem& text_item, PlotPoint at, const std::string& letter) {
  const auto* marker = std::get_if<DrawnMarker>(&marker_item);
  ASSERT_NE(marker, nullptr) << letter;
  expect_point(marker->at, at, letter + " marker");
  EXPECT_EQ(marker->style.shape, MarkerShape::circle);
  EXPECT_EQ(marker->style.size_pt, 6.0);
  EXPECT_EQ(marker->style.face_color, kRed);
  EXPECT_EQ(marker->style.edge_color, kRed);
  const auto* text = std::get_if<DrawnText>(&text_item);
  ASSERT_NE(text, nullptr) << letter;
  EXPECT_EQ(text->text, letter);
  expect_point(text->at, {at.x + 0.1, at.y}, letter + " label");
  EXPECT_EQ(text->style.size_pt, 8.0);
  EXPECT_EQ(text->style.weight, FontWeight::bold);
  EXPECT_EQ(text->style.color, colors::black);
  EXPECT_EQ(text->style.h_align, HorizontalAlignment::left);
  EXPECT_EQ(text->style.v_align, VerticalAlignment::center);
}

struct TrackRun {
  Figure figure{5.0, 5.0};
  std::optional<TrajectoryTrackResult> result;
  std::string console;
};

TrackRun draw_track(StratigraphyPlotter& plotter, const PlotTable& deviation, double height = 10.0,
                    std::optional<PlotPoint> virtual_point = std::nullopt) {
  TrackRun run;
  const PlotTable holes = table_of({plot_testing::kHoleHeader});
  const PlotTable casings = table_of({plot_testing::kCasingHeader});
  run.console = console_of(
      [&] { run.result = plotter.draw_trajectory_design(run.figure, deviation, holes, casings, height, virtual_point); });
  return run;
}

struct WorkedTrack {
  const char* label;
  std::string well_type;
  bool drawn_horizontal;
  double track_width;
  std::string radius_line;
  PlotPoint origin, centre, a, b, e;
  double radius;
  double angle_rad;
};

TEST(TrajectoryTrack, DrawsFramePathAndTargetsOfDeviatedAndHorizontalWells) {
  const double pi = std::numbers::pi;
  const WorkedTrack tracks[] = {
      {"deviated 30°", kDeviatedWell, false, 9.0, "✓ 辅助圆半径 R = (8.0000 - 5.0000) / sin(30.0°) = 6.0000cm\n",
       {8.123, 0.0}, {14.123, 5.0}, {8.9268, 8.0}, {9.9268, 9.7321}, {10.0268, 9.9053}, 6.0, pi / 6},
      // A well drawn as horizontal bends to 90° whatever its table angle.
      {"horizontal", kHorizontalWell, true, 12.0, "✓ 辅助圆半径 R = (8.0000 - 5.0000) / sin(90.0°) = 3.0000cm\n",
       {9.123, 0.0}, {12.123, 5.0}, {12.123, 8.0}, {14.123, 8.0}, {14.323, 8.0}, 3.0, pi / 2},
  };
  for (const auto& t : tracks) {
    SCOPED_TRACE(t.label);
    auto plotter = plotter_for(t.well_type, t.drawn_horizontal);
    const TrackRun run =
        draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"), 10.5, PlotPoint{1, 2});

    ASSERT_TRUE(run.result);
    EXPECT_NEAR(run.result->a_y, t.a.y, kTolerance);
    EXPECT_EQ(run.result->kickoff_depth, 5.0);
    EXPECT_EQ(run.result->virtual_point, (PlotPoint{1, 2}));

    EXPECT_TRUE(starts_with(run.console, t.radius_line + "✓ 辅助圆圆心坐标 = (" + format_fixed(t.centre.x, 4) +
                                             ", 5.0000)cm\n✓ A点坐标 = (" + format_fixed(t.a.x, 4) +
                                             ", 8.0000)cm\n"))
        << run.console;

    const auto& items = run.figure.items();
    ASSERT_GE(items.size(), 10u);
    const auto* frame = std::get_if<DrawnShape>(&items[0]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->outline,
              (std::vector<PlotPoint>{{5.123, 0}, {5.123 + t.track_width, 0}, {5.123 + t.track_width, 10.5}, {5.123, 10.5}}));
    EXPECT_EQ(frame->style.fill, colors::white);
    EXPECT_EQ(frame->style.edge_color, colors::black);
    EXPECT_EQ(frame->style.edge_width_pt, 1.0);
    EXPECT_EQ(frame->style.opacity, 1.0);

    const auto* vertical = std::get_if<DrawnLine>(&items[1]);
    ASSERT_NE(vertical, nullptr);
    expect_path_style(*vertical, "vertical part");
    ASSERT_EQ(vertical->points.size(), 2u);
    expect_point(vertical->points[0], t.origin, "well head");
    expect_point(vertical->points[1], {t.origin.x, 5.0}, "kickoff point");

    // The arc leaves the kickoff point straight down and ends at A; every
    // point lies on the auxiliary circle at evenly spaced angles.
    const auto* arc = std::get_if<DrawnLine>(&items[2]);
    ASSERT_NE(arc, nullptr);
    expect_path_style(*arc, "arc");
    ASSERT_EQ(arc->points.size(), 20u);
    expect_point(arc->points.front(), {t.origin.x, 5.0}, "arc start");
    expect_point(arc->points.back(), t.a, "arc end");
    for (std::size_t i = 0; i < arc->points.size(); ++i) {
      const double phi = pi - t.angle_rad * static_cast<double>(i) / 19.0;
      expect_point(arc->points[i], {t.centre.x + t.radius * std::cos(phi), t.centre.y + t.radius * std::sin(phi)},
                   "arc point " + std::to_string(i));
    }

    const auto* ab = std::get_if<DrawnLine>(&items[3]);
    const auto* be = std::get_if<DrawnLine>(&items[4]);
    ASSERT_TRUE(ab && be);
    expect_path_style(*ab, "A-B");
    expect_path_style(*be, "B-E");
    ASSERT_EQ(ab->points.size(), 2u);
    ASSERT_EQ(be->points.size(), 2u);
    expect_point(ab->points[0], t.a, "A-B start");
    expect_point(ab->points[1], t.b, "A-B end");
    expect_point(be->points[0], t.b, "B-E start");
    expect_point(be->points[1], t.e, "B-E end");

    expect_target(items[5], items[6], t.a, "A");
    expect_target(items[7], items[8], t.b, "B");
    const auto* kickoff = std::get_if<DrawnMarker>(&items[9]);
    ASSERT_NE(kickoff, nullptr);
    expect_point(kickoff->at, {t.origin.x, 4.5}, "real kickoff");
    EXPECT_EQ(kickoff->style.shape, MarkerShape::circle);
    EXPECT_EQ(kickoff->style.size_pt, 4.0);
    EXPECT_EQ(kickoff->style.face_color, (Color{0, 0, 255}));
    EXPECT_EQ(kickoff->style.edge_color, (Color{0, 0, 255}));
  }
}

TEST(TrajectoryTrack, SideTrackPointIsAnOrangeCircleUnderABlackCrossAndAbsentWithoutItsDepth) {
  auto plotter = plotter_for(kDeviatedWell);
  plotter->is_side_tracking = true;
  const TrackRun marked = draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"));
  const auto& items = marked.figure.items();
  ASSERT_GE(items.size(), 11u);
  const auto* circle = std::get_if<DrawnMarker>(&items[9]);
  const auto* cross = std::get_if<DrawnMarker>(&items[10]);
  ASSERT_TRUE(circle && cross);
  expect_point(circle->at, {8.123, 4.5}, "side-track point");
  EXPECT_EQ(circle->style.shape, MarkerShape::circle);
  EXPECT_EQ(circle->style.size_pt, 4.0);
  EXPECT_EQ(circle->style.face_color, (Color{255, 165, 0}));
  EXPECT_EQ(circle->style.edge_color, (Color{255, 165, 0}));
  EXPECT_EQ(cross->at, circle->at);
  EXPECT_EQ(cross->style.shape, MarkerShape::x_mark);
  EXPECT_EQ(cross->style.size_pt, 6.0);
  EXPECT_EQ(cross->style.edge_width_pt, 1.0);
  EXPECT_EQ(cross->style.edge_color, colors::black);

  const TrackRun unmarked = draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "null", "2.0"));
  EXPECT_EQ(unmarked.figure.items_of<DrawnMarker>().size(), 2u) << "only A and B";
}

TEST(TrajectoryTrack, RecordsEachStepInTheLentReportKeepingEarlierDetails) {
  auto plotter = plotter_for(kDeviatedWell);
  MarkdownReportGenerator report;
  report.add_coordinate_calculation("虚拟点坐标: (1.0000, 2.0000)cm");
  report.set_plotting_details({{"virtual_point", "(1.0000, 2.0000)cm"}, {"kickoff_point", "old"}});
  plotter->report_generator = &report;
  draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"));

  EXPECT_EQ(report.coordinate_calculations,
            (std::vector<std::string>{"虚拟点坐标: (1.0000, 2.0000)cm", "造斜点坐标 = (8.1230, 5.0000)cm",
                                      "辅助圆半径 R = (8.0000 - 5.0000) / sin(30.0°) = 6.0000cm",
                                      "辅助圆圆心坐标 = (14.1230, 5.0000)cm", "A点坐标 = (8.9268, 8.0000)cm",
                                      "B点坐标 = (9.9268, 9.7321)cm"}));
  EXPECT_EQ(report.plotting_details, (PlottingDetails{{"virtual_point", "(1.0000, 2.0000)cm"},
                                                      {"kickoff_point", "(8.1230, 5.0000)cm"},
                                                      {"auxiliary_center", "(14.1230, 5.0000)cm"},
                                                      {"auxiliary_radius", "6.0000cm"}}));

  // Without the vertical depth of A the radius comes from its measured
  // depth, (9 - 5) / 3.1415, and is not recorded.
  MarkdownReportGenerator fallback_report;
  plotter->report_generator = &fallback_report;
  const TrackRun fallback = draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "null", "4.5", "2.0"));
  EXPECT_TRUE(starts_with(fallback.console, "⚠️  未找到A点垂深，使用降级方法计算半径: 1.2733cm\n✓ 辅助圆圆心坐标 = "))
      << fallback.console;
  ASSERT_EQ(fallback_report.coordinate_calculations.size(), 4u);
  EXPECT_TRUE(starts_with(fallback_report.coordinate_calculations[1], "辅助圆圆心坐标 = (9.3963, 5.0000)cm"));
  EXPECT_EQ(fallback_report.plotting_details.at("auxiliary_radius"), "1.2733cm");

  // Nothing lent: the same drawing, nothing recorded anywhere.
  plotter->report_generator = nullptr;
  const TrackRun unrecorded = draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"));
  EXPECT_EQ(unrecorded.figure.items().size(), draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0",
                                                                                   "4.5", "2.0"))
                                                   .figure.items()
                                                   .size());
  EXPECT_EQ(report.coordinate_calculations.size(), 6u);
}

TEST(TrajectoryTrack, IncompleteDeviationDataLeaveTheFrameAlone) {
  auto plotter = plotter_for(kDeviatedWell);
  MarkdownReportGenerator report;
  plotter->report_generator = &report;
  const TrackRun run = draw_track(*plotter, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "null"));
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.console, "❌ 井眼轨迹数据不完整\n");
  ASSERT_EQ(run.figure.items().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<DrawnShape>(run.figure.items()[0]));
  EXPECT_TRUE(report.coordinate_calculations.empty());
}

TEST(TrajectoryTrack, StraightWellRunsDownToItsMappedTotalDepthOnly) {
  ScratchDir dir;
  dir.write("stratigraphy.csv", testing::csv_bytes(plot_testing::two_layer_stratigraphy()));
  plot_testing::WorkingDirectory in_dir(dir.path());

  auto plotter = plotter_for(kStraightWell);
  plotter->total_depth_m = 2000;
  MarkdownReportGenerator report;
  report.set_plotting_details({{"b_point", "(1.0000, 1.0000)cm"}});
  plotter->report_generator = &report;
  // A straight well never reads its deviation table: it has no columns here.
  const TrackRun run = draw_track(*plotter, PlotTable());

  ASSERT_TRUE(run.result);
  EXPECT_EQ(run.result->kickoff_depth, 7.0);
  EXPECT_EQ(run.result->a_y, 7.0);
  EXPECT_TRUE(starts_with(run.console, "✓ 成功加载 2 个地层映射数据\n✓ 直井模式：造斜点设置为总井深 2000m (映射深度: 7.0000cm)\n"))
      << run.console;
  const auto& items = run.figure.items();
  ASSERT_GE(items.size(), 2u);
  const auto lines = run.figure.items_of<DrawnLine>();
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines[0]->points.size(), 2u);
  expect_point(lines[0]->points[0], {8.123, 0.0}, "well head");
  expect_point(lines[0]->points[1], {8.123, 7.0}, "total depth");
  expect_path_style(*lines[0], "vertical part");
  const auto red_lines = std::count_if(lines.begin(), lines.end(), [](const DrawnLine* l) { return l->style.color == kRed; });
  EXPECT_EQ(red_lines, 1) << "no arc, no straight section";
  EXPECT_TRUE(run.figure.items_of<DrawnMarker>().empty());
  EXPECT_EQ(report.coordinate_calculations, (std::vector<std::string>{"造斜点坐标 = (8.1230, 7.0000)cm"}));
  EXPECT_EQ(report.plotting_details,
            (PlottingDetails{{"b_point", "(1.0000, 1.0000)cm"}, {"kickoff_point", "(8.1230, 7.0000)cm"}}));

  plotter->total_depth_m = 1500.0;
  const TrackRun real_depth = draw_track(*plotter, PlotTable());
  EXPECT_NE(real_depth.console.find("总井深 1500.0m (映射深度: 5.5000cm)"), std::string::npos) << real_depth.console;
}

}  // namespace
}  // namespace well
