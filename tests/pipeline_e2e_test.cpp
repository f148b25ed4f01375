// The main command run for real in a scratch folder: its files, console and exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "common/json_document.h"
#include "tests/test_support.h"

namespace well {
namespace {

using testing::CommandResult;
using testing::ScratchDir;
using testing::expect_lines_in_order;
using testing::header_line;


// Scans both streams for words that would show a raw C++ error reaching the user. It is a plain,
// case-sensitive substring search, so a test document whose printed text contains one of these
// words would fail here as well.
void expect_no_internal_text(const CommandResult& result, const std::string& label) {
  for (const char* marker : {"terminate", "what()", "nlohmann", "std::", "exception", "Aborted"}) {
    EXPECT_EQ(result.out.find(marker), std::string::npos) << label << ": " << marker;
    EXPECT_EQ(result.err.find(marker), std::string::npos) << label << ": " << marker;
  }
}

// The layers are listed out of depth order, to be sorted by top depth, and C is only 10 m thick,
// too thin for its share of the picture. The report mode test inserts text before "totalDepth_m",
// so that key has to stay in the document.
const char* const kWorkedDocument = R"({
  "wellName": "示例井1",
  "wellType": "straight well",
  "totalDepth_m": 3000,
  "stratigraphy": [
    {"name": "B", "topDepth_m": 1000, "bottomDepth_m": 2990},
    {"name": "A", "topDepth_m": 0, "bottomDepth_m": 1000},
    {"name": "C", "topDepth_m": 2990, "bottomDepth_m": 3000}
  ]
})";

