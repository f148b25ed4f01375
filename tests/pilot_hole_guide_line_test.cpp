#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "common/errors.h"
#include "tests/test_support.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

using testing::csv_bytes;
using testing::ScratchDir;

constexpr double kTolerance = 1e-9;
constexpr double kOriginX = 8.123;
constexpr Color kGray{0x80, 0x80, 0x80};

// 0–1000 m drawn 0–4 cm, 1000–3000 m drawn 4–10 cm: 1500 m → 5.5, 2000 m → 7.0.
const std::string kDepthScale = csv_bytes({
    "地层名称,顶部深度_m,底部深度_m,厚度_cm,映射顶部_cm,映射底部_cm,映射厚度_cm,备注",
    "上层,0.0,1000.0,4.0,0.0,4.0,4.0,",
    "下层,1000.0,3000.0,6.0,4.0,10.0,6.0,",
});
const std::string kScaleLoaded = "✓ 成功加载 2 个地层映射数据\n";

std::string deviation_csv(const std::string& kickoff_metres, const std::string& kickoff_mapped) {
  return csv_bytes({"参数名称,数值_m,映射值_cm", "造斜点深度," + kickoff_metres + "," + kickoff_mapped,
                    "井斜角度,30.0,30.0"});
}

// A deviated well's plotter working in a scratch folder that holds the
// depth scale; the guide line reads "stratigraphy.csv" from the working
// directory, so the folder is the working directory while it lives.
class GuideLineScene {
 public:
  GuideLineScene() : previous_cwd_(std::filesystem::current_path()) {
    dir_.write("stratigraphy.csv", kDepthScale);
    dir_.write("deviationData.csv", deviation_csv("1500.0", "5.5"));
    std::filesystem::current_path(dir_.path());
    ::testing::internal::CaptureStdout();
    plotter_ = std::make_unique<StratigraphyPlotter>(
        (dir_ / "stratigraphy.csv").string(), (dir_ / "drilling_fluid_pressure.csv").string(),
        (dir_ / "deviationData.csv").string(), (dir_ / "hole_sections.csv").string(),
        (dir_ / "casing_sections.csv").string(), (dir_ / "no_well_data.json").string());
    ::testing::internal::GetCapturedStdout();
    plotter_->well_type = kDeviatedWell;
  }
  ~GuideLineScene() { std::filesystem::current_path(previous_cwd_); }

  const ScratchDir& dir() const { return dir_; }
  StratigraphyPlotter& plotter() { return *plotter_; }

  // Draws with `guide_line` as the document's pilotHoleGuideLine; returns the console.
  std::string draw(const Json& guide_line) {
    plotter_->well_data = Json{{"wellboreStructure", Json{{"pilotHoleGuideLine", guide_line}}}};
    return draw_document();
  }
  std::string draw_document() {
    TrajectoryGeometry geometry;
    geometry.origin_x = kOriginX;
    ::testing::internal::CaptureStdout();
    try {
      plotter_->draw_pilot_hole_guide_line(figure, geometry);
    } catch (...) {
      ::testing::internal::GetCapturedStdout();
      throw;
    }
    return ::testing::internal::GetCapturedStdout();
  }

  Figure figure{5.0, 5.0};

 private:
  ScratchDir dir_;
  std::filesystem::path previous_cwd_;
  std::unique_ptr<StratigraphyPlotter> plotter_;
};

void expect_walls(const Figure& figure, double half_width, double top, double bottom) {
  const auto lines = figure.items_of<DrawnLine>();
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(figure.items().size(), 2u);
  const double xs[] = {kOriginX - half_width, kOriginX + half_width};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(lines[i]->points.size(), 2u);
    EXPECT_NEAR(lines[i]->points[0].x, xs[i], kTolerance);
    EXPECT_NEAR(lines[i]->points[1].x, xs[i], kTolerance);
    EXPECT_NEAR(lines[i]->points[0].y, top, kTolerance);
    EXPECT_NEAR(lines[i]->points[1].y, bottom, kTolerance);
  }
}

