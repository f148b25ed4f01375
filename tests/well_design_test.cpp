/*
 * Checks what decide_well_design derives from a well document: the legend switches, side tracking,
 * the well type drawn and any fallback or refusal, the trajectory's angles and depths, the casing
 * kinds, and the raw deviation rows made from the same model. Each test builds its own design from
 * inline JSON, so the tests share only constant strings and can run in any order. Console messages
 * are compared word for word, so a change to their wording, spacing or order has to be made here
 * too.
 */
#include "model/well_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/csv.h"
#include "extractors/deviation_rules.h"
#include "tests/test_support.h"

namespace well {
namespace {

// Printed when the document sets no switch: the defaults in their fixed order, with truth values
// spelled True.
const std::string kAllOn =
    "✓ 图例配置加载完成: {\"casingLegend\": True, \"holeLegend\": True, \"kickoffLegend\": True, "
    "\"targetPointsLegend\": True}";
// Expected whenever the guide line gives nothing to judge: no wellboreStructure, no guide line, an
// empty one, or one that is not an object. The type table further down expects it as well, since
// its documents have no guide line.
const std::string kNoSideTrack = "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜";

WellDesign design_of(const std::string& document) { return decide_well_design(parse_json_text(document)); }

// Every line gets a newline, the last one too, so expected texts must end in one, and an empty
// list gives an empty string.
std::string joined(const ConsoleLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// In the second case the document's own keys come first, in their order, and the switches it left
// out follow as True. An unknown key such as note is printed but switches nothing, and "no" is
// non-empty text, so only casingLegend with 0 goes off. A legendConfig of null is reported as a
// failure, unlike an absent one, though both leave the default switches.
TEST(WellDesign, LegendConfigurationKeepsDocumentOrderHidesKeyAndFallsBackToAllOn) {
  const struct {
    const char* document;
    std::string line;
    LegendSwitches legend;
  } cases[] = {
      {"{}", kAllOn, {}},
      {R"({"legendConfig": {"Key": "secret", "holeLegend": "no", "casingLegend": 0, "note": "x"}})",
       "✓ 图例配置加载完成: {\"holeLegend\": \"no\", \"casingLegend\": 0, \"note\": \"x\", \"kickoffLegend\": True, "
       "\"targetPointsLegend\": True}",
       {.casing = false}},
      {R"({"legendConfig": 5, "holeLegend": false})", "⚠️ 加载图例配置失败，使用默认配置: legendConfig 应为对象，实际为数字",
       {}},
      {R"({"legendConfig": null})", "⚠️ 加载图例配置失败，使用默认配置: legendConfig 应为对象，实际为null", {}},
      {R"([{"legendConfig": {"holeLegend": false}}])", "⚠️ 加载图例配置失败，使用默认配置: 井数据顶层 应为对象，实际为数组",
       {}},
  };
  for (const auto& c : cases) {
    const WellDesign design = design_of(c.document);
    EXPECT_EQ(design.legend.switches, c.legend) << c.document;
    EXPECT_EQ(design.legend.line, c.line) << c.document;
  }
}

// Null, false, zero and anything empty switch off; the rest switch on. Text is judged by being
// non-empty and not by its meaning, so "false" in quotes is on, and [0] is on because the array
// has an element.
TEST(WellDesign, LegendSwitchesFollowTheTruthOfTheirValue) {
  const std::pair<const char*, bool> values[] = {
      {"false", false}, {"null", false},     {"0", false},   {"0.0", false},       {"\"\"", false},
      {"[]", false},    {"{}", false},       {"true", true}, {"1", true},          {"-0.5", true},
      {"\"no\"", true}, {"\"false\"", true}, {"[0]", true},  {"{\"a\": 0}", true},
  };
  for (const auto& [json, on] : values) {
    // The value is spliced in as raw JSON, so the text cases carry their own escaped quotes.
    EXPECT_EQ(design_of(std::string(R"({"legendConfig": {"holeLegend": )") + json + "}}").legend.switches.hole, on)
        << json;
  }
}

// The flag follows the same truth rule as the legend, so "no" means side-tracked. A guide line
// with other keys but no side_tracking counts as detected and not side-tracked, whereas an empty
// object counts as missing: the same flag, but a different line.
TEST(WellDesign, SideTrackingComesFromThePilotHoleGuideLine) {
  const struct {
    const char* document;
    bool side_tracking;
    std::string line;
  } cases[] = {
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"side_tracking": true}}})", true, "✓ 检测到侧钻状态: 侧钻"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"side_tracking": "no"}}})", true, "✓ 检测到侧钻状态: 侧钻"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"display": true}}})", false, "✓ 检测到侧钻状态: 造斜"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {"side_tracking": 0}}})", false, "✓ 检测到侧钻状态: 造斜"},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": {}}})", false, kNoSideTrack},
      {R"({"wellboreStructure": {"pilotHoleGuideLine": [1]}})", false, kNoSideTrack},
      {R"({"wellboreStructure": {}})", false, kNoSideTrack},
      {R"({})", false, kNoSideTrack},
      {R"({"wellboreStructure": "none"})", false,
       "⚠️ 检测侧钻状态失败: wellboreStructure 应为对象，实际为文本，默认侧钻状态: 造斜"},
  };
  for (const auto& c : cases) {
    const TypeDecision type = design_of(c.document).type;
    EXPECT_EQ(type.is_side_tracking, c.side_tracking) << c.document;
    // Stops the test before lines[1] is read; lines[0] is the total depth line.
    ASSERT_GE(type.lines.size(), 2u) << c.document;
    EXPECT_EQ(type.lines[1], c.line) << c.document;
  }
}