TEST(PipelineEndToEnd, StratigraphyWorkedExampleTables) {
  ScratchDir dir;
  dir.write("well_data.json", kWorkedDocument);
  const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.out;
  // The raw table keeps depths as the document writes them, 0 and 1000, whereas the mapped table
  // has reals, 0.0 and 1000.0.
  EXPECT_EQ(dir.read(tables::kStratigraphyRaw.file),
            testing::csv_bytes({header_line(tables::kStratigraphyRaw), "1,A,0,1000", "2,B,1000,2990", "3,C,2990,3000"}));
  // After the depths each row holds the real thickness in centimetres, 1990 m being 199000.0, then
  // the mapped thickness, top and bottom; each mapped top equals the bottom of the layer before
  // it.
  EXPECT_EQ(dir.read(tables::kStratigraphy.file),
            testing::csv_bytes({header_line(tables::kStratigraphy),
                                "1,A,0.0,1000.0,100000.0,3.3333,0.0,3.3333,映射厚度 = 1000.0m / 3000.0m × 10.0cm = 3.3333cm",
                                "2,B,1000.0,2990.0,199000.0,6.6333,3.3333,9.9667,映射厚度 = 1990.0m / 3000.0m × 10.0cm = 6.6333cm",
                                "3,C,2990.0,3000.0,1000.0,0.24,9.9667,10.2067,原映射厚度 = 0.0333cm，调整至最小值 0.24cm"}));
  expect_lines_in_order(result.out,
                        {std::string(70, '='), "井身结构图生成流水线启动（两步处理模式）", std::string(70, '='),
                         "✓ 井数据加载成功: 示例井1", "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: 缺失)", "",
                         std::string(70, '='), "【第一阶段】原始数据提取", std::string(70, '='), "",
                         std::string(70, '-'), "步骤1.1：提取地层原始数据", std::string(70, '-'),
                         "【第一步】提取原始地层数据: well_data.json", "✓ JSON数据加载成功", "✓ 提取到 3 个地层",
                         "✓ 原始地层数据已导出到 stratigraphy_raw.csv", "  总共导出 3 个地层", "✓ 第一步完成！", "",
                         "✅ 地层原始数据提取: 文件生成成功",
                         "【第二步】映射地层数据: stratigraphy_raw.csv -> stratigraphy.csv", "",
                         "开始从 stratigraphy_raw.csv 读取原始数据...", "✓ 读取到 3 个地层", "总实际厚度: 3000.0m",
                         "总映射厚度: 10.0cm", "初始映射厚度分配完成", "  调整地层 'C': 0.0333cm -> 0.24cm",
                         "✓ 共调整了 1 个地层的映射厚度到最小值 0.24cm", "计算映射顶部和底部深度...", "✓ 映射深度计算完成",
                         "", "✓ 映射后的地层数据已导出到 stratigraphy.csv", "  总共导出 3 个地层",
                         "  实际映射厚度总计: 10.2067cm", "✓ 第二步完成！", "", "✅ 地层数据映射: 文件生成成功",
                         "✓ 简洁Markdown报告已保存: well_structure_report.md", "", std::string(70, '='),
                         "流水线执行完成！", std::string(70, '='), "", "生成的文件:"},
                        "worked example");
  // The closing list names what the run wrote: without fluid, trajectory,
  // hole or casing data, the stratigraphy table and the diagram only.
  EXPECT_TRUE(result.out.ends_with("\n生成的文件:\n  - stratigraphy.csv (地层数据)\n"
                                   "  - well_structure_plot.png (井身结构图)\n"))
      << result.out;
  EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST(PipelineEndToEnd, StratigraphyEdgeCases) {
  struct Case {
    const char* label;
    const char* layers;
    // Both tables are whole files, header included, and are compared byte for byte; the console
    // list holds just the lines of interest, in their order.
    std::vector<std::string> raw;
    std::vector<std::string> mapped;
    std::vector<std::string> console;
    int exit_status = 0;  // 1: no diagram; 3: the check found an error
  };
  // An empty list still writes both tables, headers only, and fails at the diagram. In the second
  // case the layers without a name or with a null bottom are dropped; raw numbers keep the gap (1,
  // 4) and the mapped table renumbers (1, 2). The total is the sum of thicknesses, 1000 + 1499.5 =
  // 2499.5 m, so the gap from 1000 to 1500.5 m takes no room and the next layer starts at 4.0008,
  // where the first ends. A layer of zero thickness is kept and gets 0.24 cm, as long as the total
  // is not 0.
  const Case cases[] = {
      {"empty list", "[]", {header_line(tables::kStratigraphyRaw)},
       {header_line(tables::kStratigraphy)},
       {"✓ 读取到 0 个地层", "总实际厚度: 0m", "✓ 所有地层映射厚度均大于最小值", "  实际映射厚度总计: 0.0000cm",
        "退出状态 1: 未生成井身结构图: 地层映射数据为空，无法映射深度"},
       1},
      {"incomplete layers skipped, numbers keep gaps",
       R"([{"name": "甲", "topDepth_m": 0, "bottomDepth_m": 1000}, {"topDepth_m": 1000, "bottomDepth_m": 1500},
           {"name": "丙", "topDepth_m": 1500, "bottomDepth_m": null}, {"name": "丁,戊", "topDepth_m": 1500.5, "bottomDepth_m": 3000}])",
       {header_line(tables::kStratigraphyRaw), "1,甲,0,1000", "4,\"丁,戊\",1500.5,3000"},
       {header_line(tables::kStratigraphy),
        "1,甲,0.0,1000.0,100000.0,4.0008,0.0,4.0008,映射厚度 = 1000.0m / 2499.5m × 10.0cm = 4.0008cm",
        "2,\"丁,戊\",1500.5,3000.0,149950.0,5.9992,4.0008,10.0,映射厚度 = 1499.5m / 2499.5m × 10.0cm = 5.9992cm"},
       {"✓ 提取到 4 个地层", "  总共导出 4 个地层", "✓ 读取到 2 个地层",
        "退出状态 3: 文档检查发现 2 个错误，图形可能与文档不符"},
       3},
      {"single layer and a zero-thickness layer",
       R"([{"name": "S", "topDepth_m": 0, "bottomDepth_m": 500}, {"name": "Z", "topDepth_m": 500, "bottomDepth_m": 500}])",
       {header_line(tables::kStratigraphyRaw), "1,S,0,500", "2,Z,500,500"},
       {header_line(tables::kStratigraphy),
        "1,S,0.0,500.0,50000.0,10.0,0.0,10.0,映射厚度 = 500.0m / 500.0m × 10.0cm = 10.0000cm",
        "2,Z,500.0,500.0,0.0,0.24,10.0,10.24,原映射厚度 = 0.0000cm，调整至最小值 0.24cm"},
       {"  调整地层 'Z': 0.0000cm -> 0.24cm", "  实际映射厚度总计: 10.2400cm"}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.write("well_data.json", std::string(R"({"wellName": "W", "stratigraphy": )") + c.layers + "}");
    const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
    EXPECT_EQ(result.exit_status, c.exit_status) << c.label << "\n" << result.out;
    EXPECT_EQ(dir.read(tables::kStratigraphyRaw.file), testing::csv_bytes(c.raw)) << c.label;
    EXPECT_EQ(dir.read(tables::kStratigraphy.file), testing::csv_bytes(c.mapped)) << c.label;
    expect_lines_in_order(result.out, c.console, c.label);
  }
}

