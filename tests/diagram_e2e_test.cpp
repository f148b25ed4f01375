#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "common/json_document.h"
#include "drawing/coordinates.h"
#include "tests/drawn_well_fixture.h"
#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"
#include "tests/png_read_back.h"
#include "well_structure_plot/casing_drawing.h"
#include "well_structure_plot/notes_and_legend.h"
#include "commands/redraw_input.h"
#include "well_structure_plot/stratigraphy_plotter.h"
#include "well_structure_plot/title_block.h"
#include "well_structure_plot/wall_geometry.h"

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
  StratigraphyPlotter plotter(load_redraw_input(plot_testing::kDefaultInputs), console);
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
  // From the clear band above the titles down to the lower frame line at
  // the track height, never above the column's bottom; across the tracks and as far as the notes reach.
  const double shown_height_cm = plan.track_height_cm * 61 / 60 + kPlainHeaderRiseCm;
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
  EXPECT_NE(run.out.find(std::string("✓ 组合图已保存到 ") + kDiagramFile + "\n" +
                         testing::image_size_line(dir / kDiagramFile) + "\n  右侧边距: 0.239cm\n"),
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
  // B (9.9759, 8.4151), the track from 5.123 to 14.123, widened for the
  // surface casing's note.
  const ImageLayout layout = combined.figure.image_layout();
  const double frame_right = 5.123 + combined.extent.trajectory_frame_width_cm;
  EXPECT_GT(frame_right, 14.123);
  expect_near_color(pixel_at(image, layout, {0.3, 1.0}), layer_fill(parse_color("#F5F5DC")), 2, "upper layer");
  expect_near_color(pixel_at(image, layout, {0.3, 6.0}), layer_fill(parse_color("#DEB887")), 2, "lower layer");
  expect_near_color(pixel_at(image, layout, {frame_right, 5.0}), {0, 0, 0}, 10, "track frame, right edge");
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
  EXPECT_NE(run.out.find(testing::image_size_line(dir / kDiagramFile) + "\n  右侧边距: 0.214cm\n"), std::string::npos)
      << run.out;

  const CombinedFigure combined = compose_in(dir);
  EXPECT_FALSE(combined.extent.virtual_point);
  // 5.15 × 4.26 inches, 1545 × 1277 whole pixels: the track's frame widens
  // to hold the surface casing's note, which ran across its right line.
  EXPECT_EQ(static_cast<int>(combined.extent.width_with_margin_cm / 2.54 * 300), 1545);
  EXPECT_EQ(static_cast<int>(combined.figure.width_in() * 300), 1545);
  EXPECT_EQ(static_cast<int>(combined.figure.height_in() * 300), 1277);
  expect_true_size_image(read_png((dir / kDiagramFile).string()), combined, "straight well");
}

