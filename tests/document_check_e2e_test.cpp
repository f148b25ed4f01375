// The document check through the real command: the findings said after
// the document is loaded and listed in the report, --check and --strict.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/json_document.h"
#include "report/markdown_report_generator.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ScratchDir;

Json deviated_example() {
  return Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
}

CommandResult run_pipeline(const ScratchDir& dir, const std::vector<std::string>& args = {}) {
  return testing::run_command(testing::kPipelineExe, args, dir.path());
}

std::vector<std::string> lines_of(const std::string& text) { return testing::split_lines(text); }

// The line after the one that starts with `start`.
std::string line_after(const std::string& text, const std::string& start) {
  const auto lines = lines_of(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].starts_with(start)) return lines[i + 1];
  }
  return "";
}

struct MistakeRow {
  const char* label;
  std::function<void(Json&)> change;
  std::string finding;  // the finding's line, whole
};

// The ordinary mistakes of a first document: each gets its one line right
// after the document is loaded, the same line in the report, and the run
// ends with 3 when it could draw the well all the same.
TEST(DocumentCheckEndToEnd, OrdinaryMistakesAreNamedWithTheirFix) {
  const MistakeRow rows[] = {
      {"a shoe written with its unit",
       [](Json& w) { w["wellboreStructure"]["casingSections"][1]["bottomDepth_m"] = "2808m"; },
       "❌ wellboreStructure.casingSections[1].bottomDepth_m（9-5/8\"技术套管）: 值 \"2808m\" 不是数字，"
       "整个套管段表无法排序，套管段将全部缺失，请写成数字 2808（单位 m）"},
      {"a layer without its bottom", [](Json& w) { w["stratigraphy"][3].erase("bottomDepth_m"); },
       "❌ stratigraphy[3]（东营组）: 缺少 bottomDepth_m，该地层将被略去，请写上 bottomDepth_m（单位 m）"},
      {"OD_mm for od_mm",
       [](Json& w) {
         Json& liner = w["wellboreStructure"]["casingSections"][2];
         liner["OD_mm"] = liner["od_mm"];
         liner.erase("od_mm");
       },
       "❌ wellboreStructure.casingSections[2]（7\"尾管）: OD_mm: 未知的键，是否应为 od_mm"},
      {"a 7\" liner given the od of a 9-5/8\" string",
       [](Json& w) { w["wellboreStructure"]["casingSections"][2]["od_mm"] = 244.5; },
       "❌ wellboreStructure.casingSections[2]（7\"尾管）: 尾管外径 244.5mm 不小于它所悬挂的上层套管"
       "（wellboreStructure.casingSections[1]）外径 244.5mm，无法下入，请检查尾管的 od_mm 或 topDepth_m"},
      {"a shoe 140 m below total depth",
       [](Json& w) { w["wellboreStructure"]["casingSections"][2]["bottomDepth_m"] = 3340; },
       "❌ wellboreStructure.casingSections[2].bottomDepth_m（7\"尾管）: 套管鞋 3340.0m 在总井深 3200m 之下，"
       "请检查 bottomDepth_m 或 totalDepth_m"},
      {"a liner hung 50 m below the previous shoe",
       [](Json& w) { w["wellboreStructure"]["casingSections"][2]["topDepth_m"] = 2148; },
       "❌ wellboreStructure.casingSections[2]（7\"尾管）: 尾管顶 2148.0m 在上层套管"
       "（wellboreStructure.casingSections[1]）鞋 2098.0m 之下，悬挂于裸眼中，请检查尾管的 topDepth_m"},
      {"a layer whose bottom lies above its top", [](Json& w) { w["stratigraphy"][2]["bottomDepth_m"] = 1100; },
       "❌ stratigraphy[2]（馆陶组）: 底深 1100m 在顶深 1150m 之上，请检查 topDepth_m 与 bottomDepth_m 是否写反"},
      {"a well type the tool does not know", [](Json& w) { w["wellType"] = "斜井"; },
       "❌ wellType: \"斜井\" 不是可识别的井型，将按直井绘制，可用的井型: straight well、deviated well、horizontal "
       "well（或 直井、定向井、水平井）"},
  };
  for (const MistakeRow& row : rows) {
    SCOPED_TRACE(row.label);
    ScratchDir dir;
    Json document = deviated_example();
    row.change(document);
    dir.write("well_data.json", document.dump(2));
    const CommandResult result = run_pipeline(dir);
    // An error in the document: 3 when it is drawn all the same, 1 when it stops the diagram.
    EXPECT_EQ(result.exit_status, dir.exists("well_structure_plot.png") ? 3 : 1) << result.out;
    EXPECT_EQ(line_after(result.out, "✓ 井数据加载成功"), "文档检查: 1 个错误，0 个警告") << result.out;
    EXPECT_EQ(line_after(result.out, "文档检查:"), row.finding) << result.out;
    const std::string report = dir.read("well_structure_report.md");
    // The finding as Markdown shows it ("casingSections\\[1\\]").
    EXPECT_NE(report.find("## 文档检查\n文档检查: 1 个错误，0 个警告\n\n- " + markdown_text(row.finding) + "\n"),
              std::string::npos)
        << report;
  }
}