TEST(PilotHoleGuideLine, NormalAndHighlightedStylesWithTheirConsoleLines) {
  {
    GuideLineScene scene;
    const std::string console =
        scene.draw(Json::parse(R"({"display": true, "topDepth_m": 1000, "bottomDepth_m": 2000, "diameter_mm": 215.9})"));
    EXPECT_EQ(console, kScaleLoaded +
                           "✓ 导眼辅助线数据已加载并映射:\n"
                           "  起始深度: 1000m -> 4.0000cm\n"
                           "  结束深度: 2000m -> 7.0000cm\n"
                           "  直径: 215.9mm -> 1.0795cm (映射后)\n"
                           "  高亮显示: False\n"
                           "✓ 导眼辅助线已绘制（竖直垂线，灰色细虚线）\n");
    expect_walls(scene.figure, 0.53975, 4.0, 7.0);
    for (const auto* line : scene.figure.items_of<DrawnLine>()) {
      EXPECT_EQ(line->style.color, kGray);
      EXPECT_EQ(line->style.width_pt, 1.0);
      EXPECT_EQ(line->style.dash, DashStyle::pattern);
      EXPECT_EQ(line->style.dash_pattern, (std::vector<double>{5.0, 3.0}));
      EXPECT_EQ(line->style.opacity, 0.7);
    }
  }
  {
    GuideLineScene scene;
    const std::string console = scene.draw(Json::parse(
        R"({"display": "yes", "highlight": true, "topDepth_m": 500.0, "bottomDepth_m": 3000, "diameter_mm": 311})"));
    EXPECT_EQ(console, kScaleLoaded +
                           "✓ 导眼辅助线数据已加载并映射:\n"
                           "  起始深度: 500.0m -> 2.0000cm\n"
                           "  结束深度: 3000m -> 10.0000cm\n"
                           "  直径: 311mm -> 1.5550cm (映射后)\n"
                           "  高亮显示: True\n"
                           "✓ 导眼辅助线已绘制（竖直垂线，黑色粗长虚线）\n");
    expect_walls(scene.figure, 311.0 / 10 / 20 / 2, 2.0, 10.0);
    for (const auto* line : scene.figure.items_of<DrawnLine>()) {
      EXPECT_EQ(line->style.color, colors::black);
      EXPECT_EQ(line->style.width_pt, 1.2);
      EXPECT_EQ(line->style.dash, DashStyle::pattern);
      EXPECT_EQ(line->style.dash_pattern, (std::vector<double>{6.0, 4.0}));
      EXPECT_EQ(line->style.opacity, 1.0);
    }
  }
}

TEST(PilotHoleGuideLine, HighlightIsTestedByTruthAndShownAsWritten) {
  GuideLineScene scene;
  const std::string console = scene.draw(Json::parse(
      R"({"display": 1, "highlight": 0, "topDepth_m": 1000, "bottomDepth_m": 2000, "diameter_mm": 200})"));
  EXPECT_NE(console.find("  高亮显示: 0\n"), std::string::npos) << console;
  EXPECT_NE(console.find("灰色细虚线"), std::string::npos) << console;
}

struct FallbackCase {
  const char* name;
  std::string guide_line;
  Json total_depth;
  std::string deviation;   // empty: keep the scene's table
  std::string console;     // between the depth scale's line and the record
  std::string start_line;
  std::string end_line;
  double top_cm, bottom_cm, top_m;
};