TEST(DiagramEndToEnd, IncompleteDeviationDataFailTheDiagramAndLeaveNoImage) {
  ScratchDir dir;
  dir.copy_fixture("diagram_incomplete_well.json", "well_data.json");
  const auto run = run_command(kPipelineExe, {}, dir.path());
  EXPECT_EQ(run.exit_status, 1) << "the run completes without its diagram";
  // Said once, by the plot step (the check named the missing key before).
  const std::string failure = "❌ 绘图失败: 井眼轨迹数据不完整\n";
  ASSERT_NE(run.out.find(failure), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\n❌ 井眼轨迹数据不完整\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("❌ 井身结构图生成"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("绘图完成"), std::string::npos);
  EXPECT_FALSE(dir.exists(kDiagramFile));
  EXPECT_NE(dir.read(kReportFile).find(std::string("- `") + kDiagramFile + "` (未生成)\n"), std::string::npos);

  // A redraw that cannot draw keeps the image already there and says so by its status.
  dir.write(kDiagramFile, "from before");
  const auto plot = run_command(kPlotExe, {}, dir.path());
  EXPECT_EQ(plot.exit_status, 1);
  EXPECT_NE(plot.out.find("\n❌ 绘图失败: 井眼轨迹数据不完整\n"), std::string::npos) << plot.out;
  EXPECT_EQ(plot.out.find("\n❌ 井眼轨迹数据不完整\n"), std::string::npos) << plot.out;
  EXPECT_TRUE(plot.out.ends_with("\n退出状态 1: 未生成井身结构图: 井眼轨迹数据不完整\n")) << plot.out;
  EXPECT_EQ(dir.read(kDiagramFile), "from before");
}

// ---- Realistic wells: every string, section and note where its depths put it ----

// A bundled example with the edits a case makes.
Json edited_example(const std::string& example, const std::function<void(Json&)>& edit) {
  Json document = load_json_file(std::string(EXAMPLES_DIR) + "/" + example + ".json");
  edit(document);
  return document;
}

void set_sections(Json& document, const char* key, const std::vector<std::tuple<double, double, double, const char*>>& rows) {
  Json list = Json::array();
  const bool casing = std::string(key) == "casingSections";
  for (const auto& [top, bottom, diameter, note] : rows) {
    list.push_back({{"topDepth_m", top}, {"bottomDepth_m", bottom}, {casing ? "od_mm" : "diameter_mm", diameter},
                    {"note_in", note}});
  }
  document["wellboreStructure"][key] = list;
}

// A deep well's programme to 6,000 m: five hole sections, a conductor, four
// strings, a 5" liner from 4,850 m and a 5" tie-back down to its hanger.
void six_strings_and_a_tie_back(Json& d) {
  set_sections(d, "holeSections", {{0, 200, 660.4, "26\"井眼"}, {200, 1500, 444.5, "17-1/2\"井眼"},
                                   {1500, 3800, 311.2, "12-1/4\"井眼"}, {3800, 5000, 215.9, "8-1/2\"井眼"},
                                   {5000, 6000, 152.4, "6\"井眼"}});
  set_sections(d, "casingSections", {{0, 198, 508.0, "20\"导管"}, {0, 1498, 339.7, "13-3/8\"表层套管"},
                                     {0, 3798, 244.5, "9-5/8\"技术套管"}, {0, 4998, 177.8, "7\"技术套管"},
                                     {4850, 5995, 127.0, "5\"生产尾管"}, {0, 4850, 127.0, "5\"回接套管"}});
}

// The bundled horizontal well with its lateral running on from A (3,000 m)
// to B at `b_m`, the last hole section and the liner to the end.
std::function<void(Json&)> lateral_to(double b_m) {
  return [b_m](Json& d) {
    d["totalDepth_m"] = b_m;
    d["deviationData"]["targetPointB_m"] = b_m;
    d["deviationData"]["DistanceAB_m"] = b_m - 3000;
    d["wellboreStructure"]["holeSections"][2]["bottomDepth_m"] = b_m;
    d["wellboreStructure"]["casingSections"][2]["bottomDepth_m"] = b_m - 5;
  };
}

// The column and the drilling fluid design stretched so the column ends at
// `bottom_m`, every layer keeping its share, to whole metres.
void deepen_column(Json& document, double bottom_m) {
  const double factor = bottom_m / document["stratigraphy"].back()["bottomDepth_m"].get<double>();
  for (const char* list : {"stratigraphy", "drillingFluidAndPressure"}) {
    for (Json& row : document[list]) {
      for (const char* key : {"topDepth_m", "bottomDepth_m"}) row[key] = std::round(row[key].get<double>() * factor);
    }
  }
}

struct RealisticWell {
  const char* label;
  std::string example;
  std::function<void(Json&)> edit;
  std::vector<std::string> console_lines = {};  // besides the usual ones
  // A depth (plot cm below the last string's shoe) where no casing may show in the image.
  bool open_hole_below_last_shoe = false;
};

using plot_testing::draw_in;
using plot_testing::DrawnWell;

PlotPoint point_of(const PathStation& station) { return {station.point.x_cm, station.point.y_cm}; }

double distance(PlotPoint a, PlotPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The half widths of the hole sections at a measured depth, give or take `slack`.
std::vector<double> hole_half_widths(const std::vector<BoreSection>& holes, double depth, double slack = 1e-9) {
  std::vector<double> halves;
  for (const BoreSection& hole : holes) {
    if (hole.top - slack <= depth && depth <= hole.bottom + slack) halves.push_back(hole.width / 2.0);
  }
  return halves;
}

double hole_half_width(const std::vector<BoreSection>& holes, double depth) {
  const std::vector<double> halves = hole_half_widths(holes, depth);
  return halves.empty() ? 0.0 : *std::max_element(halves.begin(), halves.end());
}

using PathSamples = std::vector<std::pair<double, PlotPoint>>;

// The path sampled finely by measured depth, for the depth nearest a point.
PathSamples path_samples(const PlannedPath& g) {
  PathSamples path;
  for (double d = 0.0; d <= path_end_depth(g); d += 0.005) path.push_back({d, point_of(station_at_measured_depth(g, d))});
  return path;
}

const std::pair<double, PlotPoint>& nearest(const PathSamples& path, PlotPoint p) {
  return *std::min_element(path.begin(), path.end(), [&](const auto& a, const auto& b) {
    return distance(a.second, p) < distance(b.second, p);
  });
}

// A build-up tighter than a wall's half width: the wall on the centre's side
// is trimmed to the kickoff depth and the vertical part's inner wall so it
// does not fold back over the kickoff point.
bool bend_tighter_than(const PlannedPath& g, double half) { return g.radius_cm > 0.0 && half > g.radius_cm; }

// Where a point of such a trimmed wall lies: on one of those two lines, and
// nearer the path than the half width, never farther.
// On a bend tighter than a bore, its inner walls are the vertical part's
// line and the tangent's, meeting at their corner, nearer the path there.
bool trimmed_inside_the_bend(const PlannedPath& g, PlotPoint p, double half, double from_path) {
  const std::optional<InnerCorner> corner = inner_corner(g, half);
  if (!corner) return false;
  const double from_tangent_wall = (p.x - corner->at.x) * corner->inward.x + (p.y - corner->at.y) * corner->inward.y;
  const bool on_trim_line = std::abs(from_tangent_wall) < 1e-9 || std::abs(p.x - (g.kickoff.x_cm + half)) < 1e-9;
  return on_trim_line && from_path < half + 0.01;
}

// Every point of the hole's walls lies half the width of the section drilled
// at that depth away from the path, or nearer where the bend trims it.
void expect_hole_walls_of_their_sections(const DrawnWell& well, const std::string& label) {
  const std::vector<BoreSection> holes = bore_sections(well.loaded.hole_sections);
  if (holes.empty()) return;
  const PathSamples path = path_samples(well.path);
  const Color gray = parse_color("gray");
  for (const auto* wall : well.combined.figure.items_of<DrawnLine>()) {
    if (wall->style.color != gray || wall->style.dash != DashStyle::solid || wall->style.width_pt == kLeaderWidthPt) continue;
    for (const PlotPoint& p : wall->points) {
      const auto& [depth, on_path] = nearest(path, p);
      const std::vector<double> halves = hole_half_widths(holes, depth, 0.02);
      const double from_path = distance(on_path, p);
      // A corner belongs to a section that goes round the bend, whichever
      // depth of the path lies nearest it.
      const bool at_a_corner = std::any_of(holes.begin(), holes.end(), [&](const BoreSection& hole) {
        return trimmed_inside_the_bend(well.path, p, hole.width / 2.0, from_path);
      });
      EXPECT_TRUE(at_a_corner || std::any_of(halves.begin(), halves.end(), [&](double half) {
        return std::abs(from_path - half) < 0.01;
      }))
          << label << ": hole wall point (" << p.x << ", " << p.y << ") at depth " << depth << " is "
          << from_path << " from the path";
    }
  }
}

// Each string's walls end at its shoe's point on the path, half its width to
// either side, with the shoe there; its hanger sits at its top's point; every
// wall point lies inside the hole drilled at that depth.
void expect_strings_where_their_depths_put_them(const DrawnWell& well, const std::string& label) {
  const PlannedPath& g = well.path;
  const std::vector<BoreSection> strings = bore_sections(well.loaded.casing_sections);
  const std::vector<BoreSection> holes = bore_sections(well.loaded.hole_sections);
  const std::vector<Color> colors = get_casing_colors(strings.size());
  const PathSamples path = path_samples(g);
  for (std::size_t i = 0; i < strings.size(); ++i) {
    const BoreSection& string = strings[i];
    const std::string which = label + ", string " + std::to_string(i);
    std::vector<const DrawnLine*> walls;
    std::vector<const DrawnShape*> shoes, hangers;
    for (const DrawnItem& item : well.combined.figure.items()) {
      if (const auto* line = std::get_if<DrawnLine>(&item);
          line && line->style.color == colors[i] && line->style.width_pt != kLeaderWidthPt) {
        walls.push_back(line);
      }
      if (const auto* shape = std::get_if<DrawnShape>(&item); shape && shape->style.fill == colors[i]) {
        (shape->style.opacity == 1.0 ? shoes : hangers).push_back(shape);
      }
    }
    // The path reaches every shoe: none is drawn short of its depth.
    EXPECT_GE(path_end_depth(g), string.bottom - 1e-9) << which << ": the path ends above the shoe";
    const double shoe_depth = string.bottom;
    const PathStation shoe_station = station_at_measured_depth(g, shoe_depth);
    const PlotPoint shoe = point_of(shoe_station);
    const double half = string.width / 2.0;
    ASSERT_GE(walls.size(), 2u) << which;
    const PlotPoint end_a = walls[walls.size() - 2]->points.back();
    const PlotPoint end_b = walls.back()->points.back();
    if (shoe_depth > g.depths.kickoff_cm && bend_tighter_than(g, half)) {
      // The inner wall trimmed: both ends still on the path's normal at the
      // shoe's point, on either side of it, the outer one half the width out.
      const auto along_path = [&](PlotPoint end) {
        return (end.x - shoe.x) * shoe_station.direction.x_cm + (end.y - shoe.y) * shoe_station.direction.y_cm;
      };
      EXPECT_NEAR(along_path(end_a), 0.0, 1e-6) << which << ": a wall ends off its shoe's normal";
      EXPECT_NEAR(along_path(end_b), 0.0, 1e-6) << which << ": a wall ends off its shoe's normal";
      const double nearer = std::min(distance(end_a, shoe), distance(end_b, shoe));
      EXPECT_NEAR(std::max(distance(end_a, shoe), distance(end_b, shoe)), half, 1e-6) << which;
      EXPECT_GT(nearer, 0.0) << which;
      EXPECT_LE(nearer, half + 1e-9) << which;
      EXPECT_NEAR(distance(end_a, end_b), distance(end_a, shoe) + distance(end_b, shoe), 1e-6)
          << which << ": both walls end on one side of the shoe";
    } else {
      EXPECT_NEAR(distance(end_a, shoe), half, 1e-6) << which << ": a wall ends off its shoe's point";
      EXPECT_NEAR(distance(end_b, shoe), half, 1e-6) << which << ": a wall ends off its shoe's point";
      EXPECT_NEAR((end_a.x + end_b.x) / 2.0, shoe.x, 1e-6) << which;
      EXPECT_NEAR((end_a.y + end_b.y) / 2.0, shoe.y, 1e-6) << which;
    }
    ASSERT_EQ(shoes.size(), 2u) << which;
    for (const DrawnShape* triangle : shoes) {
      EXPECT_LT(std::min(distance(triangle->outline[0], end_a), distance(triangle->outline[0], end_b)), 1e-9) << which;
    }
    ASSERT_EQ(hangers.size(), string.top > 0.0 ? 2u : 0u) << which;
    for (const DrawnShape* square : hangers) {
      PlotPoint centre;
      for (const PlotPoint& corner : square->outline) centre = {centre.x + corner.x / 4.0, centre.y + corner.y / 4.0};
      EXPECT_NEAR(distance(centre, point_of(station_at_measured_depth(g, string.top))), half + 0.075, 1e-6) << which << ": hanger";
    }
    if (holes.empty()) continue;
    for (const DrawnLine* wall : walls) {
      for (const PlotPoint& p : wall->points) {
        const auto& [depth, on_path] = nearest(path, p);
        EXPECT_LE(distance(on_path, p), hole_half_width(holes, depth) + 0.01)
            << which << ": wall point (" << p.x << ", " << p.y << ") outside the hole at depth " << depth;
      }
    }
  }
}

// No hole or casing wall folds back over the kickoff point: a wall drawn
// below it (any but the vertical ones above it) has no point above its depth
// (on a bend tighter than a bore, above its inner corner),
// and one starting at its depth on the centre's side, the inner wall of the
// arc, never runs left of that start, the vertical part's inner wall.
void expect_no_wall_above_the_kickoff_point(const DrawnWell& well, const std::string& label) {
  if (well.layout.is_straight()) return;
  const PathPoint kickoff = well.path.kickoff;
  std::vector<Color> wall_colors =
      get_casing_colors(bore_sections(well.loaded.casing_sections).size());
  wall_colors.push_back(parse_color("gray"));
  // On a bend tighter than a bore the tangent's inner wall runs at A less
  // the half width, above the kickoff point: no higher than the widest's.
  double highest_y = kickoff.y_cm;
  for (const auto& bores : {well.loaded.hole_sections, well.loaded.casing_sections}) {
    for (const BoreSection& bore : bore_sections(bores)) {
      if (const auto corner = inner_corner(well.path, bore.width / 2.0)) highest_y = std::min(highest_y, corner->at.y);
    }
  }
  for (const auto* wall : well.combined.figure.items_of<DrawnLine>()) {
    if (wall->style.dash != DashStyle::solid || wall->style.width_pt == kLeaderWidthPt ||
        std::find(wall_colors.begin(), wall_colors.end(), wall->style.color) == wall_colors.end()) {
      continue;
    }
    const double x = wall->points.front().x;
    if (std::all_of(wall->points.begin(), wall->points.end(), [&](PlotPoint p) { return p.x == x; })) continue;
    const bool inner_from_kickoff = std::abs(wall->points.front().y - kickoff.y_cm) < 1e-9 && x > kickoff.x_cm;
    for (const PlotPoint& p : wall->points) {
      EXPECT_GE(p.y, highest_y - 1e-9) << label << ": wall point (" << p.x << ", " << p.y << ") above the kickoff point";
      if (inner_from_kickoff) {
        EXPECT_GE(p.x, x - 1e-9) << label << ": inner wall point (" << p.x << ", " << p.y << ") left of " << x;
      }
    }
  }
}

// Nothing of the trajectory track outside its frame; the frame down to the
// column's bottom at least and the shown area down to the frame; every note
// inside the shown area, none over another.
void expect_everything_in_its_place(const DrawnWell& well, const std::string& label) {
  const Figure& figure = well.combined.figure;
  const double left = well.layout.trajectory_left_cm();
  const double right = left + well.combined.extent.trajectory_frame_width_cm;
  const double height = well.combined.extent.track_height_cm;
  const auto inside_frame = [&](PlotPoint p) {
    return p.x >= left - 1e-9 && p.x <= right + 1e-9 && p.y >= -1e-9 && p.y <= height + 1e-9;
  };
  for (const DrawnItem& item : figure.items()) {
    std::vector<PlotPoint> points;
    if (const auto* shape = std::get_if<DrawnShape>(&item)) points = shape->outline;
    if (const auto* line = std::get_if<DrawnLine>(&item)) points = line->points;
    if (const auto* marker = std::get_if<DrawnMarker>(&item)) points = {marker->at};
    if (const auto* dotted = std::get_if<DrawnDottedLines>(&item)) points = testing::dot_centres(*dotted);
    for (const PlotPoint& p : points) EXPECT_LE(p.y, height + 1e-9) << label << ": (" << p.x << ", " << p.y << ") below the frame";
    if (points.empty() || points.front().x < left + 1e-9) continue;  // the column and the fluid track
    for (const PlotPoint& p : points) EXPECT_TRUE(inside_frame(p)) << label << ": (" << p.x << ", " << p.y << ") outside the frame";
  }
  for (const MappedLayer& layer : well.loaded.layers) {
    EXPECT_GE(height, layer.mapped_bottom_cm) << label << ": the lower frame above the column's bottom";
  }
  const DisplayedArea& area = figure.displayed_area();
  EXPECT_GE(area.y_bottom, height) << label;
  std::vector<TextBox> notes;
  for (const auto* text : figure.items_of<DrawnText>()) {
    if (!text->text.starts_with("井筒: ") && !text->text.starts_with("套管: ")) continue;
    const TextBox box = text_box({text->at, text->text, text->style});
    EXPECT_TRUE(box.left >= area.x_min && box.right <= area.x_max + 1e-9 && box.top >= area.y_top &&
                box.bottom <= area.y_bottom)
        << label << ": note " << text->text << " outside the shown area";
    EXPECT_TRUE(box.left >= left && box.right <= right) << label << ": note " << text->text << " across the frame";
    for (const TextBox& other : notes) {
      EXPECT_FALSE(box.left < other.right && other.left < box.right && box.top < other.bottom && other.top < box.bottom)
          << label << ": note " << text->text << " over another";
    }
    notes.push_back(box);
  }
}

// Whether the segment from a to b passes through the box (Liang–Barsky clipping).
bool segment_crosses_box(PlotPoint a, PlotPoint b, const TextBox& box) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// The depth legend stands near the depths it names: no more than a few
// centimetres below the deepest point of the path or its walls (or at the
// track's foot when that is nearer), and no line or shape runs through it.
void expect_depth_legend_near_the_well(const DrawnWell& well, const std::string& label) {
  const Figure& figure = well.combined.figure;
  std::vector<TextBox> legend;
  for (const auto* text : figure.items_of<DrawnText>()) {
    for (const char* start : {"B: ", "A: ", "造斜点: ", "侧钻点: "}) {
      if (text->text.starts_with(start)) legend.push_back(text_box({text->at, text->text, text->style}));
    }
  }
  if (legend.empty()) return;
  double deepest_drawn = well.path.extension.y_cm;
  for (const auto* line : figure.items_of<DrawnLine>()) {
    if (line->points.front().x < well.layout.trajectory_left_cm() + 0.1) continue;
    for (const PlotPoint& p : line->points) {
      if (p.y < well.combined.extent.track_height_cm - 1e-6) deepest_drawn = std::max(deepest_drawn, p.y);
    }
  }
  double legend_top = legend.front().top;
  for (const TextBox& box : legend) legend_top = std::min(legend_top, box.top);
  EXPECT_LT(legend_top - deepest_drawn, 1.5) << label << ": the depth legend stands far below the well";
  for (const TextBox& box : legend) EXPECT_GE(box.left, well.layout.trajectory_left_cm()) << label << ": legend across the frame";
  for (const auto* line : figure.items_of<DrawnLine>()) {
    for (std::size_t i = 1; i < line->points.size(); ++i) {
      for (const TextBox& box : legend) {
        EXPECT_FALSE(segment_crosses_box(line->points[i - 1], line->points[i], box))
            << label << ": a line through the depth legend at (" << line->points[i].x << ", " << line->points[i].y << ")";
      }
    }
  }
}

bool is_note(const DrawnText& text) { return text.text.starts_with("井筒: ") || text.text.starts_with("套管: "); }

bool boxes_overlap(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether a point lies inside a closed outline (even-odd rule).
bool inside(PlotPoint p, const std::vector<PlotPoint>& outline) {
  bool in = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const PlotPoint a = outline[i], b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
  }
  return in;
}

// Every note stands in clear space: no line (a wall, the path, the guide
// line) or shape (a head, hanger or shoe) runs through its box, it covers no
// marker and no other text (A, B, the depth legend, another note), and it
// does not stand inside a hole or string. Its own leader line is the one
// line that may touch it.
void expect_notes_in_clear_space(const DrawnWell& well, const std::string& label) {
  const Figure& figure = well.combined.figure;
  const double track_left = well.layout.trajectory_left_cm();
  std::vector<std::vector<PlotPoint>> bodies;
  for (const auto* bores : {&well.loaded.hole_sections, &well.loaded.casing_sections}) {
    for (const BoreSection& section : bore_sections(*bores)) {
      for (auto& outline : bore_outlines(well.path, section)) bodies.push_back(std::move(outline));
    }
  }
  for (const auto* note : figure.items_of<DrawnText>()) {
    if (!is_note(*note)) continue;
    const TextBox box = text_box({note->at, note->text, note->style});
    const std::string which = label + ": note " + note->text;
    for (const DrawnItem& item : figure.items()) {
      if (const auto* line = std::get_if<DrawnLine>(&item)) {
        if (line->style.width_pt == kLeaderWidthPt || line->points.front().x < track_left - 1e-9) continue;
        for (std::size_t i = 1; i < line->points.size(); ++i) {
          EXPECT_FALSE(segment_crosses_box(line->points[i - 1], line->points[i], box))
              << which << " crossed by a line at (" << line->points[i].x << ", " << line->points[i].y << ")";
        }
      } else if (const auto* shape = std::get_if<DrawnShape>(&item)) {
        if (shape->outline.front().x < track_left + 1e-9) continue;  // the frames and the column
        for (std::size_t i = 0; i < shape->outline.size(); ++i) {
          EXPECT_FALSE(segment_crosses_box(shape->outline[i], shape->outline[(i + 1) % shape->outline.size()], box))
              << which << " over a shape at (" << shape->outline[i].x << ", " << shape->outline[i].y << ")";
        }
      } else if (const auto* marker = std::get_if<DrawnMarker>(&item)) {
        const double half = marker->style.size_pt / 2.0 * kCentimetresPerPoint;
        EXPECT_FALSE(boxes_overlap(box, {marker->at.x - half, marker->at.y - half, marker->at.x + half, marker->at.y + half}))
            << which << " over the marker at (" << marker->at.x << ", " << marker->at.y << ")";
      } else if (const auto* text = std::get_if<DrawnText>(&item); text && text != note && text->at.y > 0.0) {
        EXPECT_FALSE(boxes_overlap(box, text_box({text->at, text->text, text->style}))) << which << " over " << text->text;
      }
    }
    const PlotPoint middle{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
    for (const auto& body : bodies) EXPECT_FALSE(inside(middle, body)) << which << " inside a hole or string";
    // Below the top frame line and its half width (1 pt wide).
    EXPECT_GE(box.top, 0.5 * kCentimetresPerPoint) << which << " across the top frame line";
  }
  // Each leader runs from the edge of a note of its colour to a point of a
  // hole or string outside it.
  for (const auto* leader : figure.items_of<DrawnLine>()) {
    const PlotPoint from = leader->points.front();
    if (leader->style.width_pt != kLeaderWidthPt || from.x <= track_left + 1e-9) continue;  // the fluid track's grid
    const bool from_a_note = std::ranges::any_of(figure.items_of<DrawnText>(), [&](const DrawnText* note) {
      const TextBox box = text_box({note->at, note->text, note->style});
      const bool on_edge = from.x >= box.left - 1e-9 && from.x <= box.right + 1e-9 && from.y >= box.top - 1e-9 &&
                           from.y <= box.bottom + 1e-9;
      return is_note(*note) && note->style.color == leader->style.color && on_edge;
    });
    EXPECT_TRUE(from_a_note) << label << ": a leader at (" << from.x << ", " << from.y << ") starts at no note";
    for (const auto* note : figure.items_of<DrawnText>()) {
      if (!is_note(*note)) continue;
      TextBox box = text_box({note->at, note->text, note->style});
      box = {box.left + 1e-6, box.top + 1e-6, box.right - 1e-6, box.bottom - 1e-6};  // its own note's edge
      EXPECT_FALSE(segment_crosses_box(from, leader->points.back(), box))
          << label << ": the leader from (" << from.x << ", " << from.y << ") runs through " << note->text;
    }
    EXPECT_GT(distance(from, leader->points.back()), 0.0) << label;
  }
}

// Every number of the drilling-fluid track stands inside the track, clear
// of every other text on the figure and of every line but its own (a red
// value beside the red line, a navy one beside the navy line, the window's
// range across its light-blue edges); the column's names clear of every
// other text.
void expect_fluid_labels_in_their_track(const DrawnWell& well, const std::string& label) {
  const Figure& figure = well.combined.figure;
  const double left = well.layout.drilling_fluid_left_cm();
  const double right = left + well.layout.drilling_fluid_width_cm;
  const Color light_blue{0xAD, 0xD8, 0xE6};
  const auto texts = figure.items_of<DrawnText>();
  for (const DrawnText* text : texts) {
    if (text->at.y < 0.0) continue;  // titles, the scale's numbers
    const TextBox box = text_box({text->at, text->text, text->style});
    const bool in_fluid_track = text->at.x > left && text->at.x < right;
    const bool in_column = text->at.x < left;
    if (!in_fluid_track && !in_column) continue;
    const std::string which = label + ": " + (in_column ? "name " : "fluid label ") + text->text;
    if (in_fluid_track) {
      EXPECT_GE(box.left, left) << which << " leaves the track on the left";
      EXPECT_LE(box.right, right) << which << " leaves the track on the right";
      for (const auto* line : figure.items_of<DrawnLine>()) {
        const bool own = line->style.color == text->style.color ||
                         (text->style.color == colors::black && line->style.color == light_blue);
        if (own || line->points.front().y < 0.0) continue;
        for (std::size_t i = 1; i < line->points.size(); ++i) {
          EXPECT_FALSE(segment_crosses_box(line->points[i - 1], line->points[i], box))
              << which << " crossed by a line at x " << line->points[i].x;
        }
      }
    }
    for (const DrawnText* other : texts) {
      if (other == text || other->at.y < 0.0) continue;
      EXPECT_FALSE(boxes_overlap(box, text_box({other->at, other->text, other->style}))) << which << " over " << other->text;
    }
  }
}

// The distance from a note's box to a closed outline.
double box_to_outline(const TextBox& box, const std::vector<PlotPoint>& outline) {
  const auto point_to_box = [&](PlotPoint p) {
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
    return std::hypot(dx, dy);
  };
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlotPoint a = outline[i];
    const PlotPoint b = outline[(i + 1) % outline.size()];
    if (segment_crosses_box(a, b, box)) return 0.0;
    // Sampled along the edge: fine enough for a comparison to 0.05 cm.
    const int samples = std::max(1, static_cast<int>(distance(a, b) / 0.01));
    for (int k = 0; k <= samples; ++k) {
      const double t = static_cast<double>(k) / samples;
      nearest = std::min(nearest, point_to_box({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}));
    }
  }
  return nearest;
}

// Each note stands nearer its own section or string (its leader's end, when
// it has one) than any other of its kind, give or take 0.05 cm.
void expect_notes_nearest_their_own_items(const DrawnWell& well, const std::string& label) {
  const auto distances_of = [&](const std::vector<BoreInterval>& bores, const TextBox& box) {
    std::vector<std::pair<std::string, double>> result;
    for (const BoreInterval& bore : in_drawing_order(bores)) {
      double d = std::numeric_limits<double>::infinity();
      for (const auto& outline : bore_outlines(well.path, bore_section_of(bore))) d = std::min(d, box_to_outline(box, outline));
      result.push_back({bore.note_in, d});
    }
    return result;
  };
  for (const auto* note : well.combined.figure.items_of<DrawnText>()) {
    if (!is_note(*note)) continue;
    const bool hole = note->text.starts_with("井筒: ");
    const std::string own = note->text.substr(std::string(hole ? "井筒: " : "套管: ").size());
    const std::string own_name = own.substr(0, own.find('\n'));
    TextBox box = text_box({note->at, note->text, note->style});
    const auto distances = distances_of(hole ? well.loaded.hole_sections : well.loaded.casing_sections, box);
    double own_distance = std::numeric_limits<double>::infinity();
    double other_distance = std::numeric_limits<double>::infinity();
    for (const auto& [name, d] : distances) (name == own_name ? own_distance : other_distance) = std::min(name == own_name ? own_distance : other_distance, d);
    // A leader points the way instead.
    const bool has_leader = std::ranges::any_of(well.combined.figure.items_of<DrawnLine>(), [&](const DrawnLine* line) {
      const PlotPoint from = line->points.front();
      return line->style.width_pt == kLeaderWidthPt && line->style.color == note->style.color &&
             from.x >= box.left - 1e-9 && from.x <= box.right + 1e-9 && from.y >= box.top - 1e-9 &&
             from.y <= box.bottom + 1e-9;
    });
    if (has_leader) continue;
    EXPECT_LE(own_distance, other_distance + 0.05)
        << label << ": note " << note->text << " is " << own_distance << " from its item, " << other_distance
        << " from another";
    EXPECT_LE(own_distance, kLeaderBeyondCm + 0.05) << label << ": note " << note->text << " far from its item without a leader";
  }
}

// The number a console line gives after `label`; nothing when it is not there.
std::optional<double> number_after(const std::string& console, const std::string& label) {
  const std::size_t at = console.find(label);
  if (at == std::string::npos) return std::nullopt;
  return std::stod(console.substr(at + label.size()));
}

// The console's frame and size lines state what was drawn.
void expect_console_states_the_drawing(const std::string& console, const DrawnWell& well, const std::string& label) {
  const double height = well.combined.extent.track_height_cm;
  const auto frame_y = number_after(console, "  下框线Y坐标: ");
  if (well.layout.is_straight()) {
    // No virtual point to fit the lower frame to: it stays at the track's
    // height, which the size line below gives, and no line moves it.
    EXPECT_FALSE(frame_y.has_value()) << label;
  } else {
    ASSERT_TRUE(frame_y.has_value()) << label;
    EXPECT_NEAR(*frame_y, height, 1e-4) << label;
  }
  // The size said is the image's, every text in it.
  const ImageSize image = well.combined.figure.image_layout().size();
  EXPECT_NEAR(*number_after(console, "  图形尺寸: "), image.width_cm(), 1e-3) << label;
  EXPECT_NEAR(*number_after(console, "cm × "), image.height_cm(), 1e-3) << label;
  EXPECT_EQ(console.find("下框线穿过虚拟点"), std::string::npos) << label;
  const double frame_width = well.combined.extent.trajectory_frame_width_cm;
  if (frame_width > well.layout.trajectory_width_cm) {
    EXPECT_NEAR(*number_after(console, "✓ 井身结构绘图区加宽为 "), frame_width, 0.01) << label;
  }
}

// A label as a file name: lower-case letters and digits, every other run of
// characters one hyphen ("liner hung on the lateral" → liner-hung-on-the-lateral);
// scripts/make-docs-images takes the README's gallery by these names.
std::string file_name_of(const std::string& label) {
  std::string name;
  for (const char c : label) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (kept) name += c;
    else if (c >= 'A' && c <= 'Z') name += static_cast<char>(c - 'A' + 'a');
    else if (!name.empty() && name.back() != '-') name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

TEST(DiagramEndToEnd, RealisticWellsAreDrawnWhereTheirDepthsPutThem) {
  const RealisticWell wells[] = {
      {"open-hole completion: casing set at 2,498 m, drilled on to 3,500 m", "deviated_well",
       [](Json& d) {
         d["totalDepth_m"] = 3500;
         d["stratigraphy"].back()["bottomDepth_m"] = 3600;
         d["deviationData"]["targetPointB_m"] = 3500;
         d["deviationData"]["DistanceAB_m"] = 1100;
         set_sections(d, "holeSections", {{0, 500, 444.5, "17-1/2\"井眼"}, {500, 2500, 311.2, "12-1/4\"井眼"},
                                          {2500, 3500, 215.9, "8-1/2\"裸眼"}});
         set_sections(d, "casingSections", {{0, 498, 339.7, "13-3/8\"表层套管"}, {0, 2498, 244.5, "9-5/8\"技术套管"}});
       },
       {}, true},
      {"liner hung above the kickoff point and crossing it", "deviated_well",
       [](Json& d) { d["wellboreStructure"]["casingSections"][2]["topDepth_m"] = 1700; }},
      {"liner hung below the kickoff point, two hole sections below it", "deviated_well", [](Json&) {}},
      {"last string ending above the kickoff point", "deviated_well",
       [](Json& d) {
         set_sections(d, "casingSections", {{0, 498, 339.7, "13-3/8\"表层套管"}, {0, 1500, 244.5, "9-5/8\"技术套管"}});
       }},
      {"shallow target over a deep stratigraphy", "deviated_well",
       [](Json& d) {
         d["totalDepth_m"] = 1600;
         d["stratigraphy"].back()["bottomDepth_m"] = 5000;
         d["deviationData"] = {{"kickoffPoint_m", 800},  {"deviationAngle_deg", 35}, {"targetPointA_m", 1200},
                               {"targetPointB_m", 1600}, {"REAL_kickoffPoint_m", 800}, {"DistanceAB_m", 400}};
         set_sections(d, "holeSections", {{0, 300, 444.5, "17-1/2\"井眼"}, {300, 1600, 215.9, "8-1/2\"井眼"}});
         set_sections(d, "casingSections", {{0, 298, 339.7, "13-3/8\"表层套管"}, {0, 1595, 139.7, "5-1/2\"油层套管"}});
       }},
      {"2,500 m lateral", "horizontal_well",
       lateral_to(5550)},
      {"no drilling fluid, hole or casing data yet", "deviated_well",
       [](Json& d) {
         d.erase("drillingFluidAndPressure");
         d["wellboreStructure"].erase("holeSections");
         d["wellboreStructure"].erase("casingSections");
       },
       {"❌ 钻井液原始数据提取: JSON数据中缺少 'drillingFluidAndPressure' 字段",
        "⚠️ 未找到钻井液数据 drilling_fluid_pressure.csv，按空表绘制", "⚠️ 未找到井筒段数据 hole_sections.csv，按空表绘制",
        "⚠️ 未找到套管段数据 casing_sections.csv，按空表绘制"}},
      {"liner shoe and total depth 120 m past the path's end E", "deviated_well",
       [](Json& d) {
         d["totalDepth_m"] = 3400;
         d["stratigraphy"].back()["bottomDepth_m"] = 3600;
         d["wellboreStructure"]["holeSections"][2]["bottomDepth_m"] = 3400;
         d["wellboreStructure"]["casingSections"][2]["bottomDepth_m"] = 3395;
       }},
      {"tie-back down to the liner's hanger", "deviated_well",
       [](Json& d) {
         set_sections(d, "casingSections", {{0, 498, 339.7, "13-3/8\"表层套管"}, {0, 2098, 244.5, "9-5/8\"技术套管"},
                                            {1950, 3198, 177.8, "7\"尾管"}, {0, 1950, 177.8, "7\"回接套管"}});
       }},
      {"liner hung on the lateral", "horizontal_well",
       [](Json& d) {
         d["wellboreStructure"]["casingSections"][2]["bottomDepth_m"] = 3100;
         d["wellboreStructure"]["casingSections"].push_back(
             {{"topDepth_m", 3050}, {"bottomDepth_m", 4045}, {"od_mm", 114.3}, {"note_in", "4-1/2\"尾管"}});
       }},
      {"70° with a 3,000 m tangent", "deviated_well",
       [](Json& d) {
         d["totalDepth_m"] = 5400;
         d["stratigraphy"].back()["bottomDepth_m"] = 5500;
         d["deviationData"] = {{"kickoffPoint_m", 1800}, {"deviationAngle_deg", 70}, {"targetPointA_m", 2400},
                               {"targetPointB_m", 5400}, {"REAL_kickoffPoint_m", 1800}, {"DistanceAB_m", 3000}};
         d["wellboreStructure"]["holeSections"][2]["bottomDepth_m"] = 5400;
         d["wellboreStructure"]["casingSections"][2]["bottomDepth_m"] = 5395;
       }},
      {"drilling fluid designed deeper than the column", "deviated_well",
       [](Json& d) { d["drillingFluidAndPressure"].back()["bottomDepth_m"] = 4200; }},
      {"no casing programme yet", "horizontal_well",
       [](Json& d) { d["wellboreStructure"].erase("casingSections"); },
       {"❌ 套管段原始数据提取: wellboreStructure中缺少 'casingSections' 字段",
        "⚠️ 未找到套管段数据 casing_sections.csv，按空表绘制"}},
      {"tight build-up at 5,300 m: a 286 m radius inside the 12-1/4\" hole's half width", "horizontal_well",
       [](Json& d) {
         deepen_column(d, 6200);
         d["totalDepth_m"] = 6600;
         d["deviationData"] = {{"kickoffPoint_m", 5300},       {"deviationAngle_deg", 90},
                               {"targetPointA_m", 5750},       {"targetPointB_m", 6600},
                               {"targetPointA_verticalDepth_m", 5586.5}, {"REAL_kickoffPoint_m", 5300},
                               {"DistanceAB_m", 850}};
         d["wellboreStructure"]["pilotHoleGuideLine"]["topDepth_m"] = 5300;
         d["wellboreStructure"]["pilotHoleGuideLine"]["bottomDepth_m"] = 5650;
         set_sections(d, "holeSections", {{0, 1500, 406.4, "16\"井眼"}, {1500, 5910, 311.2, "12-1/4\"井眼"},
                                          {5910, 6600, 215.9, "8-1/2\"井眼"}});
         set_sections(d, "casingSections", {{0, 1498, 339.7, "13-3/8\"表层套管"}, {0, 5905, 244.5, "9-5/8\"技术套管"},
                                            {5750, 6595, 139.7, "5-1/2\"生产尾管"}});
       }},
      {"straight well with long casing notes", "straight_well",
       [](Json& d) {
         d["wellboreStructure"]["casingSections"][0]["note_in"] = "10-3/4\"表层套管（J55，壁厚8.89mm）";
         d["wellboreStructure"]["casingSections"][1]["note_in"] = "5-1/2\"油层套管（N80，壁厚7.72mm）";
       }},
      {"six strings and a tie-back, vertical to 5,100 m then 30° to 6,000 m", "deviated_well",
       [](Json& d) {
         deepen_column(d, 6200);
         d["totalDepth_m"] = 6000;
         d["deviationData"] = {{"kickoffPoint_m", 5100}, {"deviationAngle_deg", 30}, {"targetPointA_m", 5400},
                               {"targetPointB_m", 6000}, {"REAL_kickoffPoint_m", 5100}, {"DistanceAB_m", 600}};
         six_strings_and_a_tie_back(d);
       }},
      {"deep straight well: six strings and a tie-back to 6,000 m", "straight_well",
       [](Json& d) {
         deepen_column(d, 6200);
         d["totalDepth_m"] = 6000;
         six_strings_and_a_tie_back(d);
       }},
      {"3,000 m lateral", "horizontal_well",
       lateral_to(6000)},
      {"horizontal open-hole completion: 7\" set at A, 6\" lateral left open", "horizontal_well",
       [](Json& d) {
         set_sections(d, "holeSections", {{0, 600, 406.4, "16\"井眼"}, {600, 2400, 311.2, "12-1/4\"井眼"},
                                          {2400, 3000, 215.9, "8-1/2\"井眼"}, {3000, 4050, 152.4, "6\"裸眼"}});
         set_sections(d, "casingSections", {{0, 598, 339.7, "13-3/8\"表层套管"}, {0, 2398, 244.5, "9-5/8\"技术套管"},
                                            {0, 2998, 177.8, "7\"油层套管"}});
       },
       {}, true},
      {"kickoff at 300 m: build-and-hold to 40° across the surface shoe", "deviated_well",
       [](Json& d) {
         d["deviationData"] = {{"kickoffPoint_m", 300},  {"deviationAngle_deg", 40}, {"targetPointA_m", 700},
                               {"targetPointB_m", 3200}, {"targetPointA_verticalDepth_m", 668.3},
                               {"REAL_kickoffPoint_m", 300}, {"DistanceAB_m", 2500}};
       }},
      {"kickoff at 3,000 m: build-and-hold to 35°", "deviated_well",
       [](Json& d) {
         deepen_column(d, 4500);
         d["totalDepth_m"] = 4300;
         d["deviationData"] = {{"kickoffPoint_m", 3000},  {"deviationAngle_deg", 35}, {"targetPointA_m", 3400},
                               {"targetPointB_m", 4300}, {"targetPointA_verticalDepth_m", 3375.6},
                               {"REAL_kickoffPoint_m", 3000}, {"DistanceAB_m", 900}};
         set_sections(d, "holeSections", {{0, 500, 444.5, "17-1/2\"井眼"}, {500, 3200, 311.2, "12-1/4\"井眼"},
                                          {3200, 4300, 215.9, "8-1/2\"井眼"}});
         set_sections(d, "casingSections", {{0, 498, 339.7, "13-3/8\"表层套管"}, {0, 3198, 244.5, "9-5/8\"技术套管"},
                                            {3050, 4295, 177.8, "7\"尾管"}});
       }},
      {"15° low-angle well", "deviated_well",
       [](Json& d) {
         d["deviationData"] = {{"kickoffPoint_m", 1800},  {"deviationAngle_deg", 15}, {"targetPointA_m", 2100},
                               {"targetPointB_m", 3200}, {"targetPointA_verticalDepth_m", 2096.6},
                               {"REAL_kickoffPoint_m", 1800}, {"DistanceAB_m", 1100}};
       }},
      {"300 m lateral", "horizontal_well",
       lateral_to(3300)},
      {"liner hung on the arc, 9-5/8\" shoe on the arc", "deviated_well",
       [](Json& d) {
         set_sections(d, "holeSections", {{0, 500, 444.5, "17-1/2\"井眼"}, {500, 2260, 311.2, "12-1/4\"井眼"},
                                          {2260, 3200, 215.9, "8-1/2\"井眼"}});
         set_sections(d, "casingSections", {{0, 498, 339.7, "13-3/8\"表层套管"}, {0, 2258, 244.5, "9-5/8\"技术套管"},
                                            {2100, 3198, 177.8, "7\"尾管"}});
       }},
      {"liner hung on the tangent, 9-5/8\" shoe past A", "deviated_well",
       [](Json& d) {
         set_sections(d, "holeSections", {{0, 500, 444.5, "17-1/2\"井眼"}, {500, 2610, 311.2, "12-1/4\"井眼"},
                                          {2610, 3200, 215.9, "8-1/2\"井眼"}});
         set_sections(d, "casingSections", {{0, 498, 339.7, "13-3/8\"表层套管"}, {0, 2608, 244.5, "9-5/8\"技术套管"},
                                            {2500, 3198, 177.8, "7\"尾管"}});
       }},
      {"deviated design with no hole table", "deviated_well",
       [](Json& d) { d["wellboreStructure"].erase("holeSections"); },
       {"❌ 井筒段原始数据提取: wellboreStructure中缺少 'holeSections' 字段",
        "⚠️ 未找到井筒段数据 hole_sections.csv，按空表绘制"}},
      {"a deep high-pressure section with its fracture pressures", "deviated_well",
       [](Json& d) {
         Json& fluid = d["drillingFluidAndPressure"];
         fluid[3]["porePressure_gcm3"] = 2.0;
         fluid[3]["pressureWindow_gcm3"] = {{"min", 2.05}, {"max", 2.2}};
         const double fractures[] = {1.45, 1.62, 1.75, 2.3};
         for (int i = 0; i < 4; ++i) fluid[i]["fracturePressure_gcm3"] = fractures[i];
       }},
      {"pore pressure above the window's minimum", "deviated_well",
       [](Json& d) {
         d["drillingFluidAndPressure"][2]["porePressure_gcm3"] = 1.6;
         d["drillingFluidAndPressure"][2]["pressureWindow_gcm3"] = {{"min", 1.45}, {"max", 1.55}};
       }},
      {"seven strings to 8,000 m under a 30\" conductor", "deviated_well",
       [](Json& d) {
         deepen_column(d, 8200);
         d["totalDepth_m"] = 8000;
         d["deviationData"] = {{"kickoffPoint_m", 6000},  {"deviationAngle_deg", 30}, {"targetPointA_m", 6600},
                               {"targetPointB_m", 8000}, {"REAL_kickoffPoint_m", 6000}, {"DistanceAB_m", 1400}};
         set_sections(d, "holeSections", {{0, 50, 914.4, "36\"井眼"}, {50, 800, 660.4, "26\"井眼"},
                                          {800, 3000, 444.5, "17-1/2\"井眼"}, {3000, 5500, 311.2, "12-1/4\"井眼"},
                                          {5500, 7000, 215.9, "8-1/2\"井眼"}, {7000, 8000, 152.4, "6\"井眼"}});
         set_sections(d, "casingSections", {{0, 48, 762.0, "30\"导管"}, {0, 798, 508.0, "20\"表层套管"},
                                            {0, 2998, 339.7, "13-3/8\"技术套管"}, {0, 5498, 244.5, "9-5/8\"技术套管"},
                                            {5300, 6998, 177.8, "7\"尾管"}, {6850, 7995, 127.0, "5\"尾管"},
                                            {0, 5300, 177.8, "7\"回接套管"}});
       }},
      {"five stacked liners under a 20\" surface string", "deviated_well",
       [](Json& d) {
         deepen_column(d, 4100);
         d["totalDepth_m"] = 3900;
         d["deviationData"] = {{"kickoffPoint_m", 3300},  {"deviationAngle_deg", 30}, {"targetPointA_m", 3600},
                               {"targetPointB_m", 3900}, {"REAL_kickoffPoint_m", 3300}, {"DistanceAB_m", 300}};
         set_sections(d, "holeSections", {{0, 800, 660.4, "26\"井眼"}, {800, 1500, 444.5, "17-1/2\"井眼"},
                                          {1500, 2200, 374.7, "14-3/4\"井眼"}, {2200, 2800, 311.2, "12-1/4\"井眼"},
                                          {2800, 3300, 269.9, "10-5/8\"井眼"}, {3300, 3900, 215.9, "8-1/2\"井眼"}});
         set_sections(d, "casingSections", {{0, 798, 508.0, "20\"表层套管"}, {700, 1498, 406.4, "16\"尾管"},
                                            {1400, 2198, 339.7, "13-3/8\"尾管"}, {2100, 2798, 298.5, "11-3/4\"尾管"},
                                            {2700, 3298, 244.5, "9-5/8\"尾管"}, {3200, 3895, 177.8, "7\"尾管"}});
       }},
      {"forty thin layers over a lateral", "horizontal_well",
       [](Json& d) {
         Json layers = Json::array();
         for (int i = 0; i < 40; ++i) {
           const double top = i * 74.0;
           const double bottom = i == 39 ? 2960.0 : (i + 1) * 74.0;
           layers.push_back({{"name", "层" + std::to_string(i + 1)}, {"topDepth_m", top}, {"bottomDepth_m", bottom}});
         }
         d["stratigraphy"] = layers;
       }},
  };
  const char* keep_images = std::getenv("WELL_KEEP_TEST_IMAGES");  // a folder to look at them in
  for (const auto& well : wells) {
    SCOPED_TRACE(well.label);
    ScratchDir dir;
    dir.write(kDefaultDocumentFile, edited_example(well.example, well.edit).dump(2));
    const auto run = run_command(kPipelineExe, {}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.out;
    EXPECT_NE(run.out.find("✅ 井身结构图生成: 图形生成成功\n"), std::string::npos) << run.out;
    for (const std::string& line : well.console_lines) {
      EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n" << run.out;
    }
    const DrawnWell drawn = draw_in(dir);
    expect_hole_walls_of_their_sections(drawn, well.label);
    expect_strings_where_their_depths_put_them(drawn, well.label);
    expect_no_wall_above_the_kickoff_point(drawn, well.label);
    expect_everything_in_its_place(drawn, well.label);
    expect_console_states_the_drawing(run.out, drawn, well.label);
    expect_depth_legend_near_the_well(drawn, well.label);
    expect_notes_in_clear_space(drawn, well.label);
    expect_fluid_labels_in_their_track(drawn, well.label);
    expect_notes_nearest_their_own_items(drawn, well.label);
    // The report style dresses the same drawing: its texts hold the same rules.
    const DrawnWell report = draw_in(dir, DiagramStyle::report);
    expect_notes_in_clear_space(report, std::string(well.label) + " (report style)");
    expect_fluid_labels_in_their_track(report, std::string(well.label) + " (report style)");
    expect_notes_nearest_their_own_items(report, std::string(well.label) + " (report style)");

    const PngImage image = read_png((dir / kDiagramFile).string());
    const ImageLayout layout = drawn.combined.figure.image_layout();
    ASSERT_TRUE(image.read_ok);
    EXPECT_EQ(image.width, layout.width_px);
    EXPECT_EQ(image.height, layout.height_px);
    if (well.open_hole_below_last_shoe) {
      // The last string's wall shows at its shoe and not 0.3 cm of depth below it.
      const std::vector<BoreSection> strings =
          bore_sections(drawn.loaded.casing_sections);
      const Color color = get_casing_colors(strings.size()).back();
      const auto wall_pixel = [&](double depth) {
        const PathStation station = station_at_measured_depth(drawn.path, depth);
        const double half = strings.back().width / 2.0;
        return pixel_at(image, layout,
                        {station.point.x_cm - half * station.direction.y_cm, station.point.y_cm + half * station.direction.x_cm});
      };
      const double shoe = strings.back().bottom;
      expect_near_color(wall_pixel(shoe - 0.05), {color.red, color.green, color.blue}, 60, "casing above its shoe");
      expect_near_color(wall_pixel(shoe + 0.3), {255, 255, 255}, 0, "open hole below the shoe");
    }
    if (keep_images != nullptr) {
      std::filesystem::copy_file(dir / kDiagramFile, std::filesystem::path(keep_images) / (file_name_of(well.label) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace well