// A mud window upside down and underbalanced is one error and one warning;
// the Chinese well type draws as the English one.
TEST(DocumentCheckEndToEnd, AMudWindowUpsideDownAndAChineseWellType) {
  ScratchDir dir;
  Json document = deviated_example();
  document["wellType"] = "定向井";
  document["drillingFluidAndPressure"][2]["porePressure_gcm3"] = 1.65;
  document["drillingFluidAndPressure"][2]["pressureWindow_gcm3"] = Json{{"min", 1.6}, {"max", 1.5}};
  dir.write("well_data.json", document.dump(2));
  const CommandResult result = run_pipeline(dir);
  EXPECT_EQ(result.exit_status, 3) << "drawn, with an error in the document";
  testing::expect_lines_in_order(
      result.out,
      {"文档检查: 1 个错误，1 个警告",
       "❌ drillingFluidAndPressure[2].pressureWindow_gcm3: 密度窗口下限 1.6 高于上限 1.5，请检查 min 与 max 是否写反",
       "⚠️ drillingFluidAndPressure[2].pressureWindow_gcm3: 密度窗口下限 1.6 低于孔隙压力 1.65，欠平衡，"
       "如非欠平衡设计，请提高 min",
       "✓ 检测到井类型: deviated well"});
  EXPECT_TRUE(dir.exists("well_structure_plot.png"));
}

// A data set the document gives but whose stage fails is not left out of
// the diagram silently: the plot step fails and says which.
TEST(DocumentCheckEndToEnd, AFailedDataSetTheDocumentGivesFailsThePlot) {
  ScratchDir dir;
  Json document = deviated_example();
  document["wellboreStructure"]["casingSections"][1]["bottomDepth_m"] = "2808m";
  dir.write("well_data.json", document.dump(2));
  const CommandResult result = run_pipeline(dir);
  EXPECT_EQ(result.exit_status, 1);
  const std::string lost = "套管段数据提取失败，图中会缺少套管段，未绘制井身结构图";
  testing::expect_lines_in_order(result.out, {"❌ 井身结构图生成: " + lost, "退出状态 1: 未生成井身结构图: " + lost});
  const std::string steps = result.out.substr(0, result.out.rfind("退出状态"));
  EXPECT_EQ(steps.find(lost), steps.rfind(lost)) << "said once as the step's outcome, then by the closing line";
  EXPECT_FALSE(dir.exists("well_structure_plot.png"));

  // A design without casing data yet is still drawn, without casing.
  ScratchDir early;
  document["wellboreStructure"].erase("casingSections");
  early.write("well_data.json", document.dump(2));
  const CommandResult drawn = run_pipeline(early);
  EXPECT_NE(drawn.out.find("⚠️ 未找到套管段数据 casing_sections.csv，按空表绘制"), std::string::npos);
  EXPECT_TRUE(early.exists("well_structure_plot.png"));
}

TEST(DocumentCheckEndToEnd, CheckWritesNothingAndEndsWithThreeOnAnError) {
  ScratchDir dir;
  dir.write("clean.json", testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
  Json wrong = deviated_example();
  wrong["wellType"] = "斜井";
  dir.write("wrong.json", wrong.dump(2));
  Json doubtful = deviated_example();
  doubtful["drillingFluidAndPressure"][0]["pressureWindow_gcm3"]["min"] = 1.0;
  dir.write("doubtful.json", doubtful.dump(2));
  dir.write("broken.json", "{\"wellName\": ");

  const CommandResult clean = run_pipeline(dir, {"--check", "clean.json"});
  EXPECT_EQ(clean.exit_status, 0);
  EXPECT_EQ(clean.out, "✓ 文档检查通过，未发现问题\n文档检查: 0 个错误，0 个警告\n");

  const CommandResult error = run_pipeline(dir, {"--check", "wrong.json"});
  EXPECT_EQ(error.exit_status, 3);
  EXPECT_TRUE(error.out.ends_with("\n文档检查: 1 个错误，0 个警告\n")) << error.out;

  // A warning alone passes, unless --strict counts it.
  EXPECT_EQ(run_pipeline(dir, {"--check", "doubtful.json"}).exit_status, 0);
  const CommandResult strict = run_pipeline(dir, {"--check", "--strict", "doubtful.json"});
  EXPECT_EQ(strict.exit_status, 3);
  EXPECT_TRUE(strict.out.ends_with("\n文档检查: 0 个错误，1 个警告\n")) << strict.out;
  EXPECT_EQ(run_pipeline(dir, {"--check", "--strict", "clean.json", "doubtful.json"}).exit_status, 3);

  const CommandResult batch = run_pipeline(dir, {"--check", "--batch", "."});
  EXPECT_EQ(batch.exit_status, 3);
  testing::expect_lines_in_order(batch.out, {"== ./broken.json", "❌ (文档): JSON格式错误: 第 1 行第 14 列: 文件在中途结束，缺少右括号 } 或 ]",
                                             "== ./clean.json", "✓ 文档检查通过，未发现问题", "== ./doubtful.json",
                                             "== ./wrong.json", "检查了 4 个井数据文件: 2 个有错误，1 个只有警告，1 个通过"});
  // Nothing written, no lock taken.
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir.path())) entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"broken.json", "clean.json", "doubtful.json", "wrong.json"}));
}

}  // namespace
}  // namespace well
