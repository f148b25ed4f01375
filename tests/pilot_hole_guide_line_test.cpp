/*
 * Checks how the pilot hole guide line is decided, mapped from metres to centimetres and drawn as
 * two vertical walls, along with the console text. GuideLineScene holds a deviated well, its
 * layout and a figure; draw() turns JSON into layout.guide_line through decide_well_design, and
 * draw_document() draws whatever decision the layout already holds. A test therefore sets tables,
 * layers and depths first, draws last, and then reads the console and the figure's items. Tables
 * of cases cover the fallbacks for missing depths and the reasons to skip.
 */
#include "well_structure_plot/pilot_hole_guide_line.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>

#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::csv_line;
using testing::dump_items;
using plot_testing::error_of;
using plot_testing::layout_for;
using testing::csv_bytes;

constexpr double kTolerance = 1e-9;
constexpr double kOriginX = 8.123;

// The depth scale maps 1000 m to 4.0 cm, 1500 m to 5.5, 2000 m to 7.0 and 3000 m to 10.0.
const std::string kScaleLoaded = "✓ 成功加载 2 个地层映射数据\n";

// The kickoff cells are text, not numbers, so that a case can pass "null" or an empty cell and
// reach the reader's handling of absent values.
std::string deviation_csv(const std::string& kickoff_metres, const std::string& kickoff_mapped) {
  return csv_bytes({csv_line({column::kParameterName, column::kValue_m, column::kMappedValue_cm}),
                    csv_line({deviation::kKickoff.name, kickoff_metres, kickoff_mapped}),
                    csv_line({deviation::kAngle.name, "30.0", "30.0"})});
}

// A deviated well's layout and rows: the two layers and their depth scale,
// and a deviation table with the kickoff at 1500 m (5.5 cm).
class GuideLineScene {
 public:
  // The total depth is held twice: the number is mapped, while the text is what the console
  // prints. A fallback to it needs both to agree.
  GuideLineScene() {
    set_deviation(deviation_csv("1500.0", "5.5"));
    layout.total_depth_m = 3000;
    layout.total_depth_text = "3000";
  }

  // Goes through the CSV parser instead of filling rows by hand, so blank and "null" cells mean
  // what the table reader makes of them.
  void set_deviation(const std::string& bytes) {
    well.deviation = read_deviation_table(parse_csv_text(bytes, tables::kDeviation.file));
  }

  // Draws with `guide_line` as the document's pilotHoleGuideLine; returns the console.
  std::string draw(const Json& guide_line) {
    layout.guide_line = decide_well_design(Json{{"wellboreStructure", Json{{"pilotHoleGuideLine", guide_line}}}}).guide_line;
    return draw_document();
  }
  std::string draw_document() {
    // Only the kickoff's x is filled in: the walls are vertical and stand half the mapped diameter
    // to either side of it.
    PlannedPath geometry;
    geometry.kickoff.x_cm = kOriginX;
    StringConsole console;
    draw_pilot_hole_guide_line(figure, layout, well, geometry, console);
    return console.text();
  }

  LoadedWell well = plot_testing::two_layer_well();
  PlotLayout layout = layout_for(kDeviatedWell);
  Figure figure{5.0, 5.0};
};

TEST(PilotHoleGuideLine, NormalAndHighlightedStylesWithTheirConsoleLines) {
  GuideLineScene normal;
  // Depths print as the document wrote them, 1000 here and 500.0 below. The diameter has a scale
  // of its own, apart from the depth scale: 215.9 / 10 / 20 = 1.0795 cm.
  EXPECT_EQ(normal.draw(Json::parse(
                R"({"display": true, "topDepth_m": 1000, "bottomDepth_m": 2000, "diameter_mm": 215.9})")),
            kScaleLoaded +
                "✓ 导眼辅助线数据已加载并映射:\n"
                "  起始深度: 1000m -> 4.0000cm\n"
                "  结束深度: 2000m -> 7.0000cm\n"
                "  直径: 215.9mm -> 1.0795cm (映射后)\n"
                "  高亮显示: False\n"
                "✓ 导眼辅助线已绘制（竖直垂线，灰色细虚线）\n");
  // Half of 1.0795 is 0.53975, so the walls stand at 8.123 - 0.53975 = 7.58325 and 8.123 + 0.53975
  // = 8.66275, shown with four decimals.
  EXPECT_EQ(dump_items(normal.figure),
            "line (7.5832, 4.0000) (7.5832, 7.0000) #808080 1pt pattern 5,3 opacity 0.7\n"
            "line (8.6627, 4.0000) (8.6627, 7.0000) #808080 1pt pattern 5,3 opacity 0.7\n");

  GuideLineScene highlighted;
  // The text "yes" counts as true for display. 500 m is half of 1000 m and maps to half of its 4.0
  // cm, 2.0 cm.
  EXPECT_EQ(highlighted.draw(Json::parse(R"({"display": "yes", "highlight": true, "topDepth_m": 500.0,
                                             "bottomDepth_m": 3000, "diameter_mm": 311})")),
            kScaleLoaded +
                "✓ 导眼辅助线数据已加载并映射:\n"
                "  起始深度: 500.0m -> 2.0000cm\n"
                "  结束深度: 3000m -> 10.0000cm\n"
                "  直径: 311mm -> 1.5550cm (映射后)\n"
                "  高亮显示: True\n"
                "✓ 导眼辅助线已绘制（竖直垂线，黑色粗长虚线）\n");
  EXPECT_EQ(dump_items(highlighted.figure),
            "line (7.3455, 2.0000) (7.3455, 10.0000) #000000 1.2pt pattern 6,4\n"
            "line (8.9005, 2.0000) (8.9005, 10.0000) #000000 1.2pt pattern 6,4\n");
}

