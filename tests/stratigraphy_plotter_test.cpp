/*
 * Checks how a redraw goes from input files to a layout, then to loaded tables, then to a diagram,
 * mostly by comparing console text exactly. A plotter reports the legend when constructed,
 * decide_layout prints its decisions, and load_tables reads the tables for a given layout. Because
 * all of these write to one console, tests remember the text after construction and compare only
 * what follows. Scratch folders hold just the files a case needs, so absent tables are part of the
 * setup. The last test runs the real executable instead of calling the classes.
 */
#include "well_structure_plot/stratigraphy_plotter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "commands/redraw_input.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::csv_line;
using plot_testing::error_of;
using plot_testing::header_of;
using testing::csv_bytes;
using testing::ScratchDir;

// The legend line when no document switches anything off. It is compared byte for byte, including
// the capitalised True.
const std::string kAllOn =
    "✓ 图例配置加载完成: {\"casingLegend\": True, \"holeLegend\": True, \"kickoffLegend\": True, "
    "\"targetPointsLegend\": True}\n";
// Printed when the document has no guide line to read a side-tracking state from; the state then
// defaults to plain kickoff.
const std::string kNoSideTrack = "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜\n";

// The inputs of a redraw by the default file names in `dir`.
PlotInput input_in(const ScratchDir& dir) {
  // The named files need not exist. Loading the input succeeds over an empty folder, and what is
  // missing is reported later, on the console or by load_tables.
  std::vector<std::string> paths;
  for (const std::string& name : plot_testing::kDefaultInputs) paths.push_back((dir / name).string());
  return load_redraw_input(paths);
}

// A plotter over the default file names in `dir`.
struct PlotterIn {
  // Takes a snapshot of the folder's inputs for one plotter, so a test that changes files builds a
  // new one.
  explicit PlotterIn(const ScratchDir& dir) : plotter(input_in(dir), console) {}
  static std::string at(const ScratchDir& dir, const char* name) { return (dir / name).string(); }

  // Must stay declared before the plotter: members are initialised in declaration order, and the
  // plotter already writes to the console in its constructor.
  StringConsole console;
  StratigraphyPlotter plotter;
};

// The legend switches come from the well design (tests/well_design_test.cpp);
// the plotter says them at construction, after a document it cannot read.
TEST(StratigraphyPlotter, SaysTheLegendAtConstructionAfterADocumentItCannotRead) {
  ScratchDir dir;
  // Only one switch is named, so the other three must keep their default of on.
  dir.write(kDefaultDocumentFile, R"({"legendConfig": {"kickoffLegend": false}})");
  PlotterIn with_document(dir);
  EXPECT_EQ(with_document.plotter.decide_layout().legend, LegendSwitches{.kickoff = false});
  ScratchDir empty;
  PlotterIn without_document(empty);
  EXPECT_EQ(without_document.console.text(),
            "⚠️ 读取井数据失败: 文件 " + PlotterIn::at(empty, kDefaultDocumentFile) + " 不存在\n" + kAllOn);
  // Said once: deciding the layout does not read the document again.
  const std::string said = without_document.console.text();
  // The length of the earlier text serves as the starting point of the search, so the failure
  // message printed at construction is not found again.
  EXPECT_EQ(without_document.plotter.decide_layout().legend, LegendSwitches{});
  EXPECT_EQ(without_document.console.text().find("读取井数据失败", said.size()), std::string::npos);
}

// One well type and angle with the width they must lead to. The console text may contain {dir},
// which stands for the scratch folder until the case runs.
struct WidthCase {
  const char* label;
  std::string well_type;
  std::string angle_cell;  // empty: no deviation file at all
  double width_cm;
  bool drawn_horizontal;
  std::string console;
};

TEST(StratigraphyPlotter, WidthRule) {
  // Straight wells get 6 cm, deviated ones 9 and horizontal ones 12. The 89° limit is inclusive:
  // 88.99 stays at 9 cm, while 89 gives 12 cm and counts as horizontal. An unreadable angle falls
  // back to the ordinary deviated width with a warning, whereas a null cell does so silently.
  // Doubled braces in the fmt::format call leave a literal {dir} behind.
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
       fmt::format("⚠️ 读取井斜角度失败: 表格 {{dir}}/deviationData.csv 第 1 行的 '{}' 不是数字: 'steep'，"
                   "按常规deviated well处理\n",
                   column::kMappedValue_cm)},
      {"deviated without a deviation table", kDeviatedWell, "", 9.0, false,
       "⚠️ 读取井斜角度失败: 无法打开文件 {dir}/deviationData.csv: 文件或目录不存在，按常规deviated well处理\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    if (!c.angle_cell.empty()) {
      // The second row holds 95.0, above the limit. If it were taken instead of the first row, the
      // 30.0 and 88.99 cases would turn horizontal and fail.
      dir.write(tables::kDeviation.file,
                csv_bytes({header_of(tables::kDeviation),
                           csv_line({deviation::kAngle.name, "30.0", "30.0", c.angle_cell, "deg", "x"}),
                           csv_line({deviation::kAngle.name, "95.0", "95.0", "95.0", "deg", "later rows do not count"})}));
    }
    StringConsole console;
    const TrajectoryWidthDecision width = adjust_trajectory_width(c.well_type, input_in(dir).well.deviation, console);
    std::string expected = c.console;
    // The scratch path differs from run to run, so it is filled in here; 5 is the length of
    // "{dir}".
    if (const auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, dir.path().string());
    EXPECT_EQ(console.text(), expected) << c.label;
    EXPECT_EQ(width.trajectory_width_cm, c.width_cm) << c.label;
    EXPECT_EQ(width.is_horizontal_well, c.drawn_horizontal) << c.label;
  }
}

