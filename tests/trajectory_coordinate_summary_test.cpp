#include "report/trajectory_coordinate_summary.h"

#include <gtest/gtest.h>

#include "common/console.h"

namespace well {
namespace {

// A mapped trajectory table holding the values the summary reads.
DeviationTable deviation_table(double angle, std::optional<double> a_tvd) {
  const auto row = [](const DeviationParameter& parameter, std::optional<double> mapped) {
    return DeviationRow{&parameter, std::nullopt, std::nullopt, mapped, "x"};
  };
  return {{row(deviation::kKickoff, 3.3333), row(deviation::kAngle, angle), row(deviation::kTargetA, 6.0),
           row(deviation::kTargetB, 9.0), row(deviation::kVerticalDepthA, a_tvd),
           row(deviation::kRealKickoff, std::nullopt), row(deviation::kDistanceAB, 3.0)}};
}

struct Outcome {
  std::string console;
  RunRecord generator;
};

Outcome summarize(const std::optional<DeviationTable>& table, const std::string& document) {
  Outcome outcome;
  StringConsole console;
  calculate_and_add_coordinates(outcome.generator, parse_json_text(document), table ? &*table : nullptr, console);
  outcome.console = console.text();
  return outcome;
}

const std::vector<std::string> kWorkedLines = {
    "辅助圆半径 R = (5.5000 - 3.3333) / sin(30.0°) = 4.3334cm", "辅助圆圆心坐标 = (12.4564, 3.3333)cm",
    "A点坐标 = (8.7036, 5.5000)cm", "B点坐标 = (10.2036, 8.0981)cm", "虚拟点坐标: (9.4536, 8.5981)cm",
    "造斜点坐标 = (8.1230, 3.3333)cm"};

TEST(TrajectoryCoordinateSummary, DeviatedWellWorkedExample) {
  const Outcome outcome = summarize(deviation_table(30.0, 5.5), R"({"wellType": "deviated well"})");
  EXPECT_EQ(outcome.console, "✓ 坐标计算完成并添加到报告中\n");
  EXPECT_EQ(outcome.generator.coordinate_calculations, kWorkedLines);
  const PlottingDetails expected = {
      {"b_point", "(10.2036, 8.0981)cm"},    {"a_point", "(8.7036, 5.5000)cm"},
      {"kickoff_point", "(8.1230, 3.3333)cm"}, {"auxiliary_radius", "4.3334cm"},
      {"auxiliary_center", "(12.4564, 3.3333)cm"}, {"virtual_point", "(9.4536, 8.5981)cm"}};
  EXPECT_EQ(outcome.generator.plotting_details, expected);
}

TEST(TrajectoryCoordinateSummary, AngleRulesByWellType) {
  const Outcome small = summarize(deviation_table(0.5, 5.5), R"({"wellType": "deviated well"})");
  EXPECT_EQ(small.console, "✓ 定向井模式：检测到井斜角度≤1° (0.5°)，按30°处理\n✓ 坐标计算完成并添加到报告中\n");
  EXPECT_EQ(small.generator.coordinate_calculations, kWorkedLines);

  const Outcome zero = summarize(deviation_table(0.0, 5.5), R"({"wellType": "horizontal well"})");
  ASSERT_EQ(zero.generator.coordinate_calculations.size(), 6u);
  EXPECT_EQ(zero.generator.coordinate_calculations[0], "辅助圆半径 R = (6.0000 - 3.3333) / π = 0.8489cm");
  EXPECT_EQ(zero.generator.coordinate_calculations[2], "A点坐标 = (8.1230, 3.3333)cm");
  EXPECT_EQ(zero.generator.coordinate_calculations[3], "B点坐标 = (8.1230, 6.3333)cm");
  EXPECT_EQ(zero.generator.coordinate_calculations[4], "虚拟点坐标: (8.1230, 6.8333)cm");

  // The well type is compared as the mapping and the diagram compare it:
  // blanks and capitals make no other well, so the small angle is drawn at 30°.
  const Outcome capitals = summarize(deviation_table(0.5, 5.5), R"({"wellType": " Deviated Well "})");
  EXPECT_EQ(capitals.console, small.console);
  EXPECT_EQ(capitals.generator.coordinate_calculations, kWorkedLines);
  EXPECT_EQ(summarize(deviation_table(30.0, 5.5), R"({"wellType": "Straight Well"})").console,
            "✓ 直井模式：跳过坐标计算\n");
}

TEST(TrajectoryCoordinateSummary, SkipsAndFailuresRecordNothing) {
  const std::pair<Outcome, const char*> cases[] = {
      {summarize(deviation_table(30.0, std::nullopt), R"({"wellType": "deviated well"})"),
       "⚠️ 缺少必要的井眼轨迹参数，跳过坐标计算\n"},
      {summarize(deviation_table(30.0, 5.5), R"({})"), "✓ 直井模式：跳过坐标计算\n"},
      {summarize(deviation_table(30.0, 5.5), R"({"wellType": "straight well"})"), "✓ 直井模式：跳过坐标计算\n"},
      // The run's trajectory mapping failed: there is no table to compute from.
      {summarize(std::nullopt, R"({"wellType": "deviated well"})"),
       "⚠️ 坐标计算失败: 井眼轨迹数据 deviationData.csv 未生成\n"},
  };
  for (const auto& [outcome, console] : cases) {
    EXPECT_EQ(outcome.console, console);
    EXPECT_TRUE(outcome.generator.coordinate_calculations.empty());
    EXPECT_TRUE(outcome.generator.plotting_details.empty());
  }
}

}  // namespace
}  // namespace well
