/*
 * Runs the hole section extractor on small documents in a scratch directory and checks its console
 * text, error messages and CSV tables. Two routes are covered. In the first, step one writes a raw
 * CSV which step two reads back and maps, so they must run in that order; in the second, a single
 * pass goes from document to mapped table in one call. A new extractor is built for each step, so
 * the sections reach step two through the raw file alone. Several failure cases also check that no
 * output file is left behind.
 */
#include "extractors/hole_sections_extractor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/section_extractor_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::run_captured;
using testing::SectionScratch;

const std::string kRawHeader = testing::header_line(tables::kHoleSectionsRaw);
const std::string kMappedHeader = testing::header_line(tables::kHoleSections);
const std::string kSinglePassHeader = testing::header_line(tables::kHoleSectionsSinglePass);

// The argument is JSON text pasted in as it stands, so a caller can pass a list or, to provoke the
// type error, an object.
std::string hole_document(const std::string& sections) {
  return R"({"wellboreStructure": {"casingSections": [], "holeSections": )" + sections + "}}";
}

// Out of order, two equal tops (the second one without a bit size), a note
// that needs quoting, a missing note and a bottom below the deepest layer.
TEST(HoleSectionsExtractor, BothStagesSortSkipAndScaleDiameters) {
  SectionScratch dir(hole_document(R"([
    {"topDepth_m": 1500, "bottomDepth_m": 2500, "diameter_mm": 215.9, "note_in": "三开 \"φ215.9\", 水平段"},
    {"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5, "note_in": "一开"},
    {"topDepth_m": 500, "bottomDepth_m": 1500, "diameter_mm": 311.2, "note_in": "二开"},
    {"topDepth_m": 500, "bottomDepth_m": 1500, "diameter_mm": null, "note_in": "二开备用"},
    {"topDepth_m": 2500, "bottomDepth_m": 3000.5, "diameter_mm": 152.4, "note_in": null}])"));
  const std::string raw = dir.at(tables::kHoleSectionsRaw.file);
  const std::string mapped = dir.at(tables::kHoleSections.file);

  const auto stage1 = run_captured([&](Console& console) { HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(raw); });
  ASSERT_FALSE(stage1.failed) << stage1.error;
  // Step one counts the items it found, including the one it leaves out for its null diameter, so
  // it reports 5 while the table gets four rows. Step two counts rows and reports 4.
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始井眼段数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 提取到 5 个井眼段", "✓ 原始井眼段数据已导出到 " + raw,
                                           "  总共导出 5 个井眼段", "✓ 第一步完成！", ""}));
  // Numbers are given after sorting and before skipping. The tops sort to 0, 500, 500, 1500, 2500
  // and the second 500 has no diameter, so number 3 is absent. The gap falls at 3 and not at 2
  // because equal tops keep their document order. A note with quotes and a comma is quoted with
  // its inner quotes doubled, and a null note becomes an empty cell.
  EXPECT_EQ(dir.read(tables::kHoleSectionsRaw.file),
            csv_bytes({kRawHeader, "1,0,500,444.5,一开", "2,500,1500,311.2,二开",
                       R"(4,1500,2500,215.9,"三开 ""φ215.9"", 水平段")", "5,2500,3000.5,152.4,"}));

  const auto stage2 =
      run_captured([&](Console& console) { HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(raw, mapped); });
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_EQ(
      stage2.console,
      console_lines({"【第二步】映射井眼段数据: " + raw + " -> " + mapped, "", "开始从 " + raw + " 读取原始数据...",
                     "✓ 读取到 4 个井眼段", "✓ 成功加载 3 个地层映射数据", "计算映射深度...", "✓ 映射深度计算完成",
                     "✓ 映射后的井眼段数据已导出到 " + mapped, "  总共导出 4 个井眼段", "✓ 第二步完成！", ""}));
  // Rows are renumbered 1 to 4, which closes the gap. Depths go from metres to centimetres (500
  // gives 50000.0) and the fourth column is bottom minus top. Diameters go from millimetres to
  // centimetres and are then divided by 20, so 444.5 gives 44.45 and 2.2225. Mapped depths depend
  // on the depth alone: the first bottom, 1.6666, is also the second top.
  EXPECT_EQ(
      dir.read(tables::kHoleSections.file),
      csv_bytes(
          {kMappedHeader, "1,0.0,50000.0,50000.0,44.45,一开,0.0,1.6666,2.2225,由地层0.0m-500.0m映射，直径缩放比例1:20",
           "2,50000.0,150000.0,100000.0,31.12,二开,1.6666,5.0,1.556,由地层500.0m-1500.0m映射，直径缩放比例1:20",
           R"(3,150000.0,250000.0,100000.0,21.59,"三开 ""φ215.9"", 水平段",5.0,8.3334,1.0795,)"
           "由地层1500.0m-2500.0m映射，直径缩放比例1:20",
           "4,250000.0,300050.0,50050.0,15.24,,8.3334,10.2084,0.762,由地层2500.0m-3000.5m映射，直径缩放比例1:20"}));
}

