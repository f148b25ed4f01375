#include "well_structure_plot/stratigraphy_plotter.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/csv.h"
#include "tests/test_support.h"

namespace well {
namespace {

using testing::csv_bytes;
using testing::ScratchDir;

using ::well::testing::console_of;

const std::string kAllOn =
    "✓ 图例配置加载完成: {\"casingLegend\": True, \"holeLegend\": True, \"kickoffLegend\": True, "
    "\"targetPointsLegend\": True}\n";

// A plotter whose document holds `document`; construction output is dropped.
struct PlotterWithDocument {
  ScratchDir dir;
  std::unique_ptr<StratigraphyPlotter> plotter;

  explicit PlotterWithDocument(const std::string& document, const std::string& deviation_csv = "") {
    dir.write("well_data.json", document);
    if (!deviation_csv.empty()) dir.write("deviationData.csv", deviation_csv);
    console_of([&] {
      plotter = std::make_unique<StratigraphyPlotter>(
          (dir / "stratigraphy.csv").string(), (dir / "drilling_fluid_pressure.csv").string(),
          (dir / "deviationData.csv").string(), (dir / "hole_sections.csv").string(),
          (dir / "casing_sections.csv").string(), (dir / "well_data.json").string());
    });
  }
};

struct LegendCase {
  const char* document;
  std::string console;
  bool casing, hole;
};

TEST(StratigraphyPlotter, LegendConfigurationKeepsDocumentOrderHidesKeyAndFallsBackToAllOn) {
  const LegendCase cases[] = {
      {"{}", kAllOn, true, true},
      {R"({"legendConfig": {"Key": "secret", "holeLegend": "no", "casingLegend": 0, "note": "x"}})",
       "✓ 图例配置加载完成: {\"holeLegend\": \"no\", \"casingLegend\": 0, \"note\": \"x\", \"kickoffLegend\": True, "
       "\"targetPointsLegend\": True}\n",
       false, true},
      {R"({"legendConfig": 5, "holeLegend": false})",
       "⚠️ 加载图例配置失败，使用默认配置: legendConfig 应为对象，实际为数字\n", true, true},
      {R"({"legendConfig": null})", "⚠️ 加载图例配置失败，使用默认配置: legendConfig 应为对象，实际为null\n", true,
       true},
      {R"([{"legendConfig": {"holeLegend": false}}])",
       "⚠️ 加载图例配置失败，使用默认配置: 井数据顶层 应为对象，实际为数组\n", true, true},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.write("well_data.json", c.document);
    std::unique_ptr<StratigraphyPlotter> plotter;
    const std::string console = console_of([&] {
      plotter = std::make_unique<StratigraphyPlotter>("s.csv", "f.csv", "d.csv", "h.csv", "c.csv",
                                                      (dir / "well_data.json").string());
    });
    EXPECT_EQ(console, c.console) << c.document;
    EXPECT_EQ(plotter->legend_switch(kCasingLegend), c.casing) << c.document;
    EXPECT_EQ(plotter->legend_switch(kHoleLegend), c.hole) << c.document;
    EXPECT_TRUE(plotter->legend_switch(kKickoffLegend)) << c.document;
    EXPECT_TRUE(plotter->legend_switch(kTargetPointsLegend)) << c.document;
  }

  ScratchDir dir;
  const std::string missing = (dir / "well_data.json").string();
  StratigraphyPlotter* unused = nullptr;
  const std::string console = console_of([&] {
    StratigraphyPlotter plotter("s.csv", "f.csv", "d.csv", "h.csv", "c.csv", missing);
    unused = &plotter;
  });
  EXPECT_EQ(console, "⚠️ 读取井数据失败: 文件 " + missing + " 不存在\n" + kAllOn);
}

TEST(StratigraphyPlotter, LegendSwitchesFollowTheTruthOfTheirValue) {
  const std::pair<const char*, bool> values[] = {
      {"false", false}, {"null", false}, {"0", false},     {"0.0", false},   {"\"\"", false},
      {"[]", false},    {"{}", false},   {"true", true},   {"1", true},      {"-0.5", true},
      {"\"no\"", true}, {"\"false\"", true}, {"[0]", true}, {"{\"a\": 0}", true},
  };
  PlotterWithDocument fixture("{}");
  for (const auto& [json, on] : values) {
    fixture.plotter->legend_config[kHoleLegend] = Json::parse(json);
    EXPECT_EQ(fixture.plotter->legend_switch(kHoleLegend), on) << json;
  }
  fixture.plotter->legend_config.erase(kHoleLegend);
  EXPECT_TRUE(fixture.plotter->legend_switch(kHoleLegend));
}

struct SideTrackingCase {
  const char* document;
  bool side_tracking;
  std::string console;
};

TEST(StratigraphyPlotter, SideTrackingComesFromThePilotHoleGuideLine) {
  const std::string defaulted = "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜\n";
  const SideTrackingCase cases[] = {
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"side_tracking": true}}})", true, "✓ 检测到侧钻状态: 侧钻\n"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"side_tracking": "no"}}})", true, "✓ 检测到侧钻状态: 侧钻\n"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true}}})", false, "✓ 检测到侧钻状态: 造斜\n"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"side_tracking": 0}}})", false, "✓ 检测到侧钻状态: 造斜\n"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {}}})", false, defaulted},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": [1]}})", false, defaulted},
      {R"({"wellboreStructure": {}})", false, defaulted},
      {R"({})", false, defaulted},
      {R"({"wellboreStructure": "none"})", false,
       "⚠️ 检测侧钻状态失败: wellboreStructure 应为对象，实际为文本，默认侧钻状态: 造斜\n"},
  };
  for (const auto& c : cases) {
    PlotterWithDocument fixture("{}");
    fixture.plotter->is_side_tracking = !c.side_tracking;
    fixture.plotter->well_data = Json::parse(c.document);
    EXPECT_EQ(console_of([&] { fixture.plotter->detect_side_tracking_status(); }), c.console) << c.document;
    EXPECT_EQ(fixture.plotter->is_side_tracking, c.side_tracking) << c.document;
  }
}

