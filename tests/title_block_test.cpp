#include "well_structure_plot/title_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/number_format.h"
#include "model/true_path.h"
#include "model/well_model.h"
#include "tests/figure_fixture.h"
#include "tests/plot_layout_fixture.h"
#include "well_structure_plot/drilling_fluid_track.h"
#include "well_structure_plot/notes_and_legend.h"
#include "commands/redraw_input.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

using testing::kPipelineExe;
using testing::kPlotExe;
using testing::read_file;
using testing::run_command;
using testing::ScratchDir;

constexpr const char* kDate = "2025-03-01";

// The bundled well's tables written by a plain run into `dir`.
void write_tables(const ScratchDir& dir, const std::string& example) {
  const auto result = run_command(kPipelineExe, {"-q", "-o", dir.path().string(), std::string(EXAMPLES_DIR) + "/" + example},
                                  dir.path());
  ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
}

CombinedFigure compose_in(const ScratchDir& dir, DiagramStyle style) {
  plot_testing::WorkingDirectory in_dir(dir.path());
  StringConsole console;
  StratigraphyPlotter plotter(load_redraw_input(plot_testing::kDefaultInputs), console);
  plotter.style = style;
  plotter.run_date = kDate;
  return plotter.compose();
}

const DrawnText* text_named(const Figure& figure, const std::string& text) {
  for (const DrawnText* drawn : figure.items_of<DrawnText>()) {
    if (drawn->text == text) return drawn;
  }
  return nullptr;
}

std::vector<std::string> texts_starting(const Figure& figure, const std::string& start) {
  std::vector<std::string> found;
  for (const DrawnText* drawn : figure.items_of<DrawnText>()) {
    if (drawn->text.rfind(start, 0) == 0) found.push_back(drawn->text);
  }
  return found;
}

// The legend line of a point along the document's path in metres, worked
// out here from model/true_path.
std::string legend_from_model(const std::string& example, const std::string& point, double md_m) {
  const Json document = parse_json_text(read_file(std::string(EXAMPLES_DIR) + "/" + example));
  const auto path = decide_well_design(document).true_path;
  const TrueStation at = path->at(md_m);
  return fmt::format("{}: 斜深 {}m / 垂深 {}m / 位移 {}m", point, format_fixed(md_m, 1), format_fixed(at.tvd_m, 1),
                     format_fixed(at.displacement_m, 1));
}

struct BundledWell {
  const char* file;
  const char* name;
  const char* facts;
  std::vector<std::string> legend;  // from the foot up
};