struct BadInput {
  const char* label;
  std::string document;  // empty: no document at all
  std::vector<std::string> console;
  // A failed step still leaves a report, marked as failed. There is none when the document cannot
  // be read, is empty, has a bad legendConfig, or has a stratigraphy the report cannot list
  // either.
  bool report_written;
  std::string failure;  // said once in the whole output, on the console
};

// Each failure is said once, where it arises: a document that cannot be
// read stops the run at once, a step that fails says so as its outcome, and
// the trace on the diagnostic stream names only where the run stopped.
TEST(PipelineEndToEnd, BadDocumentsAbortWithTheirMessageOnceAndStatusOne) {
  const std::string bom_detail = "文件以字节顺序标记（BOM）开头，不是有效的JSON，请另存为不带 BOM 的 UTF-8";
  const std::vector<BadInput> cases = {
      {"no document", "", {"❌ 井数据加载失败: 文件 well_data.json 不存在"}, false, "文件 well_data.json 不存在"},
      {"byte-order mark", "\xEF\xBB\xBF{\"stratigraphy\": []}", {"❌ 井数据加载失败: JSON格式错误: " + bom_detail}, false,
       bom_detail},
      {"malformed", "{\"wellName\": \"W\",\n \"stratigraphy\": [}",
       {"❌ 井数据加载失败: JSON格式错误: 第 2 行第 19 列: JSON语法错误"}, false, "第 2 行第 19 列"},
      {"invalid UTF-8", "{\"wellName\": \"\xFF\"}",
       {"❌ 井数据加载失败: JSON格式错误: 第 1 行第 15 列: 不是有效的UTF-8编码"}, false, "不是有效的UTF-8编码"},
      {"NUL byte", std::string("{\"a\": 1}\0", 9), {"❌ 井数据加载失败: JSON格式错误: 第 1 行第 9 列: 含有空字符（NUL）"},
       false, "含有空字符"},
      {"top level not an object", "[1, 2]", {"❌ 井数据加载失败: 井数据文件的顶层不是JSON对象"}, false,
       "井数据文件的顶层不是JSON对象"},
      {"empty object", "{}",
       {"✓ 井数据加载成功: 未知井名", "【第一步】提取原始地层数据: well_data.json",
        "❌ 地层原始数据提取: JSON数据中缺少 'stratigraphy' 字段"},
       false, "JSON数据中缺少 'stratigraphy' 字段"},
      {"legendConfig not an object", R"({"wellName": "W", "legendConfig": [1], "stratigraphy": []})",
       {"✓ 井数据加载成功: W", "", "❌ 流水线执行失败: legendConfig字段应该是一个字典"}, false,
       "legendConfig字段应该是一个字典"},
      {"stratigraphy missing", R"({"wellName": "W"})",
       {"✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: 缺失)",
        "❌ 地层原始数据提取: JSON数据中缺少 'stratigraphy' 字段", "✓ 简洁Markdown报告已保存: well_structure_report.md"},
       true, "JSON数据中缺少 'stratigraphy' 字段"},
      {"stratigraphy not a list", R"({"wellName": "W", "stratigraphy": {"name": "A"}})",
       {"❌ 地层原始数据提取: stratigraphy字段应该是一个列表",
        "❌ 保存报告失败: stratigraphy字段应该是一个列表，无法生成地层信息"},
       false, "地层原始数据提取: stratigraphy字段应该是一个列表"},
      {"layer without a top depth", R"({"wellName": "W", "stratigraphy": [{"name": "A", "topDepth_m": 0}, {"name": "B"}]})",
       {"❌ 地层原始数据提取: 第 2 项缺少 'topDepth_m' 字段，无法排序"}, true, "第 2 项缺少 'topDepth_m' 字段"},
      {"top depth that reads as no number",
       R"({"wellName": "W", "stratigraphy": [{"name": "A", "topDepth_m": 0, "bottomDepth_m": 1}, {"name": "B", "topDepth_m": "一", "bottomDepth_m": 2}]})",
       {"❌ 地层原始数据提取: 第 2 项的 'topDepth_m' 不是数字，无法排序: 一"}, true, "不是数字，无法排序"},
      {"text depth that is no number",
       R"({"wellName": "W", "stratigraphy": [{"name": "A", "topDepth_m": 0, "bottomDepth_m": "abc"}]})",
       {"✅ 地层原始数据提取: 文件生成成功", "❌ 地层数据映射: 读取原始CSV文件失败: 第 1 行的 '底部深度_m' 不是数字: 'abc'"},
       true, "读取原始CSV文件失败"},
      {"zero total thickness",
       R"({"wellName": "W", "stratigraphy": [{"name": "A", "topDepth_m": 100, "bottomDepth_m": 100}]})",
       {"总实际厚度: 0.0m", "❌ 地层数据映射: 地层总实际厚度为0，无法按比例分配映射厚度（除数为零）"}, true,
       "地层总实际厚度为0"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    if (!c.document.empty()) dir.write("well_data.json", c.document);
    const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
    EXPECT_EQ(result.exit_status, 1) << c.label << "\n" << result.out;
    expect_lines_in_order(result.out, c.console, c.label);
    expect_no_internal_text(result, c.label);
    // Said once where it arose; the closing line then says why the run ends with 1.
    const std::vector<std::string> lines = testing::split_lines(result.out);
    // Stops here when there is no output, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("退出状态 1: 运行中止: ")) << lines.back();
    EXPECT_NE(lines.back().find(c.failure), std::string::npos) << lines.back();
    // Cuts off the closing status line, which repeats the cause on purpose, and adds the
    // diagnostic stream, so one count covers both. rfind takes the last occurrence, leaving all
    // earlier console text in the count.
    const std::string all = result.out.substr(0, result.out.rfind("退出状态")) + result.err;
    const auto first = all.find(c.failure);
    EXPECT_NE(first, std::string::npos) << c.label;
    // Looking from first + 1 finds a second mention. If there was no first one, npos + 1 wraps
    // round to 0, the search finds nothing again, and only the check above fails.
    EXPECT_EQ(all.find(c.failure, first + 1), std::string::npos) << c.label << ": said more than once\n" << all;
    EXPECT_NE(result.err.find("流水线中止于: "), std::string::npos) << c.label;
    EXPECT_EQ(result.out.find("流水线执行完成！"), std::string::npos) << c.label;
    EXPECT_EQ(dir.exists(kReportFile), c.report_written) << c.label;
    if (c.report_written) {
      const std::string report = dir.read(kReportFile);
      EXPECT_NE(report.find("| 执行状态 | 失败 |"), std::string::npos) << c.label;
      EXPECT_EQ(report.find("流水线执行"), std::string::npos) << c.label;  // errors only decide the status
    }
  }
}

TEST(PipelineEndToEnd, AFailedMappingKeepsTheRawTableWritten) {
  ScratchDir dir;
  // Top and bottom are equal, so the total thickness is 0 and the mapping step cannot divide by
  // it. Extraction has finished by then, and its table stays in the folder.
  dir.write("well_data.json", R"({"stratigraphy": [{"name": "A", "topDepth_m": 5, "bottomDepth_m": 5}]})");
  const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(dir.read(tables::kStratigraphyRaw.file),
            testing::csv_bytes({header_line(tables::kStratigraphyRaw), "1,A,5,5"}));
  EXPECT_FALSE(dir.exists(tables::kStratigraphy.file));
}

TEST(PipelineEndToEnd, OutputsOfAnEarlierRunAreNeverTakenForThisRuns) {
  ScratchDir dir;
  // Files that this run has no chance to write, because its document lacks a stratigraphy: one
  // that is there afterwards can only be the old one. The report is not in the list, since this
  // failed run writes a new one under the same name.
  const std::vector<std::string> earlier_outputs = {tables::kStratigraphy.file, tables::kStratigraphyRaw.file,
                                                    tables::kDrillingFluidRaw.file, tables::kDeviation.file,
                                                    kDiagramFile};
  for (const std::string& stale : earlier_outputs) dir.write(stale, "from an earlier run");
  dir.write(kReportFile, "from an earlier run");
  // A file that is none of the command's outputs, to show that clearing them does not empty the
  // folder.
  dir.write("notes.txt", "kept");
  dir.write("well_data.json", R"({"wellName": "W"})");
  const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  EXPECT_EQ(result.exit_status, 1);
  for (const std::string& stale : earlier_outputs) EXPECT_FALSE(dir.exists(stale)) << stale;
  EXPECT_TRUE(dir.exists("notes.txt"));
  EXPECT_NE(dir.read(kReportFile), "from an earlier run");
}

TEST(PipelineEndToEnd, ReportModeFollowsTheConfiguredKeyWhichIsNeverShown) {
  struct Case {
    const char* key_json;
    std::vector<std::string> env;
    const char* console;
    bool detailed;
  };
  // The key in the document must equal the configured one exactly. Setting the environment
  // variable replaces the built-in key, so in the third case the latter no longer gives the
  // detailed report. JSON null and the number 0 count as missing, but the text "null" is an
  // ordinary key that does not match, and a leading space is not trimmed.
  const Case cases[] = {
      {"\"zk58697172\"", {}, "✓ 检测到详细报告生成条件，将生成详细Markdown报告", true},
      {"\"secret-2\"", {"WELL_STRUCTURE_REPORT_KEY=secret-2"}, "✓ 检测到详细报告生成条件，将生成详细Markdown报告", true},
      {"\"zk58697172\"", {"WELL_STRUCTURE_REPORT_KEY=other"},
       "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: zk58697172)", false},
      {"\"abc\"", {}, "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: abc)", false},
      {"\"null\"", {}, "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: null)", false},
      {"null", {}, "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: 缺失)", false},
      {"0", {}, "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: 缺失)", false},
      {"\" zk58697172\"", {}, "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key:  zk58697172)", false},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // Replacing zero characters inserts legendConfig in front of "totalDepth_m". The position is
    // found in a second copy of the same text, so the offset fits.
    dir.write("well_data.json", std::string(kWorkedDocument).replace(
                                    std::string(kWorkedDocument).find("\"totalDepth_m\""), 0,
                                    std::string("\"legendConfig\": {\"Key\": ") + c.key_json + "},\n  "));
    const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path(), c.env);
    EXPECT_EQ(result.exit_status, 0) << c.key_json;
    expect_lines_in_order(result.out, {c.console, c.detailed ? "✓ 详细Markdown报告已保存: well_structure_report.md"
                                                             : "✓ 简洁Markdown报告已保存: well_structure_report.md"},
                          c.key_json);
    // A key that does not match is printed as written, so its absence can be checked only where
    // the key was accepted.
    if (c.detailed) {
      const std::string key = c.env.empty() ? "zk58697172" : "secret-2";
      EXPECT_EQ(result.out.find(key), std::string::npos);
      EXPECT_EQ(dir.read(kReportFile).find(key), std::string::npos);
    }
  }
}

