#include "report/markdown_report_generator.h"

#include <gtest/gtest.h>

#include <regex>

#include "model/tables.h"

namespace well {
namespace {

// Renders a run's record, with the two clock lines fixed.
std::string render(const RunRecord& record, const Json& document, bool detailed) {
  std::string text = MarkdownReportGenerator().generate_report(record, document, detailed);
  text = std::regex_replace(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"), "TIME");
  return text;
}

// The file list of a run: the five mapped tables, then the PNG.
std::vector<std::string> listed_files() {
  std::vector<std::string> files;
  for (const TableRecord* table : tables::kMappedTables) files.push_back(table->file);
  files.push_back(kDiagramFile);
  return files;
}

TEST(MarkdownReportGenerator, ConciseReportLayout) {
  RunRecord record;
  record.listed_files = listed_files();
  record.add_written("stratigraphy.csv", 5);
  record.add_written("stratigraphy_raw.csv", 7);  // written, but not a file the list names
  record.add_success("地层原始数据提取: 文件生成成功");
  record.coordinate_calculations.push_back("never shown in a concise report");
  record.plotting_details = {{"b_point", "(1.0000, 2.0000)cm"}};
  const Json document = parse_json_text(R"({
    "wellName": "测试|井", "wellType": " Deviated Well ",
    "stratigraphy": [{"name": "L1", "topDepth_m": 0, "bottomDepth_m": 100.5}, {"name": "L2"},
                     {"topDepth_m": 1}, {}, {}, {}, {}],
    "deviationData": {"kickoffPoint_m": 1500, "targetPointA_m": 2000.0, "targetPointB_m": null}})");
  EXPECT_EQ(render(record, document, false),
            "# 井身结构图生成报告\n"
            "**生成时间:** TIME\n"
            "---\n"
            "## 井数据摘要\n"
            "### 基本信息\n"
            "| 属性 | 值 |\n| --- | --- |\n| 井名 | 测试\\|井 |\n| 总深度 | 0 m |\n| 井型 |  Deviated Well  |\n\n"
            "### 地层信息\n"
            "共 7 个地层\n"
            "| 序号 | 地层名称 | 顶部深度(m) | 底部深度(m) |\n| --- | --- | --- | --- |\n"
            "| 1 | L1 | 0 | 100.5 |\n| 2 | L2 | 0 | 0 |\n| 3 | N/A | 1 | 0 |\n| 4 | N/A | 0 | 0 |\n"
            "| 5 | N/A | 0 | 0 |\n| ... | ... | ... | ... |\n\n"
            "### 井眼轨迹信息\n"
            "| 参数 | 值 |\n| --- | --- |\n| 造斜点深度 | 1500 m |\n| 井斜角度 | N/A° |\n"
            "| 目标点A深度 | 2000.0 m |\n| 目标点B深度 | null m |\n\n"
            "---\n"
            "## 执行摘要\n"
            "| 项目 | 值 |\n| --- | --- |\n| 井名 | 测试\\|井 |\n| 总深度 | 0 m |\n| 井型 |  Deviated Well  |\n"
            "| 执行时间 | TIME |\n| 执行状态 | 成功 |\n\n"
            "---\n"
            "## 处理步骤\n"
            "- 地层原始数据提取: 文件生成成功\n"
            "---\n"
            "## 生成文件\n"
            "- `stratigraphy.csv` (5 bytes)\n"
            "- `drilling_fluid_pressure.csv` (未生成)\n"
            "- `deviationData.csv` (未生成)\n"
            "- `hole_sections.csv` (未生成)\n"
            "- `casing_sections.csv` (未生成)\n"
            "- `well_structure_plot.png` (未生成)\n"
            "---\n"
            "*报告生成完成*\n");
}

TEST(MarkdownReportGenerator, DetailedSectionsAndStatusWithoutDocument) {
  RunRecord record;
  record.listed_files = listed_files();
  record.add_error("钻井液原始数据提取: x");
  record.coordinate_calculations.push_back("A点坐标 = (1.0000, 2.0000)cm");
  record.plotting_details = {{"virtual_point", "(3.0000, 4.0000)cm"}, {"other", "hidden"},
                             {"b_point", "(5.0000, 6.0000)cm"}};
  const std::string text = render(record, Json(), true);
  EXPECT_EQ(text.find("## 井数据摘要"), std::string::npos);
  EXPECT_NE(text.find("---\n## 处理步骤\n---\n## 关键坐标计算过程\n以下是井眼轨迹关键坐标的计算过程：\n"
                      "- A点坐标 = (1.0000, 2.0000)cm\n---\n## 绘图细节\nB点映射坐标：(5.0000, 6.0000)cm\n"
                      "虚拟点坐标：(3.0000, 4.0000)cm\n---\n## 生成文件\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("hidden"), std::string::npos);

  const Json document = parse_json_text(R"({"wellName": "W"})");
  EXPECT_NE(render(record, document, true).find("| 执行状态 | 部分失败 |"), std::string::npos);
  EXPECT_NE(render(record, document, true).find("| 井型 | 未知 |"), std::string::npos);
}

TEST(MarkdownReportGenerator, ShapesThatCannotBeRenderedAreErrors) {
  MarkdownReportGenerator generator;
  const std::pair<const char*, const char*> failures[] = {
      {R"({"stratigraphy": 5})", "stratigraphy字段应该是一个列表，无法生成地层信息"},
      {R"({"stratigraphy": [{}, 1]})", "第 2 个地层不是对象，无法生成地层信息"},
      {R"({"deviationData": []})", "deviationData字段应该是一个字典，无法生成井眼轨迹信息"},
  };
  for (const auto& [document, message] : failures) {
    try {
      generator.generate_report(RunRecord(), parse_json_text(document), false);
      ADD_FAILURE() << document;
    } catch (const WellError& error) {
      EXPECT_STREQ(error.what(), message) << document;
    }
  }
  // An empty table adds nothing at all.
  generator.report_content.clear();
  generator.add_table({"a"}, {});
  generator.add_table({}, {{"x"}});
  EXPECT_TRUE(generator.report_content.empty());
}

}  // namespace
}  // namespace well
