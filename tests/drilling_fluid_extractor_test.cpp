/*
 * Tests the class that runs the drilling-fluid stages from file paths, and its separate check that
 * sections join without gaps. The tests construct a new extractor for each stage, so the raw CSV
 * on disk is what carries data from process_step1_extract to process_step2_map, and the first must
 * have written it before the second runs. run_captured supplies the console and records text,
 * failure and error message. A failing stage both reports its error to the caller and prints a
 * closing ❌ line, unlike the free functions in drilling_fluid_data_test.cpp, which leave that line
 * to their driver. validate_continuity takes parsed sections and needs neither stage.
 */
#include "extractors/drilling_fluid_extractor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "tests/section_extractor_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::run_captured;
using testing::SectionScratch;

const std::string kRawHeader = testing::header_line(tables::kDrillingFluidRaw);
const std::string kMappedHeader = testing::header_line(tables::kDrillingFluid);

// Takes JSON text rather than a parsed value, so a case can place something other than a list
// under the field.
std::string fluid_document(const std::string& sections) {
  return R"({"wellName": "W1", "drillingFluidAndPressure": )" + sections + "}";
}

// Sections out of order, the middle one without a pore pressure, one below the deepest layer.
TEST(DrillingFluidExtractor, BothStagesSortSkipAndMapSections) {
  SectionScratch dir(fluid_document(R"([
    {"topDepth_m": 2990, "bottomDepth_m": 3500, "porePressure_gcm3": 1.3, "pressureWindow_gcm3": {"min": 1.35, "max": 1.5}},
    {"topDepth_m": 0, "bottomDepth_m": 1200, "porePressure_gcm3": 1, "pressureWindow_gcm3": {"min": 1.1, "max": 1.25}},
    {"topDepth_m": 1200, "bottomDepth_m": 2990, "pressureWindow_gcm3": {"min": 1.2, "max": 1.3}}])"));
  // Full paths inside the scratch folder. The extractor repeats the paths it was given in its
  // messages, so the expected console text is built from these same strings.
  const std::string raw = dir.at(tables::kDrillingFluidRaw.file);
  const std::string mapped = dir.at(tables::kDrillingFluid.file);

  const auto stage1 = run_captured([&](Console& console) { DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(raw); });
  ASSERT_FALSE(stage1.failed) << stage1.error;
  // The whole console text is compared, including order and the closing blank line, so a reworded
  // or added message has to be changed here too. The count of 3 includes the section that gets no
  // row for want of a pore pressure.
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始钻井液数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 提取到 3 个钻井液与压力段", "✓ 原始钻井液数据已导出到 " + raw,
                                           "  总共导出 3 个深度段", "✓ 第一步完成！", ""}));
  EXPECT_EQ(dir.read(tables::kDrillingFluidRaw.file),
            csv_bytes({kRawHeader, "1,0,1200,1,1.1,1.25", "3,2990,3500,1.3,1.35,1.5"}));

  // A second extractor is constructed on purpose: with nothing kept from stage 1 in an object,
  // stage 2 has to get its sections from the raw file.
  const auto stage2 =
      run_captured([&](Console& console) { DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(raw, mapped); });
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_EQ(
      stage2.console,
      console_lines({"【第二步】映射钻井液数据: " + raw + " -> " + mapped, "", "开始从 " + raw + " 读取原始数据...",
                     "✓ 读取到 2 个钻井液段", "✓ 成功加载 3 个地层映射数据", "计算映射深度...", "✓ 映射深度计算完成",
                     "✓ 映射后的钻井液数据已导出到 " + mapped, "  总共导出 2 个深度段", "✓ 第二步完成！", ""}));
  // Raw numbers 1 and 3 become 1 and 2. Depths are metres times 100, followed by their difference:
  // 350000.0 - 299000.0 = 51000.0. The positions come from the fixture's depth scale, which puts
  // 1200 m at 4.0.
  EXPECT_EQ(dir.read(tables::kDrillingFluid.file),
            csv_bytes({kMappedHeader, "1,0.0,120000.0,120000.0,1.0,1.1,1.25,0.0,4.0,由地层0.0m-1200.0m映射",
                       "2,299000.0,350000.0,51000.0,1.3,1.35,1.5,9.9667,11.9078,由地层2990.0m-3500.0m映射"}));
}

