#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/plot_layout_fixture.h"
#include "tests/png_read_back.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

using testing::kPipelineExe;
using testing::kPlotExe;
using testing::PngImage;
using testing::read_png;
using testing::Rgb;
using testing::run_command;
using testing::ScratchDir;

constexpr png_uint_32 kPixelsPerMetreAt300Dpi = 11811;

// The diagram as the plot step draws it from the tables in `dir`, short of saving.
CombinedFigure compose_in(const ScratchDir& dir) {
  plot_testing::WorkingDirectory in_dir(dir.path());
  StringConsole console;
  StratigraphyPlotter plotter(tables::kStratigraphy.file, tables::kDrillingFluid.file, tables::kDeviation.file,
                              tables::kHoleSections.file, tables::kCasingSections.file, kDefaultDocumentFile, console);
  return plotter.compose();
}

Rgb pixel_at(const PngImage& image, const ImageLayout& layout, PlotPoint at) {
  const PixelPoint p = layout.transform.to_pixels(at);
  return image.at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

void expect_near_color(Rgb got, Rgb want, int tolerance, const std::string& what) {
  EXPECT_NEAR(got.red, want.red, tolerance) << what;
  EXPECT_NEAR(got.green, want.green, tolerance) << what;
  EXPECT_NEAR(got.blue, want.blue, tolerance) << what;
}

// A fill at opacity 0.8 over the white background.
Rgb layer_fill(Color color) {
  const auto blend = [](int channel) { return static_cast<int>(std::lround(0.8 * channel + 0.2 * 255)); };
  return {blend(color.red), blend(color.green), blend(color.blue)};
}

// True size at 300 dpi: the displayed area is the layout's extent in pixels,
// and the image holds it plus the texts outside it (depth labels on the
// left, titles on top), cut to whole pixels.
void expect_true_size_image(const PngImage& image, const CombinedFigure& combined, const std::string& well) {
  ASSERT_TRUE(image.read_ok) << well;
  EXPECT_TRUE(image.has_phys) << well;
  EXPECT_EQ(image.phys_x, kPixelsPerMetreAt300Dpi) << well;
  EXPECT_EQ(image.phys_y, kPixelsPerMetreAt300Dpi) << well;
  EXPECT_EQ(image.phys_unit, PNG_RESOLUTION_METER) << well;

  const double pixels_per_cm = 300.0 / 2.54;
  const FigureExtent& plan = combined.extent;
  // Down to the lower frame line at the track height, never above the
  // column's bottom; across the tracks and as far as the notes reach.
  const double shown_height_cm = plan.track_height_cm * 61 / 60;
  const double shown_width_cm = combined.figure.displayed_area().x_max;
  EXPECT_GE(shown_width_cm, plan.width_with_margin_cm) << well;
  const ImageLayout layout = combined.figure.image_layout();
  EXPECT_NEAR(layout.displayed_box.width(), shown_width_cm * pixels_per_cm, 1e-6) << well;
  EXPECT_NEAR(layout.displayed_box.height(), shown_height_cm * pixels_per_cm, 1e-6) << well;
  EXPECT_GT(layout.transform.origin_x_px, 0.0) << well << ": depth labels widen the image to the left";
  EXPECT_GT(layout.transform.origin_y_px, 0.0) << well << ": titles widen it upward";
  EXPECT_EQ(image.width, layout.width_px) << well;
  EXPECT_EQ(image.height, layout.height_px) << well;
  EXPECT_GE(image.width, static_cast<int>(plan.width_with_margin_cm / 2.54 * 300)) << well;
}

TEST(DiagramEndToEnd, PipelineDrawsTheDeviatedWellAtTrueSizeBeforeWritingTheReport) {
  ScratchDir dir;
  dir.copy_fixture("diagram_deviated_well.json", "well_data.json");
  const auto run = run_command(kPipelineExe, {}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;

  const auto drawn = run.out.find("✅ 井身结构图生成: 图形生成成功\n");
  const auto reported = run.out.find(std::string("✓ 简洁Markdown报告已保存: ") + kReportFile + "\n");
  ASSERT_NE(drawn, std::string::npos) << run.out;
  ASSERT_NE(reported, std::string::npos) << run.out;
  EXPECT_LT(drawn, reported);
  EXPECT_NE(run.out.find(std::string("✓ 组合图已保存到 ") + kDiagramFile +
                         "\n  图形尺寸: 14.358cm × 10.000cm\n  右侧边距: 0.235cm\n"),
            std::string::npos)
      << run.out;

  ASSERT_TRUE(dir.exists(kDiagramFile));
  const auto png_size = std::filesystem::file_size(dir / kDiagramFile);
  EXPECT_NE(dir.read(kReportFile).find(std::string("- `") + kDiagramFile + "` (" + std::to_string(png_size) +
                                                      " bytes)\n"),
            std::string::npos);

  const CombinedFigure combined = compose_in(dir);
  ASSERT_TRUE(combined.extent.virtual_point);
  const PngImage image = read_png((dir / kDiagramFile).string());
  expect_true_size_image(image, combined, "deviated well");
  if (::testing::Test::HasFatalFailure()) return;

  // Places the geometry fixes: 0–1000 m on 0–5 cm, K at 4.0, A (8.7259, 6.25),
  // B (9.9759, 8.4151), the track from 5.123 to 14.123.
  const ImageLayout layout = combined.figure.image_layout();
  expect_near_color(pixel_at(image, layout, {0.3, 1.0}), layer_fill(parse_color("#F5F5DC")), 2, "upper layer");
  expect_near_color(pixel_at(image, layout, {0.3, 6.0}), layer_fill(parse_color("#DEB887")), 2, "lower layer");
  expect_near_color(pixel_at(image, layout, {14.123, 5.0}), {0, 0, 0}, 10, "track frame, right edge");
  const PixelPoint top_edge = layout.transform.to_pixels({13.0, 0.0});
  expect_near_color(image.at(static_cast<int>(top_edge.x), static_cast<int>(top_edge.y) + 1), {0, 0, 0}, 10,
                    "track frame, top edge");
  expect_near_color(pixel_at(image, layout, {8.123, 0.05}), {255, 0, 0}, 10, "vertical part, first dash");
  expect_near_color(pixel_at(image, layout, {8.7259, 6.25}), {255, 0, 0}, 10, "A");
  expect_near_color(pixel_at(image, layout, {9.9759, 8.4151}), {255, 0, 0}, 10, "B");
  expect_near_color(pixel_at(image, layout, {8.123, 4.0}), {0, 0, 255}, 10, "real kickoff point");

  // The second command draws the same image from the tables on disk.
  std::filesystem::rename(dir / kDiagramFile, dir / "from_pipeline.png");
  const auto again = run_command(kPlotExe, {}, dir.path());
  EXPECT_EQ(again.exit_status, 0) << again.out;
  ASSERT_TRUE(dir.exists(kDiagramFile)) << again.out;
  EXPECT_TRUE(dir.read(kDiagramFile) == dir.read("from_pipeline.png"));
}

TEST(DiagramEndToEnd, StraightExampleFillsItsLayoutAtTrueSize) {
  ScratchDir dir;
  dir.copy_fixture(std::string(EXAMPLES_DIR) + "/straight_well.json", "well_data.json");
  const auto run = run_command(kPipelineExe, {}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("  图形尺寸: 11.308cm × 10.000cm\n  右侧边距: 0.185cm\n"), std::string::npos) << run.out;

  const CombinedFigure combined = compose_in(dir);
  EXPECT_FALSE(combined.extent.virtual_point);
  // 4.45 × 4.00 inches of tracks, 1335 × 1200 whole pixels; the shown area
  // reaches on to the end of the surface casing's note, which runs past the track.
  EXPECT_EQ(static_cast<int>(combined.extent.width_with_margin_cm / 2.54 * 300), 1335);
  EXPECT_GT(static_cast<int>(combined.figure.width_in() * 300), 1335);
  EXPECT_EQ(static_cast<int>(combined.figure.height_in() * 300), 1200);
  expect_true_size_image(read_png((dir / kDiagramFile).string()), combined, "straight well");
}

TEST(DiagramEndToEnd, IncompleteDeviationDataFailTheDiagramAndLeaveNoImage) {
  ScratchDir dir;
  dir.copy_fixture("diagram_incomplete_well.json", "well_data.json");
  const auto run = run_command(kPipelineExe, {}, dir.path());
  EXPECT_EQ(run.exit_status, 0) << "the run itself completes";
  const auto reported = run.out.find("❌ 井眼轨迹数据不完整\n❌ 绘图失败: 井眼轨迹数据不完整\n");
  const auto logged = run.out.find("❌ 井身结构图生成: 井眼轨迹数据不完整\n");
  ASSERT_NE(reported, std::string::npos) << run.out;
  ASSERT_NE(logged, std::string::npos) << run.out;
  EXPECT_LT(reported, logged);
  EXPECT_EQ(run.out.find("绘图完成"), std::string::npos);
  EXPECT_FALSE(dir.exists(kDiagramFile));
  EXPECT_NE(dir.read(kReportFile).find(std::string("- `") + kDiagramFile + "` (未生成)\n"), std::string::npos);

  // An image left from before must not pass for this drawing.
  dir.write(kDiagramFile, "stale");
  const auto plot = run_command(kPlotExe, {}, dir.path());
  EXPECT_EQ(plot.exit_status, 1);
  EXPECT_NE(plot.out.find("❌ 井眼轨迹数据不完整\n❌ 绘图失败: 井眼轨迹数据不完整\n"), std::string::npos) << plot.out;
  EXPECT_FALSE(dir.exists(kDiagramFile));
}

}  // namespace
}  // namespace well