TEST(PilotHoleGuideLine, DepthFallBacksFromKickoffTotalDepthAndDeepestLayer) {
  const FallbackCase cases[] = {
      {"kickoff metres and total depth", R"({"display": true, "diameter_mm": 215.9})", 3000, "",
       "✓ 导眼辅助线topDepth_m缺失，使用造斜点深度: 1500.0m\n"
       "✓ 导眼辅助线bottomDepth_m缺失，使用totalDepth_m: 3000m\n",
       "  起始深度: 1500.0m -> 5.5000cm\n", "  结束深度: 3000m -> 10.0000cm\n", 5.5, 10.0, 1500.0},
      {"kickoff mapped value taken as it is", R"({"display": true, "diameter_mm": 215.9, "bottomDepth_m": null})",
       2000.5, deviation_csv("null", "5.1234"),
       "✓ 导眼辅助线topDepth_m缺失，使用造斜点映射值: 5.1234cm\n"
       "✓ 导眼辅助线bottomDepth_m缺失，使用totalDepth_m: 2000.5m\n",
       "  起始深度: 使用造斜点映射值 -> 5.1234cm\n", "  结束深度: 2000.5m -> 7.0015cm\n", 5.1234, 7.0015, 0.0},
      {"deepest layer when total depth is 0", R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 1000})", 0, "",
       "✓ 导眼辅助线bottomDepth_m和totalDepth_m均缺失，使用地层最大深度: 3000.0m\n", "  起始深度: 1000m -> 4.0000cm\n",
       "  结束深度: 3000.0m -> 10.0000cm\n", 4.0, 10.0, 1000.0},
      // Nothing checks the order of the two depths.
      {"start below end", R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 2000, "bottomDepth_m": 1000})", 0,
       "", "", "  起始深度: 2000m -> 7.0000cm\n", "  结束深度: 1000m -> 4.0000cm\n", 7.0, 4.0, 2000.0},
  };
  for (const auto& c : cases) {
    GuideLineScene scene;
    if (!c.deviation.empty()) scene.dir().write("deviationData.csv", c.deviation);
    scene.plotter().total_depth_m = c.total_depth;
    scene.plotter().well_data = Json{{"wellboreStructure", Json{{"pilotHoleGuideLine", Json::parse(c.guide_line)}}}};

    ::testing::internal::CaptureStdout();
    const auto record = scene.plotter().load_and_map_pilot_hole_guide_line();
    const std::string console = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(record.has_value()) << c.name << "\n" << console;
    EXPECT_EQ(console, c.console + kScaleLoaded + "✓ 导眼辅助线数据已加载并映射:\n" + c.start_line + c.end_line +
                           "  直径: 215.9mm -> 1.0795cm (映射后)\n  高亮显示: False\n")
        << c.name;
    EXPECT_NEAR(record->mapped_top_cm, c.top_cm, kTolerance) << c.name;
    EXPECT_NEAR(record->mapped_bottom_cm, c.bottom_cm, kTolerance) << c.name;
    EXPECT_EQ(record->top_depth_m, c.top_m) << c.name;
    EXPECT_EQ(record->mapped_diameter_cm, 215.9 / 10 / 20) << c.name;
    EXPECT_FALSE(record->highlight) << c.name;
  }
}

TEST(PilotHoleGuideLine, DeepestLayerComesFromTheStratigraphyTableWhileTheScaleIsTheFixedFile) {
  GuideLineScene scene;
  scene.dir().write("other_strata.csv", csv_bytes({"地层名称,底部深度_m", "甲,800.0", "乙,2000.0", "丙,1200.0"}));
  scene.plotter().stratigraphy_csv = (scene.dir() / "other_strata.csv").string();
  const std::string console = scene.draw(Json::parse(R"({"display": true, "diameter_mm": 0, "topDepth_m": 1000})"));
  EXPECT_NE(console.find("使用地层最大深度: 2000.0m\n"), std::string::npos) << console;
  EXPECT_NE(console.find("  结束深度: 2000.0m -> 7.0000cm\n"), std::string::npos) << console;
  expect_walls(scene.figure, 0.0, 4.0, 7.0);  // a diameter of 0 puts both walls on the centre line
}

struct SkipCase {
  const char* name;
  std::string guide_line;  // the document's pilotHoleGuideLine, or a whole document when it starts with "doc:"
  std::string console;     // the full console, or its start and end around an error text
  std::string console_end = "";
  std::string deviation = "";
  Json total_depth = 3000;
  std::string strata_table = "";  // replaces the plotter's stratigraphy table when set
};