TEST(StratigraphyPlotter, DecidesTheLayoutFromTheDocumentAndPrintsEachDecision) {
  ScratchDir dir;
  // The well type is written with capitals on purpose: the layout and the console must both give
  // it in lower case.
  dir.write(kDefaultDocumentFile, R"({"wellType": "Deviated Well", "totalDepth_m": 3200.0,
      "legendConfig": {"holeLegend": false},
      "wellboreStructure": {"pilotHoleGuideLine": {"side_tracking": true}},
      "deviationData": {"kickoffPoint_m": 800, "deviationAngle_deg": 89.5, "targetPointA_m": 1200,
                        "targetPointB_m": 2000}})");
  // The width rule reads its angle from this table, so the folder needs it besides the document.
  dir.write(tables::kDeviation.file,
            csv_bytes({header_of(tables::kDeviation),
                       csv_line({deviation::kAngle.name, "89.5", "89.5", "89.5", "deg", "x"})}));
  PlotterIn in(dir);
  // Cuts off the legend report made at construction, leaving only the lines that decide_layout
  // adds.
  const std::string construction = in.console.text();
  const PlotLayout layout = in.plotter.decide_layout();
  EXPECT_EQ(in.console.text().substr(construction.size()),
            "开始处理文件:\n"
            "  地层数据: " + PlotterIn::at(dir, tables::kStratigraphy.file) + "\n"
            "  钻井液数据: " + PlotterIn::at(dir, tables::kDrillingFluid.file) + "\n"
            "  井眼轨迹数据: " + PlotterIn::at(dir, tables::kDeviation.file) + "\n"
            "  井筒段数据: " + PlotterIn::at(dir, tables::kHoleSections.file) + "\n"
            "  井数据: " + PlotterIn::at(dir, kDefaultDocumentFile) + "\n"
            "✓ 总井深: 3200.0m\n"
            "✓ 检测到侧钻状态: 侧钻\n"
            "✓ 检测到井类型: deviated well\n"
            "✓ 检测到deviated well井斜角度≥89° (89.5°)，按horizontal well处理\n"
            "✓ horizontal well模式：井身结构绘图区宽度调整为 12.0cm\n");
  EXPECT_EQ(layout.well_type, kDeviatedWell);
  EXPECT_TRUE(layout.is_horizontal_well);
  EXPECT_TRUE(layout.is_side_tracking);
  EXPECT_EQ(layout.trajectory_width_cm, 12.0);
  EXPECT_EQ(layout.legend, LegendSwitches{.hole = false});
  EXPECT_EQ(layout.total_depth_m, 3200.0);
  // The text keeps the document's own spelling of the number: 3200.0 here, while a document that
  // says 1000 is printed as 1000m.
  EXPECT_EQ(layout.total_depth_text, "3200.0");
  EXPECT_TRUE(layout.guide_line.present);
}

