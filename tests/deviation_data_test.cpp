// Stage 1 of the deviation data: the raw table.
#include "extractors/deviation_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/deviation_test_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::DeviationScratch;
using testing::deviation_document;
using testing::kRawDeviationHeader;
using testing::Outcome;

// The document lists B before the angle and the kickoff point, yet the rows come out as kickoff,
// angle, B: the order belongs to the table, not to the JSON. The empty DistanceAB_m, the null
// targetPointA_m and the unknown key note give no row, which leaves the count of 3.
TEST(DeviationData, RawTableHoldsTheGivenValuesInTableOrder) {
  DeviationScratch dir(deviation_document(R"("deviated well")", R"({
      "DistanceAB_m": "", "targetPointB_m": 2600, "targetPointA_m": null,
      "deviationAngle_deg": 30.5, "kickoffPoint_m": 1500, "note": "ignored"})"));
  const Outcome stage1 = dir.extract();
  ASSERT_FALSE(stage1.failed) << stage1.error;
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始井斜数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 井斜数据提取成功", "✓ 原始井斜数据已导出到 " + dir.raw(),
                                           "  总共导出 3 个参数", "✓ 第一步完成！", ""}));
  EXPECT_EQ(dir.read(tables::kDeviationRaw.file),
            csv_bytes({kRawDeviationHeader, "造斜点深度,1500,m", "井斜角度,30.5,deg", "目标点B深度,2600,m"}));
}

// Values keep their JSON form; only absent, null, "" and any casing of
// "null" are missing. A straight well is copied like any other.
TEST(DeviationData, RawCellsKeepTheDocumentForm) {
  struct Case {
    const char* well_type;
    const char* deviation;
    std::vector<std::string> rows;
  };
  // 600.0 keeps its decimal and 0 stays 0, while 1e3 becomes 1000.0 and true becomes True. The
  // text "1500" loses its quotes, and the array gains CSV quotes because it holds a comma. A depth
  // of 0 is a value and is exported, unlike "NULL".
  const Case cases[] = {
      {R"("deviated well")", "{}", {}},
      {R"("deviated well")", R"({"kickoffPoint_m": "NULL", "targetPointA_m": "Null", "targetPointB_m": 0})",
       {"目标点B深度,0,m"}},
      {R"("straight well")",
       R"({"DistanceAB_m": 600.0, "REAL_kickoffPoint_m": 1e3, "targetPointA_verticalDepth_m": "1500",
           "targetPointB_m": true, "targetPointA_m": "abc", "deviationAngle_deg": 0, "kickoffPoint_m": [1, 2]})",
       {"造斜点深度,\"[1, 2]\",m", "井斜角度,0,deg", "目标点A深度,abc,m", "目标点B深度,True,m", "A点垂深,1500,m",
        "真实造斜点深度,1000.0,m", "AB点距离,600.0,m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deviation);
    DeviationScratch dir(deviation_document(c.well_type, c.deviation));
    const Outcome stage1 = dir.extract();
    ASSERT_FALSE(stage1.failed) << stage1.error;
    // The header is expected in each case, so an empty deviationData gives a table with a header
    // and no rows rather than no file.
    std::vector<std::string> lines{kRawDeviationHeader};
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(dir.read(tables::kDeviationRaw.file), csv_bytes(lines));
    // The count is of data rows without the header, here 0, 1 and 7; the line breaks on both sides
    // pin the whole console line.
    EXPECT_NE(stage1.console.find("\n  总共导出 " + std::to_string(c.rows.size()) + " 个参数\n"), std::string::npos);
  }
}

TEST(DeviationData, StageOneFailuresAreNamedAndWriteNoTable) {
  struct Case {
    std::string document;  // nullopt-like: "" means no document file
    std::string error;     // "{doc}" stands for the document path
  };
  // A root that is an array counts as a document without the field. An explicit null counts as
  // present but of the wrong type, so it gets the dictionary message, not the missing-field one.
  const Case cases[] = {
      {deviation_document(R"("deviated well")", nullptr), "JSON数据中缺少 'deviationData' 字段"},
      {"[1, 2]", "JSON数据中缺少 'deviationData' 字段"},
      {deviation_document(R"("deviated well")", "[800, 30]"), "deviationData字段应该是一个字典"},
      {deviation_document(R"("deviated well")", "null"), "deviationData字段应该是一个字典"},
      {deviation_document(R"("deviated well")", "\"800\""), "deviationData字段应该是一个字典"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    DeviationScratch dir(c.document);
    if (c.document.empty()) std::filesystem::remove(dir.document());
    std::string error = c.error;
    if (const auto at = error.find("{doc}"); at != std::string::npos) error.replace(at, 5, dir.document());
    const Outcome stage1 = dir.extract();
    EXPECT_TRUE(stage1.failed);
    EXPECT_EQ(stage1.error, error);
    EXPECT_EQ(stage1.console.find("❌"), std::string::npos) << stage1.console;  // the driver says it, once
    EXPECT_FALSE(dir.exists(tables::kDeviationRaw.file));
  }
}

TEST(DeviationData, UnwritableRawTableIsAnExportFailure) {
  DeviationScratch dir(deviation_document(R"("deviated well")", R"({"kickoffPoint_m": 800})"));
  // A directory under the table's name makes the write fail whatever permissions the user running
  // the test has.
  std::filesystem::create_directory(dir.at(dir.raw()));
  const Outcome stage1 = dir.extract();
  // The export prefix wraps the reason of the failed write, which names the full path, not the
  // bare table name used on the console.
  EXPECT_EQ(stage1.error, "导出原始CSV文件失败: 无法写入文件 " + dir.at(dir.raw()) + ": 这是一个目录");
  EXPECT_EQ(stage1.console.find("❌"), std::string::npos) << stage1.console;  // the driver says it, once
}

}  // namespace
}  // namespace well