// The type is matched without regard to case or surrounding blanks, and a missing or empty one is
// drawn straight with no fallback recorded. The kickoff is filled in before the required keys are
// checked, so the document without deviationData is told of three missing keys and not of
// kickoffPoint_m. A key that is present with null passes that check, as deviationAngle_deg shows.
// Only an explicit straight well prints the block of default values.
TEST(WellDesign, TheTypeDrawnWithItsReasonAndItsLines) {
  const struct {
    const char* document;
    std::string drawn;
    TypeFallback fallback;
    std::string lines;  // after the total depth and side-tracking lines
  } cases[] = {
      {R"({"wellType": "  Horizontal WELL ", "deviationData": {"kickoffPoint_m": 800, "deviationAngle_deg": 90,
           "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kHorizontalWell, TypeFallback::none, ""},
      {R"({"totalDepth_m": 3000})", kStraightWell, TypeFallback::none, ""},
      {R"({"wellType": ""})", kStraightWell, TypeFallback::none, ""},
      {R"({"wellType": "directional well"})", kStraightWell, TypeFallback::unrecognised,
       "⚠️ 未知的井类型: directional well，默认为straight well\n"},
      {R"({"wellType": "Deviated Well", "deviationData": {"kickoffPoint_m": 800, "deviationAngle_deg": 30,
           "targetPointA_m": 1200, "DistanceAB_m": 800}})",
       kStraightWell, TypeFallback::missing_keys, "❌ deviated well 缺少必要的deviationData字段: ['targetPointB_m']\n"},
      {R"({"wellType": "deviated well", "deviationData": {"kickoffPoint_m": 800, "deviationAngle_deg": null,
           "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kDeviatedWell, TypeFallback::none, ""},
      {R"({"wellType": "deviated well", "totalDepth_m": 3000})", kStraightWell, TypeFallback::no_deviation_data,
       "✓ kickoffPoint_m为空，使用totalDepth_m: 3000m\n"
       "❌ deviated well 缺少必要的deviationData字段: ['deviationAngle_deg', 'targetPointA_m', 'targetPointB_m']\n"},
      // A kickoff left out in any spelling of null, blanks around it too.
      {R"({"wellType": "deviated well", "deviationData": {"kickoffPoint_m": " Null ", "REAL_kickoffPoint_m": 1200.5,
           "deviationAngle_deg": 30, "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kDeviatedWell, TypeFallback::none, "✓ kickoffPoint_m为空，使用REAL_kickoffPoint_m: 1200.5m\n"},
      {R"({"wellType": "horizontal well", "totalDepth_m": 0, "deviationData": {"kickoffPoint_m": "",
           "deviationAngle_deg": 90, "targetPointA_m": 1200, "targetPointB_m": 2000}})",
       kHorizontalWell, TypeFallback::none, "✓ kickoffPoint_m为空，使用默认值0\n"},
      {R"({"wellType": "STRAIGHT WELL", "totalDepth_m": 2500.0})", kStraightWell, TypeFallback::none,
       "✓ 直井模式：设置deviationData默认值\n  井斜角度: 0度\n  造斜点深度: 2500.0m\n  目标点A深度: 2500.0m\n"
       "  A点垂深: 2500.0m\n  真实造斜点深度: 2500.0m\n  目标点B深度: 2500.0m\n  AB点距离: 0m\n"},
  };
  for (const auto& c : cases) {
    const Json document = Json::parse(c.document);
    // The depth is expected as the document spells it, 2500.0 keeping its decimal and 3000 having
    // none, and as 0 when absent. The key is tested first because a lookup on a const document
    // needs it to exist.
    const std::string depth = document.contains("totalDepth_m") ? json_text(document["totalDepth_m"]) : "0";
    const TypeDecision type = decide_well_design(document).type;
    EXPECT_EQ(type.drawn, c.drawn) << c.document;
    EXPECT_EQ(type.fallback, c.fallback) << c.document;
    // Falling back to a straight well still gives a drawing, so it must not be recorded as a
    // refusal.
    EXPECT_FALSE(type.refusal) << c.document;
    EXPECT_EQ(joined(type.lines), "✓ 总井深: " + depth + "m\n" + kNoSideTrack + "\n" + c.lines) << c.document;
    EXPECT_EQ(type.total_depth_text, depth) << c.document;
  }
}