// The detailed report records the path the diagram drew: each coordinate
// it names is the one the console said while drawing, on the bundled
// deviated and horizontal wells alike; a well drawn straight records none.
TEST(PipelineEndToEnd, DetailedReportRecordsThePathTheConsoleSays) {
  // The expected figures belong together: R = 1.7073 / sin 35° = 2.9766, and the centre lies R to
  // the right of the kickoff, 8.1230 + 2.9766 = 11.0996. An empty list goes with the well drawn
  // straight, where the absence of the headings is checked instead.
  const struct {
    const char* example;
    const char* well_type;  // replaces the document's, when given
    std::vector<std::string> report_lines;
  } cases[] = {
      {"deviated_well.json", nullptr,
       {"- 辅助圆半径 R = (7.1618 - 5.4545) / sin(35.0°) = 2.9766cm", "- 辅助圆圆心坐标 = (11.0996, 5.4545)cm",
        "- A点坐标 = (8.6613, 7.1618)cm", "- B点坐标 = (10.0518, 9.1476)cm", "- 虚拟点坐标: (10.5915, 9.6873)cm",
        "- 造斜点坐标 = (8.1230, 5.4545)cm", "虚拟点坐标：(10.5915, 9.6873)cm"}},
      // Drawn in its 12 cm track: the centre lies right of x 9.123, not of the fixed 8.123.
      {"horizontal_well.json", nullptr, {"- 辅助圆圆心坐标 = (10.3058, 8.2770)cm", "- 造斜点坐标 = (9.1230, 8.2770)cm"}},
      {"deviated_well.json", "directional well", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example + std::string(c.well_type ? c.well_type : ""));
    ScratchDir dir;
    Json document = Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/" + c.example));
    document["legendConfig"]["Key"] = "zk58697172";
    if (c.well_type) document["wellType"] = c.well_type;
    dir.write("well_data.json", document.dump(2));
    const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
    ASSERT_TRUE(dir.exists(kDiagramFile)) << result.out;
    const std::string report = dir.read(kReportFile);
    // The added line break makes the match reach the end of the line, so extra digits or text
    // after it would fail.
    for (const std::string& line : c.report_lines) EXPECT_NE(report.find(line + "\n"), std::string::npos) << line;
    if (!c.well_type) {
      expect_lines_in_order(result.out, {"✓ 坐标计算完成并添加到报告中", "✓ 详细Markdown报告已保存: well_structure_report.md"},
                            c.example);
      // Every line the console said of the path, the report says alike.
      for (const char* said : {"✓ 辅助圆半径 R = ", "✓ 辅助圆圆心坐标 = ", "✓ A点坐标 = ", "  虚拟点坐标: "}) {
        const auto at = result.out.find(said);
        ASSERT_NE(at, std::string::npos) << said;
        const std::string line = result.out.substr(at, result.out.find('\n', at) - at);
        // find_first_not_of works on bytes: the set is the three UTF-8 bytes of the tick, and the
        // space. That strips the tick or the indent and stops at the first byte of 辅, A or 虚, none
        // of which is in the set. A label starting with one of the tick's bytes would be damaged.
        const std::string text = line.substr(line.find_first_not_of("✓ "));
        EXPECT_NE(report.find("- " + text + "\n"), std::string::npos) << text << "\n" << report;
      }
    } else {
      // Drawn straight, it has no build-up arc, nor A and B, in the report either.
      EXPECT_NE(result.out.find("✓ 直井模式：跳过坐标计算\n"), std::string::npos) << result.out;
      EXPECT_EQ(report.find("## 关键坐标计算过程"), std::string::npos) << report;
      EXPECT_EQ(report.find("## 绘图细节"), std::string::npos) << report;
    }
  }
}