struct WellTypeCase {
  const char* document;
  std::string type;
  std::string console;  // after the total depth and side-tracking lines
};

TEST(StratigraphyPlotter, WellTypeDetection) {
  const WellTypeCase cases[] = {
      {R"({"wellType": "  Horizontal WELL ", "deviationData": {"kickoffPoint_m": 800, "deviationAngle_deg": 90,
           "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kHorizontalWell, ""},
      {R"({"totalDepth_m": 3000})", kStraightWell, ""},
      {R"({"wellType": ""})", kStraightWell, ""},
      {R"({"wellType": "vertical"})", kStraightWell, "⚠️ 未知的井类型: vertical，默认为straight well\n"},
      {R"({"wellType": "Deviated Well", "deviationData": {"kickoffPoint_m": 800, "deviationAngle_deg": 30,
           "targetPointA_m": 1200, "DistanceAB_m": 800}})",
       kStraightWell, "❌ deviated well 缺少必要的deviationData字段: ['targetPointB_m']\n"},
      {R"({"wellType": "deviated well", "deviationData": {"kickoffPoint_m": 800, "deviationAngle_deg": null,
           "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kDeviatedWell, ""},
      {R"({"wellType": "deviated well", "totalDepth_m": 3000})", kStraightWell,
       "✓ kickoffPoint_m为空，使用totalDepth_m: 3000m\n"
       "❌ deviated well 缺少必要的deviationData字段: ['deviationAngle_deg', 'targetPointA_m', 'targetPointB_m']\n"},
      {R"({"wellType": "deviated well", "deviationData": {"kickoffPoint_m": "Null", "REAL_kickoffPoint_m": 1200.5,
           "deviationAngle_deg": 30, "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kDeviatedWell, "✓ kickoffPoint_m为空，使用REAL_kickoffPoint_m: 1200.5m\n"},
      {R"({"wellType": "horizontal well", "totalDepth_m": 0, "deviationData": {"kickoffPoint_m": "",
           "deviationAngle_deg": 90, "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kHorizontalWell, "✓ kickoffPoint_m为空，使用默认值0\n"},
      {R"({"wellType": "STRAIGHT WELL", "totalDepth_m": 2500.0})", kStraightWell,
       "✓ 直井模式：设置deviationData默认值\n  井斜角度: 0度\n  造斜点深度: 2500.0m\n  目标点A深度: 2500.0m\n"
       "  A点垂深: 2500.0m\n  真实造斜点深度: 2500.0m\n  目标点B深度: 2500.0m\n  AB点距离: 0m\n"},
  };
  const std::string side_tracking = "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜\n";
  for (const auto& c : cases) {
    PlotterWithDocument fixture("{}");
    const Json document = Json::parse(c.document);
    const std::string depth = document.contains("totalDepth_m") ? json_text(document["totalDepth_m"]) : "0";
    std::string type;
    const std::string console = console_of([&] { type = fixture.plotter->detect_well_type(document); });
    EXPECT_EQ(type, c.type) << c.document;
    EXPECT_EQ(console, "✓ 总井深: " + depth + "m\n" + side_tracking + c.console) << c.document;
  }
}

TEST(StratigraphyPlotter, WellTypeDetectionCompletesTheStoredDocument) {
  PlotterWithDocument fixture("{}");
  StratigraphyPlotter& plotter = *fixture.plotter;
  console_of([&] {
    plotter.detect_well_type(Json::parse(R"({"wellType": "straight well", "totalDepth_m": 3000,
        "deviationData": {"note": "kept"}})"));
  });
  EXPECT_EQ(plotter.total_depth_m, Json(3000));
  EXPECT_TRUE(plotter.total_depth_m.is_number_integer());
  EXPECT_EQ(plotter.well_data["deviationData"].dump(),
            R"({"note":"kept","deviationAngle_deg":0,"kickoffPoint_m":3000,"targetPointA_m":3000,)"
            R"("targetPointA_verticalDepth_m":3000,"REAL_kickoffPoint_m":3000,"targetPointB_m":3000,"DistanceAB_m":0})");

  console_of([&] {
    plotter.detect_well_type(Json::parse(R"({"wellType": "deviated well", "deviationData": {
        "REAL_kickoffPoint_m": 1500, "deviationAngle_deg": 30, "targetPointA_m": 1800, "targetPointB_m": 2600}})"));
  });
  EXPECT_EQ(plotter.well_data["deviationData"]["kickoffPoint_m"], Json(1500));
  // Without deviationData the completions stay out of the stored document.
  console_of([&] { plotter.detect_well_type(Json::parse(R"({"wellType": "straight well"})")); });
  EXPECT_FALSE(plotter.well_data.contains("deviationData"));
}

