/*
 * Runs the two drilling-fluid stages as free functions on small documents and compares bytes,
 * messages and errors with literal expectations. Stage 1 sorts the document's sections by top
 * depth and writes the raw table; stage 2 turns that table into centimetre depths and diagram
 * positions. The link between the stages is the in-memory CsvTable that run_extract fills, so
 * stage 1 has to succeed before its table is given to run_map. Files land in a SectionScratch
 * folder made for the test or case, where their presence and content are checked afterwards.
 */
#include "extractors/drilling_fluid_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "tests/section_extractor_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::raw_table;
using testing::run_extract;
using testing::run_map;
using testing::SectionScratch;

// Headers and file names are taken from the table definitions, so these expectations follow a
// renamed column. The data rows and error texts further down are literals, column names included,
// and need editing by hand.
const std::string kRawHeader = testing::header_line(tables::kDrillingFluidRaw);
const std::string kMappedHeader = testing::header_line(tables::kDrillingFluid);
const std::string kRawFile = tables::kDrillingFluidRaw.file;
const std::string kMappedFile = tables::kDrillingFluid.file;

// The argument is pasted in as JSON text without a check, which lets the failure cases put an
// object, null or a list of numbers where a list of sections belongs.
std::string fluid_document(const std::string& sections) {
  return R"({"wellName": "W1", "drillingFluidAndPressure": )" + sections + "}";
}

// Both stages on a document; the mapped table's bytes, or "" when a stage failed.
std::string both_stages(const SectionScratch& dir) {
  // The table from the first run is the input of the second. An empty result cannot be mistaken
  // for an empty list of sections, because that still gives a header line.
  CsvTable raw;
  if (run_extract(dir, extract_drilling_fluid, &raw).failed) return "";
  if (run_map(dir, map_drilling_fluid, raw).failed) return "";
  return dir.read(kMappedFile);
}

// Sections out of order, the middle one without a pore pressure, one below the deepest layer.
TEST(DrillingFluidData, BothStagesSortSkipAndMapSections) {
  SectionScratch dir(fluid_document(R"([
    {"topDepth_m": 2990, "bottomDepth_m": 3500, "porePressure_gcm3": 1.3, "pressureWindow_gcm3": {"min": 1.35, "max": 1.5}},
    {"topDepth_m": 0, "bottomDepth_m": 1200, "porePressure_gcm3": 1, "pressureWindow_gcm3": {"min": 1.1, "max": 1.25}},
    {"topDepth_m": 1200, "bottomDepth_m": 2990, "pressureWindow_gcm3": {"min": 1.2, "max": 1.3}}])"));
  CsvTable raw;
  const auto stage1 = run_extract(dir, extract_drilling_fluid, &raw);
  ASSERT_FALSE(stage1.failed) << stage1.error;
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始钻井液数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 提取到 3 个钻井液与压力段", "✓ 原始钻井液数据已导出到 " + kRawFile,
                                           "  总共导出 3 个深度段", "✓ 第一步完成！", ""}));
  // Cells keep the document's form, so a pore pressure of 1 is written as 1, not 1.0. The section
  // without a pore pressure gets no row but still uses up its number in the sorted order, which is
  // why 1 is followed by 3.
  EXPECT_EQ(dir.read(kRawFile), csv_bytes({kRawHeader, "1,0,1200,1,1.1,1.25", "3,2990,3500,1.3,1.35,1.5"}));

  MappedWell mapped;
  const auto stage2 = run_map(dir, map_drilling_fluid, raw, &mapped);
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_EQ(stage2.console,
            console_lines({"【第二步】映射钻井液数据: " + kRawFile + " -> " + kMappedFile, "",
                           "开始从 " + kRawFile + " 读取原始数据...", "✓ 读取到 2 个钻井液段",
                           "✓ 成功加载 3 个地层映射数据", "计算映射深度...", "✓ 映射深度计算完成",
                           "✓ 映射后的钻井液数据已导出到 " + kMappedFile, "  总共导出 2 个深度段", "✓ 第二步完成！",
                           ""}));
  // Stage 2 numbers its rows afresh, 1 and 2, and writes metres times 100: 2990 and 3500 become
  // 299000.0 and 350000.0, with the difference 51000.0 beside them. The expected 11.9078 for 3500
  // m equals 10.2067 × 3500 / 3000, where 10.2067 is the position the next test expects for 3000
  // m.
  const std::string mapped_bytes =
      csv_bytes({kMappedHeader, "1,0.0,120000.0,120000.0,1.0,1.1,1.25,0.0,4.0,由地层0.0m-1200.0m映射",
                 "2,299000.0,350000.0,51000.0,1.3,1.35,1.5,9.9667,11.9078,由地层2990.0m-3500.0m映射"});
  EXPECT_EQ(dir.read(kMappedFile), mapped_bytes);
  // The rows must be present before they are dereferenced, hence ASSERT. Just the data rows are
  // compared here; the header was already covered by the byte comparison.
  ASSERT_TRUE(mapped.drilling_fluid.rows);
  EXPECT_EQ(drilling_fluid_table(*mapped.drilling_fluid.rows).rows, parse_csv_text(mapped_bytes).rows)
      << "the intervals handed on are the table written";
}