// An integer too wide for 64 bits is shown as the document wrote it in the
// raw table, the console and the report, not as a real in exponent form.
TEST(PipelineEndToEnd, IntegersWiderThan64BitsKeepTheirDigits) {
  ScratchDir dir;
  // Both numbers have 30 digits, beyond the 20 of the largest unsigned 64-bit value, and as
  // doubles would come out like 1.2345678901234568e+29. The well name is a number here, not text,
  // so the console and the report have to print it digit by digit too.
  dir.write("well_data.json", R"({
    "wellName": 123456789012345678901234567890, "wellType": "straight well", "totalDepth_m": 3000,
    "stratigraphy": [{"name": "A", "topDepth_m": 0, "bottomDepth_m": 1000},
                     {"name": "B", "topDepth_m": 1000, "bottomDepth_m": 555555555555555555555555555555}]})");
  const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
  expect_lines_in_order(result.out, {"✓ 井数据加载成功: 123456789012345678901234567890"}, "console");
  EXPECT_EQ(dir.read(tables::kStratigraphyRaw.file),
            testing::csv_bytes({header_line(tables::kStratigraphyRaw), "1,A,0,1000",
                                "2,B,1000,555555555555555555555555555555"}));
  const std::string report = dir.read(kReportFile);
  EXPECT_NE(report.find("| 井名 | 123456789012345678901234567890 |"), std::string::npos) << report;
  EXPECT_NE(report.find("| 2 | B | 1000 | 555555555555555555555555555555 |"), std::string::npos) << report;
}

