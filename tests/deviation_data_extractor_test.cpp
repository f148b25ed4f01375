// Stage 1 of the deviation data (the raw table) and the single-pass route
// with its validation in metres.
#include "extractors/deviation_data_extractor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/deviation_test_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::header_line;
using testing::DeviationScratch;
using testing::deviation_document;
using testing::kRawDeviationHeader;
using testing::Outcome;
using testing::run_captured;

// Stage 1 copies cells rather than interpreting them, so this test pins which keys survive. The
// document lists its keys out of table order, with an empty distance, a null A and a key the table
// does not know, and three rows remain.
TEST(DeviationDataExtractor, RawTableHoldsTheGivenValuesInTableOrder) {
  DeviationScratch dir(deviation_document(R"("deviated well")", R"({
      "DistanceAB_m": "", "targetPointB_m": 2600, "targetPointA_m": null,
      "deviationAngle_deg": 30.5, "kickoffPoint_m": 1500, "note": "ignored"})"));
  // A failure comes back in the Outcome instead of as an exception, so it has to be checked before
  // the console and the table are worth comparing.
  const Outcome stage1 = dir.extract();
  ASSERT_FALSE(stage1.failed) << stage1.error;
  // The whole console text is compared, so a reordered, missing or extra message fails the test.
  // The count of 3 is that of the rows written, not of the seven parameters the stage can write.
  EXPECT_EQ(stage1.console, console_lines({"【第一步】提取原始井斜数据: " + dir.document(), "✓ JSON数据加载成功",
                                           "✓ 井斜数据提取成功", "✓ 原始井斜数据已导出到 " + dir.raw(),
                                           "  总共导出 3 个参数", "✓ 第一步完成！", ""}));
  // B, angle and kickoff in the JSON come out as kickoff, angle and B. The numbers 1500 and 30.5
  // are written as given, with no decimal added and no conversion.
  EXPECT_EQ(dir.read(tables::kDeviationRaw.file),
            csv_bytes({kRawDeviationHeader, "造斜点深度,1500,m", "井斜角度,30.5,deg", "目标点B深度,2600,m"}));
}

// Values keep their JSON form; only absent, null, "" and any casing of
// "null" are missing. A straight well is copied like any other.
TEST(DeviationDataExtractor, RawCellsKeepTheDocumentForm) {
  // The first two members are raw JSON, so a text value needs its own quotes inside the raw
  // string. The rows leave out the header, which the loop puts in front.
  struct Case {
    const char* well_type;
    const char* deviation;
    std::vector<std::string> rows;
  };
  // An empty sub-document is valid and gives a table with no rows. Zero is a value, so B at 0
  // keeps its row while "NULL" and "Null" lose theirs. In the last case 1e3 is written as 1000.0,
  // true as True, the text "1500" without its quotes, and [1, 2] inside CSV quotes because it
  // contains a comma. Text such as abc passes too, since this stage does not ask for numbers.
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
    std::vector<std::string> lines{kRawDeviationHeader};
    // The header is expected even when there are no rows, so stage 2 still finds a readable table
    // for a document without values.
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(dir.read(tables::kDeviationRaw.file), csv_bytes(lines));
    // The newlines on both sides tie the count to a whole console line, so it cannot match inside
    // a longer message.
    EXPECT_NE(stage1.console.find("\n  总共导出 " + std::to_string(c.rows.size()) + " 个参数\n"), std::string::npos);
  }
}