TEST(PilotHoleGuideLine, ReasonsNotToDrawPrintTheirLineAndDrawNothing) {
  const std::string no_top = R"({"display": true, "diameter_mm": 215.9})";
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
      {"no kickoff row", no_top, "⚠️ 导眼辅助线topDepth_m缺失且无法从造斜点获取，跳过绘制\n", "",
       csv_bytes({"参数名称,数值_m,映射值_cm", "井斜角度,30.0,30.0"})},
      {"kickoff row without values", no_top, "⚠️ 导眼辅助线topDepth_m缺失且无法从造斜点获取，跳过绘制\n", "",
       deviation_csv("", "null")},
      {"unreadable deviation table", no_top, "⚠️ 读取造斜点深度失败: ", "，跳过导眼辅助线绘制\n", "-"},
      {"deviation table without name column", no_top, "⚠️ 读取造斜点深度失败: ", "，跳过导眼辅助线绘制\n",
       csv_bytes({"名称,数值_m", "造斜点深度,1500.0"})},
      {"no layers for the end depth", R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 1000})",
       "⚠️ 无法获取导眼辅助线bottomDepth_m的默认值，跳过绘制\n", "", "", 0,
       csv_bytes({"地层名称,底部深度_m"})},
      {"unreadable stratigraphy table", R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 1000})",
       "⚠️ 读取地层最大深度失败: ", "，跳过导眼辅助线绘制\n", "", 0, "-"},
  };
  for (const auto& c : cases) {
    GuideLineScene scene;
    if (c.deviation == "-") {
      std::filesystem::remove(scene.dir() / "deviationData.csv");
    } else if (!c.deviation.empty()) {
      scene.dir().write("deviationData.csv", c.deviation);
    }
    scene.plotter().total_depth_m = c.total_depth;
    scene.plotter().stratigraphy_csv = (scene.dir() / "strata_table.csv").string();
    if (c.strata_table != "-") {
      scene.dir().write("strata_table.csv", c.strata_table.empty() ? kDepthScale : c.strata_table);
    }

    std::string console;
    if (c.guide_line.rfind("doc:", 0) == 0) {
      scene.plotter().well_data = Json::parse(c.guide_line.substr(4));
      console = scene.draw_document();
    } else {
      console = scene.draw(Json::parse(c.guide_line));
    }
    if (c.console_end.empty()) {
      EXPECT_EQ(console, c.console) << c.name;
    } else {
      EXPECT_EQ(console.rfind(c.console, 0), 0u) << c.name << "\n" << console;
      ASSERT_GE(console.size(), c.console.size() + c.console_end.size() + 1) << c.name << "\n" << console;
      EXPECT_EQ(console.substr(console.size() - c.console_end.size()), c.console_end) << c.name;
      EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << c.name << "\n" << console;
    }
    EXPECT_TRUE(scene.figure.items().empty()) << c.name;
  }
}

TEST(PilotHoleGuideLine, OnlyDeviatedAndHorizontalWellsHaveOne) {
  const std::string full = R"({"display": true, "highlight": true, "topDepth_m": 1000, "bottomDepth_m": 2000,
                               "diameter_mm": 215.9})";
  for (const std::string& type : {kStraightWell, std::string("vertical")}) {
    GuideLineScene scene;
    scene.plotter().well_type = type;
    EXPECT_EQ(scene.draw(Json::parse(full)), "") << type;
    EXPECT_TRUE(scene.figure.items().empty()) << type;
  }
  GuideLineScene horizontal;
  horizontal.plotter().well_type = kHorizontalWell;
  EXPECT_NE(horizontal.draw(Json::parse(full)).find("黑色粗长虚线"), std::string::npos);
  EXPECT_EQ(horizontal.figure.items_of<DrawnLine>().size(), 2u);
}

TEST(PilotHoleGuideLine, BrokenDocumentOrMissingDepthScaleEndsThePlotWithAWellError) {
  const char* broken[] = {
      R"({"wellboreStructure": "none"})",
      R"({"wellboreStructure": null})",
      R"({"wellboreStructure": {"pilotHoleGuideLine": [1]}})",
      R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true, "diameter_mm": 215.9, "topDepth_m": "1000"}}})",
      R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true, "diameter_mm": 215.9, "topDepth_m": 1000,
                                                       "bottomDepth_m": true}}})",
      R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true, "diameter_mm": "wide", "topDepth_m": 1000}}})",
  };
  for (const char* document : broken) {
    GuideLineScene scene;
    scene.plotter().well_data = Json::parse(document);
    EXPECT_THROW(scene.draw_document(), WellError) << document;
    EXPECT_TRUE(scene.figure.items().empty()) << document;
  }

  GuideLineScene without_scale;
  std::filesystem::remove(without_scale.dir() / "stratigraphy.csv");
  without_scale.plotter().stratigraphy_csv = "unused.csv";
  try {
    without_scale.draw(
        Json::parse(R"({"display": true, "diameter_mm": 215.9, "topDepth_m": 1000, "bottomDepth_m": 2000})"));
    FAIL() << "a missing depth scale must end the plot";
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()), "地层映射文件 stratigraphy.csv 不存在");
  }
}

}  // namespace
}  // namespace well