// A second document is never passed over: a run refuses it, a check checks it.
TEST(PipelineEndToEnd, EveryDocumentNamedIsRunOrChecked) {
  ScratchDir dir;
  dir.write("mine.json", testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
  dir.write("other.json", "{}");
  const CommandResult run = testing::run_command(testing::kPipelineExe, {"mine.json", "other.json"}, dir.path());
  // Status 2 is for a wrong command line, apart from 1 for a failed run and 3 for errors found in
  // a document. Not even a failure report appears, though mine.json is a usable document.
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.err.find("一次运行只处理一个井数据文件，却给了 2 个；多口井请用 --batch，检查多个文件请用 --check"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(dir.exists(kReportFile));

  const CommandResult check = testing::run_command(testing::kPipelineExe, {"--check", "mine.json", "other.json"}, dir.path());
  // One document with errors sets the status for the whole check. The empty object in other.json
  // has the error and mine.json passes, which gives the tally 1 + 0 + 1 = 2.
  EXPECT_EQ(check.exit_status, 3) << check.out;
  expect_lines_in_order(check.out,
                        {"== mine.json", "✓ 文档检查通过，未发现问题", "== other.json",
                         "❌ stratigraphy: 缺少 stratigraphy（地层），运行将中止，请写上 stratigraphy: [{\"name\": …, "
                         "\"topDepth_m\": …, \"bottomDepth_m\": …}]",
                         "检查了 2 个井数据文件: 1 个有错误，0 个只有警告，1 个通过"},
                        "check");
}

}  // namespace
}  // namespace well