TEST(StratigraphyPlotter, LoadersNameTheTableThatCannotBeRead) {
  // The rows must stand in loading order. Loading stops at the first table it cannot read, so each
  // table's error is reachable only once those before it are readable.
  const struct {
    const char* file;
    std::string error;
    bool may_be_missing;  // drawn as an empty table when there is no file at all
  } tables_in_order[] = {
      {tables::kStratigraphy.file, "读取地层数据失败: ", false},
      {tables::kDrillingFluid.file, "读取钻井液数据失败: ", true},
      {tables::kDeviation.file, "读取井眼轨迹数据失败: ", false},
      {tables::kHoleSections.file, "读取井筒段数据失败: ", true},
      {tables::kCasingSections.file, "读取套管段数据失败: ", true},
  };
  // Each table in turn missing, then empty, the ones before it readable.
  ScratchDir dir;
  // Builds a new plotter on every call, so the files are taken as they stand at that moment. The
  // deviated layout matters, since a straight well would skip the deviation table.
  const auto load_error = [&] {
    PlotterIn in(dir);
    return error_of([&] { in.plotter.load_tables(plot_testing::layout_for(kDeviatedWell)); });
  };
  for (const auto& table : tables_in_order) {
    const std::string path = PlotterIn::at(dir, table.file);
    // An absent optional table raises no error of its own, so this check applies to the required
    // ones only.
    if (!table.may_be_missing) {
      EXPECT_EQ(load_error(), table.error + "无法打开文件 " + path + ": 文件或目录不存在");
    }
    // A file of zero bytes differs from an absent one: it lacks even a header row and fails for
    // optional tables too.
    dir.write(table.file, "");
    EXPECT_EQ(load_error(), table.error + "文件 " + path + " 为空，没有表头行");
    // A single header without rows is enough for this table to load, which lets the next pass
    // reach the following table.
    dir.write(table.file, csv_bytes({column::kMappedTop_cm}));
  }
}

TEST(StratigraphyPlotter, MissingFluidHoleOrCasingTableIsDrawnAsAnEmptyOneAndSaysSo) {
  ScratchDir dir;
  dir.write(tables::kStratigraphy.file, csv_bytes(plot_testing::two_layer_stratigraphy()));
  // Both required tables are present, the deviation table with its header only, so the three
  // absent ones are the optional ones.
  dir.write(tables::kDeviation.file, csv_bytes({header_of(tables::kDeviation)}));
  PlotterIn in(dir);
  const std::string construction = in.console.text();
  const LoadedWell loaded = in.plotter.load_tables(plot_testing::layout_for(kDeviatedWell));
  EXPECT_EQ(in.console.text().substr(construction.size()),
            "✓ 成功加载 2 个地层数据\n"
            "⚠️ 未找到钻井液数据 " + PlotterIn::at(dir, tables::kDrillingFluid.file) + "，按空表绘制\n"
            "✓ 成功加载井眼轨迹数据\n"
            "⚠️ 未找到井筒段数据 " + PlotterIn::at(dir, tables::kHoleSections.file) + "，按空表绘制\n"
            "⚠️ 未找到套管段数据 " + PlotterIn::at(dir, tables::kCasingSections.file) + "，按空表绘制\n");
  EXPECT_TRUE(loaded.drilling_fluid.empty());
  EXPECT_TRUE(loaded.hole_sections.empty());
  EXPECT_TRUE(loaded.casing_sections.empty());
  EXPECT_EQ(loaded.layers.size(), 2u);
  // 1500 m lies a quarter of the way from 1000 m at 4 cm to 3000 m at 10 cm: 4 + 0.25 · 6 = 5.5.
  EXPECT_EQ(calculate_mapped_depth(1500.0, loaded.depth_scale), 5.5) << "the stratigraphy table is the depth scale";

  // Something at the path that is no table still fails the plot.
  std::filesystem::create_directory(dir / tables::kCasingSections.file);
  // A directory exists at the path, so the table does not count as missing. Only the start of the
  // message is compared, leaving the reason for the failure open.
  PlotterIn again(dir);
  EXPECT_TRUE(error_of([&] { again.plotter.load_tables(plot_testing::layout_for(kDeviatedWell)); })
                  .starts_with("读取套管段数据失败: "));
}

TEST(StratigraphyPlotter, LoadersReportTheirRowsAndAStraightWellSkipsItsTrajectory) {
  ScratchDir dir;
  dir.write(tables::kStratigraphy.file, csv_bytes(plot_testing::two_layer_stratigraphy()));
  dir.write(tables::kDrillingFluid.file, csv_bytes({header_of(tables::kDrillingFluid)}));
  dir.write(tables::kDeviation.file, csv_bytes({header_of(tables::kDeviation), "造斜点深度,800.0,5.0,5.0,m,x"}));
  dir.write(tables::kCasingSections.file, csv_bytes({header_of(tables::kCasingSections)}));
  // The second hole size contains a comma inside quotes. It has to come back as one cell, or the
  // columns after it would shift.
  dir.write(tables::kHoleSections.file,
            csv_bytes({header_of(tables::kHoleSections), "1,0,1,1,1,17 1/2,0.0,2.0,2.2225,x",
                       "2,0,1,1,1,\"8 1/2, open\",2.0,6.0,1.0795,x"}));
  PlotterIn in(dir);
  const std::string construction = in.console.text();
  // The same plotter loads twice from the same files, and only the layout differs. The deviation
  // table does hold a row, so its absence from the straight result comes from the well type and
  // not from an empty file.
  const LoadedWell deviated = in.plotter.load_tables(plot_testing::layout_for(kDeviatedWell));
  const LoadedWell straight = in.plotter.load_tables(plot_testing::layout_for(kStraightWell));
  EXPECT_EQ(in.console.text().substr(construction.size()),
            "✓ 成功加载 2 个地层数据\n✓ 成功加载 0 个钻井液段数据\n✓ 成功加载井眼轨迹数据\n"
            "✓ 成功加载 2 个井筒段数据\n✓ 成功加载 0 个套管段数据\n"
            "✓ 成功加载 2 个地层数据\n✓ 成功加载 0 个钻井液段数据\n✓ 直井模式：跳过井眼轨迹数据加载\n"
            "✓ 成功加载 2 个井筒段数据\n✓ 成功加载 0 个套管段数据\n");
  ASSERT_EQ(deviated.hole_sections.size(), 2u);
  EXPECT_EQ(deviated.hole_sections[1].note_in, "8 1/2, open");
  EXPECT_EQ(deviated.deviation.mapped_value(deviation::kKickoff), 5.0);
  EXPECT_TRUE(straight.deviation.rows.empty()) << "a straight well's deviation table is not taken";
}