TEST(TitleBlock, TheBundledWellsGetTheirTitleBlockKeyLegendAndHalosInPlotCentimetres) {
  const std::vector<BundledWell> wells = {
      {"straight_well.json", "松辽示例直井-3", "井型: 直井    井深: 2500.0m    日期: 2025-03-01", {}},
      // Hand-worked: R = 600 m / (35° in radians) = 982.2 m; A's TVD 1800 + R·sin 35° = 2363.4 m and its
      // displacement R·(1 − cos 35°) = 177.6 m; B 800 m on along the tangent: + 800·cos 35° = 3018.7 m
      // and + 800·sin 35° = 636.5 m.
      {"deviated_well.json",
       "华北示例定向井-1",
       "井型: 定向井    井深: 3200.0m    日期: 2025-03-01",
       {"B: 斜深 3200.0m / 垂深 3018.7m / 位移 636.5m", "A: 斜深 2400.0m / 垂深 2363.4m / 位移 177.6m",
        "造斜点: 斜深 1800.0m / 垂深 1800.0m / 位移 0.0m"}},
      {"horizontal_well.json", nullptr, nullptr, {}},
  };
  for (const BundledWell& well : wells) {
    SCOPED_TRACE(well.file);
    ScratchDir dir;
    write_tables(dir, well.file);
    const CombinedFigure plain = compose_in(dir, DiagramStyle::plain);
    const CombinedFigure report = compose_in(dir, DiagramStyle::report);
    const Figure& figure = report.figure;

    // The figure begins 3.6 cm above the tracks' tops (the plain one 0.65 cm,
    // its titles' clear band) at the same true scale; below, it
    // reaches as low as the plain one, lower where the long legend lines
    // stand below the well.
    const DisplayedArea before = plain.figure.displayed_area();
    const DisplayedArea after = figure.displayed_area();
    EXPECT_DOUBLE_EQ(before.y_top, -kPlainHeaderRiseCm);
    EXPECT_DOUBLE_EQ(after.y_top, -kReportHeaderRiseCm);
    EXPECT_GE(after.y_bottom, before.y_bottom);
    EXPECT_GE(after.x_max, before.x_max);
    EXPECT_NEAR(figure.height_in() * 2.54, after.y_bottom - after.y_top, 1e-9);
    EXPECT_NEAR(figure.width_in() * 2.54, after.x_max - after.x_min, 1e-9);
    EXPECT_NEAR(figure.image_layout().transform.pixels_per_cm, 300.0 / 2.54, 1e-9);

    // The title block: centred over the width, in its band above the key.
    const Json document = parse_json_text(read_file(std::string(EXAMPLES_DIR) + "/" + well.file));
    const std::string name = document["wellName"].get<std::string>();
    if (well.name) {
      EXPECT_EQ(name, well.name);
    }
    EXPECT_EQ(figure.title(), name);
    const double centre = (after.x_min + after.x_max) / 2.0;
    const DrawnText* title = text_named(figure, name);
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->at.x, centre);
    EXPECT_DOUBLE_EQ(title->at.y, -3.0);
    EXPECT_EQ(title->style.size_pt, 14.0);
    EXPECT_EQ(title->style.weight, FontWeight::bold);
    const auto facts = texts_starting(figure, "井型: ");
    ASSERT_EQ(facts.size(), 1u);
    if (well.facts) {
      EXPECT_EQ(facts.front(), well.facts);
    }
    EXPECT_NE(facts.front().find("日期: 2025-03-01"), std::string::npos);
    const DrawnText* note = text_named(figure, "深度按地层柱映射，宽度 1:20");
    ASSERT_NE(note, nullptr);
    EXPECT_DOUBLE_EQ(note->at.x, centre);
    EXPECT_DOUBLE_EQ(note->at.y, -2.0);
    for (const char* key : {"钻井液密度 (g/cm³)", "孔隙压力", "钻井液密度窗口"}) {
      const DrawnText* text = text_named(figure, key);
      ASSERT_NE(text, nullptr) << key;
      EXPECT_LT(text->at.y, -0.5) << key;
      EXPECT_GT(text->at.y, kDrillingFluidKeyTopCm) << key;
      EXPECT_GT(text->at.x, 2.123) << key;  // over the drilling fluid track
    }

    // Every text has its halo, and nothing else changed in the plain items.
    for (const DrawnText* text : figure.items_of<DrawnText>()) EXPECT_TRUE(text->style.halo) << text->text;
    for (const DrawnText* text : plain.figure.items_of<DrawnText>()) EXPECT_FALSE(text->style.halo) << text->text;
    EXPECT_TRUE(plain.figure.title().empty());

    // The depth legend: measured depth, true vertical depth and displacement,
    // below everything drawn along the path (the B marker's label included).
    const auto legend = texts_starting(figure, "B: ");
    if (const DrawnText* b_label = text_named(figure, "B")) {
      for (const DrawnText* text : figure.items_of<DrawnText>()) {
        if (text->text.starts_with("造斜点: ") || text->text.starts_with("A: ")) {
          EXPECT_GT(text_box({text->at, text->text, text->style}).top, b_label->at.y) << text->text;
        }
      }
    }
    if (!well.legend.empty()) {
      std::vector<std::string> lines = texts_starting(figure, "B: ");
      for (const char* point : {"A: ", "造斜点: "}) {
        for (const std::string& line : texts_starting(figure, point)) lines.push_back(line);
      }
      EXPECT_EQ(lines, well.legend);
      EXPECT_EQ(well.legend[1], legend_from_model(well.file, "A", 2400.0));
      EXPECT_EQ(well.legend[0], legend_from_model(well.file, "B", 3200.0));
    }
    if (std::string(well.file) == "horizontal_well.json") {
      ASSERT_EQ(legend.size(), 1u);
      const auto b_md = document["deviationData"]["targetPointB_m"].get<double>();
      EXPECT_EQ(legend.front(), legend_from_model(well.file, "B", b_md));
      const auto a = texts_starting(figure, "A: ");
      ASSERT_EQ(a.size(), 1u);
      EXPECT_EQ(a.front(), legend_from_model(well.file, "A", document["deviationData"]["targetPointA_m"].get<double>()));
    }
    if (std::string(well.file) == "straight_well.json") {
      EXPECT_TRUE(legend.empty());
    }
  }
}