// A value of the wrong JSON type refuses the drawing instead of falling back. Null is such a value
// for wellType and deviationData, even in a straight well, although leaving either key out is
// accepted.
TEST(WellDesign, ADocumentOfTheWrongShapeCannotBeDrawnAndSaysWhy) {
  const std::pair<const char*, std::string> cases[] = {
      {R"([1, 2])", "井数据顶层 应为对象，实际为数组"},
      {R"({"wellType": 5})", "wellType 应为文本，实际为数字"},
      {R"({"wellType": null})", "wellType 应为文本，实际为null"},
      {R"({"totalDepth_m": "3000"})", "totalDepth_m 应为数字，实际为文本"},
      {R"({"wellType": "deviated well", "deviationData": [800, 30]})", "deviationData 应为对象，实际为数组"},
      {R"({"wellType": "straight well", "deviationData": null})", "deviationData 应为对象，实际为null"},
  };
  for (const auto& [document, refusal] : cases) {
    // The placeholder makes a missing refusal show up as a readable mismatch.
    EXPECT_EQ(design_of(document).type.refusal.value_or("(none)"), refusal) << document;
  }
}

// The trajectory's decisions, each recorded for the check: the angle drawn
// against the document's, the kickoff the legend names, A's vertical depth.
TEST(WellDesign, TrajectoryDecisionsKeepTheDocumentsOwnGeometry) {
  const std::string deviated = R"({"wellType": "deviated well", "deviationData": {"kickoffPoint_m": 1500,
      "REAL_kickoffPoint_m": 1600, "deviationAngle_deg": 0.61, "targetPointA_m": 2100, "targetPointB_m": 2900}})";
  const WellDesign small = design_of(deviated);
  EXPECT_TRUE(small.angle.small_angle_drawn_at_30);
  EXPECT_EQ(small.angle.drawn_deg, 30.0);
  ASSERT_TRUE(small.true_path);
  EXPECT_EQ(small.true_path->angle_deg, 0.61);  // the true numbers keep the document's angle
  EXPECT_TRUE(small.kickoff.differ());
  EXPECT_EQ(small.kickoff.legend_m, 1600.0);

  // A horizontal well is drawn at 90° but keeps its own 88° in metres.
  const WellDesign horizontal = design_of(R"({"wellType": "horizontal well", "deviationData": {"kickoffPoint_m": 2000,
      "deviationAngle_deg": 88, "targetPointA_m": 2600, "targetPointB_m": 3600, "targetPointA_verticalDepth_m": 2200}})");
  EXPECT_FALSE(horizontal.angle.small_angle_drawn_at_30);
  EXPECT_EQ(horizontal.true_path->angle_deg, 88.0);
  // 2,200 m against the arc's 2000 + 600 / 1.53589 × sin 88° = 2390.4 m.
  EXPECT_TRUE(horizontal.a_vertical.disagrees);
  EXPECT_NEAR(*horizontal.a_vertical.arc_m, 2390.4, 0.05);
  // The document's vertical depth for A wins over the arc's, although the two differ by about 190
  // m.
  EXPECT_EQ(horizontal.true_path->at(2600.0).tvd_m, 2200.0);

  // A type that is not recognised is drawn straight, and has no path in metres either.
  const WellDesign unknown = design_of(R"({"wellType": "directional well", "deviationData": {"kickoffPoint_m": 1500,
      "deviationAngle_deg": 30, "targetPointA_m": 2100, "targetPointB_m": 2900}})");
  EXPECT_FALSE(unknown.true_path);
  // With no path in metres the measured depth is returned unchanged, whatever angle the document
  // gives.
  EXPECT_EQ(true_vertical_depth_m(unknown, 2500.0), 2500.0);
}