TEST(StratigraphyPlotter, DocumentOfTheWrongShapeIsAClearError) {
  const std::pair<const char*, std::string> cases[] = {
      {R"([1, 2])", "井数据顶层 应为对象，实际为数组"},
      {R"({"wellType": 5})", "wellType 应为文本，实际为数字"},
      {R"({"wellType": null})", "wellType 应为文本，实际为null"},
      {R"({"totalDepth_m": "3000"})", "totalDepth_m 应为数字，实际为文本"},
      {R"({"wellType": "deviated well", "deviationData": [800, 30]})", "deviationData 应为对象，实际为数组"},
      {R"({"wellType": "straight well", "deviationData": null})", "deviationData 应为对象，实际为null"},
  };
  for (const auto& [document, message] : cases) {
    PlotterWithDocument fixture("{}");
    try {
      console_of([&] { fixture.plotter->detect_well_type(Json::parse(document)); });
      ADD_FAILURE() << document << " was accepted";
    } catch (const WellError& error) {
      EXPECT_EQ(error.what(), message) << document;
    }
  }
}

struct WidthCase {
  const char* label;
  std::string well_type;
  std::string angle_cell;  // empty: no deviation file at all
  double width_cm;
  bool drawn_horizontal;
  std::string console;
};

TEST(StratigraphyPlotter, WidthRule) {
  const WidthCase cases[] = {
      {"straight", kStraightWell, "89.0", 6.0, false, ""},
      {"deviated", kDeviatedWell, "30.0", 9.0, false, ""},
      {"deviated just below 89°", kDeviatedWell, "88.99", 9.0, false, ""},
      {"deviated at 89°", kDeviatedWell, "89", 12.0, true,
       "✓ 检测到deviated well井斜角度≥89° (89.0°)，按horizontal well处理\n"},
      {"deviated at 89.5°", kDeviatedWell, "89.5", 12.0, true,
       "✓ 检测到deviated well井斜角度≥89° (89.5°)，按horizontal well处理\n"},
      {"deviated without an angle value", kDeviatedWell, "null", 9.0, false, ""},
      {"horizontal at any angle", kHorizontalWell, "30.0", 12.0, true, ""},
      {"deviated with a text angle", kDeviatedWell, "steep", 9.0, false,
       "⚠️ 读取井斜角度失败: 表格 {dir}/deviationData.csv 第 1 行的 '映射值_cm' 不是数字: 'steep'，按常规deviated well处理\n"},
      {"deviated without a deviation table", kDeviatedWell, "", 9.0, false,
       "⚠️ 读取井斜角度失败: 无法打开文件 {dir}/deviationData.csv: 文件或目录不存在，按常规deviated well处理\n"},
  };
  for (const auto& c : cases) {
    const std::string table =
        c.angle_cell.empty()
            ? ""
            : csv_bytes({"参数名称,数值_m,直接映射_cm,映射值_cm,单位,备注", "井斜角度,30.0,30.0," + c.angle_cell + ",deg,x",
                         "井斜角度,95.0,95.0,95.0,deg,a later row does not count"});
    PlotterWithDocument fixture("{}", table);
    StratigraphyPlotter& plotter = *fixture.plotter;
    plotter.well_type = c.well_type;
    plotter.is_horizontal_well = !c.drawn_horizontal;
    const std::string console = console_of([&] { plotter.adjust_trajectory_width(); });
    std::string expected = c.console;
    if (const auto at = expected.find("{dir}"); at != std::string::npos) {
      expected.replace(at, 5, fixture.dir.path().string());
    }
    EXPECT_EQ(console, expected) << c.label;
    EXPECT_EQ(plotter.trajectory_width_cm, c.width_cm) << c.label;
    EXPECT_EQ(plotter.is_horizontal_well, c.drawn_horizontal) << c.label;
    EXPECT_EQ(plotter.well_type, c.well_type) << c.label;
  }
}