// The cases work from the file inwards: no file, broken JSON, no deviationData key, then a key of
// the wrong type. A document that is itself an array is reported like one without the key, whereas
// null, a list or text under the key is a type error.
TEST(DeviationDataExtractor, StageOneFailuresAreNamedAndWriteNoTable) {
  struct Case {
    std::string document;  // nullopt-like: "" means no document file
    std::string error;     // "{doc}" stands for the document path
  };
  // The cut-off document is 18 characters long (a brace, 15 for the quoted key, a colon and a
  // space), so the error stands at column 19, just past its end. A nullptr leaves the key out,
  // unlike the text "null", which writes a JSON null.
  const Case cases[] = {
      {"", "文件 {doc} 不存在"},
      {"{\"deviationData\": ", "JSON文件格式错误: 第 1 行第 19 列: JSON语法错误"},
      {deviation_document(R"("deviated well")", nullptr), "JSON数据中缺少 'deviationData' 字段"},
      {"[1, 2]", "JSON数据中缺少 'deviationData' 字段"},
      {deviation_document(R"("deviated well")", "[800, 30]"), "deviationData字段应该是一个字典"},
      {deviation_document(R"("deviated well")", "null"), "deviationData字段应该是一个字典"},
      {deviation_document(R"("deviated well")", "\"800\""), "deviationData字段应该是一个字典"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    DeviationScratch dir(c.document);
    // The scratch object is built first because it supplies the path; removing the file afterwards
    // gives the stage a path with nothing behind it.
    if (c.document.empty()) std::filesystem::remove(dir.document());
    // The case is const and its path is known only at run time, so the placeholder is replaced in
    // a copy. The 5 below is the length of "{doc}".
    std::string error = c.error;
    if (const auto at = error.find("{doc}"); at != std::string::npos) error.replace(at, 5, dir.document());
    const Outcome stage1 = dir.extract();
    EXPECT_TRUE(stage1.failed);
    EXPECT_EQ(stage1.error, error);
    // The same text must reach the caller as the error and the console behind the stage's prefix,
    // so a change of wording has to keep both in step.
    EXPECT_NE(stage1.console.find("❌ 第一步失败: " + error + "\n"), std::string::npos) << stage1.console;
    EXPECT_FALSE(dir.exists(tables::kDeviationRaw.file));
  }
}

TEST(DeviationDataExtractor, UnwritableRawTableIsAnExportFailure) {
  DeviationScratch dir(deviation_document(R"("deviated well")", R"({"kickoffPoint_m": 800})"));
  // A directory under the table's name makes the write fail without relying on file permissions.
  // It has to exist before the stage runs, and the document is valid, so the export is the step
  // that fails.
  std::filesystem::create_directory(dir.raw());
  const Outcome stage1 = dir.extract();
  EXPECT_EQ(stage1.error, "导出原始CSV文件失败: 无法写入文件 " + dir.raw() + ": 这是一个目录");
  EXPECT_NE(stage1.console.find("❌ 第一步失败: " + stage1.error + "\n"), std::string::npos);
}

// --- single-pass route

TEST(DeviationDataExtractor, ProcessValidatesCompletesAndWritesItsOwnTable) {
  // The radius is (1500 − 1000) / 0.523599 = 954.93 m, with the angle in radians as divisor, and A
  // lies 954.93 × sin 30° = 477.46 m below the kickoff, at 1477.46 m. The distance is 2600 − 1500
  // = 1100 m. The document gives neither, so the validation has to fill both in.
  DeviationScratch dir(deviation_document(
      R"("deviated well")",
      R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30, "targetPointA_m": 1500, "targetPointB_m": 2600,
          "REAL_kickoffPoint_m": 900})"));
  const std::string out = dir.at("single_pass.csv");
  // This route reads the document itself, so no extract() call comes before it and no raw table is
  // needed.
  const Outcome outcome = run_captured([&](Console& console) { DeviationDataExtractor(dir.document(), dir.depth_scale(), console).process(out); });
  ASSERT_FALSE(outcome.failed) << outcome.error;
  // The order shows the dependencies: the validation completes the values in metres before the
  // mapping starts, and the export comes last. The kickoff is then computed from the mapped A and
  // its vertical depth. It gives the same 4.0000 cm as mapping 1000 m directly, because all three
  // depths lie on one linear stretch of the scale.
  EXPECT_EQ(outcome.console,
            console_lines({"开始处理文件: " + dir.document(), "✓ JSON数据加载成功", "✓ 成功加载 2 个地层映射数据",
                           "✓ 井斜数据提取成功", "开始验证井斜数据...", "✓ 检测到几何参数: ['kickoff', 'target_a']",
                           "✓ 根据几何关系计算A点垂深: 1477.46m", "✓ 根据A点和B点深度计算AB点距离: 1100.0m",
                           "✓ 井斜数据验证通过", "计算映射深度...", "✓ 根据几何关系计算造斜点映射深度: 4.0000cm",
                           "✓ 映射深度计算完成", "✓ 井斜数据已成功导出到 " + out, "  总共导出 7 个参数", "",
                           "处理完成！"}));
  // Values from the document keep their form (1000, 900), while computed ones are floating point:
  // 1100.0, and the vertical depth at full precision although the console rounds it to two places.
  // The mapped distance is 8.8 − 5.5 = 3.3 cm, and the angle is repeated unscaled.
  EXPECT_EQ(dir.read("single_pass.csv"),
            csv_bytes({header_line(tables::kDeviationSinglePass), "造斜点深度,1000,m,开始造斜的井深位置,4.0,cm",
                       "井斜角度,30,deg,井眼偏离垂直方向的角度,30,deg", "目标点A深度,1500,m,第一个目标深度点,5.5,cm",
                       "目标点B深度,2600,m,第二个目标深度点,8.8,cm",
                       "A点垂深,1477.464829275686,m,目标点A的垂直深度,5.4324,cm",
                       "真实造斜点深度,900,m,实际开始造斜的井深位置,3.6,cm",
                       "AB点距离,1100.0,m,目标点A到目标点B的距离（由targetPointB_m - targetPointA_m计算）,3.3,cm"}));
}

// The validation on its own: what it prints, what it writes back into the
// sub-document, and what it refuses.
TEST(DeviationDataExtractor, ValidationDefaultsCompletesAndRefuses) {
  struct Case {
    const char* label;
    std::string document;
    std::vector<std::string> lines;                           // in this order on the console
    std::vector<std::pair<std::string, std::string>> values;  // sub-document afterwards
    std::string error;                                        // "" when it passes
    bool document_gone = false;  // removed once read, before the validation reads it again
  };
  // Covers the cases that differ only in the sub-document; those that need another well type or
  // total depth call deviation_document themselves.
  const auto deviated = [](const char* data) { return deviation_document(R"("deviated well")", data); };
  // With A at 2000 m and B at 2600 m the distance is 600 m, so a given 600.0005 m is 0.0005 m off
  // and kept as given, while 600.002 m is refused. Two of A, B and the distance give the third;
  // one alone is refused. An absent kickoff is taken from totalDepth_m when there is one,
  // otherwise it is 0. A straight well gets its total depth for the depths and skips the checks
  // altogether.
  const Case cases[] = {
      {"small angle of a deviated well", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 0.5,
          "targetPointA_m": 1500, "targetPointA_verticalDepth_m": 1400, "targetPointB_m": 2600})"),
       {"✓ 定向井模式：检测到井斜角度≤1° (0.5°)，按30°处理", "✓ 检测到几何参数: ['kickoff', 'target_a', 'target_a_vertical']",
        "✓ 根据A点和B点深度计算AB点距离: 1100.0m", "✓ 井斜数据验证通过"},
       {{"deviationAngle_deg", "30.0"}, {"DistanceAB_m", "1100.0"}}, ""},
      {"horizontal well below 90°", deviation_document(R"("horizontal well")", R"({"kickoffPoint_m": 1000,
          "deviationAngle_deg": 80, "targetPointA_m": 1500, "targetPointB_m": 2600})"),
       {"⚠️ 水平井角度检查：当前角度为80度，建议检查是否为90度", "✓ 井斜数据验证通过"}, {}, ""},
      {"angle out of range", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 95})"), {}, {},
       "井斜角度应在0-90度范围内，当前值: 95度"},
      {"angle default", deviated(R"({"kickoffPoint_m": 1000, "targetPointA_m": 1500, "targetPointB_m": 2600})"),
       {"✓ 定向井模式：deviationAngle_deg为null，自动设置为45度"}, {{"deviationAngle_deg", "45.0"}}, ""},
      {"distance within a millimetre", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30,
          "targetPointA_m": 2000, "targetPointB_m": 2600, "DistanceAB_m": 600.0005})"),
       {"✓ 井斜数据验证通过"}, {{"DistanceAB_m", "600.0005"}}, ""},
      {"distance off by two millimetres", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30,
          "targetPointA_m": 2000, "targetPointB_m": 2600, "DistanceAB_m": 600.002})"),
       {}, {}, "AB点距离数据不一致: 计算值=600.0m, 提供值=600.002m"},
      {"B from A and the distance", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30,
          "targetPointA_m": 2000, "DistanceAB_m": 600})"),
       {"✓ 根据A点深度和AB点距离计算B点深度: 2600.0m"}, {{"targetPointB_m", "2600.0"}}, ""},
      {"A from B and the distance", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30,
          "targetPointB_m": 2600, "DistanceAB_m": 600})"),
       {"✓ 根据B点深度和AB点距离计算A点深度: 2000.0m"}, {{"targetPointA_m", "2000.0"}}, ""},
      {"one target only", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30, "targetPointB_m": 2600})"),
       {}, {}, "A点深度、B点深度和AB点距离中至少需要提供两个值，当前提供: ['B']"},
      {"no target at all", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30})"), {}, {},
       "A点深度、B点深度和AB点距离中至少需要提供两个值，当前提供: []"},
      {"kickoff from the real kickoff, then from A and V", deviated(R"({"REAL_kickoffPoint_m": null,
          "deviationAngle_deg": 30, "targetPointA_m": 1500, "targetPointA_verticalDepth_m": 1477.464829275686,
          "targetPointB_m": 2600})"),
       {"✓ kickoffPoint_m为空，使用REAL_kickoffPoint_m: nullm",
        "✓ 检测到几何参数: ['target_a', 'target_a_vertical']", "✓ 根据几何关系计算造斜点深度: 1000.00m"},
       {}, ""},
      {"kickoff from the total depth", deviated(R"({"deviationAngle_deg": 30, "targetPointA_m": 3100,
          "targetPointB_m": 3200})"),
       {"✓ kickoffPoint_m为空，使用totalDepth_m: 3000m"}, {{"kickoffPoint_m", "3000"}}, ""},
      {"kickoff default 0", deviation_document(R"("deviated well")", R"({"deviationAngle_deg": 30,
          "targetPointA_m": 100, "targetPointB_m": 200})", nullptr),
       {"✓ kickoffPoint_m为空，使用默认值0"}, {{"kickoffPoint_m", "0"}}, ""},
      {"depth order", deviated(R"({"kickoffPoint_m": 2000, "deviationAngle_deg": 30, "targetPointA_m": 1500,
          "targetPointB_m": 2600})"),
       {}, {}, "深度顺序错误: 造斜点(2000m) < 目标点A(1500m) <= 目标点B(2600m)"},
      {"angle given as text", deviated(R"({"kickoffPoint_m": 1000, "deviationAngle_deg": "abc"})"), {}, {},
       "井斜数据字段 deviationAngle_deg 的值不是数字: abc"},
      {"straight well", deviation_document(R"(" Straight Well ")", R"({"deviationAngle_deg": 12})", "2500.5"),
       {"✓ 直井模式：设置deviationData默认值", "  井斜角度: 0度", "  造斜点深度: 2500.5m", "  目标点A深度: 2500.5m",
        "  A点垂深: 2500.5m", "  真实造斜点深度: 2500.5m", "  目标点B深度: 2500.5m", "  AB点距离: 0m",
        "✓ 直井模式：跳过数据验证"},
       {{"deviationAngle_deg", "0"}, {"kickoffPoint_m", "2500.5"}, {"targetPointB_m", "2500.5"}, {"DistanceAB_m", "0"}},
       ""},
      {"document gone: no well type, so the angle of any other type", deviated(R"({"kickoffPoint_m": 1000,
          "targetPointA_m": 1500, "targetPointB_m": 2600})"),
       {"⚠️ 读取井类型失败: 文件 {doc} 不存在", "✓ 直井模式：deviationAngle_deg为null，设置为0度",
        "✓ 检测到几何参数: ['kickoff', 'target_a']", "⚠️ 井斜角度为0度，无法计算A点垂深",
        "✓ 根据A点和B点深度计算AB点距离: 1100.0m", "✓ 井斜数据验证通过"},
       {{"deviationAngle_deg", "0.0"}, {"DistanceAB_m", "1100.0"}}, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeviationScratch dir(c.document);
    Json document = load_json_file(dir.document());
    // A reference, not a copy: the validation writes its defaults and completions into this
    // object, and the value checks at the end of the loop read them from it.
    Json& data = document["deviationData"];
    // The validation goes back to the file for the well type. Deleting the file only after the
    // sub-document is in memory isolates that second read, whose failure is a warning and an angle
    // of 0, not an error.
    if (c.document_gone) std::filesystem::remove(dir.document());
    // Stays false when the validation throws, because the assignment in the lambda is then never
    // reached.
    bool passed = false;
    const Outcome outcome = run_captured([&](Console& console) {
      passed = DeviationDataExtractor(dir.document(), dir.depth_scale(), console).validate_deviation_data(data);
    });
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(passed, c.error.empty());
    const auto lines = testing::split_lines(outcome.console);
    // front() on an empty vector is undefined, so this check must end the test rather than merely
    // record a failure.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "开始验证井斜数据...");
    // The position only moves forward and is not reset between expected lines, which enforces
    // their order while letting other lines stand in between. Once a line is missing the position
    // is at the end, so the expected lines after it fail as well.
    std::size_t at = 0;
    for (std::string line : c.lines) {
      if (const auto doc = line.find("{doc}"); doc != std::string::npos) line.replace(doc, 5, dir.document());
      while (at < lines.size() && lines[at] != line) ++at;
      EXPECT_LT(at, lines.size()) << "missing or out of order: " << line << "\n" << outcome.console;
    }
    // Comparing text makes the kind of number count: the deviated defaults are 30.0 and 45.0,
    // while a straight well gets a plain 0.
    for (const auto& [key, text] : c.values) EXPECT_EQ(json_text(data[key]), text) << key;
  }
}

