/*
 * Pins the exact Markdown that a run's record and a well document turn into. Most tests go through
 * `render`, which reads the JSON into a model, generates the report and blanks out the clock
 * times, so that whole texts or long fragments can be compared. The others call the generator's
 * building blocks or the escaping function directly and read the pieces gathered in
 * `report_content`. Blank lines are part of what is expected, since they decide how Markdown reads
 * rules, tables and lists.
 */
#include "report/markdown_report_generator.h"

#include <gtest/gtest.h>

#include <regex>

#include "model/tables.h"

namespace well {
namespace {

// Renders a run's record, with the two clock lines fixed.
std::string render(const RunRecord& record, const Json& document, bool detailed) {
  // The model needs a name of its own because `generate_report` takes it by pointer. The pointer
  // is set even when the document is a null `Json()`.
  const WellModel model = read_well_model(document);
  std::string text = MarkdownReportGenerator().generate_report(record, &model, detailed);
  // Every match is replaced, so the generation time at the top and the execution time in the
  // summary both become TIME.
  text = std::regex_replace(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"), "TIME");
  return text;
}

// The file list of a run: the five mapped tables, then the PNG.
std::vector<std::string> listed_files() {
  // The order matters: the report's file section is expected to follow this list, not the order in
  // which files were written.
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
  // Seven layers are two more than the table shows: five rows, then a row of dots, while the count
  // above still says 7. A missing name gives N/A and a missing depth 0. In the trajectory table
  // 2000.0 keeps its decimal, an explicit null is printed as null, and the absent angle becomes
  // N/A.
  const Json document = parse_json_text(R"({
    "wellName": "测试|井", "wellType": " Deviated Well ",
    "stratigraphy": [{"name": "L1", "topDepth_m": 0, "bottomDepth_m": 100.5}, {"name": "L2"},
                     {"topDepth_m": 1}, {}, {}, {}, {}],
    "deviationData": {"kickoffPoint_m": 1500, "targetPointA_m": 2000.0, "targetPointB_m": null}})");
  EXPECT_EQ(render(record, document, false),
            "# 井身结构图生成报告\n"
            "**生成时间:** TIME\n"
            "\n---\n\n"
            "## 井数据摘要\n"
            "### 基本信息\n"
            "| 属性 | 值 |\n| --- | --- |\n| 井名 | 测试\\|井 |\n| 总深度 | 0 m |\n| 井型 |  Deviated Well  |\n\n"
            "### 地层信息\n"
            "共 7 个地层\n"
            "\n"
            "| 序号 | 地层名称 | 顶部深度(m) | 底部深度(m) |\n| --- | --- | --- | --- |\n"
            "| 1 | L1 | 0 | 100.5 |\n| 2 | L2 | 0 | 0 |\n| 3 | N/A | 1 | 0 |\n| 4 | N/A | 0 | 0 |\n"
            "| 5 | N/A | 0 | 0 |\n| ... | ... | ... | ... |\n\n"
            "### 井眼轨迹信息\n"
            "| 参数 | 值 |\n| --- | --- |\n| 造斜点深度 | 1500 m |\n| 井斜角度 | N/A° |\n"
            "| 目标点A深度 | 2000.0 m |\n| 目标点B深度 | null m |\n\n"
            "---\n\n"
            "## 执行摘要\n"
            "| 项目 | 值 |\n| --- | --- |\n| 井名 | 测试\\|井 |\n| 总深度 | 0 m |\n| 井型 |  Deviated Well  |\n"
            "| 执行时间 | TIME |\n| 执行状态 | 成功 |\n\n"
            "---\n\n"
            "## 处理步骤\n"
            "- 地层原始数据提取: 文件生成成功\n"
            "\n---\n\n"
            "## 生成文件\n"
            "- `stratigraphy.csv` (5 bytes)\n"
            "- `drilling_fluid_pressure.csv` (未生成)\n"
            "- `deviationData.csv` (未生成)\n"
            "- `hole_sections.csv` (未生成)\n"
            "- `casing_sections.csv` (未生成)\n"
            "- `well_structure_plot.png` (未生成)\n"
            "\n---\n\n"
            "*报告生成完成*\n");
}

TEST(MarkdownReportGenerator, DetailedSectionsAndStatusWithoutDocument) {
  RunRecord record;
  record.listed_files = listed_files();
  // An error adds no line under the processing steps, which the fragment below expects to be
  // empty; it shows in the status instead.
  record.add_error("钻井液原始数据提取: x");
  record.coordinate_calculations.push_back("A点坐标 = (1.0000, 2.0000)cm");
  // The details are given out of order on purpose: the report puts the B point before the virtual
  // point and drops a key it does not know.
  record.plotting_details = {{"virtual_point", "(3.0000, 4.0000)cm"}, {"other", "hidden"},
                             {"b_point", "(5.0000, 6.0000)cm"}};
  const std::string text = render(record, Json(), true);
  EXPECT_EQ(text.find("## 井数据摘要"), std::string::npos);
  EXPECT_NE(text.find("---\n\n## 处理步骤\n\n---\n\n## 关键坐标计算过程\n以下是井眼轨迹关键坐标的计算过程：\n\n"
                      "- A点坐标 = (1.0000, 2.0000)cm\n\n---\n\n## 绘图细节\nB点映射坐标：(5.0000, 6.0000)cm\n"
                      "虚拟点坐标：(3.0000, 4.0000)cm\n\n---\n\n## 生成文件\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("hidden"), std::string::npos);

  // With a document the execution summary appears, and the one recorded error turns its status
  // from 成功 to 部分失败. A well type that is absent reads 未知.
  const Json document = parse_json_text(R"({"wellName": "W"})");
  EXPECT_NE(render(record, document, true).find("| 执行状态 | 部分失败 |"), std::string::npos);
  EXPECT_NE(render(record, document, true).find("| 井型 | 未知 |"), std::string::npos);
}

// Every "---" stands between blank lines, and a table or list under a line
// of text is set off from it: no line becomes a heading, no rule opens a
// metadata block.
TEST(MarkdownReportGenerator, RulesTablesAndListsAreSetOffFromText) {
  MarkdownReportGenerator generator;
  generator.add_text("文字");
  generator.add_separator();
  generator.add_section("标题");
  generator.add_separator();
  generator.add_text("文字");
  generator.add_table({"a"}, {{"1"}});
  generator.add_separator();
  generator.add_text("文字");
  generator.add_list_item("项");
  generator.add_list_item("项");
  // The pieces are joined before comparing, so how the text is split among them is not fixed by
  // this test.
  std::string text;
  for (const auto& piece : generator.report_content) text += piece;
  EXPECT_EQ(text,
            "文字\n\n---\n\n## 标题\n\n---\n\n文字\n\n| a |\n| --- |\n| 1 |\n\n---\n\n文字\n\n- 项\n- 项\n");
}

// Text from the document is shown as written: no HTML, no link, no early
// end of a table row; text without such characters is left alone.
TEST(MarkdownReportGenerator, DocumentTextIsEscaped) {
  // Each pair is the input, then the text shown. In `a\<b` the backslash is doubled and `<` gets
  // one of its own, making three; escaping `<` first and backslashes afterwards would double the
  // added one as well. A `\r\n` counts as one line break and gives one space, not two.
  const std::pair<std::string, std::string> cases[] = {
      {"华北示例定向井-1", "华北示例定向井-1"},
      {"13-3/8\"表层套管 *a* `b` #c", "13-3/8\"表层套管 *a* `b` #c"},
      {"<script>alert(1)</script>", "\\<script\\>alert(1)\\</script\\>"},
      {"[x](javascript:alert(1))", "\\[x\\](javascript:alert(1))"},
      {"a & b", "a \\& b"},
      {"a\\<b", "a\\\\\\<b"},
      {"a|b", "a\\|b"},
      {"一\r\n二\n三\r四", "一 二 三 四"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(markdown_text(text), shown) << text;

  RunRecord record;
  record.check_summary = "文档检查: 0 个错误，1 个警告";
  // The finding carries brackets both in its path and in its label, so the list item must be
  // escaped as a whole.
  record.check_findings = {"⚠️ stratigraphy[0].name（<b>）: x"};
  // The raw string has the delimiter `json` because the layer's name contains `)"`, which would
  // end a plain one early.
  const Json document = parse_json_text(R"json({"wellName": "<b>井</b>", "stratigraphy": [{"name": "[a](b)"}]})json");
  const std::string report = render(record, document, false);
  EXPECT_NE(report.find("| 井名 | \\<b\\>井\\</b\\> |"), std::string::npos) << report;
  EXPECT_NE(report.find("| 1 | \\[a\\](b) | 0 | 0 |"), std::string::npos) << report;
  EXPECT_NE(report.find("文档检查: 0 个错误，1 个警告\n\n- ⚠️ stratigraphy\\[0\\].name（\\<b\\>）: x\n"), std::string::npos)
      << report;
}

// The full report adds the design's tables before the file list, each under
// its heading, a table without rows as its empty text, and the diagram's files.
TEST(MarkdownReportGenerator, FullReportShowsTheDesignData) {
  RunRecord record;
  record.add_written(kDiagramFile, 10);
  record.add_written(kDiagramPdfFile, 10);
  // The second table has a header but no rows, so its last field is shown and the header 级别 is
  // left out.
  const std::vector<DesignTable> design = {{"关键点", {"点", "斜深(m)"}, {{"A点", "2400.0"}}, "无"},
                                           {"文档检查结果", {"级别"}, {}, "文档检查未发现问题"}};
  const std::string text = MarkdownReportGenerator().generate_report(record, nullptr, true, &design);
  EXPECT_NE(text.find("---\n\n## 井身结构设计数据\n### 关键点\n| 点 | 斜深(m) |\n| --- | --- |\n| A点 | 2400.0 |\n\n"
                      "### 文档检查结果\n文档检查未发现问题\n### 井身结构图文件\n"
                      "![井身结构图](well_structure_plot.png)\n\n- [well_structure_plot.pdf](well_structure_plot.pdf)\n"
                      "\n---\n\n## 生成文件\n"),
            std::string::npos)
      << text;
  // Detailed output alone does not bring the section; the design tables must be passed too.
  EXPECT_EQ(MarkdownReportGenerator().generate_report(record, nullptr, true).find("井身结构设计数据"), std::string::npos);
}

TEST(MarkdownReportGenerator, ShapesThatCannotBeRenderedAreErrors) {
  MarkdownReportGenerator generator;
  // Layers are counted from 1 in the message: the empty object is accepted as the first, and the
  // number after it is reported as layer 2.
  const std::pair<const char*, const char*> failures[] = {
      {R"({"stratigraphy": 5})", "stratigraphy字段应该是一个列表，无法生成地层信息"},
      {R"({"stratigraphy": [{}, 1]})", "第 2 个地层不是对象，无法生成地层信息"},
      {R"({"deviationData": []})", "deviationData字段应该是一个字典，无法生成井眼轨迹信息"},
  };
  for (const auto& [document, message] : failures) {
    try {
      // Parsing and reading stand inside the `try` as well, so the test fixes the message but not
      // which of the three steps raises it.
      const Json json = parse_json_text(document);
      const WellModel model = read_well_model(json);
      generator.generate_report(RunRecord(), &model, false);
      ADD_FAILURE() << document;
    } catch (const WellError& error) {
      EXPECT_STREQ(error.what(), message) << document;
    }
  }
  // An empty table adds nothing at all.
  generator.report_content.clear();
  // Either half missing is enough: a header without rows, or a row without a header.
  generator.add_table({"a"}, {});
  generator.add_table({}, {{"x"}});
  EXPECT_TRUE(generator.report_content.empty());
}

}  // namespace
}  // namespace well