TEST(PilotHoleGuideLine, HighlightIsTestedByTruthAndShownAsWritten) {
  GuideLineScene scene;
  // The number 0 is false when the style is chosen, yet the console echoes 0 rather than False. A
  // missing highlight, as in the fallback cases, prints False.
  const std::string console = scene.draw(Json::parse(
      R"({"display": 1, "highlight": 0, "topDepth_m": 1000, "bottomDepth_m": 2000, "diameter_mm": 200})"));
  EXPECT_NE(console.find("  高亮显示: 0\n"), std::string::npos) << console;
  EXPECT_NE(console.find("灰色细虚线"), std::string::npos) << console;
}

struct FallbackCase {
  const char* name;
  std::string guide_line;
  double total_depth_m;
  std::string total_depth_text;
  std::string deviation;   // empty: keep the scene's table
  std::string console;     // before the depth scale's line
  std::string start_line;
  std::string end_line;
  // top_m is the start depth in metres; it is 0 when only the kickoff's mapped value is known, as
  // there are no metres to record.
  double top_cm, bottom_cm, top_m;
};

TEST(PilotHoleGuideLine, DepthFallBacksFromKickoffTotalDepthAndDeepestLayer) {
  // The start depth is looked up in the document, then in the kickoff's metres, then in its mapped
  // centimetres, which bypass the scale. The end depth is looked up in the document, then the
  // total depth, then the deepest layer. A null depth counts as missing. Between 2000 m and 3000 m
  // the scale rises 0.003 cm per metre, so 2000.5 m gives 7.0 + 0.5 × 0.003 = 7.0015 cm.
  const FallbackCase cases[] = {
      {"kickoff metres and total depth", R"({"display": true, "diameter_mm": 215.9})", 3000, "3000", "",
       "✓ 导眼辅助线topDepth_m缺失，使用造斜点深度: 1500.0m\n"
       "✓ 导眼辅助线bottomDepth_m缺失，使用totalDepth_m: 3000m\n",
       "  起始深度: 1500.0m -> 5.5000cm\n", "  结束深度: 3000m -> 10.0000cm\n", 5.5, 10.0, 1500.0},
      {"kickoff mapped value taken as it is", R"({"display": true, "diameter_mm": 215.9, "bottomDepth_m": null})",
       2000.5, "2000.5", deviation_csv("null", "5.1234"),
       "✓ 导眼辅助线topDepth_m缺失，使用造斜点映射值: 5.1234cm\n"
       "✓ 导眼辅助线bottomDepth_m缺失，使用totalDepth_m: 2000.5m\n",
       "  起始深度: 使用造斜点映射值 -> 5.1234cm\n", "  结束深度: 2000.5m -> 7.0015cm\n", 5.1234, 7.0015, 0.0},
      {"deepest layer when total depth is 0", R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 1000})", 0,
       "0", "", "✓ 导眼辅助线bottomDepth_m和totalDepth_m均缺失，使用地层最大深度: 3000.0m\n",
       "  起始深度: 1000m -> 4.0000cm\n", "  结束深度: 3000.0m -> 10.0000cm\n", 4.0, 10.0, 1000.0},
      // Nothing checks the order of the two depths.
      {"start below end", R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 2000, "bottomDepth_m": 1000})", 0,
       "0", "", "", "  起始深度: 2000m -> 7.0000cm\n", "  结束深度: 1000m -> 4.0000cm\n", 7.0, 4.0, 2000.0},
  };
  for (const auto& c : cases) {
    GuideLineScene scene;
    if (!c.deviation.empty()) scene.set_deviation(c.deviation);
    scene.layout.total_depth_m = c.total_depth_m;
    scene.layout.total_depth_text = c.total_depth_text;
    scene.layout.guide_line =
        decide_well_design(Json{{"wellboreStructure", Json{{"pilotHoleGuideLine", Json::parse(c.guide_line)}}}})
            .guide_line;

    StringConsole console;
    const auto record = load_and_map_pilot_hole_guide_line(scene.layout, scene.well, console);
    // Has to stop the test on failure, because the checks below dereference the record.
    ASSERT_TRUE(record.has_value()) << c.name << "\n" << console.text();
    // Fallback lines come before the scale's line: which depths to use is settled before the scale
    // is announced.
    EXPECT_EQ(console.text(), c.console + kScaleLoaded + "✓ 导眼辅助线数据已加载并映射:\n" + c.start_line + c.end_line +
                                  "  直径: 215.9mm -> 1.0795cm (映射后)\n  高亮显示: False\n")
        << c.name;
    EXPECT_NEAR(record->mapped_top_cm, c.top_cm, kTolerance) << c.name;
    EXPECT_NEAR(record->mapped_bottom_cm, c.bottom_cm, kTolerance) << c.name;
    EXPECT_EQ(record->top_depth_m, c.top_m) << c.name;
    // This comparison is exact, so the two divisions matter: dividing by 200 in one go could
    // differ in the last bit.
    EXPECT_EQ(record->mapped_diameter_cm, 215.9 / 10 / 20) << c.name;
    EXPECT_FALSE(record->highlight) << c.name;
  }
}