TEST(HoleSectionsExtractor, EmptyListGivesHeaderOnlyTablesAndStillLoadsTheDepthScale) {
  SectionScratch dir(hole_document("[]"));
  const auto outcome = run_captured([&](Console& console) {
    HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv"));
    HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(dir.at("raw.csv"), dir.at("out.csv"));
  });
  ASSERT_FALSE(outcome.failed) << outcome.error;
  // Searched as one string, so the two messages must be adjacent and in this order: rows are read
  // first, then the layers are loaded, even with nothing to map.
  EXPECT_NE(outcome.console.find("✓ 读取到 0 个井眼段\n✓ 成功加载 3 个地层映射数据\n"), std::string::npos);
  EXPECT_EQ(dir.read("raw.csv"), csv_bytes({kRawHeader}));
  EXPECT_EQ(dir.read("out.csv"), csv_bytes({kMappedHeader}));
}

// Item numbers in these messages count from 1 in document order, since sorting has not succeeded
// when they are raised.
TEST(HoleSectionsExtractor, StageOneFailuresAndTheLoneNullTop) {
  struct Case {
    std::string document;
    std::string error;  // empty: succeeds
    // False expects no file at all, so the error has to come before the raw table is created. True
    // expects a table holding just the header.
    bool header_written;
  };
  const Case cases[] = {
      {"{}", "JSON数据中缺少 'wellboreStructure' 字段", false},
      {R"({"wellboreStructure": [1]})", "wellboreStructure字段应该是一个对象", false},
      {R"({"wellboreStructure": {"casingSections": []}})", "wellboreStructure中缺少 'holeSections' 字段", false},
      {hole_document(R"({"0": {}})"), "holeSections字段应该是一个列表", false},
      {hole_document(R"([{"topDepth_m": 0}, {"bottomDepth_m": 500}])"), "第 2 项缺少 'topDepth_m' 字段，无法排序",
       false},
      {hole_document(R"([{"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5},
                         {"topDepth_m": null, "bottomDepth_m": 900, "diameter_mm": 311.2}])"),
       "第 2 项的 'topDepth_m' 不是数字，无法排序: null", false},
      // Alone, a null top needs no ordering and the item is only left out.
      {hole_document(R"([{"topDepth_m": null, "bottomDepth_m": 900, "diameter_mm": 311.2}])"), "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    SectionScratch dir(c.document);
    const auto outcome =
        run_captured([&](Console& console) { HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv")); });
    // Holds for the succeeding case too, where both strings are empty.
    EXPECT_EQ(outcome.error, c.error);
    if (!c.error.empty()) {
      EXPECT_TRUE(outcome.console.ends_with("❌ 第一步失败: " + c.error + "\n")) << outcome.console;
    }
    if (c.header_written) {
      EXPECT_EQ(dir.read("raw.csv"), csv_bytes({kRawHeader}));
    } else {
      EXPECT_FALSE(dir.exists("raw.csv"));
    }
  }
}

// Step two runs alone on raw tables written by the test. In the first case the file's own number 7
// is replaced by 1, the blanks around 1500 are ignored, and the absent note column gives an empty
// note. Row numbers in the messages count data rows, so the line below the header is row 1.
TEST(HoleSectionsExtractor, StageTwoReadsTextDepthsAndReportsBadCells) {
  struct Case {
    const char* name;
    std::vector<std::string> raw_lines;
    const char* mapped_row;  // nullptr: fails with `error`
    std::string error;
  };
  const std::vector<Case> cases = {
      // A raw table written by hand without the note column still maps.
      {"no note column",
       {"序号,顶部深度_m,底部深度_m,直径_mm", "7, 1500 ,3000,311.2"},
       "1,150000.0,300000.0,150000.0,31.12,,5.0,10.2067,1.556,由地层1500.0m-3000.0m映射，直径缩放比例1:20",
       ""},
      {"bit size missing",
       {"序号,顶部深度_m,底部深度_m,备注_in", "1,0,500,"},
       nullptr,
       "读取原始CSV文件失败: 缺少列 '直径_mm'"},
      {"empty cell",
       {kRawHeader, "1,0,,444.5,"},
       nullptr,
       "读取原始CSV文件失败: 第 1 行的 '底部深度_m' 为空，需要一个数字"},
      {"text", {kRawHeader, "1,0,abc,444.5,"}, nullptr, "读取原始CSV文件失败: 第 1 行的 '底部深度_m' 不是数字: 'abc'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionScratch dir;
    dir.write("raw.csv", csv_bytes(c.raw_lines));
    const auto outcome = run_captured([&](Console& console) {
      HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(dir.at("raw.csv"), dir.at("out.csv"));
    });
    EXPECT_EQ(outcome.error, c.error);
    if (c.mapped_row) {
      EXPECT_EQ(dir.read("out.csv"), csv_bytes({kMappedHeader, c.mapped_row}));
    } else {
      EXPECT_TRUE(outcome.console.ends_with("❌ 第二步失败: " + c.error + "\n")) << outcome.console;
      // The raw table must be read and checked before the output is opened, or a bad cell would
      // leave a file here.
      EXPECT_FALSE(dir.exists("out.csv"));
    }
  }
}

TEST(HoleSectionsExtractor, MappedTableThatCannotBeWrittenIsAnExportFailure) {
  SectionScratch dir;
  dir.write("raw.csv", csv_bytes({kRawHeader, "1,0,500,444.5,一开"}));
  // A directory standing in the output's place makes the write fail for every user, whereas
  // permission bits would not stop root. The raw row is valid, so the export is the step that
  // fails.
  std::filesystem::create_directory(dir.path() / "out.csv");
  const auto outcome = run_captured([&](Console& console) {
    HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(dir.at("raw.csv"), dir.at("out.csv"));
  });
  EXPECT_EQ(outcome.error, "导出映射CSV文件失败: 无法写入文件 " + dir.at("out.csv") + ": 这是一个目录");
}

TEST(HoleSectionsExtractor, SinglePassValidatesAndWritesDocumentDepths) {
  SectionScratch dir(hole_document(R"([
    {"topDepth_m": 500, "bottomDepth_m": 1500.5, "diameter_mm": 311.2, "note_in": "二开"},
    {"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5, "note_in": "一开"}])"));
  const std::string out = dir.at(tables::kHoleSections.file);
  const auto outcome = run_captured([&](Console& console) { HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process(out); });
  ASSERT_FALSE(outcome.failed) << outcome.error;
  // The order matters here: the layers load before the sections are extracted, and validation
  // finishes before mapping starts.
  EXPECT_EQ(outcome.console,
            console_lines({"开始处理文件: " + dir.document(), "✓ JSON数据加载成功", "✓ 成功加载 3 个地层映射数据",
                           "✓ 提取到 2 个井眼段", "开始验证井眼段数据...", "✓ 井眼段 1 数据有效", "✓ 井眼段 2 数据有效",
                           "✓ 所有井眼段数据验证通过", "计算映射深度...", "✓ 映射深度计算完成",
                           "✓ 井眼段数据已成功导出到 " + out, "  总共导出 2 个井眼段", "", "处理完成！"}));
  // Unlike step two, this route keeps depths in the document's metres and number form, so the
  // length is 1500.5 - 500 = 1000.5, and it writes no closing remark. Diameters are still
  // converted and scaled: 311.2 gives 31.12 and 1.556.
  EXPECT_EQ(dir.read(tables::kHoleSections.file), csv_bytes({kSinglePassHeader, "1,0,500,500,44.45,一开,0.0,1.6666,2.2225",
                                                      "2,500,1500.5,1000.5,31.12,二开,1.6666,5.0017,1.556"}));
}

TEST(HoleSectionsExtractor, SinglePassRejectsWhatTheStagesLetThrough) {
  // The note is a whole JSON fragment with its leading comma, so passing an empty string removes
  // the key and not just its value. The default is an empty note, which counts as present: items
  // using it get as far as the depth check.
  const auto item = [](const std::string& top, const std::string& bottom,
                       const std::string& note = R"(, "note_in": "")") {
    return R"({"topDepth_m": )" + top + R"(, "bottomDepth_m": )" + bottom + R"(, "diameter_mm": 215.9)" + note + "}";
  };
  struct Case {
    std::string sections;
    std::string error;
  };
  // An empty list fails here although both stages accept it. The top must be strictly less than
  // the bottom, so 500 to 500 fails. In the three-item case the first two ranges overlap, yet the
  // error names item 3, whose own depths are reversed. A missing top is reported as a missing
  // field, not as the sorting error step one gives.
  const Case cases[] = {
      {"[]", "井眼段数据为空"},
      {"[" + item("0", "500", "") + "]", "井眼段 1 缺少必要字段: note_in"},
      {"[" + item("500", "500") + "]", "井眼段 1 的顶部深度 (500m) 应该小于底部深度 (500m)"},
      {"[" + item("900", "1500.5") + "," + item("0", "1000") + "," + item("1000", "900") + "]",
       "井眼段 3 的顶部深度 (1000m) 应该小于底部深度 (900m)"},
      {"[" + item("0", "500") + R"(, {"bottomDepth_m": 900}])", "井眼段 2 缺少必要字段: topDepth_m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sections);
    SectionScratch dir(hole_document(c.sections));
    const auto outcome =
        run_captured([&](Console& console) { HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).process(dir.at("out.csv")); });
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_TRUE(outcome.console.ends_with("❌ 处理失败: " + c.error + "\n")) << outcome.console;
    EXPECT_FALSE(dir.exists("out.csv"));
  }
}

// Calls the export directly, because the full pass would reject this item for its missing note
// before writing anything. The message lacks the word 映射 that step two's export error carries,
// which tells the two routes apart.
TEST(HoleSectionsExtractor, SinglePassWriteFailureIsNamed) {
  SectionScratch dir;
  std::filesystem::create_directory(dir.path() / "out.csv");
  const Json sections = Json::parse(R"([{"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5}])");
  const auto outcome = run_captured([&](Console& console) {
    const DepthScale scale = DepthMappingMixin::load_stratigraphy_mapping(dir.depth_scale(), console);
    HoleSectionsExtractor(dir.document(), dir.depth_scale(), console).export_to_csv(sections, scale, dir.at("out.csv"));
  });
  EXPECT_EQ(outcome.error, "导出CSV文件失败: 无法写入文件 " + dir.at("out.csv") + ": 这是一个目录");
}

}  // namespace
}  // namespace well
