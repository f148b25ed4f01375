// What a casing programme states, through the real commands: cement tops
// drawn from where they are and read back by the redraw, fracture pressures
// on the fluid track, and fluid depths written as measured depths named.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/json_document.h"
#include "drawing/coordinates.h"
#include "model/depth_mapping.h"
#include "tests/drawn_well_fixture.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

using testing::PngImage;
using testing::read_png;
using testing::run_command;
using testing::ScratchDir;

constexpr const char* kDiagramFile = "well_structure_plot.png";

Json example(const std::string& name) { return load_json_file(std::string(EXAMPLES_DIR) + "/" + name + ".json"); }

testing::CommandResult run_pipeline(const ScratchDir& dir, const Json& document,
                                    const std::vector<std::string>& options = {}) {
  dir.write("well_data.json", document.dump());
  std::vector<std::string> args = options;
  args.push_back("well_data.json");
  return run_command(testing::kPipelineExe, args, dir.path());
}

using plot_testing::draw_in;
using plot_testing::DrawnWell;

// The bundled horizontal well, cemented as a programme would cement it: the
// surface string to the surface, the intermediate string from 600 m, and the
// 5-1/2" liner from 2,700 m, on the build-up (kickoff 2,450 m, A 3,000 m),
// not from its hanger at 2,250 m.
Json cemented_horizontal_well() {
  Json well = example("horizontal_well");
  Json& strings = well["wellboreStructure"]["casingSections"];
  strings[0]["cementTop_m"] = 0;
  strings[1]["cementTop_m"] = 600;
  strings[2]["cementTop_m"] = 2700;
  return well;
}

// Pixels of the liner's outer dot column (0.05 cm outside its left wall)
// that show the dots' purple, over 0.1 cm of path around a measured depth.
int filling_pixels_at(const DrawnWell& well, const PngImage& image, double depth_cm, double half_width_cm) {
  const ImageLayout layout = well.combined.figure.image_layout();
  const PathStation station = station_at_measured_depth(well.path, depth_cm);
  const PlotPoint along{station.direction.x_cm, station.direction.y_cm};
  const PlotPoint normal{-along.y, along.x};
  int count = 0;
  for (double s = -0.05; s <= 0.05; s += 0.005) {
    for (double out = 0.04; out <= 0.06; out += 0.005) {
      const double offset = half_width_cm + out;
      const PlotPoint at{station.point.x_cm + offset * normal.x + s * along.x,
                         station.point.y_cm + offset * normal.y + s * along.y};
      const PixelPoint p = layout.transform.to_pixels(at);
      const testing::Rgb rgb = image.at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
      if (rgb.red > rgb.green + 40 && rgb.blue > rgb.green + 40) ++count;
    }
  }
  return count;
}