TEST(PilotHoleGuideLine, DeepestLayerComesFromTheLayersAndTheScaleIsTheWells) {
  GuideLineScene scene;
  scene.well.layers.resize(3);
  // The deepest bottom is in the middle, so taking the first or the last layer would fail.
  // Changing the layers leaves the well's depth_scale as built, hence 2000 m still maps to 7.0 cm.
  scene.well.layers[0].bottomDepth_m = 800.0;
  scene.well.layers[1].bottomDepth_m = 2000.0;
  scene.well.layers[2].bottomDepth_m = 1200.0;
  // Only the number is zeroed; the text still says 3000, and the fallback goes by the number.
  scene.layout.total_depth_m = 0;
  const std::string console = scene.draw(Json::parse(R"({"display": true, "diameter_mm": 0, "topDepth_m": 1000})"));
  EXPECT_NE(console.find("使用地层最大深度: 2000.0m\n"), std::string::npos) << console;
  EXPECT_NE(console.find("  结束深度: 2000.0m -> 7.0000cm\n"), std::string::npos) << console;
  // A diameter of 0 puts both walls on the centre line.
  EXPECT_EQ(dump_items(scene.figure),
            "line (8.1230, 4.0000) (8.1230, 7.0000) #808080 1pt pattern 5,3 opacity 0.7\n"
            "line (8.1230, 4.0000) (8.1230, 7.0000) #808080 1pt pattern 5,3 opacity 0.7\n");
}

struct SkipCase {
  const char* name;
  std::string guide_line;  // the document's pilotHoleGuideLine, or a whole document when it starts with "doc:"
  std::string console;
  std::string deviation = "";  // replaces the deviation table
  double total_depth_m = 3000;
  // Clears the layers but not the depth scale, so the end depth loses its last fallback.
  bool without_layers = false;
};