namespace well {
namespace {

// The second command given all six paths from another folder maps every
// depth through the stratigraphy table it is given: it draws the pipeline's
// own picture, whatever folder it runs in.
TEST(PipelineEndToEnd, RedrawFromAnotherFolderMapsThroughTheGivenStratigraphyTable) {
  for (const char* example : {"horizontal_well", "straight_well"}) {
    SCOPED_TRACE(example);
    ScratchDir dir;
    // Sibling folders, so that none of the inputs lies in the folder the redraw runs in; a file
    // looked up there by its default name would be missing.
    std::filesystem::create_directories(dir / "t");
    std::filesystem::create_directories(dir / "other");
    std::filesystem::copy_file(std::string(EXAMPLES_DIR) + "/" + example + ".json", dir / "t" / "well_data.json");
    ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, dir / "t").exit_status, 0);
    // Kept as bytes for the comparison after the redraw, which requires the same input to give the
    // same PNG bytes each time.
    const std::string drawn = dir.read("t/well_structure_plot.png");

    std::vector<std::string> paths;
    // Paths are relative to the folder the command runs in, and their order matters: the mapped
    // tables in the order of kMappedTables, then the document last.
    for (const TableRecord* table : tables::kMappedTables) paths.push_back(std::string("../t/") + table->file);
    paths.push_back("../t/well_data.json");
    const CommandResult redraw = testing::run_command(testing::kPlotExe, paths, dir / "other");
    EXPECT_EQ(redraw.exit_status, 0) << redraw.out;
    EXPECT_EQ(redraw.out.find("不存在"), std::string::npos) << redraw.out;
    EXPECT_EQ(dir.read("other/well_structure_plot.png"), drawn) << "the redraw is the pipeline's picture";
  }
}