// Tops written as texts are ordered by their value, not as texts (which
// would put 1500 before 900); an empty list gives header-only tables.
TEST(DrillingFluidData, TextTopsAreOrderedByTheirValueAndAnEmptyListMapsToAHeader) {
  SectionScratch dir(fluid_document(R"([
    {"topDepth_m": "900", "bottomDepth_m": "1500", "porePressure_gcm3": 1.1, "pressureWindow_gcm3": {"min": 1.2, "max": 1.3}},
    {"topDepth_m": "1500", "bottomDepth_m": "3000", "porePressure_gcm3": 1.2, "pressureWindow_gcm3": {"min": 1.3, "max": 1.4}},
    {"topDepth_m": "0", "bottomDepth_m": "900", "porePressure_gcm3": 1.0, "pressureWindow_gcm3": {"min": 1.1, "max": 1.2}}])"));
  EXPECT_EQ(both_stages(dir),
            csv_bytes({kMappedHeader, "1,0.0,90000.0,90000.0,1.0,1.1,1.2,0.0,3.0,由地层0.0m-900.0m映射",
                       "2,90000.0,150000.0,60000.0,1.1,1.2,1.3,3.0,5.0,由地层900.0m-1500.0m映射",
                       "3,150000.0,300000.0,150000.0,1.2,1.3,1.4,5.0,10.2067,由地层1500.0m-3000.0m映射"}));
  // The helper returns the mapped table alone, so the raw one is read from the folder it left
  // behind. Quoted depths lose their quotes, while 1.0 keeps its decimal.
  EXPECT_EQ(dir.read(kRawFile), csv_bytes({kRawHeader, "1,0,900,1.0,1.1,1.2", "2,900,1500,1.1,1.2,1.3",
                                           "3,1500,3000,1.2,1.3,1.4"}));

  SectionScratch empty(fluid_document("[]"));
  EXPECT_EQ(both_stages(empty), csv_bytes({kMappedHeader}));
  EXPECT_EQ(empty.read(kRawFile), csv_bytes({kRawHeader}));
}

// A cell is written as the document gives it; only stage 2 asks for a number.
TEST(DrillingFluidData, RawCellsKeepTheDocumentFormAndStageTwoReadsThem) {
  struct Case {
    const char* section;
    const char* raw_row;
    const char* mapped_row;  // nullptr: stage 2 fails with `error`
    const char* error;
  };
  // The first case mixes a quoted depth with 3000.0 and both keep their form. The second needs a
  // lone section: beside another one, a top that is no number is already refused by the sort in
  // stage 1. In the third a null minimum becomes an empty cell, whereas a missing key would fail
  // stage 1.
  const Case cases[] = {
      {R"({"topDepth_m": "1500", "bottomDepth_m": 3000.0, "porePressure_gcm3": 1.05,
           "pressureWindow_gcm3": {"min": 1.1, "max": 1.25}})",
       "1,1500,3000.0,1.05,1.1,1.25",
       "1,150000.0,300000.0,150000.0,1.05,1.1,1.25,5.0,10.2067,由地层1500.0m-3000.0m映射", nullptr},
      {R"({"topDepth_m": "abc", "bottomDepth_m": 3000, "porePressure_gcm3": 1.05,
           "pressureWindow_gcm3": {"min": 1.1, "max": 1.25}})",
       "1,abc,3000,1.05,1.1,1.25", nullptr, "读取原始CSV文件失败: 第 1 行的 '顶部深度_m' 不是数字: 'abc'"},
      {R"({"topDepth_m": 0, "bottomDepth_m": 3000, "porePressure_gcm3": 1.05,
           "pressureWindow_gcm3": {"min": null, "max": 1.25}})",
       "1,0,3000,1.05,,1.25", nullptr, "读取原始CSV文件失败: 第 1 行的 '泥浆密度窗口最小值_gcm3' 为空，需要一个数字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw_row);
    SectionScratch dir(fluid_document(std::string("[") + c.section + "]"));
    CsvTable raw;
    const auto stage1 = run_extract(dir, extract_drilling_fluid, &raw);
    ASSERT_FALSE(stage1.failed) << stage1.error;
    EXPECT_EQ(dir.read(kRawFile), csv_bytes({kRawHeader, c.raw_row}));

    MappedWell mapped;
    const auto stage2 = run_map(dir, map_drilling_fluid, raw, &mapped);
    if (c.mapped_row) {
      ASSERT_FALSE(stage2.failed) << stage2.error;
      EXPECT_EQ(dir.read(kMappedFile), csv_bytes({kMappedHeader, c.mapped_row}));
    } else {
      EXPECT_EQ(stage2.error, c.error);
      EXPECT_EQ(stage2.console.find("❌"), std::string::npos) << stage2.console;  // the driver says it, once
      // A refused cell must leave nothing for later steps: no mapped file in the folder and no
      // rows in the MappedWell, which is declared anew for each case.
      EXPECT_FALSE(dir.exists(kMappedFile));
      EXPECT_FALSE(mapped.drilling_fluid.rows);
    }
  }
}