TEST(DeviationDataExtractor, SinglePassTableNotesAndAngleZero) {
  struct Case {
    const char* label;
    std::string document;
    std::vector<std::string> lines;  // must appear on the console
  };
  // A at B's depth passes because the order rule is kickoff < A <= B, and it only earns a note.
  // The second case has no well type, so its angle of 0 is not raised to 30. The geometric kickoff
  // divides by sin θ − θ, which is zero at that angle, so the directly mapped value stays.
  const Case cases[] = {
      {"A and B at the same depth",
       deviation_document(R"("deviated well")", R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30,
           "targetPointA_m": 2000, "targetPointB_m": 2000, "targetPointA_verticalDepth_m": 1900})"),
       {"  注意: 目标点A和目标点B深度相同(2000m)，AB距离为0"}},
      {"angle 0 leaves the mapped kickoff",
       deviation_document(nullptr, R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 0, "targetPointA_m": 1500,
           "targetPointB_m": 2600, "targetPointA_verticalDepth_m": 1500})"),
       {"⚠️ 井斜角度为0度，无法使用几何关系计算", "✓ 映射深度计算完成"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeviationScratch dir(c.document);
    const Outcome outcome =
        run_captured([&](Console& console) { DeviationDataExtractor(dir.document(), dir.depth_scale(), console).process(dir.mapped()); });
    ASSERT_FALSE(outcome.failed) << outcome.error;
    for (const auto& line : c.lines) {
      EXPECT_NE(outcome.console.find("\n" + line + "\n"), std::string::npos) << line << "\n" << outcome.console;
    }
  }
}