// Text from a document reaches the terminal as visible escapes; the files
// keep it as written.
TEST(PipelineEndToEnd, ControlCharactersInNamesNeverDriveTheTerminal) {
  ScratchDir dir;
  Json document = Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/straight_well.json"));
  document["wellName"] = "\x1b[31m红井\a\r\u202Egnp";
  document["stratigraphy"][0]["name"] = "abc\u202Egnp";
  dir.write("well_data.json", document.dump());
  const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.out;
  EXPECT_NE(result.out.find("✓ 井数据加载成功: \\x1b[31m红井\\x07\\x0d\\u202egnp\n"), std::string::npos) << result.out;
  // Covers the whole console, not just the line with the well name, so a layer name printed with
  // its raw override would be caught too.
  for (const char* raw : {"\x1b", "\a", "\r", "\u202E"}) EXPECT_EQ(result.out.find(raw), std::string::npos) << result.out;
  EXPECT_NE(dir.read("stratigraphy.csv").find(",abc\u202Egnp,"), std::string::npos);
  EXPECT_NE(dir.read(kReportFile).find("\x1b\\[31m红井"), std::string::npos);  // Markdown-escaped, not terminal-escaped
}

// `-o DIR` leaves the document in DIR under the name a redraw of DIR reads;
// without it a redraw of a deviated well fails, naming the missing file,
// rather than drawing the well straight.
TEST(PipelineEndToEnd, RedrawOfAnOutputFolderUsesTheDocumentCopiedThere) {
  ScratchDir dir;
  const std::string document = std::string(EXAMPLES_DIR) + "/deviated_well.json";
  const CommandResult run = testing::run_command(testing::kPipelineExe, {document, "-o", "out"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out;
  testing::expect_lines_in_order(run.out, {"✓ 井数据加载成功: 华北示例定向井-1",
                                           "✓ 井数据已复制到 out/well_data.json，可用 well_structure_plot -o out 重绘"});
  EXPECT_EQ(dir.read("out/well_data.json"), testing::read_file(document));
  const std::string drawn = dir.read("out/well_structure_plot.png");

  const CommandResult redraw = testing::run_command(testing::kPlotExe, {"-o", "out"}, dir.path());
  EXPECT_EQ(redraw.exit_status, 0) << redraw.out;
  EXPECT_EQ(dir.read("out/well_structure_plot.png"), drawn) << "the redraw is the pipeline's picture";

  // The deviation table is still there and shows a deviated well, but the document that belongs to
  // it is gone. A straight drawing would be wrong without any sign of it, so the command has to
  // fail.
  std::filesystem::remove(dir / "out" / "well_data.json");
  const CommandResult without = testing::run_command(testing::kPlotExe, {"-o", "out"}, dir.path());
  EXPECT_EQ(without.exit_status, 1) << without.out;
  testing::expect_handled(without, 1,
                          "❌ 绘图失败: 井眼轨迹表 deviationData.csv 表明这是一口定向井，但井数据 well_data.json 读取失败（"
                          "文件 out/well_data.json 不存在），没有它只能画成直井；请把该井的 JSON 文档作为第六个参数给出，"
                          "或放在输出目录中并命名为 well_data.json",
                          "deviated well without its document");
  EXPECT_EQ(dir.read("out/well_structure_plot.png"), drawn) << "a redraw that cannot draw keeps the picture";

  // The document already in the folder is neither copied nor cleared.
  std::filesystem::copy_file(document, dir / "out" / "well_data.json");
  // Input and copy target are the same file here. Clearing old outputs must not take it, or the
  // run would lose its own document.
  const CommandResult in_place = testing::run_command(testing::kPipelineExe, {"out/well_data.json", "-o", "out"}, dir.path());
  EXPECT_EQ(in_place.exit_status, 0) << in_place.out;
  EXPECT_EQ(in_place.out.find("已复制"), std::string::npos) << in_place.out;
  EXPECT_EQ(dir.read("out/well_data.json"), testing::read_file(document));
}

}  // namespace
}  // namespace well