TEST(DrillingFluidData, StageOneFailuresAreNamedAndLeaveTheTableUnderItsNameAsItWas) {
  // A valid section placed before the malformed one, so that the export has a good first section
  // behind it when it fails on section 2.
  const std::string good = R"({"topDepth_m": 0, "bottomDepth_m": 1000, "porePressure_gcm3": 1.0,
                               "pressureWindow_gcm3": {"min": 1.1, "max": 1.2}})";
  struct Case {
    std::string document;
    std::string error;
  };
  // The cases follow the order of work: finding the field, sorting, then exporting. Item numbers
  // count from 1, and just the export errors carry the prefix about the raw CSV file. A top-level
  // array gives the same message as an object without the field.
  const Case cases[] = {
      {"{}", "JSON数据中缺少 'drillingFluidAndPressure' 字段"},
      {"[1, 2]", "JSON数据中缺少 'drillingFluidAndPressure' 字段"},
      {fluid_document("{}"), "drillingFluidAndPressure字段应该是一个列表"},
      {fluid_document("null"), "drillingFluidAndPressure字段应该是一个列表"},
      {fluid_document("[5]"), "第 1 项不是对象，无法按 'topDepth_m' 排序"},
      {fluid_document(R"([{"topDepth_m": 0}, {"bottomDepth_m": 10}])"), "第 2 项缺少 'topDepth_m' 字段，无法排序"},
      {fluid_document(R"([{"topDepth_m": 0}, {"topDepth_m": "五百"}])"),
       "第 2 项的 'topDepth_m' 不是数字，无法排序: 五百"},
      {fluid_document(R"([{"topDepth_m": "0"}, {"topDepth_m": null}])"), "第 2 项的 'topDepth_m' 不是数字，无法排序: null"},
      {fluid_document("[" + good + R"(, {"topDepth_m": 1000, "bottomDepth_m": 2000, "porePressure_gcm3": 1.1,
                                        "pressureWindow_gcm3": "1.2-1.3"}])"),
       "导出原始CSV文件失败: 第 2 段的泥浆密度窗口 'pressureWindow_gcm3' 应该是一个对象，实际为: 1.2-1.3"},
      {fluid_document("[" + good + R"(, {"topDepth_m": 1000, "bottomDepth_m": 2000, "porePressure_gcm3": 1.1,
                                        "pressureWindow_gcm3": {"min": 1.2}}])"),
       "导出原始CSV文件失败: 第 2 段的泥浆密度窗口 'pressureWindow_gcm3' 缺少 'max'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    SectionScratch dir(c.document);
    // A table failed part way leaves none of its rows: what stood under the
    // name stays, and no temporary file is left beside it.
    dir.write(kRawFile, "earlier table");
    const auto outcome = run_extract(dir, extract_drilling_fluid);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.console.find("❌"), std::string::npos) << outcome.console;  // the driver says it, once
    EXPECT_EQ(dir.read(kRawFile), "earlier table");
    // A leftover temporary file would raise this count to three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // document, raw table
  }
}

TEST(DrillingFluidData, StageTwoFailureWritesNoMappedTable) {
  SectionScratch dir;
  // The table is built by hand, so stage 1 plays no part. It stops after the two depth columns,
  // and the error names the pore pressure, the first of the columns it lacks.
  const auto outcome =
      run_map(dir, map_drilling_fluid, raw_table(tables::kDrillingFluidRaw, {"序号,顶部深度_m,底部深度_m", "1,0,1000"}));
  EXPECT_EQ(outcome.error, "读取原始CSV文件失败: 缺少列 '孔隙压力_gcm3'");
  EXPECT_EQ(outcome.console.find("❌"), std::string::npos) << outcome.console;  // the driver says it, once
  EXPECT_FALSE(dir.exists(kMappedFile));
}

}  // namespace
}  // namespace well
