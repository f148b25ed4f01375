/*
 * Runs the hole and casing section stages in a scratch directory and pins their console lines, the
 * exact bytes of their CSV files and the values they hand on. Stage one reads the well document,
 * sorts its sections, leaves out incomplete ones and yields a raw table. Stage two takes that
 * table in memory and writes mapped depths and scaled diameters. The first tests chain both
 * stages, so stage two's input there is what stage one returned. The later ones feed one stage
 * alone with bad input and check the error text and that a failed stage leaves no output.
 */
#include "extractors/wellbore_sections.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/section_extractor_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::raw_table;
using testing::run_extract;
using testing::run_map;
using testing::SectionScratch;

// Expected first lines, built from the table definitions, so the tests pin the rows and not the
// wording of the headers. A case that drops a column spells its own header out.
const std::string kHoleRawHeader = testing::header_line(tables::kHoleSectionsRaw);
const std::string kHoleHeader = testing::header_line(tables::kHoleSections);
const std::string kCasingRawHeader = testing::header_line(tables::kCasingSectionsRaw);
const std::string kCasingHeader = testing::header_line(tables::kCasingSections);

// The argument is pasted in as JSON text and need not be a list, which lets failure cases pass an
// object or a string. The sibling list is present but empty, so an error can only come from the
// list under test. The document has no layers: the three that stage two reports do not come from
// it.
std::string hole_document(const std::string& sections) {
  return R"({"wellboreStructure": {"casingSections": [], "holeSections": )" + sections + "}}";
}

std::string casing_document(const std::string& sections) {
  return R"({"wellboreStructure": {"holeSections": [], "casingSections": )" + sections + "}}";
}

// Out of order, two equal tops (the second one without a bit size), a note
// that needs quoting, a missing note and a bottom below the deepest layer.
TEST(WellboreSections, HoleStagesSortSkipAndScaleDiameters) {
  // Sorted by top, the items stand as 0, 500 (311.2), 500 (null), 1500, 2500. The item with the
  // null bit size takes the third place before it is left out.
  SectionScratch dir(hole_document(R"([
    {"topDepth_m": 1500, "bottomDepth_m": 2500, "diameter_mm": 215.9, "note_in": "三开 \"φ215.9\", 水平段"},
    {"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5, "note_in": "一开"},
    {"topDepth_m": 500, "bottomDepth_m": 1500, "diameter_mm": 311.2, "note_in": "二开"},
    {"topDepth_m": 500, "bottomDepth_m": 1500, "diameter_mm": null, "note_in": "二开备用"},
    {"topDepth_m": 2500, "bottomDepth_m": 3000.5, "diameter_mm": 152.4, "note_in": null}])"));

  CsvTable raw;
  // The table comes back through the last argument and is stage two's input below, hence the
  // ASSERT on failure before going on.
  const auto stage1 = run_extract(dir, extract_hole_sections, &raw);
  ASSERT_FALSE(stage1.failed) << stage1.error;
  // Both counts are of the document's items, so they stay at 5 although the table has four rows;
  // stage two then reports the 4 it reads.
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始井眼段数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 提取到 5 个井眼段", "✓ 原始井眼段数据已导出到 hole_sections_raw.csv",
                                           "  总共导出 5 个井眼段", "✓ 第一步完成！", ""}));
  // Serials are places in the sorted list, given before incomplete items are left out, so 3 is
  // missing here. The quoted note has its inner quotes doubled, and the null note becomes an empty
  // cell.
  const std::string raw_bytes = csv_bytes({kHoleRawHeader, "1,0,500,444.5,一开", "2,500,1500,311.2,二开",
                                           R"(4,1500,2500,215.9,"三开 ""φ215.9"", 水平段")", "5,2500,3000.5,152.4,"});
  EXPECT_EQ(dir.read(tables::kHoleSectionsRaw.file), raw_bytes);
  EXPECT_EQ(raw.rows, parse_csv_text(raw_bytes).rows) << "the table handed on is the one written";

  MappedWell mapped;
  const auto stage2 = run_map(dir, map_hole_sections, raw, &mapped);
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_EQ(stage2.console,
            console_lines({"【第二步】映射井眼段数据: hole_sections_raw.csv -> hole_sections.csv", "",
                           "开始从 hole_sections_raw.csv 读取原始数据...", "✓ 读取到 4 个井眼段",
                           "✓ 成功加载 3 个地层映射数据", "计算映射深度...", "✓ 映射深度计算完成",
                           "✓ 映射后的井眼段数据已导出到 hole_sections.csv", "  总共导出 4 个井眼段", "✓ 第二步完成！",
                           ""}));
  // Stage two numbers the rows afresh, so raw serial 4 becomes 3. Depths go from metres to
  // centimetres (500 to 50000.0) and diameters from millimetres to centimetres, then to a
  // twentieth: 444.5 gives 44.45 and 2.2225.
  const std::string mapped_bytes = csv_bytes(
      {kHoleHeader, "1,0.0,50000.0,50000.0,44.45,一开,0.0,1.6666,2.2225,由地层0.0m-500.0m映射，直径缩放比例1:20",
       "2,50000.0,150000.0,100000.0,31.12,二开,1.6666,5.0,1.556,由地层500.0m-1500.0m映射，直径缩放比例1:20",
       R"(3,150000.0,250000.0,100000.0,21.59,"三开 ""φ215.9"", 水平段",5.0,8.3334,1.0795,)"
       "由地层1500.0m-2500.0m映射，直径缩放比例1:20",
       "4,250000.0,300050.0,50050.0,15.24,,8.3334,10.2084,0.762,由地层2500.0m-3000.5m映射，直径缩放比例1:20"});
  EXPECT_EQ(dir.read(tables::kHoleSections.file), mapped_bytes);
  // Must stop the test when unset, since the next line dereferences the rows. Turned back into a
  // table, they have to match the file cell by cell, and the hole stage must leave the casing part
  // unset.
  ASSERT_TRUE(mapped.hole_sections.rows);
  EXPECT_EQ(hole_sections_table(*mapped.hole_sections.rows).rows, parse_csv_text(mapped_bytes).rows);
  EXPECT_FALSE(mapped.casing_sections.rows);
}

