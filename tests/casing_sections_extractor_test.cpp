/*
 * Runs CasingSectionsExtractor on small JSON documents in a scratch folder and compares its
 * console text, errors and CSV bytes with literal expectations. The two-step route writes a raw
 * table with process_step1_extract, then process_step2_map reads that table from disk, so the
 * second step needs the first to have run. The single-pass route, process, goes from the document
 * to a table of its own layout, and validate_data is also tried alone. A new extractor is built
 * for each call, so the two steps share nothing but the files.
 */
#include "extractors/casing_sections_extractor.h"

#include <gtest/gtest.h>

#include "tests/section_extractor_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::run_captured;
using testing::SectionScratch;

// Headers come from the table records, so a renamed column changes the expected bytes along with
// the output. The data rows in the tests are literal and must be edited by hand when a column is
// added or moved.
const std::string kRawHeader = testing::header_line(tables::kCasingSectionsRaw);
const std::string kMappedHeader = testing::header_line(tables::kCasingSections);

// The argument is pasted in as raw JSON, not quoted, so a caller can pass a list or, to provoke an
// error, a value of another type.
std::string casing_document(const std::string& sections) {
  return R"({"wellboreStructure": {"holeSections": [], "casingSections": )" + sections + "}}";
}

// Ordered by shoe: a deep liner with a shallower shoe comes before a surface
// string, equal shoes keep document order, a string without a top is left out.
TEST(CasingSectionsExtractor, BothStagesOrderByShoeAndScaleOuterDiameters) {
  // Numbers are given after sorting and before the string without a top is dropped. The shoes sort
  // as 500, 1000, 2990, 3000, 3000, 3500, and the 1000 m string holds number 2, so the raw rows
  // run 1, 3, 4, 5, 6.
  SectionScratch dir(casing_document(R"([
    {"topDepth_m": 2800, "bottomDepth_m": 3500, "od_mm": 177.8, "note_in": "尾管"},
    {"topDepth_m": 0, "bottomDepth_m": 3000, "od_mm": 244.5, "note_in": "技术套管A"},
    {"topDepth_m": 0, "bottomDepth_m": 500, "od_mm": 339.7, "note_in": "表层套管"},
    {"bottomDepth_m": 1000, "od_mm": 273.1, "note_in": "无顶深"},
    {"topDepth_m": 0, "bottomDepth_m": 3000, "od_mm": 244.5, "note_in": "技术套管B"},
    {"topDepth_m": 2500, "bottomDepth_m": 2990, "od_mm": 193.7, "note_in": "短尾管"}])"));
  const std::string raw = dir.at(tables::kCasingSectionsRaw.file);
  const std::string mapped = dir.at(tables::kCasingSections.file);

  const auto stage1 = run_captured([&](Console& console) { CasingSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(raw); });
  ASSERT_FALSE(stage1.failed) << stage1.error;
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始套管段数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 提取到 6 个套管段", "✓ 原始套管段数据已导出到 " + raw,
                                           "  总共导出 6 个套管段", "✓ 第一步完成！", ""}));
  EXPECT_EQ(dir.read(tables::kCasingSectionsRaw.file),
            csv_bytes({kRawHeader, "1,0,500,339.7,表层套管", "3,2500,2990,193.7,短尾管", "4,0,3000,244.5,技术套管A",
                       "5,0,3000,244.5,技术套管B", "6,2800,3500,177.8,尾管"}));

  // Stage two reads the raw file that stage one has just written, so this call cannot move above
  // it.
  const auto stage2 =
      run_captured([&](Console& console) { CasingSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(raw, mapped); });
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_EQ(
      stage2.console,
      console_lines({"【第二步】映射套管段数据: " + raw + " -> " + mapped, "", "开始从 " + raw + " 读取原始数据...",
                     "✓ 读取到 5 个套管段", "✓ 成功加载 3 个地层映射数据", "计算映射深度...", "✓ 映射深度计算完成",
                     "✓ 映射后的套管段数据已导出到 " + mapped, "  总共导出 5 个套管段", "✓ 第二步完成！", ""}));
  // Rows are renumbered from 1 without the gap. Depths turn from metres into centimetres (500 m is
  // 50000.0), diameters from millimetres into centimetres, and the drawn width is a twentieth of
  // that: 339.7 mm gives 33.97 cm, and 33.97 / 20 = 1.6985.
  EXPECT_EQ(
      dir.read(tables::kCasingSections.file),
      csv_bytes(
          {kMappedHeader,
           "1,0.0,50000.0,50000.0,33.97,表层套管,0.0,1.6666,1.6985,由地层0.0m-500.0m映射，外径缩放比例1:20",
           "2,250000.0,299000.0,49000.0,19.37,短尾管,8.3334,9.9667,0.9685,由地层2500.0m-2990.0m映射，外径缩放比例1:20",
           "3,0.0,300000.0,300000.0,24.45,技术套管A,0.0,10.2067,1.2225,由地层0.0m-3000.0m映射，外径缩放比例1:20",
           "4,0.0,300000.0,300000.0,24.45,技术套管B,0.0,10.2067,1.2225,由地层0.0m-3000.0m映射，外径缩放比例1:20",
           "5,280000.0,350000.0,70000.0,17.78,尾管,9.3334,11.9078,0.889,由地层2800.0m-3500.0m映射，外径缩放比例1:20"}));
}