// Tops written as texts are ordered by their value, not as texts (which
// would put 1500 before 900).
TEST(DrillingFluidExtractor, TextTopsAreOrderedByTheirValue) {
  SectionScratch dir(fluid_document(R"([
    {"topDepth_m": "900", "bottomDepth_m": "1500", "porePressure_gcm3": 1.1, "pressureWindow_gcm3": {"min": 1.2, "max": 1.3}},
    {"topDepth_m": "1500", "bottomDepth_m": "3000", "porePressure_gcm3": 1.2, "pressureWindow_gcm3": {"min": 1.3, "max": 1.4}},
    {"topDepth_m": "0", "bottomDepth_m": "900", "porePressure_gcm3": 1.0, "pressureWindow_gcm3": {"min": 1.1, "max": 1.2}}])"));
  // Both stages share one capture. An error in stage 1 leaves the lambda before stage 2 starts, so
  // the single check of outcome.failed covers both.
  const auto outcome = run_captured([&](Console& console) {
    DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv"));
    DrillingFluidExtractor(dir.document(), dir.depth_scale(), console)
        .process_step2_map(dir.at("raw.csv"), dir.at("out.csv"));
  });
  ASSERT_FALSE(outcome.failed) << outcome.error;
  EXPECT_EQ(dir.read("raw.csv"), csv_bytes({kRawHeader, "1,0,900,1.0,1.1,1.2", "2,900,1500,1.1,1.2,1.3",
                                            "3,1500,3000,1.2,1.3,1.4"}));
  // The lower end of a section and the top of the next get the same position, 3.0 at 900 m and 5.0
  // at 1500 m, so joined sections stay joined after mapping.
  EXPECT_EQ(dir.read("out.csv"),
            csv_bytes({kMappedHeader, "1,0.0,90000.0,90000.0,1.0,1.1,1.2,0.0,3.0,由地层0.0m-900.0m映射",
                       "2,90000.0,150000.0,60000.0,1.1,1.2,1.3,3.0,5.0,由地层900.0m-1500.0m映射",
                       "3,150000.0,300000.0,150000.0,1.2,1.3,1.4,5.0,10.2067,由地层1500.0m-3000.0m映射"}));
}

// An empty list is a valid input for both stages and gives files with just a header. The
// continuity check below treats the same list as an error.
TEST(DrillingFluidExtractor, EmptyListGivesHeaderOnlyTables) {
  SectionScratch dir(fluid_document("[]"));
  const auto outcome = run_captured([&](Console& console) {
    DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv"));
    DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(dir.at("raw.csv"), dir.at("out.csv"));
  });
  ASSERT_FALSE(outcome.failed) << outcome.error;
  EXPECT_EQ(dir.read("raw.csv"), csv_bytes({kRawHeader}));
  EXPECT_EQ(dir.read("out.csv"), csv_bytes({kMappedHeader}));
}

// A cell is written as the document gives it; only stage 2 asks for a number.
TEST(DrillingFluidExtractor, RawCellsKeepTheDocumentFormAndStageTwoReadsThem) {
  struct Case {
    const char* section;
    const char* raw_row;
    const char* mapped_row;  // nullptr: stage 2 fails with `error`
    const char* error;
  };
  // In order: a quoted depth and a 3000.0 that pass through unchanged, a top that is no number,
  // and a null minimum that turns into an empty cell. The second case works with a single section
  // because the sort in stage 1 refuses such a top when there is another section to order it
  // against.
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
    // The case holds one bare object, and the brackets added here make it a list of one section.
    SectionScratch dir(fluid_document(std::string("[") + c.section + "]"));
    const auto stage1 =
        run_captured([&](Console& console) { DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv")); });
    ASSERT_FALSE(stage1.failed) << stage1.error;
    EXPECT_EQ(dir.read("raw.csv"), csv_bytes({kRawHeader, c.raw_row}));

    const auto stage2 = run_captured([&](Console& console) {
      DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step2_map(dir.at("raw.csv"), dir.at("out.csv"));
    });
    if (c.mapped_row) {
      ASSERT_FALSE(stage2.failed) << stage2.error;
      EXPECT_EQ(dir.read("out.csv"), csv_bytes({kMappedHeader, c.mapped_row}));
    } else {
      EXPECT_EQ(stage2.error, c.error);
      // The message is searched for with its prefix and line end, so it has to stand complete on
      // the console as well as in the error handed to the caller.
      EXPECT_NE(stage2.console.find(std::string("❌ 第二步失败: ") + c.error + "\n"), std::string::npos);
      EXPECT_FALSE(dir.exists("out.csv"));
    }
  }
}

TEST(DrillingFluidExtractor, StageOneFailuresAreNamedAndLeaveTheTableUnderItsNameAsItWas) {
  // Goes in front of a malformed section, so the export fails at section 2 after a usable first
  // one. That is what makes the check on the earlier table meaningful.
  const std::string good = R"({"topDepth_m": 0, "bottomDepth_m": 1000, "porePressure_gcm3": 1.0,
                               "pressureWindow_gcm3": {"min": 1.1, "max": 1.2}})";
  struct Case {
    std::string document;
    std::string error;
  };
  // The first four cases stop at the field itself, the next four at the sort and the last two at
  // the export, whose errors alone carry the raw CSV prefix. A quoted "0" sorts well enough, but
  // null does not count as a number. A window without its max key is an error, while a max or min
  // of null would be written as an empty cell.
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
    dir.write("raw.csv", "earlier table");
    const auto outcome =
        run_captured([&](Console& console) { DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv")); });
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error, c.error);
    // The failure line must be the last thing printed; progress messages may come before it.
    EXPECT_TRUE(outcome.console.ends_with("❌ 第一步失败: " + c.error + "\n")) << outcome.console;
    EXPECT_EQ(dir.read("raw.csv"), "earlier table");
    // The depth scale is counted because dir.depth_scale() was asked for above. A temporary file
    // left over from the export would make it four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);  // document, scale, raw.csv
  }
}