// Ordered by shoe: a deep liner with a shallower shoe comes before a surface
// string, equal shoes keep document order, a string without a top is left out.
TEST(WellboreSections, CasingStagesOrderByShoeAndScaleOuterDiameters) {
  // By bottom depth the order is 500, 1000, 2990, 3000 (A), 3000 (B), 3500. The string without a
  // top still sorts, because only the bottom is compared, and it uses up serial 2.
  SectionScratch dir(casing_document(R"([
    {"topDepth_m": 2800, "bottomDepth_m": 3500, "od_mm": 177.8, "note_in": "尾管"},
    {"topDepth_m": 0, "bottomDepth_m": 3000, "od_mm": 244.5, "note_in": "技术套管A"},
    {"topDepth_m": 0, "bottomDepth_m": 500, "od_mm": 339.7, "note_in": "表层套管"},
    {"bottomDepth_m": 1000, "od_mm": 273.1, "note_in": "无顶深"},
    {"topDepth_m": 0, "bottomDepth_m": 3000, "od_mm": 244.5, "note_in": "技术套管B"},
    {"topDepth_m": 2500, "bottomDepth_m": 2990, "od_mm": 193.7, "note_in": "短尾管"}])"));
  CsvTable raw;
  const auto stage1 = run_extract(dir, extract_casing_sections, &raw);
  ASSERT_FALSE(stage1.failed) << stage1.error;
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始套管段数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 提取到 6 个套管段", "✓ 原始套管段数据已导出到 casing_sections_raw.csv",
                                           "  总共导出 6 个套管段", "✓ 第一步完成！", ""}));
  EXPECT_EQ(dir.read(tables::kCasingSectionsRaw.file),
            csv_bytes({kCasingRawHeader, "1,0,500,339.7,表层套管", "3,2500,2990,193.7,短尾管",
                       "4,0,3000,244.5,技术套管A", "5,0,3000,244.5,技术套管B", "6,2800,3500,177.8,尾管"}));

  MappedWell mapped;
  const auto stage2 = run_map(dir, map_casing_sections, raw, &mapped);
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_EQ(stage2.console,
            console_lines({"【第二步】映射套管段数据: casing_sections_raw.csv -> casing_sections.csv", "",
                           "开始从 casing_sections_raw.csv 读取原始数据...", "✓ 读取到 5 个套管段",
                           "✓ 成功加载 3 个地层映射数据", "计算映射深度...", "✓ 映射深度计算完成",
                           "✓ 映射后的套管段数据已导出到 casing_sections.csv", "  总共导出 5 个套管段",
                           "✓ 第二步完成！", ""}));
  // The shoe order is kept, so mapped tops need not ascend: 250000.0 stands before 0.0. Below 3000
  // m the expected drawing depths keep that depth's ratio: 3500 × 10.2067 / 3000 gives 11.9078.
  EXPECT_EQ(
      dir.read(tables::kCasingSections.file),
      csv_bytes(
          {kCasingHeader,
           "1,0.0,50000.0,50000.0,33.97,表层套管,0.0,1.6666,1.6985,由地层0.0m-500.0m映射，外径缩放比例1:20",
           "2,250000.0,299000.0,49000.0,19.37,短尾管,8.3334,9.9667,0.9685,由地层2500.0m-2990.0m映射，外径缩放比例1:20",
           "3,0.0,300000.0,300000.0,24.45,技术套管A,0.0,10.2067,1.2225,由地层0.0m-3000.0m映射，外径缩放比例1:20",
           "4,0.0,300000.0,300000.0,24.45,技术套管B,0.0,10.2067,1.2225,由地层0.0m-3000.0m映射，外径缩放比例1:20",
           "5,280000.0,350000.0,70000.0,17.78,尾管,9.3334,11.9078,0.889,由地层2800.0m-3500.0m映射，外径缩放比例1:20"}));
  ASSERT_TRUE(mapped.casing_sections.rows);
  EXPECT_EQ(mapped.casing_sections.rows->size(), 5u);
}

