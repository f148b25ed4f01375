// Stage 2 of the deviation data: the parameter table that the plotter and
// the report read, with its defaults, completions and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/deviation_test_fixture.h"

namespace well {
namespace {

using testing::console_lines;
using testing::csv_bytes;
using testing::DeviationScratch;
using testing::deviation_document;
using testing::mapped_deviation_table;
using testing::Outcome;

// After the name come three value cells, the unit and a note. A given depth shows its metres and
// then the mapped centimetres twice; a value filled in by a default or by geometry has null in the
// first two cells and its result in the third. The scale gives 0.4 cm per 100 m here, so 800 m
// becomes 3.2 cm.
const std::string kKickoffRow = "造斜点深度,800.0,3.2,3.2,m,由地层映射";
// An angle has no scale, so the same number stands in all three cells.
const std::string kAngleRow = "井斜角度,30.0,30.0,30.0,deg,角度值不作单位转换";
// Below 1000 m, which maps to 4.0 cm, the scale gives 0.3 cm per 100 m, so 1200 m lies at 4.0 +
// 0.6 = 4.6 cm.
const std::string kTargetARow = "目标点A深度,1200.0,4.6,4.6,m,由地层映射";
const std::string kTargetBRow = "目标点B深度,2000.0,7.0,7.0,m,由地层映射";
const std::string kVerticalARow = "A点垂深,1180.0,4.54,4.54,m,由地层映射";
// No geometry completes the real kickoff, so without a given value its row stays null but is still
// written.
const std::string kNoRealKickoffRow = "真实造斜点深度,null,null,null,m,null";
// A given distance is scaled by B's own ratio: 7.0 / 2000 = 0.0035 cm per metre, times 800 m, is
// 2.8 cm. This differs from the 2.4 cm between the mapped A and B, so the tests can tell the two
// rules apart.
const std::string kDistanceByBRow = "AB点距离,800.0,2.8,2.8,m,按目标点B (映射值7.0000cm / 原始值2000.0m)的比例映射";

// This is the fixed row order of the table, and the cases below replace rows by their index in it,
// from 0 for the kickoff to 6 for the distance. The vector copies the strings above, so it has to
// be defined after them: such constants in one file are initialised in order of definition.
const std::vector<std::string> kFullRows = {kKickoffRow, kAngleRow,         kTargetARow,    kTargetBRow,
                                            kVerticalARow, kNoRealKickoffRow, kDistanceByBRow};

// (4.6 × 0.5 − 4.54 × 0.523599) / (0.5 − 0.523599) = 3.2687 cm. Direct mapping of 800 m would give
// 3.2 cm, so the number shows which path produced it.
const std::string kKickoffCompleted = "造斜点深度,null,null,3.2687,m,通过几何关系计算（使用直接映射后的A点深度和A点垂深）";
// The radius is (4.54 − 3.2) / 0.5 = 2.68 cm, and the arc 2.68 × 0.523599 = 1.4032 cm long is
// added to the kickoff at 3.2 cm.
const std::string kTargetACompleted =
    "目标点A深度,null,null,4.6032,m,通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点垂深）";
// The inverse of the path for A: the radius is (4.6 − 3.2) / 0.523599 = 2.6738 cm, and 2.6738 ×
// 0.5 + 3.2 = 4.5369 cm.
const std::string kVerticalACompleted =
    "A点垂深,null,null,4.5369,m,通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点深度）";

// The document's values of the worked well, with some left out or replaced.
std::string deviation_json(const std::map<std::string, std::string>& changes) {
  // The values are fragments of JSON pasted in as they are, so a change to a text value must bring
  // its own quotes.
  std::vector<std::pair<std::string, std::string>> values = {
      {"kickoffPoint_m", "800"},  {"deviationAngle_deg", "30"},         {"targetPointA_m", "1200"},
      {"targetPointB_m", "2000"}, {"targetPointA_verticalDepth_m", "1180"}, {"DistanceAB_m", "800"}};
  for (const auto& [key, value] : changes) {
    bool replaced = false;
    for (auto& entry : values) {
      // The comma operator keeps both assignments under the one if.
      if (entry.first == key) entry.second = value, replaced = true;
    }
    // A key outside the six defaults, such as REAL_kickoffPoint_m, is appended instead of being
    // lost.
    if (!replaced) values.push_back({key, value});
  }
  std::string text = "{";
  for (const auto& [key, value] : values) {
    if (value.empty()) continue;  // left out
    // Looking at the text built so far, not at the loop position, keeps the commas right when the
    // first key is left out: only the brace is there, so no comma is written.
    if (text.size() > 1) text += ", ";
    text += "\"" + key + "\": " + value;
  }
  return text + "}";
}

// The non-empty console lines after the first line that starts with `from`,
// up to the first later line that starts with `to`.
std::vector<std::string> lines_between(const std::string& console, const std::string& from, const std::string& to) {
  std::vector<std::string> inside;
  bool in = false;
  for (const auto& line : testing::split_lines(console)) {
    // The opening line only sets the flag and is not collected. The closing prefix is tested from
    // the next line on, and if it never comes the rest of the console is collected.
    if (!in) {
      in = line.starts_with(from);
    } else if (line.starts_with(to)) {
      break;
    } else if (!line.empty()) {
      inside.push_back(line);
    }
  }
  // The result is empty both when the section printed nothing and when its opening line never
  // appeared.
  return inside;
}

// The console lines of the geometric completion, between its heading and
// the closing line.
std::vector<std::string> completion_lines(const std::string& console) {
  // The line about scaling a given distance is printed after the closing line, so it is not among
  // the lines returned.
  return lines_between(console, "第二步：使用直接映射值进行几何关系计算...", "✓ 映射深度计算完成");
}

// The console lines that decide the angle, between the count of raw values
// and the loading of the depth scale.
std::vector<std::string> angle_lines(const std::string& console) {
  // Matching a prefix is needed because the count that follows it changes with the document.
  return lines_between(console, "✓ 读取到 ", "✓ 成功加载 ");
}

TEST(DeviationDataMapping, GivenValuesMapDirectlyAndTheDistanceScalesByB) {
  // The string behind c_str() is a temporary that lives until the end of this statement, long
  // enough for the constructor call but not beyond it.
  DeviationScratch dir(deviation_document(R"("deviated well")", deviation_json({}).c_str()));
  // Stage 2 reads the raw table from disk, so stage 1 has to have run and succeeded first.
  ASSERT_FALSE(dir.extract().failed);
  // Receives the table the stage hands on in memory, which is checked against the same rows as the
  // file.
  std::optional<DeviationTable> made;
  const Outcome stage2 = dir.map(&made);
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_EQ(dir.read(tables::kDeviation.file), mapped_deviation_table(kFullRows));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->table().rows, parse_csv_text(mapped_deviation_table(kFullRows)).rows)
      << "the table handed on is the one written";
  // The accessor gives the final centimetres and turns a null cell into nullopt, so a missing
  // depth cannot be mistaken for depth 0.
  EXPECT_EQ(made->mapped_value(deviation::kTargetB), 7.0);
  EXPECT_EQ(made->mapped_value(deviation::kRealKickoff), std::nullopt);
  // The second step prints 7.0 − 4.6 = 2.4 cm, yet the row holds 2.8 cm: the given distance is
  // scaled after the completion has closed, and that value wins.
  EXPECT_EQ(stage2.console,
            console_lines({"【第二步】映射井斜数据: " + dir.raw() + " -> " + dir.mapped(), "",
                           "开始从 " + dir.raw() + " 读取原始数据...", "✓ 读取到 6 个井斜参数",
                           "✓ 成功加载 2 个地层映射数据", "第一步：直接映射原始数据...",
                           "  ✓ 造斜点深度直接映射: 800.0m → 3.2000cm", "  ✓ 目标点A深度直接映射: 1200.0m → 4.6000cm",
                           "  ✓ 目标点B深度直接映射: 2000.0m → 7.0000cm", "  ✓ A点垂深直接映射: 1180.0m → 4.5400cm", "",
                           "第二步：使用直接映射值进行几何关系计算...", "  ✓ 计算AB点距离映射值: 2.4000cm",
                           "    AB距离 = |7.0000 - 4.6000|", "", "✓ 映射深度计算完成",
                           "  ✓ AB距离按比例映射: 800.0m * 0.003500 = 2.8000cm",
                           "✓ 映射后的井斜数据已导出到 " + dir.mapped(), "  总共导出 7 个参数", "✓ 第二步完成！", ""}));
}

// Every completion path, each with all seven rows checked.
TEST(DeviationDataMapping, GapsAreCompletedOnTheMappedSide) {
  struct Case {
    const char* label;
    const char* well_type;
    std::map<std::string, std::string> changes;  // "" leaves the key out
    std::map<int, std::string> rows;             // rows that differ from the fully given well
    std::vector<std::string> completion;         // the completion's console lines
  };
  // Used when the document gives no distance: the difference of the mapped depths, 7.0 − 4.6 = 2.4
  // cm, then becomes the result itself.
  const std::string ab_difference = "AB点距离,null,null,2.4,m,由目标点B映射值 - 目标点A映射值计算得到";
  const std::vector<std::string> ab_lines = {"  ✓ 计算AB点距离映射值: 2.4000cm", "    AB距离 = |7.0000 - 4.6000|"};
  // The radius comes before the depth because the second formula uses it. The cases take these
  // lines singly when a distance follows and whole when there is no B to measure to.
  const std::vector<std::string> a_lines = {"  ✓ 通过几何关系计算目标点A映射值: 4.6032cm",
                                            "    R = (4.5400 - 3.2000) / sin(30.0°) = 2.6800",
                                            "    A点深度 = 2.6800 * 0.523599 + 3.2000"};
  const std::vector<std::string> vertical_a_lines = {
      "  ✓ 通过几何关系计算A点垂深映射值: 4.5369cm", "    R = (4.6000 - 3.2000) / 0.523599 = 2.6738",
      "    A点垂深 = 2.6738 * sin(30.0°) + 3.2000", "  ✓ 计算AB点距离映射值: 2.4000cm", "    AB距离 = |7.0000 - 4.6000|"};
  const std::string all_null_ab = "AB点距离,null,null,null,m,null";
  // Each gap needs the other values of the arc: with both the kickoff and A missing, nothing can
  // be solved and the distance stays null too. The ratio for a given distance comes from B, or
  // from A when B is absent, 800 × 4.6 / 1200 = 3.0667 cm. It needs a raw depth in metres, so a
  // completed A does not serve. At angle 0 the vertical depth is not completed, but the distance
  // still is. B at 3300 m lies below the last layer and is scaled in proportion, to 11.0 cm.
  const Case cases[] = {
      {"real kickoff given", R"("deviated well")", {{"REAL_kickoffPoint_m", "900"}},
       {{5, "真实造斜点深度,900.0,3.6,3.6,m,由地层映射"}}, ab_lines},
      {"no distance", R"("deviated well")", {{"DistanceAB_m", ""}}, {{6, ab_difference}}, ab_lines},
      {"no kickoff", R"("deviated well")", {{"kickoffPoint_m", ""}}, {{0, kKickoffCompleted}},
       {"  ✓ 通过几何关系计算造斜点映射值: 3.2687cm",
        "    公式: (4.6000 * sin(30.0°) - 4.5400 * 0.523599) / (sin(30.0°) - 0.523599)", "  ✓ 计算AB点距离映射值: 2.4000cm",
        "    AB距离 = |7.0000 - 4.6000|"}},
      {"no A: the given distance keeps the ratio of B", R"("deviated well")", {{"targetPointA_m", ""}},
       {{2, kTargetACompleted}},
       {a_lines[0], a_lines[1], a_lines[2], "  ✓ 计算AB点距离映射值: 2.3968cm", "    AB距离 = |7.0000 - 4.6032|"}},
      {"no A and no distance", R"("deviated well")", {{"targetPointA_m", ""}, {"DistanceAB_m", ""}},
       {{2, kTargetACompleted}, {6, "AB点距离,null,null,2.3968,m,由目标点B映射值 - 目标点A映射值计算得到"}},
       {a_lines[0], a_lines[1], a_lines[2], "  ✓ 计算AB点距离映射值: 2.3968cm", "    AB距离 = |7.0000 - 4.6032|"}},
      {"no vertical depth", R"("deviated well")", {{"targetPointA_verticalDepth_m", ""}}, {{4, kVerticalACompleted}},
       vertical_a_lines},
      {"no kickoff and no A: nothing to complete from", R"("deviated well")",
       {{"kickoffPoint_m", ""}, {"targetPointA_m", ""}, {"DistanceAB_m", ""}},
       {{0, "造斜点深度,null,null,null,m,null"}, {2, "目标点A深度,null,null,null,m,null"}, {6, all_null_ab}}, {}},
      {"no B: the distance scales by A", R"("deviated well")", {{"targetPointB_m", ""}},
       {{3, "目标点B深度,null,null,null,m,null"},
        {6, "AB点距离,800.0,3.0667,3.0667,m,按目标点A (映射值4.6000cm / 原始值1200.0m)的比例映射"}},
       {}},
      {"no B and a completed A: no ratio", R"("deviated well")", {{"targetPointA_m", ""}, {"targetPointB_m", ""}},
       {{2, kTargetACompleted}, {3, "目标点B深度,null,null,null,m,null"},
        {6, "AB点距离,800.0,null,null,m,原始数据存在但无法计算映射比例"}},
       a_lines},
      {"angle 0 completes nothing", R"("straight well")", {{"deviationAngle_deg", "0"}, {"targetPointA_verticalDepth_m", ""}},
       {{1, "井斜角度,0.0,0.0,0.0,deg,角度值不作单位转换"}, {4, "A点垂深,null,null,null,m,null"}},
       {"  ✓ 计算AB点距离映射值: 2.4000cm", "    AB距离 = |7.0000 - 4.6000|"}},
      {"the small-angle rule feeds the geometry", R"("deviated well")",
       {{"deviationAngle_deg", "0.5"}, {"targetPointA_verticalDepth_m", ""}},
       {{1, "井斜角度,30.0,30.0,30.0,deg,原始角度0.5°≤1°，定向井按30°处理"}, {4, kVerticalACompleted}},
       vertical_a_lines},
      {"B below the deepest layer, given as text", R"("deviated well")",
       {{"targetPointB_m", R"("3300")"}, {"DistanceAB_m", ""}},
       {{3, "目标点B深度,3300.0,11.0,11.0,m,由地层映射"},
        {6, "AB点距离,null,null,6.4,m,由目标点B映射值 - 目标点A映射值计算得到"}},
       {"  ✓ 计算AB点距离映射值: 6.4000cm", "    AB距离 = |11.0000 - 4.6000|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeviationScratch dir(deviation_document(c.well_type, deviation_json(c.changes).c_str()));
    ASSERT_FALSE(dir.extract().failed);
    const Outcome stage2 = dir.map();
    ASSERT_FALSE(stage2.failed) << stage2.error;
    // Starting from the fully given well means the rows a case does not mention are checked as
    // well, so a gap in one value must not disturb another.
    std::vector<std::string> rows = kFullRows;
    for (const auto& [index, row] : c.rows) rows[index] = row;
    EXPECT_EQ(dir.read(tables::kDeviation.file), mapped_deviation_table(rows));
    // The lists must be equal, so an unexpected completion fails the case just as a missing one
    // does.
    EXPECT_EQ(completion_lines(stage2.console), c.completion);
  }
}

// The angle row: defaults by well type, the small-angle rule of a deviated
// well, and what the document gave.
TEST(DeviationDataMapping, AngleDefaultsAndTheSmallAngleRule) {
  struct Case {
    const char* well_type;  // JSON, nullptr: no wellType
    const char* angle;      // JSON, "" leaves it out
    std::string row;
    std::vector<std::string> lines;  // the console lines that decide the angle
  };
  const std::string deviated_default = "井斜角度,null,null,45.0,deg,原始数据缺失，定向井默认设置为45°";
  const std::string straight_default = "井斜角度,null,null,0.0,deg,原始数据缺失，直井默认设置为0°";
  const std::string deviated_line = "✓ 定向井模式：井斜角度缺失，自动设置为45度";
  const std::string straight_line = "✓ 直井模式：井斜角度缺失，自动设置为0度";
  // The small-angle rule holds up to and including 1°, so 1 becomes 30 and 1.01 stays; 0 and -3
  // fall under it as well. It applies to deviated wells only: a straight well keeps 0.5. The well
  // type is compared without regard to case and outer spaces, and an unknown or absent type gets
  // the straight well's 0°. A type that is not text also gives 0°, but with a warning and a note
  // of its own.
  const Case cases[] = {
      {R"("deviated well")", "", deviated_default, {deviated_line}},
      {R"(" Deviated Well ")", "", deviated_default, {deviated_line}},
      {R"("deviated well")", R"("NULL")", deviated_default, {deviated_line}},
      {R"("horizontal well")", "", "井斜角度,null,null,90.0,deg,原始数据缺失，水平井默认设置为90°",
       {"✓ 水平井模式：井斜角度缺失，自动设置为90度"}},
      {R"("straight well")", "", straight_default, {straight_line}},
      {R"("pilot well")", "", straight_default, {straight_line}},
      {nullptr, "", straight_default, {straight_line}},
      {"5", "", "井斜角度,null,null,0.0,deg,原始数据缺失，使用默认值",
       {"⚠️ 读取井类型失败: wellType 字段不是文本: 5，井斜角度默认为0度"}},
      {R"("deviated well")", "0.5", "井斜角度,30.0,30.0,30.0,deg,原始角度0.5°≤1°，定向井按30°处理",
       {"✓ 定向井模式：检测到井斜角度≤1° (0.5°)，按30°处理"}},
      {R"("deviated well")", "1", "井斜角度,30.0,30.0,30.0,deg,原始角度1.0°≤1°，定向井按30°处理",
       {"✓ 定向井模式：检测到井斜角度≤1° (1.0°)，按30°处理"}},
      {R"("deviated well")", "0", "井斜角度,30.0,30.0,30.0,deg,原始角度0.0°≤1°，定向井按30°处理",
       {"✓ 定向井模式：检测到井斜角度≤1° (0.0°)，按30°处理"}},
      {R"("deviated well")", "-3", "井斜角度,30.0,30.0,30.0,deg,原始角度-3.0°≤1°，定向井按30°处理",
       {"✓ 定向井模式：检测到井斜角度≤1° (-3.0°)，按30°处理"}},
      {R"("deviated well")", "1.01", "井斜角度,1.01,1.01,1.01,deg,角度值不作单位转换", {}},
      {R"("horizontal well")", "60", "井斜角度,60.0,60.0,60.0,deg,角度值不作单位转换", {}},
      {R"("straight well")", "0.5", "井斜角度,0.5,0.5,0.5,deg,角度值不作单位转换", {}},
  };
  for (const auto& c : cases) {
    // Building a std::string from a null pointer is undefined, so the case without a well type
    // needs a substitute for the trace.
    SCOPED_TRACE(std::string(c.well_type ? c.well_type : "(none)") + " / " + c.angle);
    DeviationScratch dir(deviation_document(c.well_type, deviation_json({{"deviationAngle_deg", c.angle}}).c_str()));
    ASSERT_FALSE(dir.extract().failed);
    const Outcome stage2 = dir.map();
    ASSERT_FALSE(stage2.failed) << stage2.error;
    const auto lines = testing::split_lines(dir.read(tables::kDeviation.file));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.row + "\r");
    // An empty list is a real expectation here: an angle used as given prints nothing.
    EXPECT_EQ(angle_lines(stage2.console), c.lines) << stage2.console;
  }
}

TEST(DeviationDataMapping, EmptyRawTableOfAStraightWellStillGivesSevenRows) {
  DeviationScratch dir(deviation_document(R"("straight well")", "{}"));
  ASSERT_FALSE(dir.extract().failed);
  const Outcome stage2 = dir.map();
  ASSERT_FALSE(stage2.failed) << stage2.error;
  // Only the angle has a default. The depths stay null rather than becoming 0, and the seven rows
  // are written all the same, so a reader can count on finding each name.
  EXPECT_EQ(dir.read(tables::kDeviation.file),
            mapped_deviation_table({"造斜点深度,null,null,null,m,null",
                                    "井斜角度,null,null,0.0,deg,原始数据缺失，直井默认设置为0°",
                                    "目标点A深度,null,null,null,m,null", "目标点B深度,null,null,null,m,null",
                                    "A点垂深,null,null,null,m,null", "真实造斜点深度,null,null,null,m,null",
                                    "AB点距离,null,null,null,m,null"}));
  EXPECT_EQ(completion_lines(stage2.console), std::vector<std::string>{});
}

// Hand-written raw tables: an empty angle or distance cell counts as missing.
TEST(DeviationDataMapping, EmptyAngleAndDistanceCellsCountAsMissing) {
  // The document supplies only the well type here; the values come from the table written next, in
  // place of stage 1.
  DeviationScratch dir(deviation_document(R"("deviated well")", "{}"));
  // The last two rows test the reader: a name it does not know is ignored even though its value is
  // no number, and a repeated kickoff with spaces around 800.0 still reads as 800.
  dir.write(tables::kDeviationRaw.file,
            csv_bytes({testing::kRawDeviationHeader, "造斜点深度,800,m", "井斜角度,,deg", "目标点A深度,1200,m",
                       "目标点B深度,2000,m", "A点垂深,1180,m", "AB点距离,,m", "其他参数,abc,m", "造斜点深度, 800.0 ,m"}));
  const Outcome stage2 = dir.map();
  ASSERT_FALSE(stage2.failed) << stage2.error;
  EXPECT_NE(stage2.console.find("\n✓ 读取到 6 个井斜参数\n"), std::string::npos) << stage2.console;
  // With both cells empty the angle falls back to the 45° of a deviated well, and the distance to
  // 7.0 − 4.6 = 2.4 cm.
  EXPECT_EQ(dir.read(tables::kDeviation.file),
            mapped_deviation_table({kKickoffRow, "井斜角度,null,null,45.0,deg,原始数据缺失，定向井默认设置为45°",
                                    kTargetARow, kTargetBRow, kVerticalARow, kNoRealKickoffRow,
                                    "AB点距离,null,null,2.4,m,由目标点B映射值 - 目标点A映射值计算得到"}));
}

// Every failure names its cause, is printed once by the stage and leaves an
// earlier table untouched.
TEST(DeviationDataMapping, FailuresAreNamedAndWriteNoTable) {
  struct Case {
    const char* label;
    std::vector<std::string> raw_lines;
    std::string error;
  };
  const std::string header = testing::kRawDeviationHeader;
  // An empty depth cell is an error, unlike an empty angle or distance. True is refused here
  // although stage 1 writes it for a JSON true. A ratio divides by the raw depth, so B at 0 cannot
  // give one, and the error names B without trying A; A is named only when there is no B.
  const Case cases[] = {
      {"text value", {header, "造斜点深度,800,m", "目标点A深度,abc,m"}, "读取原始CSV文件失败: 目标点A深度的数值不是数字: 'abc'"},
      {"true value", {header, "目标点B深度,True,m"}, "读取原始CSV文件失败: 目标点B深度的数值不是数字: 'True'"},
      {"value column missing", {"参数名称,单位", "造斜点深度,m"}, "读取原始CSV文件失败: 缺少列 '数值'"},
      {"empty depth cell", {header, "造斜点深度,,m"}, "原始数据中造斜点深度的数值为空，无法映射"},
      {"ratio of B at depth 0", {header, "目标点A深度,0,m", "目标点B深度,0,m", "AB点距离,800,m"},
       "目标点B深度为0，无法计算AB点距离的映射比例（除数为零）"},
      {"ratio of A at depth 0", {header, "目标点A深度,0,m", "AB点距离,800,m"},
       "目标点A深度为0，无法计算AB点距离的映射比例（除数为零）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeviationScratch dir(deviation_document(R"("deviated well")", "{}"));
    dir.write(tables::kDeviationRaw.file, csv_bytes(c.raw_lines));
    // The marker text stands in for the table of an earlier run. Finding it unchanged at the end
    // shows that a failing stage neither truncates nor replaces the file.
    dir.write(tables::kDeviation.file, "earlier table");
    const std::string& error = c.error;

    // Starts empty, so it can show whether the failed stage filled it.
    std::optional<DeviationTable> made;
    const Outcome stage2 = dir.map(&made);
    EXPECT_FALSE(made) << "a failed stage hands nothing on";
    EXPECT_TRUE(stage2.failed);
    EXPECT_EQ(stage2.error, error);
    EXPECT_EQ(stage2.console.find("❌"), std::string::npos) << stage2.console;  // the driver says it, once
    EXPECT_EQ(stage2.console.find("✓ 第二步完成！"), std::string::npos);
    EXPECT_EQ(dir.read(tables::kDeviation.file), "earlier table");
  }
}

TEST(DeviationDataMapping, UnwritableTableIsAnExportFailure) {
  DeviationScratch dir(deviation_document(R"("deviated well")", deviation_json({}).c_str()));
  ASSERT_FALSE(dir.extract().failed);
  // Stage 1 has already succeeded and the values are complete, so the directory in the table's
  // place is the one thing that can stop stage 2, at its export.
  std::filesystem::create_directory(dir.at(dir.mapped()));
  const Outcome stage2 = dir.map();
  EXPECT_EQ(stage2.error, "导出映射CSV文件失败: 无法写入文件 " + dir.at(dir.mapped()) + ": 这是一个目录");
  EXPECT_EQ(stage2.console.find("❌"), std::string::npos) << stage2.console;  // the driver says it, once
}

}  // namespace
}  // namespace well
