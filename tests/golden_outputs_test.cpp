// Every output of a plain run on the bundled wells, byte for byte: the
// console log, the ten tables, the report (its two clock lines aside) and the
// diagram (by its size and a hash of its bytes), then the second command's
// console log and diagram from the same tables. The expected files live in
// tests/golden/<example>/; WELL_UPDATE_GOLDEN=1 rewrites them from this build
// (look at the diagrams before committing them). Where a picture changes,
// the parts it keeps are held to their recorded drawing items exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <fmt/format.h>

#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"
#include "tests/test_support.h"
#include "commands/redraw_input.h"
#include "well_structure_plot/stratigraphy_plotter.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::kPipelineExe;
using testing::kPlotExe;
using testing::read_file;
using testing::run_command;
using testing::ScratchDir;

const char* const kTables[] = {
    "stratigraphy_raw.csv", "drilling_fluid_pressure_raw.csv", "deviationData_raw.csv", "hole_sections_raw.csv",
    "casing_sections_raw.csv", "stratigraphy.csv", "drilling_fluid_pressure.csv", "deviationData.csv",
    "hole_sections.csv", "casing_sections.csv"};

fs::path golden_dir(const std::string& example) { return fs::path(TEST_DATA_DIR) / "golden" / example; }

bool updating() {
  const char* flag = std::getenv("WELL_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// 64-bit FNV-1a: enough to tell two images apart, short enough to commit.
std::string image_fingerprint(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return fmt::format("{} bytes, fnv1a64 {:016x}\n", bytes.size(), hash);
}

// The report's generation and execution times are the clock's.
std::string without_clock(const std::string& report) {
  static const std::regex clock(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
  return std::regex_replace(report, clock, "YYYY-MM-DD hh:mm:ss");
}

void expect_golden(const std::string& example, const std::string& name, const std::string& actual) {
  const fs::path expected_file = golden_dir(example) / name;
  if (updating()) {
    fs::create_directories(expected_file.parent_path());
    std::ofstream(expected_file, std::ios::binary | std::ios::trunc) << actual;
    return;
  }
  ASSERT_TRUE(fs::exists(expected_file)) << expected_file << " is missing; run with WELL_UPDATE_GOLDEN=1";
  EXPECT_EQ(actual, read_file(expected_file)) << example << ": " << name << " differs from " << expected_file;
}

class GoldenOutputs : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenOutputs, PlainRunAndSecondCommandWriteExactlyTheRecordedBytes) {
  const std::string example = GetParam();
  ScratchDir dir;
  fs::copy_file(fs::path(EXAMPLES_DIR) / (example + ".json"), dir / "well_data.json");

  const auto run = run_command(kPipelineExe, {}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  expect_golden(example, "pipeline_console.txt", run.out);
  for (const char* table : kTables) expect_golden(example, table, dir.read(table));
  expect_golden(example, "well_structure_report.md", without_clock(dir.read("well_structure_report.md")));
  const std::string image = dir.read("well_structure_plot.png");
  expect_golden(example, "well_structure_plot.png.fingerprint", image_fingerprint(image));

  const auto redraw = run_command(kPlotExe, {}, dir.path());
  ASSERT_EQ(redraw.exit_status, 0) << redraw.out << redraw.err;
  EXPECT_EQ(redraw.err, "");
  expect_golden(example, "plot_console.txt", redraw.out);
  EXPECT_EQ(dir.read("well_structure_plot.png"), image) << "the second command drew another image";
}

// The diagram the plot step draws from the tables a pipeline run left in `dir`.
CombinedFigure compose_in(const ScratchDir& dir) {
  plot_testing::WorkingDirectory in_dir(dir.path());
  StringConsole console;
  return StratigraphyPlotter(load_redraw_input(plot_testing::kDefaultInputs), console).compose();
}

using ItemFilter = std::function<bool(const DrawnItem&)>;

// One part of a picture: its items, each at full precision, under a heading.
std::string part_dump(const std::string& heading, const std::vector<DrawnItem>& items, const ItemFilter& keep) {
  std::string text = "# " + heading + "\n";
  for (const DrawnItem& item : items) {
    if (keep(item)) text += testing::exact_item_text(item) + "\n";
  }
  return text;
}

bool has_color(const DrawnItem& item, const std::vector<Color>& colors) {
  const auto in = [&](const Color& c) { return std::find(colors.begin(), colors.end(), c) != colors.end(); };
  if (const auto* line = std::get_if<DrawnLine>(&item)) return in(line->style.color);
  if (const auto* shape = std::get_if<DrawnShape>(&item)) return shape->style.fill && in(*shape->style.fill);
  if (const auto* marker = std::get_if<DrawnMarker>(&item)) return in(marker->style.face_color);
  if (const auto* dotted = std::get_if<DrawnDottedLines>(&item)) return in(dotted->style.face_color);
  return false;
}

bool is_text(const DrawnItem& item, double size_pt) {
  const auto* text = std::get_if<DrawnText>(&item);
  return text != nullptr && text->style.size_pt == size_pt;
}

bool text_starts_with(const DrawnItem& item, const std::vector<std::string>& prefixes) {
  const auto* text = std::get_if<DrawnText>(&item);
  if (text == nullptr) return false;
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return text->text.starts_with(p); });
}

// What the drawing rules already drew truly in a bundled picture.
struct KeptParts {
  std::size_t layers = 0;          // the column: three items per layer, drawn first
  std::size_t fluid_sections = 0;  // then the fluid track: frame, scale, six items per section
  double kickoff_depth_cm = 0.0;   // hole walls wholly above it are kept
  bool arcs_kept = false;          // one hole section and the last string cross the arc whole
  std::vector<Color> kept_strings;
  std::vector<std::string> kept_notes;  // by their beginning
};

std::string kept_dump(const Figure& figure, const KeptParts& kept) {
  const std::vector<DrawnItem>& items = figure.items();
  const std::size_t column_end = 3 * kept.layers;
  const std::size_t fluid_end = column_end + 11 + 6 * kept.fluid_sections;
  const std::vector<DrawnItem> column(items.begin(), items.begin() + column_end);
  const std::vector<DrawnItem> fluid(items.begin() + column_end, items.begin() + fluid_end);
  const ItemFilter all = [](const DrawnItem&) { return true; };
  const Color gray = parse_color("gray");
  std::string text = part_dump("stratigraphy column", column, all) + part_dump("drilling fluid track", fluid, all);
  text += part_dump("trajectory frame", {items[fluid_end]}, all);
  text += part_dump("well path and its markers", items, [](const DrawnItem& item) {
    const auto* line = std::get_if<DrawnLine>(&item);
    const auto* marker = std::get_if<DrawnMarker>(&item);
    const auto* label = std::get_if<DrawnText>(&item);
    return (line && line->style.dash == DashStyle::dashed) || (marker && marker->style.size_pt >= 4.0) ||
           (label && (label->text == "A" || label->text == "B"));
  });
  text += part_dump("open hole above the kickoff point", items, [&](const DrawnItem& item) {
    const auto* line = std::get_if<DrawnLine>(&item);
    if (!line || line->style.color != gray || line->style.dash != DashStyle::solid) return false;
    if (kept.arcs_kept && line->points.size() == kArcSampleCount) return true;
    return std::all_of(line->points.begin(), line->points.end(),
                       [&](PlotPoint p) { return p.y <= kept.kickoff_depth_cm; });
  });
  text += part_dump("pilot hole guide line", items, [](const DrawnItem& item) {
    const auto* line = std::get_if<DrawnLine>(&item);
    return line && line->style.dash == DashStyle::pattern;
  });
  text += part_dump("casing strings", items, [&](const DrawnItem& item) { return has_color(item, kept.kept_strings); });
  text += part_dump("notes", items, [&](const DrawnItem& item) { return text_starts_with(item, kept.kept_notes); });
  text += part_dump("depth legend", items, [](const DrawnItem& item) { return is_text(item, 9.0); });
  text += part_dump("titles", items, [](const DrawnItem& item) { return is_text(item, 12.0); });
  return text;
}

KeptParts kept_parts(const std::string& example) {
  const Color green = parse_color("#228B22"), orange = parse_color("#FF8C00");
  if (example == "deviated_well") {
    // The 9-5/8" casing and the 7" liner reach below the kickoff point, and
    // two hole sections lie below it: only what lies above stays.
    return {7, 4, 5.4545, false, {green}, {"套管: ", "井筒: 17-1/2", "井筒: 12-1/4"}};
  }
  if (example == "horizontal_well") {
    // One hole section and the liner cross the whole arc; the 8-1/2" hole's
    // note and the lateral change.
    return {9, 3, 8.277, true, {green, orange}, {"套管: ", "井筒: 16", "井筒: 12-1/4"}};
  }
  return {};
}

TEST_P(GoldenOutputs, PartsTheDrawingRulesAlreadyDrewTrulyKeepTheirRecordedItems) {
  const std::string example = GetParam();
  ScratchDir dir;
  fs::copy_file(fs::path(EXAMPLES_DIR) / (example + ".json"), dir / "well_data.json");
  ASSERT_EQ(run_command(kPipelineExe, {}, dir.path()).exit_status, 0);
  const CombinedFigure combined = compose_in(dir);
  if (example == "straight_well") {
    // Nothing of the straight well changes: every item stays.
    std::string text;
    for (const DrawnItem& item : combined.figure.items()) text += testing::exact_item_text(item) + "\n";
    expect_golden(example, "kept_items.txt", text);
    return;
  }
  expect_golden(example, "kept_items.txt", kept_dump(combined.figure, kept_parts(example)));
}

INSTANTIATE_TEST_SUITE_P(BundledWells, GoldenOutputs,
                         ::testing::Values("deviated_well", "horizontal_well", "straight_well"));

}  // namespace
}  // namespace well