// An empty list is a success, not an error: both files are written with their header alone. The
// two console lines are searched for as one text, so the layers must be loaded right after zero
// sections are read.
TEST(WellboreSections, EmptyListGivesHeaderOnlyTablesAndStillTakesTheDepthScale) {
  SectionScratch dir(hole_document("[]"));
  CsvTable raw;
  const auto stage1 = run_extract(dir, extract_hole_sections, &raw);
  const auto stage2 = run_map(dir, map_hole_sections, raw);
  ASSERT_FALSE(stage1.failed || stage2.failed) << stage1.error << stage2.error;
  EXPECT_NE(stage2.console.find("✓ 读取到 0 个井眼段\n✓ 成功加载 3 个地层映射数据\n"), std::string::npos);
  EXPECT_EQ(dir.read(tables::kHoleSectionsRaw.file), csv_bytes({kHoleRawHeader}));
  EXPECT_EQ(dir.read(tables::kHoleSections.file), csv_bytes({kHoleHeader}));
}

// Covers each level of the document in turn: the structure, the list in it, then the sort key of
// the items, which is the top for holes and the bottom for casing. Item numbers in the messages
// count from 1 in document order.
TEST(WellboreSections, StageOneFailuresAndTheLoneNullTop) {
  struct Case {
    std::string document;
    // Both extractors share this signature, so one table of cases can drive either.
    CsvTable (*extract)(const WellDesign&, const OutputFolder&, Console&);
    std::string error;  // empty: succeeds
  };
  const Case cases[] = {
      {"{}", extract_hole_sections, "JSON数据中缺少 'wellboreStructure' 字段"},
      {R"({"wellboreStructure": [1]})", extract_hole_sections, "wellboreStructure字段应该是一个对象"},
      {R"({"wellboreStructure": {"casingSections": []}})", extract_hole_sections,
       "wellboreStructure中缺少 'holeSections' 字段"},
      {hole_document(R"({"0": {}})"), extract_hole_sections, "holeSections字段应该是一个列表"},
      {hole_document(R"([{"topDepth_m": 0}, {"bottomDepth_m": 500}])"), extract_hole_sections,
       "第 2 项缺少 'topDepth_m' 字段，无法排序"},
      {hole_document(R"([{"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5},
                         {"topDepth_m": null, "bottomDepth_m": 900, "diameter_mm": 311.2}])"),
       extract_hole_sections, "第 2 项的 'topDepth_m' 不是数字，无法排序: null"},
      // Alone, a null top needs no ordering and the item is only left out.
      {hole_document(R"([{"topDepth_m": null, "bottomDepth_m": 900, "diameter_mm": 311.2}])"), extract_hole_sections,
       ""},
      {R"({"wellboreStructure": {"holeSections": []}})", extract_casing_sections,
       "wellboreStructure中缺少 'casingSections' 字段"},
      {casing_document("\"none\""), extract_casing_sections, "casingSections字段应该是一个列表"},
      {casing_document(R"([{"topDepth_m": 0, "od_mm": 339.7}])"), extract_casing_sections,
       "第 1 项缺少 'bottomDepth_m' 字段，无法排序"},
      {casing_document(R"([{"bottomDepth_m": 500}, {"bottomDepth_m": null}])"), extract_casing_sections,
       "第 2 项的 'bottomDepth_m' 不是数字，无法排序: null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    // A fresh directory for each case, so that a file left by one case cannot satisfy or spoil the
    // check of the next.
    SectionScratch dir(c.document);
    const auto outcome = run_extract(dir, c.extract);
    EXPECT_EQ(outcome.error, c.error);
    // The extractor itself tells which raw file to look for.
    const bool hole = c.extract == extract_hole_sections;
    const std::string raw_file = hole ? tables::kHoleSectionsRaw.file : tables::kCasingSectionsRaw.file;
    if (c.error.empty()) {
      // The only succeeding case is a hole one, hence the fixed hole header; a succeeding casing
      // case would need the casing header here.
      EXPECT_EQ(dir.read(raw_file), csv_bytes({kHoleRawHeader}));
    } else {
      EXPECT_EQ(outcome.console.find("❌"), std::string::npos) << outcome.console;  // the driver says it, once
      EXPECT_FALSE(dir.exists(raw_file));
    }
  }
}