TEST(StratigraphyPlotter, FailedPlotIsOneConsoleLineAndKeepsTheEarlierImage) {
  ScratchDir dir;
  // The default inputs and the diagram are relative names, so the working directory has to change
  // before the input is loaded. It also explains why the expected error names stratigraphy.csv
  // without a folder.
  plot_testing::WorkingDirectory in_dir(dir.path());
  dir.write(kDiagramFile, "an image left from an earlier run");
  StringConsole console;
  StratigraphyPlotter plotter(load_redraw_input(plot_testing::kDefaultInputs), console);
  // A failure is returned as false with its reason in plot_error, not thrown, and the console's
  // last line repeats that same reason.
  EXPECT_FALSE(plotter.process());
  EXPECT_EQ(plotter.plot_error, "读取地层数据失败: 无法打开文件 stratigraphy.csv: 文件或目录不存在");
  EXPECT_TRUE(console.text().ends_with("❌ 绘图失败: " + plotter.plot_error + "\n")) << console.text();
  EXPECT_EQ(dir.read(kDiagramFile), "an image left from an earlier run") << "nothing drawn, nothing removed";
}

TEST(StratigraphyPlotter, SecondCommandUsesDefaultsAndDrawsWithoutItsCasingTable) {
  ScratchDir dir;
  // The first three files are named on the command line and the rest fall back to their defaults.
  // dev.csv is never created, which is allowed because a straight well skips its trajectory.
  dir.write("strat.csv", csv_bytes({csv_line({column::kLayerName, column::kTopDepth_m, column::kBottomDepth_m,
                                              column::kMappedTop_cm, column::kMappedBottom_cm,
                                              column::kMappedThickness_cm}),
                                    "第四系,0,1000,0.0,10.0,10.0"}));
  dir.write("fluid.csv", csv_bytes({csv_line({column::kMappedTop_cm, column::kMappedBottom_cm})}));
  dir.write(tables::kHoleSections.file, csv_bytes({csv_line({column::kMappedTop_cm, column::kMappedBottom_cm,
                                                             column::kMappedDiameter_cm, column::kNote_in})}));
  dir.write(kDefaultDocumentFile, R"({"wellType": "straight well", "totalDepth_m": 1000})");
  // The depth scale the straight well's kickoff point is mapped through.
  dir.write(tables::kStratigraphy.file, csv_bytes(plot_testing::two_layer_stratigraphy()));

  // Running inside the scratch folder makes the default names resolve there and keeps the paths in
  // the output short.
  const auto result = testing::run_command(testing::kPlotExe, {"strat.csv", "fluid.csv", "dev.csv"}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(dir.exists(kDiagramFile));
  EXPECT_TRUE(result.out.ends_with("绘图完成！\n")) << result.out;
  // The comparison stops at the blank line before the drawing messages. The search matches the
  // second of two newlines, so the last expected line keeps its own. For a straight well the
  // kickoff point and both targets take the total depth of 1000 m, which makes the distance from A
  // to B 0.
  EXPECT_EQ(result.out.substr(0, result.out.find("\n生成地层分层图")), kAllOn +
                            "开始处理文件:\n"
                            "  地层数据: strat.csv\n"
                            "  钻井液数据: fluid.csv\n"
                            "  井眼轨迹数据: dev.csv\n"
                            "  井筒段数据: hole_sections.csv\n"
                            "  井数据: well_data.json\n"
                            "✓ 总井深: 1000m\n" +
                            kNoSideTrack +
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
                            "⚠️ 未找到套管段数据 casing_sections.csv，按空表绘制\n");
  // The warning about the absent casing table goes to standard output, so standard error stays
  // empty.
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace well