TEST(DeviationDataExtractor, SinglePassFailuresArePrintedAndPassedOn) {
  struct Case {
    const char* label;
    const char* deviation;
    bool output_is_directory;
    std::string error;  // "{out}" stands for the output path
  };
  // The cases stop the run at successive steps: extraction, validation and export. The last
  // document is valid, so only the directory in the table's place makes it fail.
  const Case cases[] = {
      {"no sub-document", nullptr, false, "JSON数据中缺少 'deviationData' 字段"},
      {"validation refuses", R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30})", false,
       "A点深度、B点深度和AB点距离中至少需要提供两个值，当前提供: []"},
      {"table not writable",
       R"({"kickoffPoint_m": 1000, "deviationAngle_deg": 30, "targetPointA_m": 1500, "targetPointB_m": 2600})", true,
       "导出CSV文件失败: 无法写入文件 {out}: 这是一个目录"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeviationScratch dir(deviation_document(R"("deviated well")", c.deviation));
    if (c.output_is_directory) std::filesystem::create_directory(dir.mapped());
    std::string error = c.error;
    if (const auto at = error.find("{out}"); at != std::string::npos) error.replace(at, 5, dir.mapped());
    const Outcome outcome =
        run_captured([&](Console& console) { DeviationDataExtractor(dir.document(), dir.depth_scale(), console).process(dir.mapped()); });
    // The caller gets the bare error and the console the same text behind this route's own prefix,
    // which differs from that of stage 1. The closing line must not follow a failure.
    EXPECT_EQ(outcome.error, error);
    EXPECT_NE(outcome.console.find("❌ 处理失败: " + error + "\n"), std::string::npos) << outcome.console;
    EXPECT_EQ(outcome.console.find("处理完成！"), std::string::npos);
  }
}

}  // namespace
}  // namespace well
