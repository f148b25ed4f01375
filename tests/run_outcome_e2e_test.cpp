// How a run ends, through the real commands: its exit status, the report's
// 执行状态 and the closing line that says why, so that a script, a batch or a
// CI job that calls the tool sees what happened.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/json_document.h"
#include "model/tables.h"
#include "tests/test_support.h"

namespace well {
namespace {

using testing::CommandResult;
using testing::ScratchDir;

struct OutcomeCase {
  const char* label;
  std::function<void(Json&)> change;
  std::vector<std::string> args;
  int exit_status;
  const char* execution_status;  // the report's 执行状态; nullptr: no report
  std::string closing_line;      // the last line; "" for a run that ends with 0
  bool diagram;
};

TEST(RunOutcomeEndToEnd, ExitStatusReportStatusAndClosingLineSayHowTheRunEnded) {
  const auto none = [](Json&) {};
  const std::vector<OutcomeCase> cases = {
      {"a clean well", none, {}, 0, "成功", "", true},
      {"an error that still draws", [](Json& w) { w["wellType"] = "斜井"; }, {}, 3, "有错误",
       "退出状态 3: 文档检查发现 1 个错误，图形可能与文档不符", true},
      {"an error that stops the diagram",
       [](Json& w) { w["wellboreStructure"]["casingSections"][1]["bottomDepth_m"] = "2808m"; }, {}, 1, "部分失败",
       "退出状态 1: 未生成井身结构图: 套管段数据提取失败，图中会缺少套管段，未绘制井身结构图", false},
      {"a warning", [](Json& w) { w["drillingFluidAndPressure"][0]["pressureWindow_gcm3"]["min"] = 1.0; }, {}, 0,
       "成功", "", true},
      {"a warning with --strict", [](Json& w) { w["drillingFluidAndPressure"][0]["pressureWindow_gcm3"]["min"] = 1.0; },
       {"--strict"}, 3, "有错误", "退出状态 3: 文档检查发现 1 个警告（--strict 时警告也计入）", true},
      {"a run that stops", [](Json& w) { w.erase("stratigraphy"); }, {}, 1, "失败",
       "退出状态 1: 运行中止: 地层原始数据提取: JSON数据中缺少 'stratigraphy' 字段", false},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    Json document = Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
    c.change(document);
    dir.write("well_data.json", document.dump(2));
    for (const bool quiet : {false, true}) {
      std::vector<std::string> args = c.args;
      if (quiet) args.push_back("-q");
      const CommandResult run = testing::run_command(testing::kPipelineExe, args, dir.path());
      EXPECT_EQ(run.exit_status, c.exit_status) << run.out;
      const std::vector<std::string> lines = testing::split_lines(run.out);
      ASSERT_FALSE(lines.empty());
      if (c.closing_line.empty()) {
        EXPECT_EQ(run.out.find("退出状态"), std::string::npos) << run.out;
      } else {
        EXPECT_EQ(lines.back(), c.closing_line) << run.out;  // with -q too
      }
      EXPECT_EQ(dir.exists(kDiagramFile), c.diagram);
      if (!quiet) {
        EXPECT_EQ(run.out.find("✅ 井身结构图生成") != std::string::npos, c.diagram) << run.out;
      }
      const std::string report = dir.read(kReportFile);
      EXPECT_NE(report.find(std::string("| 执行状态 | ") + c.execution_status + " |"), std::string::npos) << report;
    }
  }
}

// A redraw that cannot draw keeps the picture already there, and says why it
// ends with 1; one that draws ends with 0.
TEST(RunOutcomeEndToEnd, AFailedRedrawKeepsThePictureAndEndsWithOne) {
  ScratchDir dir;
  dir.write("well_data.json", testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
  ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, dir.path()).exit_status, 0);
  const std::string picture = dir.read(kDiagramFile);
  EXPECT_EQ(testing::run_command(testing::kPlotExe, {}, dir.path()).exit_status, 0);
  dir.write(tables::kDeviation.file, "a table without rows\n");
  const CommandResult redraw = testing::run_command(testing::kPlotExe, {"-q"}, dir.path());
  EXPECT_EQ(redraw.exit_status, 1);
  EXPECT_EQ(testing::split_lines(redraw.out).back(),
            "退出状态 1: 未生成井身结构图: 井眼轨迹数据不完整");
  EXPECT_EQ(dir.read(kDiagramFile), picture);
}

// A document of another well left beside the tables is refused, naming
// both, and the picture stays: drawn from it, a deviated well came out
// straight and cut at the other well's depth.
TEST(RunOutcomeEndToEnd, ARedrawRefusesAnotherWellsDocument) {
  const struct {
    const char* label;
    const char* example;  // whose document is left beside the deviated well's tables
    const char* pointer;  // and what is changed in it; "" for nothing
    std::string closing_line;
  } cases[] = {
      {"another well", "straight_well.json", "",
       "退出状态 1: 未生成井身结构图: 地层表 stratigraphy.csv 中的地层“平原组”不在井数据 well_data.json 中：这不是同一口井"
       "的井数据，未重绘；请给出该井自己的井数据"},
      {"other deviation values", "deviated_well.json", "/deviationData/targetPointB_m",
       "退出状态 1: 未生成井身结构图: 井眼轨迹表 deviationData.csv 的目标点B深度为 3200.0m，井数据 well_data.json 中为 "
       "3500.0m：这不是同一口井的井数据，未重绘；请给出该井自己的井数据"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    dir.write("well_data.json", testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
    ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, dir.path()).exit_status, 0);
    const std::string picture = dir.read(kDiagramFile);
    Json other = Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/" + c.example));
    if (*c.pointer) other[Json::json_pointer(c.pointer)] = 3500.0;
    dir.write("well_data.json", other.dump(2));
    const CommandResult redraw = testing::run_command(testing::kPlotExe, {}, dir.path());
    EXPECT_EQ(redraw.exit_status, 1);
    EXPECT_EQ(testing::split_lines(redraw.out).back(), c.closing_line) << redraw.out;
    EXPECT_EQ(dir.read(kDiagramFile), picture);
  }
}

}  // namespace
}  // namespace well