TEST(StratigraphyPlotter, LoadersNameTheirTableWhenItCannotBeRead) {
  using Loader = PlotTable (StratigraphyPlotter::*)() const;
  const std::pair<Loader, std::string> loaders[] = {
      {&StratigraphyPlotter::load_stratigraphy_data, "读取地层数据失败: 无法打开文件 "},
      {&StratigraphyPlotter::load_drilling_fluid_data, "读取钻井液数据失败: 无法打开文件 "},
      {&StratigraphyPlotter::load_deviation_data, "读取井眼轨迹数据失败: 无法打开文件 "},
      {&StratigraphyPlotter::load_hole_sections_data, "读取井筒段数据失败: 无法打开文件 "},
      {&StratigraphyPlotter::load_casing_sections_data, "读取套管段数据失败: 无法打开文件 "},
  };
  PlotterWithDocument fixture("{}");
  fixture.plotter->well_type = kDeviatedWell;
  for (const auto& [loader, prefix] : loaders) {
    try {
      console_of([&] { (fixture.plotter.get()->*loader)(); });
      ADD_FAILURE() << prefix << ": a missing file was read";
    } catch (const WellError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(prefix)) << error.what();
    }
  }

  fixture.dir.write("casing_sections.csv", "");
  try {
    console_of([&] { fixture.plotter->load_casing_sections_data(); });
    ADD_FAILURE() << "a file without a header row was read";
  } catch (const WellError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("读取套管段数据失败: 文件 ")) << error.what();
  }
}

TEST(StratigraphyPlotter, LoadersReportTheirRowsAndAStraightWellSkipsItsTrajectory) {
  PlotterWithDocument fixture("{}");
  StratigraphyPlotter& plotter = *fixture.plotter;
  fixture.dir.write("casing_sections.csv", csv_bytes({"映射顶部_cm,映射底部_cm,映射外径_cm,备注_in"}));
  fixture.dir.write("hole_sections.csv", csv_bytes({"映射顶部_cm,映射底部_cm,映射直径_cm,备注_in", "0.0,2.0,2.2225,17 1/2",
                                                    "2.0,6.0,1.0795,\"8 1/2, open\""}));
  PlotTable casing, holes, deviation;
  EXPECT_EQ(console_of([&] { casing = plotter.load_casing_sections_data(); }), "✓ 成功加载 0 个套管段数据\n");
  EXPECT_TRUE(casing.empty());
  EXPECT_TRUE(casing.has_column("映射外径_cm"));
  EXPECT_EQ(console_of([&] { holes = plotter.load_hole_sections_data(); }), "✓ 成功加载 2 个井筒段数据\n");
  EXPECT_EQ(holes.text(1, "备注_in"), "8 1/2, open");

  plotter.well_type = kStraightWell;
  EXPECT_EQ(console_of([&] { deviation = plotter.load_deviation_data(); }), "✓ 直井模式：跳过井眼轨迹数据加载\n");
  EXPECT_TRUE(deviation.empty());
  EXPECT_TRUE(deviation.columns().empty());
}