// Hands stage two raw tables written by hand, without running stage one, to reach cells and
// headers that stage one would not produce.
TEST(WellboreSections, StageTwoReadsTextDepthsAndReportsBadCells) {
  struct Case {
    const char* name;
    std::vector<std::string> raw_lines;
    const char* mapped_row;  // nullptr: fails with `error`
    std::string error;
  };
  // The first case also pins that blanks around a number are ignored (" 1500 " maps to 5.0), that
  // raw serial 7 becomes 1, and that a missing note column gives an empty note. In the others, the
  // message names the column, and for a bad cell also the data row, counted from 1 without the
  // header.
  const std::vector<Case> cases = {
      // A raw table without the note column still maps.
      {"no note column",
       {"序号,顶部深度_m,底部深度_m,直径_mm", "7, 1500 ,3000,311.2"},
       "1,150000.0,300000.0,150000.0,31.12,,5.0,10.2067,1.556,由地层1500.0m-3000.0m映射，直径缩放比例1:20",
       ""},
      {"bit size missing",
       {"序号,顶部深度_m,底部深度_m,备注_in", "1,0,500,"},
       nullptr,
       "读取原始CSV文件失败: 缺少列 '直径_mm'"},
      {"empty cell",
       {kHoleRawHeader, "1,0,,444.5,"},
       nullptr,
       "读取原始CSV文件失败: 第 1 行的 '底部深度_m' 为空，需要一个数字"},
      {"text",
       {kHoleRawHeader, "1,0,abc,444.5,"},
       nullptr,
       "读取原始CSV文件失败: 第 1 行的 '底部深度_m' 不是数字: 'abc'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionScratch dir;
    MappedWell mapped;
    const auto outcome = run_map(dir, map_hole_sections, raw_table(tables::kHoleSectionsRaw, c.raw_lines), &mapped);
    // Checked for every case: an expected error of "" means the stage must succeed.
    EXPECT_EQ(outcome.error, c.error);
    if (c.mapped_row) {
      EXPECT_EQ(dir.read(tables::kHoleSections.file), csv_bytes({kHoleHeader, c.mapped_row}));
    } else {
      EXPECT_EQ(outcome.console.find("❌"), std::string::npos) << outcome.console;  // the driver says it, once
      EXPECT_FALSE(dir.exists(tables::kHoleSections.file));
      EXPECT_FALSE(mapped.hole_sections.rows) << "a failed stage hands nothing on";
    }
  }
}

TEST(WellboreSections, MappedTableThatCannotBeWrittenIsAnExportFailure) {
  SectionScratch dir;
  // A directory under the output file's name makes the write fail while the raw table itself is
  // valid, so the error can only come from the export step.
  std::filesystem::create_directory(dir.path() / tables::kHoleSections.file);
  MappedWell mapped;
  const auto outcome = run_map(dir, map_hole_sections,
                               raw_table(tables::kHoleSectionsRaw, {kHoleRawHeader, "1,0,500,444.5,一开"}), &mapped);
  EXPECT_EQ(outcome.error, "导出映射CSV文件失败: 无法写入文件 " + dir.at(tables::kHoleSections.file) + ": 这是一个目录");
  // The mapping had worked by then, yet its rows must not be handed on when their file could not
  // be written.
  EXPECT_FALSE(mapped.hole_sections.rows);
}

}  // namespace
}  // namespace well