TEST(TitleBlock, AWellWithoutANameIsTitledAsUnknown) {
  PlotLayout layout = plot_testing::layout_for(kStraightWell);
  EXPECT_EQ(well_name_of(layout), "未知井名");
  layout.title_well_name = "X-1 <井>";
  EXPECT_EQ(well_name_of(layout), "X-1 <井>");
  // The design gives the name as text, and none for a null one.
  for (const auto& [document, name] : {std::pair{R"({"wellName": null})", ""}, std::pair{R"({"wellName": ""})", ""},
                                       std::pair{R"({"wellName": 7})", "7"}}) {
    const WellDesign design = decide_well_design(parse_json_text(document));
    layout.title_well_name = design.model.well_name.missing() ? "" : design.model.well_name.written();
    EXPECT_EQ(well_name_of(layout), *name ? name : "未知井名") << document;
  }
}

// The text of a PNG's iTXt "Title" chunk; "" when it has none.
std::string png_title(const std::string& bytes) {
  std::string title;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    const std::string type = bytes.substr(at + 4, 4);
    const std::string data = bytes.substr(at + 8, length);
    // keyword \0, compression flag, method, language \0, translated keyword \0, text
    if (type == "iTXt" && data.rfind(std::string("Title\0", 6), 0) == 0) {
      std::size_t pos = 6 + 2;
      pos = data.find('\0', pos) + 1;
      pos = data.find('\0', pos) + 1;
      title = data.substr(pos);
    }
    at += 12 + length;
  }
  return title;
}

TEST(TitleBlock, TheReportStyleRecordsTheWellNameAsTheTitleOfEachFormatAndTheRedrawMatches) {
  ScratchDir dir;
  const std::string document = std::string(EXAMPLES_DIR) + "/deviated_well.json";
  const auto run = run_command(kPipelineExe, {"-q", "-o", dir.path().string(), "--sty=REPORT", "--format", "png,svg,pdf", document},
                               dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  const std::string png = read_file(dir / "well_structure_plot.png");
  EXPECT_EQ(png_title(png), "华北示例定向井-1");
  EXPECT_NE(read_file(dir / "well_structure_plot.svg").find("<title>华北示例定向井-1</title>"), std::string::npos);
  const auto info = run_command("/usr/bin/pdfinfo", {(dir / "well_structure_plot.pdf").string()}, dir.path());
  ASSERT_EQ(info.exit_status, 0) << info.err;
  EXPECT_NE(info.out.find("Title:           华北示例定向井-1\n"), std::string::npos) << info.out;

  // The second command redraws the same image from the tables and the document copy.
  ScratchDir redraw;
  const auto plot = run_command(kPlotExe, {"-q", "--style", "report", "-o", redraw.path().string(),
                                           (dir / "stratigraphy.csv").string(), (dir / "drilling_fluid_pressure.csv").string(),
                                           (dir / "deviationData.csv").string(), (dir / "hole_sections.csv").string(),
                                           (dir / "casing_sections.csv").string(), (dir / "well_data.json").string()},
                                redraw.path());
  ASSERT_EQ(plot.exit_status, 0) << plot.out << plot.err;
  EXPECT_EQ(read_file(redraw / "well_structure_plot.png"), png);

  // The plain style records no title.
  ScratchDir plain;
  ASSERT_EQ(run_command(kPipelineExe, {"-q", "-o", plain.path().string(), document}, plain.path()).exit_status, 0);
  EXPECT_EQ(png_title(read_file(plain / "well_structure_plot.png")), "");
}

TEST(TitleBlock, AnUnknownStyleIsRefusedWithTheChoices) {
  ScratchDir dir;
  const auto run = run_command(kPipelineExe, {"--style", "fancy", "x.json"}, dir.path());
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.err.find("❌ 不支持的图形样式: \"fancy\"（可选 default、report）"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace well