TEST(CasingSectionsExtractor, StageOneFailuresNameTheShoeAndTheList) {
  struct Case {
    std::string document;
    std::string error;
  };
  // A missing shoe depth ends the step because it is the sort key, even in a list of one, while a
  // missing top only drops its string. The item number in the message counts from 1 in document
  // order.
  const Case cases[] = {
      {R"({"wellboreStructure": {"holeSections": []}})", "wellboreStructure中缺少 'casingSections' 字段"},
      {casing_document("\"none\""), "casingSections字段应该是一个列表"},
      {casing_document(R"([{"topDepth_m": 0, "od_mm": 339.7}])"), "第 1 项缺少 'bottomDepth_m' 字段，无法排序"},
      {casing_document(R"([{"bottomDepth_m": 500}, {"bottomDepth_m": null}])"),
       "第 2 项的 'bottomDepth_m' 不是数字，无法排序: null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    SectionScratch dir(c.document);
    const auto outcome =
        run_captured([&](Console& console) { CasingSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv")); });
    // The console has to end with the same text as the error, and no raw table may be left behind,
    // since a later stage would read it as good data.
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_TRUE(outcome.console.ends_with("❌ 第一步失败: " + c.error + "\n")) << outcome.console;
    EXPECT_FALSE(dir.exists("raw.csv"));
  }
}

TEST(CasingSectionsExtractor, SinglePassAcceptsAZeroLengthStringAndWritesOuterDiameters) {
  SectionScratch dir(casing_document(R"([
    {"topDepth_m": 0, "bottomDepth_m": 1500, "od_mm": 339.7, "note_in": "表层套管"},
    {"topDepth_m": 500, "bottomDepth_m": 500, "od_mm": 244.5, "note_in": ""}])"));
  const std::string out = dir.at(tables::kCasingSections.file);
  const auto outcome = run_captured([&](Console& console) { CasingSectionsExtractor(dir.document(), dir.depth_scale(), console).process(out); });
  ASSERT_FALSE(outcome.failed) << outcome.error;
  EXPECT_EQ(outcome.console,
            console_lines({"开始处理文件: " + dir.document(), "✓ JSON数据加载成功", "✓ 成功加载 3 个地层映射数据",
                           "✓ 提取到 2 个套管段", "开始验证套管段数据...", "✓ 套管段 1 数据有效", "✓ 套管段 2 数据有效",
                           "✓ 所有套管段数据验证通过", "计算映射深度...", "✓ 映射深度计算完成",
                           "✓ 套管段数据已成功导出到 " + out, "  总共导出 2 个套管段", "", "处理完成！"}));
  // This table keeps depths in metres where the two-step table has centimetres, but it also sorts
  // by shoe, so the 500 m string comes first although it is second in the document. An empty note
  // stays as an empty field.
  EXPECT_EQ(dir.read(tables::kCasingSections.file),
            csv_bytes({testing::header_line(tables::kCasingSectionsSinglePass),
                       "1,500,500,0,24.45,,1.6666,1.6666,1.2225", "2,0,1500,1500,33.97,表层套管,0.0,5.0,1.6985"}));
}

TEST(CasingSectionsExtractor, ValidationRejectsOnlyATopBelowTheShoe) {
  struct Case {
    std::string sections;
    std::string error;
  };
  const Case cases[] = {
      {"[]", "套管段数据为空"},
      {R"([{"topDepth_m": 600, "bottomDepth_m": 500, "od_mm": 244.5, "note_in": ""}])",
       "套管段 1 的顶部深度 (600m) 应该小于等于底部深度 (500m)"},
      {R"([{"topDepth_m": 0, "bottomDepth_m": 500, "note_in": ""}])", "套管段 1 缺少必要字段: od_mm"},
      {R"([{"bottomDepth_m": 500, "od_mm": 244.5, "note_in": ""}])", "套管段 1 缺少必要字段: topDepth_m"},
  };
  // One scratch folder serves all cases, because the sections under test are handed straight to
  // validate_data and not read from the document.
  SectionScratch dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sections);
    const auto outcome =
        run_captured([&](Console& console) { CasingSectionsExtractor(dir.document(), dir.depth_scale(), console).validate_data(Json::parse(c.sections)); });
    EXPECT_EQ(outcome.error, c.error);
  }
}

}  // namespace
}  // namespace well