TEST(DrillingFluidExtractor, UnreadableDocumentFailsStageOne) {
  // The list is never closed, so parsing fails before the field can be looked up.
  SectionScratch dir("{\"drillingFluidAndPressure\": [");
  const auto malformed =
      run_captured([&](Console& console) { DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv")); });
  // The rest of the message is the parser's own wording, so just the prefix is fixed. The next
  // check then reuses the full captured error to show that the console says the same.
  EXPECT_TRUE(malformed.error.starts_with("JSON文件格式错误: ")) << malformed.error;
  EXPECT_TRUE(malformed.console.ends_with("❌ 第一步失败: " + malformed.error + "\n"));

  const std::string missing = dir.at("no_such.json");
  const auto absent = run_captured([&](Console& console) { DrillingFluidExtractor(missing, dir.depth_scale(), console).process_step1_extract(dir.at("raw.csv")); });
  EXPECT_EQ(absent.error, "文件 " + missing + " 不存在");
  // Both runs were given raw.csv as their target, so this one check covers the malformed and the
  // absent document.
  EXPECT_FALSE(dir.exists("raw.csv"));
}

TEST(DrillingFluidExtractor, StageTwoFailuresWriteNoMappedTable) {
  struct Case {
    const char* name;
    std::vector<std::string> raw_lines;  // empty: no raw table
    bool with_depth_scale;
    std::string error;  // "{raw}" and "{scale}" stand for the paths
  };
  // Each case takes away one input and leaves the others usable, so the error can have one cause.
  // The last has a complete raw table, which shows that the missing scale alone stops the stage.
  const std::vector<Case> cases = {
      {"raw missing", {}, true, "原始数据文件 {raw} 不存在"},
      {"column missing",
       {"序号,顶部深度_m,底部深度_m", "1,0,1000"},
       true,
       "读取原始CSV文件失败: 缺少列 '孔隙压力_gcm3'"},
      {"depth scale missing", {kRawHeader, "1,0,1000,1.0,1.1,1.2"}, false, "地层映射文件 {scale} 不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionScratch dir;
    if (!c.raw_lines.empty()) dir.write("raw.csv", csv_bytes(c.raw_lines));
    // For the missing case the path names a file that was not created, and dir.depth_scale() is
    // not called.
    const std::string scale = c.with_depth_scale ? dir.depth_scale() : dir.at("missing_scale.csv");
    const auto outcome = run_captured(
        [&](Console& console) { DrillingFluidExtractor(dir.document(), scale, console).process_step2_map(dir.at("raw.csv"), dir.at("out.csv")); });
    // The scratch paths are not known when the table of cases is built, so they are filled in
    // here. The counts 5 and 7 are the lengths of "{raw}" and "{scale}" and must change with them.
    // One replacement each is enough, as no message holds a placeholder twice.
    std::string error = c.error;
    if (auto at = error.find("{raw}"); at != std::string::npos) error.replace(at, 5, dir.at("raw.csv"));
    if (auto at = error.find("{scale}"); at != std::string::npos) error.replace(at, 7, scale);
    EXPECT_EQ(outcome.error, error);
    EXPECT_TRUE(outcome.console.ends_with("❌ 第二步失败: " + error + "\n")) << outcome.console;
    EXPECT_FALSE(dir.exists("out.csv"));
  }
}

TEST(DrillingFluidExtractor, ContinuityAcceptsJoinedSectionsInAnyOrder) {
  SectionScratch dir;
  // The deeper section comes first, yet the message speaks of section 1 joining section 2:
  // numbering follows the order by depth. Two sections have one joint and so give one line.
  const Json sections = Json::parse(R"([
    {"topDepth_m": 1500, "bottomDepth_m": 3000.0, "porePressure_gcm3": 1.1, "pressureWindow_gcm3": {"min": 1.2, "max": 1.3}},
    {"topDepth_m": 0, "bottomDepth_m": 1500, "porePressure_gcm3": 1.0, "pressureWindow_gcm3": {"min": 1.1, "max": 1.2}}])");
  // Starts as false, so the result can become true just by the check returning it.
  bool valid = false;
  const auto outcome = run_captured([&](Console& console) {
    valid = DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).validate_continuity(sections);
  });
  ASSERT_FALSE(outcome.failed) << outcome.error;
  EXPECT_TRUE(valid);
  EXPECT_EQ(outcome.console, console_lines({"开始验证钻井液与压力数据连续性...", "✓ 第 1 段与第 2 段连续",
                                            "✓ 所有钻井液与压力数据连续性验证通过"}));
}

TEST(DrillingFluidExtractor, ContinuityRejectsGapsOverlapsAndMalformedSections) {
  const std::string complete = R"("porePressure_gcm3": 1.0, "pressureWindow_gcm3": {"min": 1.1, "max": 1.2})";
  // Depths are passed as JSON text so that a case can give a quoted "0" as well as a number. A
  // non-empty rest replaces the pressure fields, which is how a case leaves one out.
  const auto section = [&](const std::string& top, const std::string& bottom, const std::string& rest = "") {
    return R"({"topDepth_m": )" + top + R"(, "bottomDepth_m": )" + bottom + ", " + (rest.empty() ? complete : rest) +
           "}";
  };
  struct Case {
    std::string sections;
    std::string error;
  };
  // Neighbours must match exactly, with no tolerance: even 1500.000000001 against 1500 is refused,
  // and the difference prints as 9.999894245993346e-10 because of rounding in doubles. A gap and
  // an overlap are both reported as a positive difference, 1600 - 1500 = 100 and 1500.5 - 1500 =
  // 0.5. The check is stricter than stage 1: a top equal to its bottom, a quoted depth and a
  // missing pore pressure are errors here, though stage 1 accepts quoted depths and skips a
  // section without a pore pressure.
  const Case cases[] = {
      {"[]", "钻井液与压力数据为空"},
      {"[" + section("0", "1500") + "," + section("1600", "3000") + "]",
       "钻井液与压力数据连续性验证失败！\n第 1 段的底部深度 (1500m) 与第 2 段的顶部深度 (1600m) 不连续\n深度差异: "
       "100m"},
      {"[" + section("1500", "3000") + "," + section("0", "1500.5") + "]",
       "钻井液与压力数据连续性验证失败！\n第 1 段的底部深度 (1500.5m) 与第 2 段的顶部深度 (1500m) 不连续\n深度差异: "
       "0.5m"},
      {"[" + section("0", "1500.000000001") + "," + section("1500", "3000") + "]",
       "钻井液与压力数据连续性验证失败！\n第 1 段的底部深度 (1500.000000001m) 与第 2 段的顶部深度 (1500m) "
       "不连续\n深度差异: 9.999894245993346e-10m"},
      {"[" + section("1000", "1000") + "]", "钻井液段 1 的顶部深度 (1000m) 应该小于底部深度 (1000m)"},
      {"[" + section("\"0\"", "1000") + "]", "钻井液段 1 的顶部深度 (0m) 与底部深度 (1000m) 无法比较，应为数字"},
      {"[" + section("0", "1000", R"("pressureWindow_gcm3": {"min": 1.1, "max": 1.2})") + "]",
       "钻井液段 1 缺少必要字段: porePressure_gcm3"},
      {"[" + section("0", "1000", R"("porePressure_gcm3": 1.0, "pressureWindow_gcm3": {"min": 1.1})") + "]",
       "钻井液段 1 的泥浆密度窗口格式错误"},
      {"[" + section("0", "1000") + R"(, {"bottomDepth_m": 2000}])", "钻井液段 2 缺少必要字段: topDepth_m"},
  };
  // One folder serves all the cases, because the sections reach the check already parsed and not
  // through the document file.
  SectionScratch dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sections);
    // The returned value is dropped, since a rejection is expected to arrive as an error with its
    // message.
    const auto outcome = run_captured([&](Console& console) {
      DrillingFluidExtractor(dir.document(), dir.depth_scale(), console).validate_continuity(Json::parse(c.sections));
    });
    EXPECT_EQ(outcome.error, c.error);
  }
}

}  // namespace
}  // namespace well