TEST(PilotHoleGuideLine, ReasonsNotToDrawPrintTheirLineAndDrawNothing) {
  const std::string no_top = R"({"display": true, "diameter_mm": 215.9})";
  const std::string no_bottom = R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 1000})";
  // An empty object counts as no data, but one with a diameter and no display counts as switched
  // off. With no_top the end depth is missing too, yet no fallback line for it appears, as the
  // start is settled first. Each reason gives a single line, so the depth scale's line must not
  // come before a skip.
  const SkipCase cases[] = {
      {"no wellboreStructure", "doc:{}", "✓ 未找到导眼辅助线数据，跳过绘制\n"},
      {"no guide line", "doc:{\"wellboreStructure\": {}}", "✓ 未找到导眼辅助线数据，跳过绘制\n"},
      {"null guide line", "null", "✓ 未找到导眼辅助线数据，跳过绘制\n"},
      {"empty guide line", "{}", "✓ 未找到导眼辅助线数据，跳过绘制\n"},
      {"display absent", R"({"diameter_mm": 215.9})", "✓ 导眼辅助线display为false，跳过绘制\n"},
      {"display false", R"({"display": false, "diameter_mm": 215.9})", "✓ 导眼辅助线display为false，跳过绘制\n"},
      {"display empty text", R"({"display": "", "diameter_mm": 215.9})", "✓ 导眼辅助线display为false，跳过绘制\n"},
      {"no diameter", R"({"display": true, "topDepth_m": 1000})", "⚠️ 导眼辅助线diameter_mm缺失，跳过绘制\n"},
      {"null diameter", R"({"display": true, "diameter_mm": null})", "⚠️ 导眼辅助线diameter_mm缺失，跳过绘制\n"},
      {"no kickoff row", no_top, "⚠️ 导眼辅助线topDepth_m缺失且无法从造斜点获取，跳过绘制\n",
       csv_bytes({csv_line({column::kParameterName, column::kValue_m, column::kMappedValue_cm}),
                  csv_line({deviation::kAngle.name, "30.0", "30.0"})})},
      {"kickoff row without values", no_top, "⚠️ 导眼辅助线topDepth_m缺失且无法从造斜点获取，跳过绘制\n",
       deviation_csv("", "null")},
      {"no deviation rows", no_top, "⚠️ 导眼辅助线topDepth_m缺失且无法从造斜点获取，跳过绘制\n",
       csv_bytes({csv_line({column::kParameterName, column::kValue_m, column::kMappedValue_cm})})},
      {"no layers for the end depth", no_bottom, "⚠️ 无法获取导眼辅助线bottomDepth_m的默认值，跳过绘制\n", "", 0, true},
  };
  for (const auto& c : cases) {
    GuideLineScene scene;
    if (!c.deviation.empty()) scene.set_deviation(c.deviation);
    if (c.without_layers) scene.well.layers.clear();
    scene.layout.total_depth_m = c.total_depth_m;

    std::string console;
    // Cuts off the four characters of "doc:" and parses a whole document, which allows leaving out
    // the wellboreStructure that draw() wraps around its argument.
    if (c.guide_line.starts_with("doc:")) {
      scene.layout.guide_line = decide_well_design(Json::parse(c.guide_line.substr(4))).guide_line;
      console = scene.draw_document();
    } else {
      console = scene.draw(Json::parse(c.guide_line));
    }
    EXPECT_EQ(console, c.console) << c.name;
    EXPECT_TRUE(scene.figure.items().empty()) << c.name;
  }
}

TEST(PilotHoleGuideLine, OnlyDeviatedAndHorizontalWellsHaveOne) {
  const Json full = Json::parse(R"({"display": true, "highlight": true, "topDepth_m": 1000, "bottomDepth_m": 2000,
                                    "diameter_mm": 215.9})");
  // An unknown type is treated like a straight well: silence, without the line that the other
  // skips print.
  for (const std::string& type : {kStraightWell, std::string("vertical")}) {
    GuideLineScene scene;
    scene.layout.well_type = type;
    EXPECT_EQ(scene.draw(full), "") << type;
    EXPECT_TRUE(scene.figure.items().empty()) << type;
  }
  GuideLineScene horizontal;
  horizontal.layout = layout_for(kHorizontalWell, true);
  EXPECT_NE(horizontal.draw(full).find("黑色粗长虚线"), std::string::npos);
  EXPECT_EQ(horizontal.figure.items_of<DrawnLine>().size(), 2u);
}

TEST(PilotHoleGuideLine, BrokenDocumentOrDepthScaleEndsThePlotWithAWellError) {
  // A depth in quotes is refused even when its text is a number, and a boolean shows as True in
  // the message. A missing wellboreStructure means no guide line, but a null one is an error.
  const std::pair<const char*, std::string> broken[] = {
      {R"({"wellboreStructure": "none"})", "wellboreStructure 应为对象"},
      {R"({"wellboreStructure": null})", "wellboreStructure 应为对象"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": [1]}})", "pilotHoleGuideLine 应为对象"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true, "diameter_mm": 215.9,
                                                       "topDepth_m": "1000"}}})",
       "导眼辅助线 topDepth_m 不是数字: 1000"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true, "diameter_mm": 215.9, "topDepth_m": 1000,
                                                       "bottomDepth_m": true}}})",
       "导眼辅助线 bottomDepth_m 不是数字: True"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true, "diameter_mm": "wide", "topDepth_m": 1000}}})",
       "导眼辅助线 diameter_mm 不是数字: wide"},
  };
  for (const auto& [document, message] : broken) {
    GuideLineScene scene;
    // Deciding the design must not throw for a broken document, as this call is outside error_of.
    // The message is expected only from drawing.
    scene.layout.guide_line = decide_well_design(Json::parse(document)).guide_line;
    EXPECT_EQ(error_of([&] { scene.draw_document(); }), message) << document;
    EXPECT_TRUE(scene.figure.items().empty()) << document;
  }

  // A depth the well's scale cannot map: there is no scale without layers.
  GuideLineScene without_scale;
  // Both depths and the diameter are given, so nothing falls back or skips before the empty scale
  // is asked to map.
  without_scale.well.depth_scale = DepthScale();
  EXPECT_EQ(error_of([&] {
              without_scale.draw(
                  Json::parse(R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 1000, "bottomDepth_m": 2000})"));
            }),
            "地层映射数据为空，无法映射深度");
}

}  // namespace
}  // namespace well