TEST(WellDesign, CasingStringsByTheirPartInTheProgramme) {
  const WellDesign design = design_of(R"({"wellboreStructure": {"casingSections": [
      {"topDepth_m": 0, "bottomDepth_m": 3200, "od_mm": 177.8, "note_in": "回接"},
      {"topDepth_m": 3180, "bottomDepth_m": 4500, "od_mm": 177.8, "note_in": "尾管"},
      {"topDepth_m": 0, "bottomDepth_m": 60, "od_mm": 508, "note_in": "导管"},
      {"topDepth_m": 0, "bottomDepth_m": 3300, "od_mm": 244.5, "note_in": "技术"},
      {"topDepth_m": 0, "bottomDepth_m": 800, "od_mm": 339.7, "note_in": "表层"},
      {"topDepth_m": 0, "bottomDepth_m": "abc", "od_mm": 139.7}]}})");
  std::vector<std::pair<std::string, std::string>> kinds;
  for (const CasingDesign& casing : design.casings) kinds.emplace_back(casing.item->name, casing_kind_name(casing.kind));
  // The strings come out by ascending bottom depth, 60, 800, 3200, 3300 and 4500 m, and not in
  // document order. The sixth is dropped because its bottom depth is not a number.
  EXPECT_EQ(kinds, (std::vector<std::pair<std::string, std::string>>{
                       {"导管", "导管"}, {"表层", "表层套管"}, {"回接", "回接套管"}, {"技术", "技术套管"}, {"尾管", "尾管"}}));
  // A lone shallow string from the surface is the surface string.
  EXPECT_EQ(design_of(R"({"wellboreStructure": {"casingSections": [{"topDepth_m": 0, "bottomDepth_m": 150,
      "od_mm": 339.7}]}})").casings.front().kind,
            CasingKind::surface);
}

// Stage 1 copies what the design reads: a kickoff written " null " is left
// out of the raw table as null is, so stage 2 completes it.
TEST(WellDesign, ALeftOutTrajectoryValueIsLeftOutOfTheRawTable) {
  const WellDesign design = design_of(R"({"deviationData": {"kickoffPoint_m": " null ", "deviationAngle_deg": 30,
      "targetPointA_m": "  ", "targetPointB_m": "2900"}})");
  // A left-out value gets no row at all, and blanks alone count as left out. The number 30 and the
  // text "2900" both arrive as text.
  EXPECT_EQ(raw_deviation_rows(design.model.deviation),
            (std::vector<CsvRow>{{"井斜角度", "30", "deg"}, {"目标点B深度", "2900", "m"}}));
}

}  // namespace
}  // namespace well