TEST(CasingProgrammeEndToEnd, CementIsDrawnFromItsTopAndReadBackByTheRedraw) {
  const ScratchDir dir;
  const auto run = run_pipeline(dir, cemented_horizontal_well());
  // The liner's cement top lies below the intermediate shoe: open hole left uncemented.
  testing::expect_handled(run, 0, "✅ 井身结构图生成: 图形生成成功", "cemented well");
  testing::expect_lines_in_order(
      run.out, {"⚠️ wellboreStructure.casingSections[2].cementTop_m（5-1/2\"生产尾管）: 水泥返深 2700.0m 在上层套管"
                "（wellboreStructure.casingSections[1]）鞋 2398.0m 之下，其间 302.0m 裸眼环空未封固，请把 cementTop_m 提到 "
                "2398.0m 以上"});
  const std::string mapped = dir.read("casing_sections.csv");
  const std::vector<std::string> lines = testing::split_lines(mapped);
  ASSERT_EQ(lines.size(), 4u) << mapped;
  EXPECT_NE(lines[0].find(",备注,水泥返深_m\r"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(",0.0\r"), std::string::npos) << lines[1];
  EXPECT_NE(lines[3].find(",2700.0\r"), std::string::npos) << lines[3];
  EXPECT_NE(dir.read("casing_sections_raw.csv").find(",水泥返深_m\r\n1,0,798,339.7,\"13-3/8\"\"表层套管\",0\r\n"),
            std::string::npos);

  const DrawnWell well = draw_in(dir);
  const BoreInterval& liner = well.loaded.casing_sections[2];
  ASSERT_TRUE(liner.mapped_cement_top_cm);
  EXPECT_DOUBLE_EQ(*liner.mapped_cement_top_cm,
                   std::round(calculate_mapped_depth(2700, well.loaded.depth_scale) * 1e4) / 1e4);
  // The notes say where the cement reaches.
  std::vector<std::string> notes;
  for (const auto* text : well.combined.figure.items_of<DrawnText>()) notes.push_back(text->text);
  for (const char* note : {"套管: 13-3/8\"表层套管\n水泥返至地面", "套管: 9-5/8\"技术套管\n水泥返深 600m",
                           "套管: 5-1/2\"生产尾管\n水泥返深 2700m"}) {
    EXPECT_NE(std::find(notes.begin(), notes.end(), note), notes.end()) << note;
  }

  // No dots between the hanger and the cement top; dots from the cement top
  // down, on the build-up and along the lateral.
  const PngImage image = read_png((dir / kDiagramFile).string());
  ASSERT_TRUE(image.read_ok);
  const double half = liner.mapped_width_cm() / 2.0;
  const double cement = *liner.mapped_cement_top_cm;
  const double a = well.path.depths.a_cm;
  EXPECT_EQ(filling_pixels_at(well, image, (liner.mapped_top_cm + cement) / 2.0, half), 0) << "above the cement top";
  EXPECT_GT(filling_pixels_at(well, image, (cement + a) / 2.0, half), 0) << "on the build-up below it";
  EXPECT_GT(filling_pixels_at(well, image, (a + liner.mapped_bottom_cm) / 2.0, half), 0) << "along the lateral";

  // The redraw reads the cement tops back and draws the same picture.
  const std::string first = dir.read(kDiagramFile);
  const auto redraw = run_command(testing::kPlotExe, {}, dir.path());
  EXPECT_EQ(redraw.exit_status, 0) << redraw.out;
  EXPECT_EQ(dir.read(kDiagramFile), first);
}

TEST(CasingProgrammeEndToEnd, WithoutTheNewKeysTheTablesKeepTheirColumns) {
  const ScratchDir dir;
  const auto run = run_pipeline(dir, example("horizontal_well"));
  testing::expect_handled(run, 0, "✅ 井身结构图生成: 图形生成成功", "bundled well");
  for (const TableRecord* table : {&tables::kCasingSections, &tables::kCasingSectionsRaw, &tables::kDrillingFluid,
                                   &tables::kDrillingFluidRaw}) {
    EXPECT_EQ(testing::split_lines(dir.read(table->file))[0], "\xEF\xBB\xBF" + testing::header_line(*table) + "\r")
        << table->file;
  }
}

// Fracture pressures widen the track's scale past 2.2 and draw as their own
// line; the tables carry them and the redraw reads them back.
TEST(CasingProgrammeEndToEnd, FracturePressuresAreDrawnOnAWidenedScale) {
  const ScratchDir dir;
  Json well = example("horizontal_well");
  const double fractures[] = {1.4, 1.75, 2.35};
  for (std::size_t i = 0; i < 3; ++i) well["drillingFluidAndPressure"][i]["fracturePressure_gcm3"] = fractures[i];
  const auto run = run_pipeline(dir, well);
  testing::expect_handled(run, 0, "✅ 井身结构图生成: 图形生成成功", "fracture pressures");
  EXPECT_NE(dir.read("drilling_fluid_pressure.csv").find(",破裂压力_gcm3\r"), std::string::npos);

  const DrawnWell drawn = draw_in(dir);
  ASSERT_EQ(drawn.loaded.drilling_fluid.size(), 3u);
  EXPECT_EQ(drawn.loaded.drilling_fluid[2].fracturePressure_gcm3, 2.35);
  // 1.0 to 2.4 across the 3 cm track: 2.35 lies 1.35 / 1.4 of the way.
  std::vector<double> dashed_x;
  std::vector<std::string> texts;
  for (const auto* line : drawn.combined.figure.items_of<DrawnLine>()) {
    if (line->style.dash == DashStyle::dashed && line->style.color == Color{0x00, 0x00, 0x80}) {
      dashed_x.push_back(line->points[0].x);
    }
  }
  for (const auto* text : drawn.combined.figure.items_of<DrawnText>()) texts.push_back(text->text);
  ASSERT_EQ(dashed_x.size(), 3u) << "one line per interval";
  const double track_left = dashed_x[0] - 3.0 * 0.4 / 1.4;
  EXPECT_NEAR(dashed_x[1], track_left + 3.0 * 0.75 / 1.4, 1e-9);
  EXPECT_NEAR(dashed_x[2], track_left + 3.0 * 1.35 / 1.4, 1e-9);
  for (const char* text : {"2.4", "2.35"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
}

// The README's horizontal well written with its mud in measured depth: to
// 4,300 m with the lateral at about 2,800 m vertical.
TEST(CasingProgrammeEndToEnd, FluidDepthsWrittenAsMeasuredDepthsAreNamed) {
  const ScratchDir dir;
  Json well = example("horizontal_well");
  well["drillingFluidAndPressure"][2]["bottomDepth_m"] = 4050;
  const auto run = run_pipeline(dir, well);
  testing::expect_handled(run, 0, "✅ 井身结构图生成: 图形生成成功", "fluid in measured depth");
  testing::expect_lines_in_order(
      run.out, {"⚠️ drillingFluidAndPressure[2].bottomDepth_m: 钻井液段底深 4050.0m 在完钻垂深 2800.1m 之下 1249.9m，"
                "看起来按斜深填写；钻井液与压力按垂深绘制，请按垂深填写 topDepth_m 与 bottomDepth_m"});
  // --strict counts the warning.
  const ScratchDir strict_dir;
  EXPECT_EQ(run_pipeline(strict_dir, well, {"--strict"}).exit_status, 3);
}

}  // namespace
}  // namespace well
