// The deviation rules on their own: values in, values and console lines out.
#include "extractors/deviation_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "common/csv.h"
#include "tests/test_support.h"

namespace well {
namespace {

TEST(DeviationRules, WellFactsReadTheTypeOnceAndNameWhyNot) {
  struct Case {
    const char* document;
    // nullopt means the type could not be read; an empty string means the document names none,
    // which is not a failure.
    std::optional<std::string> well_type;
    std::string failure;
  };
  // The type comes back trimmed and in lower case, the form angle_default compares against. The
  // number 5 is refused with its value in the message instead of being turned into text.
  const Case cases[] = {
      {R"({"wellType": " Horizontal Well ", "totalDepth_m": 3000})", "horizontal well", ""},
      {R"({"totalDepth_m": null})", "", ""},
      {R"({"wellType": "directional well"})", "directional well", ""},
      {R"({"wellType": 5, "totalDepth_m": 2500.5})", std::nullopt, "wellType 字段不是文本: 5"},
  };
  for (const auto& c : cases) {
    const WellFacts facts = well_facts(decide_well_design(parse_json_text(c.document)));
    EXPECT_EQ(facts.well_type, c.well_type) << c.document;
    EXPECT_EQ(facts.well_type_failure, c.failure) << c.document;
  }
}

TEST(DeviationRules, AngleDefaultsByWellType) {
  const std::tuple<const char*, double, const char*> cases[] = {
      {"horizontal well", 90.0, "水平井"}, {"deviated well", 45.0, "定向井"},
      {"straight well", 0.0, "直井"},      {"pilot well", 0.0, "直井"},
      {"", 0.0, "直井"},                   {"Deviated Well", 0.0, "直井"},  // callers compare normalised types
  };
  for (const auto& [well_type, angle, label] : cases) {
    EXPECT_EQ(angle_default(well_type).angle_deg, angle) << well_type;
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(angle_default(well_type).well_label, label) << well_type;
  }
}

// The stage-2 angle: the raw value or the default, the small-angle rule, the
// angle row's note and the lines, from one reading of the document.
TEST(DeviationRules, MappedAngleFromTheRawValueOrTheDefault) {
  WellFacts deviated;
  deviated.well_type = "deviated well";
  WellFacts unreadable;
  unreadable.well_type_failure = "文件 w.json 不存在";
  struct Case {
    const char* label;
    std::optional<double> raw;
    // A reference, so the facts must outlive the cases; both objects are declared above the array.
    const WellFacts& facts;
    double angle;
    std::string note;
    ConsoleLines lines;
  };
  // 1.01 lies just above the 1° limit and is kept, while 0.5 becomes 30 for the deviated well.
  // With an unreadable type the small-angle rule does not apply, so 0.5 stays; the warning about
  // the type appears when the angle is missing too and the default of 0 has to be used.
  const Case cases[] = {
      {"default", std::nullopt, deviated, 45.0, "原始数据缺失，定向井默认设置为45°",
       {"✓ 定向井模式：井斜角度缺失，自动设置为45度"}},
      {"small angle", 0.5, deviated, 30.0, "原始角度0.5°≤1°，定向井按30°处理",
       {"✓ 定向井模式：检测到井斜角度≤1° (0.5°)，按30°处理"}},
      {"given", 1.01, deviated, 1.01, "角度值不作单位转换", {}},
      {"unreadable, missing", std::nullopt, unreadable, 0.0, "原始数据缺失，使用默认值",
       {"⚠️ 读取井类型失败: 文件 w.json 不存在，井斜角度默认为0度"}},
      {"unreadable, no small-angle rule", 0.5, unreadable, 0.5, "角度值不作单位转换", {}},
  };
  for (const auto& c : cases) {
    const MappedAngle angle = choose_mapped_angle(c.raw, c.facts);
    // The raw reading survives the choice: it stays 0.5 where the angle becomes 30, and stays
    // empty where a default was taken.
    EXPECT_EQ(angle.raw_deg, c.raw) << c.label;
    EXPECT_EQ(angle.angle_deg, c.angle) << c.label;
    EXPECT_EQ(angle.note, c.note) << c.label;
    EXPECT_EQ(angle.lines, c.lines) << c.label;
  }
}

// 0–1000 m drawn 0–4 cm and 1000–3000 m drawn 4–10 cm: K 800 m → 3.2,
// A 1200 m → 4.6, V 1180 m → 4.54, B 2000 m → 7.0.
const DirectMappings kWorkedMappings = {
    {"造斜点深度", 3.2}, {"目标点A深度", 4.6}, {"A点垂深", 4.54}, {"目标点B深度", 7.0}};

TEST(DeviationRules, MappedBuildUpCompletesTheMissingOneOfThree) {
  struct Case {
    const char* missing;
    double angle;
    std::optional<double> kickoff, target_a, a_vertical;  // afterwards
    std::size_t completion_lines;                         // before the two distance lines
  };
  // The arc from K to A is R·θ long and its vertical part is R·sin θ, so A − K = (V − K)·θ / sin
  // θ. At 30° the ratio is 0.5236 / 0.5 = 1.0472: A = 3.2 + 1.34 × 1.0472 = 4.6032, and V = 3.2 +
  // 1.4 / 1.0472 = 4.5369. Solving the same equation for K gives 3.2687.
  const Case cases[] = {
      {"造斜点深度", 30.0, 3.2687476, 4.6, 4.54, 2},
      {"目标点A深度", 30.0, 3.2, 4.6032447, 4.54, 3},
      {"A点垂深", 30.0, 3.2, 4.6, 4.5369015, 3},
      // At 0° the arc has no length: nothing follows.
      {"A点垂深", 0.0, 3.2, 4.6, std::nullopt, 0},
  };
  const auto expect_value = [](const std::optional<double>& actual, const std::optional<double>& expected,
                               const std::string& label) {
    // A failed ASSERT leaves just this lambda, so the remaining checks of the case still run.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << label;
    // When both are empty this compares 0 with 0 and passes; the line above has already ruled out
    // one being empty alone.
    EXPECT_NEAR(actual.value_or(0.0), expected.value_or(0.0), 5e-7) << label;
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, because erase changes the map.
    DirectMappings direct = kWorkedMappings;
    direct.erase(c.missing);
    const MappedBuildUp b = complete_mapped_build_up(direct, c.angle);
    const std::string label = std::string(c.missing) + " at " + std::to_string(c.angle);
    expect_value(b.kickoff_cm, c.kickoff, label + ": kickoff");
    expect_value(b.target_a_cm, c.target_a, label + ": A");
    expect_value(b.a_vertical_cm, c.a_vertical, label + ": vertical depth of A");
    // At 0° nothing is completed, so all three flags must stay false although the vertical depth
    // of A is missing.
    const bool completes = c.completion_lines > 0;
    EXPECT_EQ(b.kickoff_completed, completes && c.missing == std::string("造斜点深度")) << label;
    EXPECT_EQ(b.target_a_completed, completes && c.missing == std::string("目标点A深度")) << label;
    EXPECT_EQ(b.a_vertical_completed, completes && c.missing == std::string("A点垂深")) << label;
    // B less A along the path, taken after the completion: with A completed to 4.6032447 it is
    // 2.3967553, not 2.4. Each case, the one at 0° included, has an A to subtract.
    expect_value(b.distance_ab_cm, 7.0 - *c.target_a, label + ": distance");
    EXPECT_EQ(b.lines.size(), c.completion_lines + 2) << label;
  }
}

TEST(DeviationRules, MappedRowsNameWhatCannotBeMapped) {
  const MappedAngle angle = choose_mapped_angle(30.0, WellFacts{"deviated well", ""});
  const MappedBuildUp build_up = complete_mapped_build_up(kWorkedMappings, 30.0);
  struct Case {
    RawDeviationValues raw;
    DirectMappings direct;
    std::string error;
  };
  // The first case has the kickoff row with an empty value. In the second, B's raw depth of 0 is
  // the divisor of the ratio that scales AB.
  const Case cases[] = {
      {{{"造斜点深度", std::nullopt}}, {}, "原始数据中造斜点深度的数值为空，无法映射"},
      {{{"目标点B深度", 0.0}, {"AB点距离", 800.0}}, {{"目标点B深度", 0.0}},
       "目标点B深度为0，无法计算AB点距离的映射比例（除数为零）"},
  };
  for (const auto& c : cases) {
    try {
      mapped_deviation_rows(c.raw, c.direct, build_up, angle);
      // Reached when nothing was thrown; without it a missing error would pass unnoticed.
      ADD_FAILURE() << c.error;
    } catch (const WellError& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }

  // 真实造斜点深度 is left out here, yet the table below still has seven rows.
  const RawDeviationValues raw = {{"造斜点深度", 800.0}, {"井斜角度", 30.0}, {"目标点A深度", 1200.0},
                                  {"目标点B深度", 2000.0}, {"A点垂深", 1180.0}, {"AB点距离", 800.0}};
  const MappedDeviationRows table = mapped_deviation_rows(raw, kWorkedMappings, build_up, angle);
  const CsvTable written = table.table.table();
  // Stops the test before rows[6] could be read out of range.
  ASSERT_EQ(written.rows.size(), 7u);
  // AB is scaled by B's ratio, 7.0 / 2000 = 0.0035, so 800 m gives 2.8 cm. Subtracting the mapped
  // depths, 7.0 − 4.6, would give 2.4 instead.
  EXPECT_EQ(written.rows[6], (CsvRow{"AB点距离", "800.0", "2.8", "2.8", "m",
                                     "按目标点B (映射值7.0000cm / 原始值2000.0m)的比例映射"}));
  EXPECT_EQ(table.lines, ConsoleLines{"  ✓ AB距离按比例映射: 800.0m * 0.003500 = 2.8000cm"});
}

TEST(DeviationRules, RawValuesKeepEmptyCellsAndRefuseTexts) {
  // The row 其他 is skipped before its value is parsed, so its abc does no harm; the same text under
  // a known name is an error, as the failures below show.
  const CsvTable good = parse_csv_text("参数名称,数值,单位\n造斜点深度,800,m\n井斜角度,,deg\n其他,abc,m\n");
  const RawDeviationValues values = raw_deviation_values(good);
  EXPECT_EQ(values, (RawDeviationValues{{"造斜点深度", 800.0}, {"井斜角度", std::nullopt}}));
  EXPECT_EQ(raw_value(values, deviation::kKickoff), 800.0);
  // raw_value gives nullopt for a name without a row; the map itself still tells that apart from
  // an empty cell, which keeps its key.
  EXPECT_EQ(raw_value(values, deviation::kTargetA), std::nullopt);

  const std::pair<const char*, const char*> failures[] = {
      {"参数名称,数值,单位\n目标点A深度,abc,m\n", "目标点A深度的数值不是数字: 'abc'"},
      {"参数名称,单位\n造斜点深度,m\n", "缺少列 '数值'"},
  };
  for (const auto& [text, message] : failures) {
    try {
      raw_deviation_values(parse_csv_text(text));
      ADD_FAILURE() << message;
    } catch (const WellError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace well