TEST(StratigraphyPlotter, TableCellsWithoutAValueAndBadCells) {
  const PlotTable table(parse_csv_text(csv_bytes({"参数名称,数值_m,映射值_cm",
                                                  "目标点B深度,2500.0,null",
                                                  "目标点A深度,NULL,7.5",
                                                  "A点垂深,, Null ",
                                                  "井斜角度,thirty,30"}),
                                       "deviationData.csv"));
  EXPECT_EQ(table.value(0, "映射值_cm"), std::nullopt);
  EXPECT_EQ(table.value(1, "数值_m"), std::nullopt);
  EXPECT_EQ(table.value(2, "数值_m"), std::nullopt);
  EXPECT_EQ(table.value(2, "映射值_cm"), std::nullopt);
  EXPECT_EQ(table.value(1, "映射值_cm"), 7.5);
  EXPECT_EQ(table.text(0, "数值_m"), "2500.0");  // shown as written

  EXPECT_EQ(deviation_parameter(table, "目标点A深度"), 7.5);
  EXPECT_EQ(deviation_parameter(table, "真实造斜点深度"), std::nullopt);
  EXPECT_EQ(deviation_parameter(table, "目标点B深度", kMetreValueColumn), 2500.0);
  EXPECT_EQ(deviation_parameter(PlotTable(), "井斜角度"), std::nullopt);

  const std::pair<std::function<void()>, std::string> failures[] = {
      {[&] { table.value(3, "数值_m"); }, "表格 deviationData.csv 第 4 行的 '数值_m' 不是数字: 'thirty'"},
      {[&] { table.number(0, "映射值_cm"); }, "表格 deviationData.csv 第 1 行的 '映射值_cm' 没有数值"},
      {[&] { table.text(0, "备注"); }, "表格 deviationData.csv 缺少列 '备注'"},
      {[&] { deviation_parameter(table, "井斜角度", "直接映射_cm"); }, "表格 deviationData.csv 缺少列 '直接映射_cm'"},
  };
  for (const auto& [body, message] : failures) {
    try {
      body();
      ADD_FAILURE() << message << ": no error";
    } catch (const WellError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(StratigraphyPlotter, SortingByAColumnIsStableWithEmptyAndNanCellsLast) {
  const PlotTable table(parse_csv_text(csv_bytes({"映射顶部_cm,备注_in", "4.0,first at 4", ",no top", "nan,not a number",
                                                  "0.0,surface", "4.0,second at 4", "null,no top either", "2.0,middle"})));
  const PlotTable sorted = table.sorted_by("映射顶部_cm");
  std::vector<std::string> notes;
  for (std::size_t row = 0; row < sorted.row_count(); ++row) notes.push_back(sorted.text(row, "备注_in"));
  EXPECT_EQ(notes, (std::vector<std::string>{"surface", "middle", "first at 4", "second at 4", "no top",
                                             "not a number", "no top either"}));
  EXPECT_EQ(table.max_value("映射顶部_cm"), 4.0);
  EXPECT_THROW(table.sorted_by("映射底部_cm"), WellError);
}

TEST(StratigraphyPlotter, SecondCommandUsesDefaultsAndFailsWithoutItsCasingTable) {
  ScratchDir dir;
  dir.write("strat.csv", csv_bytes({"地层名称,顶部深度_m,底部深度_m,映射顶部_cm,映射底部_cm,映射厚度_cm",
                                    "第四系,0,1000,0.0,10.0,10.0"}));
  dir.write("fluid.csv", csv_bytes({"映射顶部_cm,映射底部_cm"}));
  dir.write("hole_sections.csv", csv_bytes({"映射顶部_cm,映射底部_cm,映射直径_cm,备注_in"}));
  dir.write("well_data.json", R"({"wellType": "straight well", "totalDepth_m": 1000})");
  dir.write("well_structure_plot.png", "an image left from an earlier run");

  const auto result = testing::run_command(testing::kPlotExe, {"strat.csv", "fluid.csv", "dev.csv"}, dir.path());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(dir.exists("well_structure_plot.png"));
  EXPECT_EQ(result.out, kAllOn +
                            "开始处理文件:\n"
                            "  地层数据: strat.csv\n"
                            "  钻井液数据: fluid.csv\n"
                            "  井眼轨迹数据: dev.csv\n"
                            "  井筒段数据: hole_sections.csv\n"
                            "  井数据: well_data.json\n"
                            "✓ 总井深: 1000m\n"
                            "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜\n"
                            "✓ 直井模式：设置deviationData默认值\n"
                            "  井斜角度: 0度\n"
                            "  造斜点深度: 1000m\n"
                            "  目标点A深度: 1000m\n"
                            "  A点垂深: 1000m\n"
                            "  真实造斜点深度: 1000m\n"
                            "  目标点B深度: 1000m\n"
                            "  AB点距离: 0m\n"
                            "✓ 检测到井类型: straight well\n"
                            "✓ 成功加载 1 个地层数据\n"
                            "✓ 成功加载 0 个钻井液段数据\n"
                            "✓ 直井模式：跳过井眼轨迹数据加载\n"
                            "✓ 成功加载 0 个井筒段数据\n"
                            "❌ 绘图失败: 读取套管段数据失败: 无法打开文件 casing_sections.csv: 文件或目录不存在\n");
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace well
