/*
 * Pins down the exact wording, order and severity of what check_document reports about a well
 * document. Most cases start from one well that gives no finding, change a few of its values, and
 * compare the whole list of rendered lines with the expected one, so a finding too many fails as
 * surely as one too few. Tables of RuleCase run through expect_findings, which builds the well
 * anew for each row, while a few tests edit one well in steps or count findings. Many limits are
 * probed on both sides, so a changed rule, rounding or message has to be matched here.
 */
#include "model/document_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace well {
namespace {

// A deviated well without a fault: layers that join, a fluid design within
// its windows, a build of 35° over 600 m (1.75°/30 m), A's vertical depth
// on the arc, three strings each in its hole with room to spare, the liner
// lapping its host by 148 m, TD at the deepest hole bottom, inside the column.
Json clean_well() {
  // The tests address strings, holes, layers and fluid intervals by position, so the order of
  // these arrays matters as much as the values. Changing a number here shifts expected texts far
  // below. The liner, for example, has (215.9 − 177.8) / 2 = 19.05 mm of clearance on each side,
  // and each shoe stands 2 m above the bottom of its hole. The fluid intervals are vertical depths
  // and end with the column at 3300 m.
  return Json::parse(R"({
    "wellName": "检查井-1", "wellType": "deviated well", "totalDepth_m": 3200,
    "stratigraphy": [
      {"name": "平原组", "topDepth_m": 0, "bottomDepth_m": 1150},
      {"name": "馆陶组", "topDepth_m": 1150, "bottomDepth_m": 2480},
      {"name": "沙三段", "topDepth_m": 2480, "bottomDepth_m": 3300}],
    "drillingFluidAndPressure": [
      {"topDepth_m": 0, "bottomDepth_m": 1800, "porePressure_gcm3": 1.08, "pressureWindow_gcm3": {"min": 1.12, "max": 1.25}},
      {"topDepth_m": 1800, "bottomDepth_m": 3300, "porePressure_gcm3": 1.18, "pressureWindow_gcm3": {"min": 1.22, "max": 1.35}}],
    "deviationData": {"kickoffPoint_m": 1800, "deviationAngle_deg": 35, "targetPointA_m": 2400, "targetPointB_m": 3200,
                      "targetPointA_verticalDepth_m": 2363.4, "REAL_kickoffPoint_m": 1800, "DistanceAB_m": 800},
    "wellboreStructure": {
      "holeSections": [
        {"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5, "note_in": "17-1/2\"井眼"},
        {"topDepth_m": 500, "bottomDepth_m": 2100, "diameter_mm": 311.2, "note_in": "12-1/4\"井眼"},
        {"topDepth_m": 2100, "bottomDepth_m": 3200, "diameter_mm": 215.9, "note_in": "8-1/2\"井眼"}],
      "casingSections": [
        {"topDepth_m": 0, "bottomDepth_m": 498, "od_mm": 339.7, "note_in": "13-3/8\"表层套管"},
        {"topDepth_m": 0, "bottomDepth_m": 2098, "od_mm": 244.5, "note_in": "9-5/8\"技术套管"},
        {"topDepth_m": 1950, "bottomDepth_m": 3198, "od_mm": 177.8, "note_in": "7\"尾管"}]},
    "legendConfig": {"Key": "", "casingLegend": true}})");
}

// Renders findings in the order check_document gives them, without sorting, so the expected lists
// in the tables fix that order too.
std::vector<std::string> finding_lines(const Json& document) {
  std::vector<std::string> lines;
  // The loop reads a data member of the returned result, which keeps the whole temporary alive
  // until the loop ends. Were findings reached through a function returning a reference, the
  // result would need a named variable first, at least before C++23.
  for (const Finding& finding : check_document(document).findings) lines.push_back(finding_line(finding));
  return lines;
}

// Guards the baseline of the tables: if the unchanged well gave a finding, that line would turn up
// in nearly every other case and hide what the case is about.
TEST(DocumentCheck, ACleanWellHasNoFinding) {
  EXPECT_EQ(finding_lines(clean_well()), std::vector<std::string>{});
  // Values the tool gives a meaning are no finding: completed trajectory
  // values, a missing note, a deviated well's missing kickoff point.
  Json well = clean_well();
  // This and the following edits pile up on the same well, so the second expectation covers them
  // together and not one by one.
  well["deviationData"]["targetPointA_verticalDepth_m"] = nullptr;
  well["deviationData"]["DistanceAB_m"] = "NULL";
  well["deviationData"]["REAL_kickoffPoint_m"] = "";
  well["wellboreStructure"]["holeSections"][0].erase("note_in");
  well["stratigraphy"][1]["topDepth_m"] = "1150";  // a text that reads as a number
  EXPECT_EQ(finding_lines(well), std::vector<std::string>{});
}

// One row of a table: an edit to the well and what the check must then say.
struct RuleCase {
  const char* label;
  // Edits the well in place through the reference. It may be called through a copy of the row, so
  // whatever the lambda needs is captured by value.
  std::function<void(Json&)> change;
  // Compared as a whole, in order and character for character. An empty list states that the edit
  // must pass without any finding.
  std::vector<std::string> lines;  // the findings, whole
};

// Runs the rows one after another. EXPECT_EQ does not stop the function, so one failing row still
// lets the later ones run, and the label tells them apart.
void expect_findings(const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    // A new well for each row, because the edit changes it; a shared one would carry the faults of
    // earlier rows into later ones.
    Json well = clean_well();
    c.change(well);
    const std::vector<std::string> lines = finding_lines(well);
    // The findings joined one to a line, so that a failure shows the full text in a form that can
    // be compared with the table by eye.
    std::string shown;
    for (const std::string& line : lines) shown += line + "\n";
    EXPECT_EQ(lines, c.lines) << c.label << ":\n" << shown;
  }
}

// Returns a reference into the document, so assigning through it edits the well itself, and naming
// a key not there yet adds it. In the clean well 0 is the surface string, 1 the intermediate
// string and 2 the liner; erasing an element moves the later ones down.
Json& casing(Json& well, int i) { return well["wellboreStructure"]["casingSections"][i]; }
// The same access for hole sections: 0 is the 444.5 mm hole, 1 the 311.2 mm and 2 the 215.9 mm
// one.
Json& hole(Json& well, int i) { return well["wellboreStructure"]["holeSections"][i]; }

TEST(DocumentCheck, TyposAndValuesThatWillNotShowAreErrors) {
  // An unreadable value is reported once, with what it costs the drawing, and brings no follow-on
  // findings: the layer without a bottom gives no gap against its neighbours as well. Inside a
  // known object an unfamiliar key is an error even when it resembles nothing, whereas at the top
  // level only a near miss such as welltype is one, and operator passes.
  expect_findings({
      {"a guide line shown without its diameter",
       [](Json& w) { w["wellboreStructure"]["pilotHoleGuideLine"] = {{"display", true}, {"diameter_mm", nullptr}}; },
       {"❌ wellboreStructure.pilotHoleGuideLine: diameter_mm 为 null，导眼辅助线将不会绘制，请写上 diameter_mm（单位 "
        "mm），或把 display 设为 false"}},
      {"a guide line hidden needs no diameter",
       [](Json& w) { w["wellboreStructure"]["pilotHoleGuideLine"] = {{"display", false}}; }, {}},
      {"a depth with its unit", [](Json& w) { casing(w, 1)["bottomDepth_m"] = "2808m"; },
       {"❌ wellboreStructure.casingSections[1].bottomDepth_m（9-5/8\"技术套管）: 值 \"2808m\" 不是数字，"
        "整个套管段表无法排序，套管段将全部缺失，请写成数字 2808（单位 m）"}},
      {"a layer without its bottom", [](Json& w) { w["stratigraphy"][1].erase("bottomDepth_m"); },
       {"❌ stratigraphy[1]（馆陶组）: 缺少 bottomDepth_m，该地层将被略去，请写上 bottomDepth_m（单位 m）"}},
      {"a misspelt key", [](Json& w) { casing(w, 2)["OD_mm"] = casing(w, 2)["od_mm"]; casing(w, 2).erase("od_mm"); },
       {"❌ wellboreStructure.casingSections[2]（7\"尾管）: OD_mm: 未知的键，是否应为 od_mm"}},
      {"an unknown key far from any", [](Json& w) { w["legendConfig"]["colour"] = "red"; },
       {"❌ legendConfig: colour: 未知的键，可用的键: Key、casingLegend、holeLegend、kickoffLegend、targetPointsLegend"}},
      {"a key of its own at the top stays the document's", [](Json& w) { w["operator"] = "华北"; }, {}},
      {"a misspelt key at the top", [](Json& w) { w["welltype"] = w["wellType"]; },
       {"❌ (文档): welltype: 未知的键，是否应为 wellType"}},
      {"a pressure in words", [](Json& w) { w["drillingFluidAndPressure"][1]["porePressure_gcm3"] = "high"; },
       {"❌ drillingFluidAndPressure[1].porePressure_gcm3: 值 \"high\" 不是数字，钻井液数据将全部缺失，"
        "请写成数字（单位 g/cm³）"}},
      {"a text that reads as no finite number", [](Json& w) { hole(w, 1)["diameter_mm"] = "inf"; },
       {"❌ wellboreStructure.holeSections[1].diameter_mm（12-1/4\"井眼）: 值 \"inf\" 不是数字，井筒段数据将全部缺失，"
        "请写成数字（单位 mm）"}},
      {"a bottom above its top", [](Json& w) { w["stratigraphy"][2]["bottomDepth_m"] = 2400; },
       {"❌ stratigraphy[2]（沙三段）: 底深 2400m 在顶深 2480m 之上，请检查 topDepth_m 与 bottomDepth_m 是否写反"}},
      {"a well type none of the accepted", [](Json& w) { w["wellType"] = "斜井"; },
       {"❌ wellType: \"斜井\" 不是可识别的井型，将按直井绘制，可用的井型: straight well、deviated well、horizontal "
        "well（或 直井、定向井、水平井）"}},
      {"a null well type draws no diagram", [](Json& w) { w["wellType"] = nullptr; },
       {"❌ wellType: 井型为 null，无法绘制井身结构图，请写上可用的井型: straight well、deviated well、horizontal "
        "well（或 直井、定向井、水平井）；删去该键则按直井绘制"}},
      {"a null total depth draws no diagram", [](Json& w) { w["totalDepth_m"] = nullptr; },
       {"❌ totalDepth_m: 总井深为 null，无法绘制井身结构图，请写成不加引号的数字（单位 m）或删去该键"}},
      {"the Chinese well types are accepted", [](Json& w) { w["wellType"] = " 定向井 "; }, {}},
      {"a deviated well without its angle key", [](Json& w) { w["deviationData"].erase("deviationAngle_deg"); },
       {"❌ deviationData: 缺少 deviationAngle_deg，井眼轨迹无法绘制，将按直井绘制，请写上 deviationAngle_deg（可写 null "
        "由程序补全）"}},
      {"targets out of order", [](Json& w) { w["deviationData"]["targetPointB_m"] = 2300; },
       {"❌ deviationData: 深度顺序错误: 造斜点 1800.0m、目标点A 2400.0m、目标点B 2300.0m，应为 造斜点 < 目标点A ≤ "
        "目标点B（斜深）"}},
      {"kickoff equal to A",
       [](Json& w) {
         // A at the kickoff depth leaves 1800 − 1800 = 0 m to build the 35° in, so there is no
         // arc. The order rule asks for the kickoff strictly above A, yet this equal case has a
         // message of its own and not the one for depths out of order.
         w["deviationData"]["targetPointA_m"] = 1800;
         // The clean well's 2363.4 m belongs to A at 2400 m and cannot hold for an A at 1800 m
         // measured, so it is cleared to keep the row to the one finding it is about.
         w["deviationData"]["targetPointA_verticalDepth_m"] = nullptr;
       },
       {"❌ deviationData: 造斜点与目标点A同为 1800.0m，没有造斜段：图中在该点直接折向 35.0°，按所给深度绘制，"
        "请把 targetPointA_m 写成造斜段的终点（深于造斜点）"}},
      {"a mud window upside down", [](Json& w) { w["drillingFluidAndPressure"][0]["pressureWindow_gcm3"]["min"] = 1.3; },
       {"❌ drillingFluidAndPressure[0].pressureWindow_gcm3: 密度窗口下限 1.3 高于上限 1.25，请检查 min 与 max 是否写反"}},
  });
}

TEST(DocumentCheck, DesignsThatCannotBeBuiltAreErrors) {
  // Equal sizes already fail: a 215.9 mm liner in a 215.9 mm hole is an error. The expected order
  // is not by severity, since the 350.0 mm bit lists its warning before its error. That bit is
  // wider than both strings above it but is reported only against the 224.7 mm drift, the tighter
  // one.
  expect_findings({
      {"a liner wider than its hole", [](Json& w) { casing(w, 2)["od_mm"] = 215.9; },
       {"❌ wellboreStructure.casingSections[2]（7\"尾管）: 外径 215.9mm 不小于套管鞋处井眼直径 215.9mm"
        "（wellboreStructure.holeSections[2]），请检查 od_mm 或该井段的 diameter_mm",
        "⚠️ wellboreStructure.casingSections[2].od_mm（7\"尾管）: 外径 215.9mm 不是 API 标准套管尺寸，最接近的是 "
        "8-5/8\"（219.1mm），请检查 od_mm"}},
      {"a bit that cannot pass the string above", [](Json& w) { hole(w, 2)["diameter_mm"] = 250.8; },
       {"❌ wellboreStructure.holeSections[2]（8-1/2\"井眼）: 钻头直径 250.8mm 大于上层套管"
        "（wellboreStructure.casingSections[1]）通径 224.7mm（9-5/8\" 各标准线重中最大），钻头无法通过，"
        "请检查该井段的 diameter_mm 或套管的 od_mm"}},
      {"a bit wider than every string above is named once, against the narrowest",
       [](Json& w) { hole(w, 2)["diameter_mm"] = 350.0; },
       {"⚠️ wellboreStructure.holeSections[2]（8-1/2\"井眼）: 井眼直径 350.0mm 大于上一井段（wellboreStructure.holeSections[1]）"
        "的 311.2mm，请检查井段的直径",
        "❌ wellboreStructure.holeSections[2]（8-1/2\"井眼）: 钻头直径 350.0mm 大于上层套管"
        "（wellboreStructure.casingSections[1]）通径 224.7mm（9-5/8\" 各标准线重中最大），钻头无法通过，"
        "请检查该井段的 diameter_mm 或套管的 od_mm"}},
      {"a shoe below total depth", [](Json& w) { casing(w, 2)["bottomDepth_m"] = 3340; },
       {"❌ wellboreStructure.casingSections[2].bottomDepth_m（7\"尾管）: 套管鞋 3340.0m 在总井深 3200m 之下，"
        "请检查 bottomDepth_m 或 totalDepth_m"}},
      {"a liner hung in open hole", [](Json& w) { casing(w, 2)["topDepth_m"] = 2148; },
       {"❌ wellboreStructure.casingSections[2]（7\"尾管）: 尾管顶 2148.0m 在上层套管（wellboreStructure.casingSections[1]）"
        "鞋 2098.0m 之下，悬挂于裸眼中，请检查尾管的 topDepth_m"}},
      // The hole at a shoe is the upper one where two sections meet: a
      // 13-3/8" string set at 500 m stands in the 17-1/2" section.
      {"a shoe where two sections meet", [](Json& w) { casing(w, 0)["bottomDepth_m"] = 500; }, {}},
  });
}

// Each warning at its threshold gives none, just past it one.
TEST(DocumentCheck, RiskyDesignsAreWarningsFromTheirThreshold) {
  // The passing rows sit exactly on the limit: 215.9 − 19 = 196.9 mm leaves 9.5 mm a side, while
  // 197.0 mm leaves 9.45 mm. A liner top at 2068 m laps the shoe at 2098 m by 30 m, and one at
  // 2070 m by 28 m. A comparison changed from "less than" to "at most" would fail here.
  expect_findings({
      {"clearance exactly 3/8\"", [](Json& w) { casing(w, 2)["od_mm"] = 215.9 - 2 * 9.5; }, {}},
      {"clearance under 3/8\"", [](Json& w) { casing(w, 2)["od_mm"] = 197.0; },
       {"⚠️ wellboreStructure.casingSections[2]（7\"尾管）: 与井眼（wellboreStructure.holeSections[2]）的单边间隙 9.45mm "
        "小于 9.5mm（3/8\"），请检查套管与井眼尺寸"}},
      {"lap exactly 30 m", [](Json& w) { casing(w, 2)["topDepth_m"] = 2068; }, {}},
      {"lap under 30 m", [](Json& w) { casing(w, 2)["topDepth_m"] = 2070; },
       {"⚠️ wellboreStructure.casingSections[2]（7\"尾管）: 与上层套管（wellboreStructure.casingSections[1]）的重叠段 "
        "28.0m 短于 30.0m，请检查尾管的 topDepth_m"}},
      {"window minimum equal to the pore pressure",
       [](Json& w) { w["drillingFluidAndPressure"][0]["pressureWindow_gcm3"]["min"] = 1.08; }, {}},
      {"underbalanced", [](Json& w) { w["drillingFluidAndPressure"][0]["pressureWindow_gcm3"]["min"] = 1.05; },
       {"⚠️ drillingFluidAndPressure[0].pressureWindow_gcm3: 密度窗口下限 1.05 低于孔隙压力 1.08，欠平衡，"
        "如非欠平衡设计，请提高 min"}},
      {"a gap between layers", [](Json& w) { w["stratigraphy"][1]["topDepth_m"] = 1200; },
       {"⚠️ stratigraphy[1]（馆陶组）: 与上一地层（stratigraphy[0]）之间有 50.0m 的空档，请检查两段的深度是否衔接"}},
      {"overlapping hole sections", [](Json& w) { hole(w, 1)["topDepth_m"] = 450; },
       {"⚠️ wellboreStructure.holeSections[1]（12-1/4\"井眼）: 与上一井段（wellboreStructure.holeSections[0]）重叠 50.0m，"
        "请检查两段的深度是否衔接"}},
      {"a deeper section wider",
       [](Json& w) {
         // The 339.7 mm surface string would not fit the 311.2 mm hole set next and would add an
         // error of its own. Erasing it makes the 244.5 mm string the first element; the hole
         // indices are not affected.
         w["wellboreStructure"]["casingSections"].erase(0);
         hole(w, 0)["diameter_mm"] = 311.2;
         // Wider than the 311.2 mm above it, which is the fault under test. The remaining 244.5 mm
         // string ends inside this section, at 2098 m, so this bit never has to pass through it
         // and no drift finding joins in.
         hole(w, 1)["diameter_mm"] = 374.7;
       },
       {"⚠️ wellboreStructure.holeSections[1]（12-1/4\"井眼）: 井眼直径 374.7mm 大于上一井段"
        "（wellboreStructure.holeSections[0]）的 311.2mm，请检查井段的直径"}},
      // B at 3200 m lies at 3018.7 m vertical: inside a 3020 m column, below a 3010 m one.
      {"B's vertical depth inside the column", [](Json& w) { w["stratigraphy"][2]["bottomDepth_m"] = 3020; }, {}},
      {"a build-up sharper than 10°/30 m",
       [](Json& w) {
         // Leaves 100 m of build instead of 600 m: 35° × 30 / 100 = 10.5° per 30 m, just over the
         // limit of 10°.
         w["deviationData"]["targetPointA_m"] = 1900;
         // Cleared because 2363.4 m vertical is impossible for an A at 1900 m measured; with null
         // the depth is worked out from the new arc.
         w["deviationData"]["targetPointA_verticalDepth_m"] = nullptr;
       },
       {"⚠️ deviationData: 造斜率 10.50°/30m 超过 10.0°/30m，请检查造斜点、目标点A与井斜角"}},
      {"A's vertical depth off the arc", [](Json& w) { w["deviationData"]["targetPointA_verticalDepth_m"] = 2340; },
       {"⚠️ deviationData.targetPointA_verticalDepth_m: A点垂深 2340.0m 与造斜点、井斜角和A点斜深给出的 2363.4m "
        "相差超过 1.0m，图中与图例按 2340.0m 绘制，请核对，或写 null 由程序计算"}},
      {"total depth below the deepest hole", [](Json& w) { w["totalDepth_m"] = 3250; },
       {"⚠️ totalDepth_m: 总井深 3250m 与最深井段底深 3200.0m 不一致，请检查 totalDepth_m 或最深井段的 bottomDepth_m"}},
      {"a name a spreadsheet would run", [](Json& w) { w["stratigraphy"][0]["name"] = "=平原组"; },
       {"⚠️ stratigraphy[0].name（=平原组）: 以 = 开头，电子表格打开表格时可能当作公式执行，如非有意，请去掉开头的字符"}},
  });
}

// A's vertical depth is checked against the arc only when the document
// gives the kickoff point, the angle, A and A's vertical depth. The clean
// well's arc puts A at 2363.37 m: 1800 + (600 / 0.610865) × sin 35°.
TEST(DocumentCheck, AVerticalDepthIsCheckedAgainstTheArcTheDocumentGives) {
  // Makes the edit for a row from a depth. The depth is captured by value because the returned
  // lambda runs later, when this call's argument is gone.
  const auto vertical = [](double depth_m) {
    return [depth_m](Json& w) { w["deviationData"]["targetPointA_verticalDepth_m"] = depth_m; };
  };
  // The two values next to the limit show that the unrounded arc is used: 2364.3 − 2363.37 = 0.93
  // m passes and 2364.4 − 2363.37 = 1.03 m does not, although the message shows 2363.4 m, from
  // which 2364.4 m would be 1.0 m away.
  expect_findings({
      {"within 1 m of the arc", vertical(2364.3), {}},
      {"just over 1 m off the arc", vertical(2364.4),
       {"⚠️ deviationData.targetPointA_verticalDepth_m: A点垂深 2364.4m 与造斜点、井斜角和A点斜深给出的 2363.4m "
        "相差超过 1.0m，图中与图例按 2364.4m 绘制，请核对，或写 null 由程序计算"}},
      // Without the angle the path is laid out at 45°, which puts A at 2340.2 m;
      // that is no design to hold the document's 2363.4 m to.
      {"the angle left to its default", [](Json& w) { w["deviationData"]["deviationAngle_deg"] = nullptr; }, {}},
      // The kickoff point then follows from A and its vertical depth, on the arc by construction.
      {"the kickoff point left out",
       [](Json& w) {
         w["deviationData"]["kickoffPoint_m"] = nullptr;
         // The same 2340 m is a warning when the kickoff point is given as 1800 m. Passing here
         // shows that the comparison is dropped, not that the value happens to suit the arc.
         w["deviationData"]["targetPointA_verticalDepth_m"] = 2340;
       },
       {}},
      // 0.5° is drawn at 30°, which is an error of its own; the design's own
      // arc puts A at 2399.99 m, and that is what A is held to.
      {"a small angle measured by its own arc",
       [](Json& w) {
         w["deviationData"]["deviationAngle_deg"] = 0.5;
         // Tells the two angles apart. On the 30° arc used for the drawing, A would lie at 1800 +
         // 600 × sin 30° / 0.5236 = 2373.0 m, some 27 m off, and a second finding would appear.
         w["deviationData"]["targetPointA_verticalDepth_m"] = 2399.99;
       },
       {"❌ deviationData.deviationAngle_deg: 井斜角 0.5° ≤ 1°，图中按 30° 绘制；若为弧度请换算为度"}},
  });
}

TEST(DocumentCheck, DepthsBelowTheColumnAreComparedByVerticalDepth) {
  // The bundled horizontal well reaches 4,050 m measured at about 2,800 m
  // vertical, inside its 2,960 m column; the same depth on a straight well
  // lies below it.
  Json well = clean_well();
  // Just above the vertical end of the path, 2363.4 + 800 × cos 35° = 3018.7 m. The liner's shoe,
  // 2 m of measured depth higher, lies 2 × cos 35° = 1.6 m above that, at 3017.1 m, so B, the hole
  // bottom and the shoe all fall below the column.
  well["stratigraphy"][2]["bottomDepth_m"] = 3010;
  EXPECT_EQ(finding_lines(well),
            (std::vector<std::string>{
                "⚠️ deviationData.targetPointB_m: 目标点B垂深 3018.7m 在地层柱底（3010.0m）之下，该处地层按比例外推，"
                "请补全更深的地层",
                "⚠️ wellboreStructure.holeSections[2].bottomDepth_m（8-1/2\"井眼）: 井段底垂深 3018.7m 在地层柱底"
                "（3010.0m）之下，该处地层按比例外推，请补全更深的地层",
                "⚠️ wellboreStructure.casingSections[2].bottomDepth_m（7\"尾管）: 套管鞋垂深 3017.1m 在地层柱底"
                "（3010.0m）之下，该处地层按比例外推，请补全更深的地层"}));
  // With the column down to 3,100 m the deviated well lies inside it; the
  // same depths on a straight well, where measured is vertical, do not.
  well["stratigraphy"][2]["bottomDepth_m"] = 3100;
  EXPECT_TRUE(check_document(well).clean());
  // Only the type changes and the deviation data stay in place. The hole bottom at 3200 m and the
  // shoe at 3198 m now count as vertical and lie below 3100 m, while target B is no longer held
  // against the column, hence two warnings and not three.
  well["wellType"] = "straight well";
  EXPECT_EQ(check_document(well).warnings(), 2) << "the hole bottom and the shoe";
}

// Where each string's cement reaches: below its shoe, above a liner's
// hanger, below the shoe of the string it is set in, short of the surface.
TEST(DocumentCheck, CementTopsAreCheckedAgainstTheProgramme) {
  // Builds an edit that sets the cement top of string i. The value is a Json and not a double so
  // that a row can also write text there, and both are captured by value because the edit runs
  // after this call has returned.
  const auto cement = [](int i, Json value) { return [i, value](Json& w) { casing(w, i)["cementTop_m"] = value; }; };
  // The shared beginning of the lines about string 1: its path, then its note in brackets.
  const std::string intermediate = "wellboreStructure.casingSections[1].cementTop_m（9-5/8\"技术套管）: ";
  expect_findings({
      {"every string cemented where a programme cements it",
       [](Json& w) {
         // These three tops sit on their limits: cement to the surface at 0 m, the intermediate
         // string's exactly at the surface shoe of 498 m, and the liner's exactly at its own top
         // of 1950 m. None may be reported.
         casing(w, 0)["cementTop_m"] = 0;
         casing(w, 1)["cementTop_m"] = 498;
         casing(w, 2)["cementTop_m"] = 1950;
       },
       {}},
      {"below its shoe", cement(1, 2200),
       {"❌ " + intermediate + "水泥返深 2200.0m 在套管鞋 2098.0m 之下，水泥不会画出，请检查 cementTop_m（斜深，0 表示返至地面）"}},
      {"above the surface", cement(1, -5),
       {"❌ " + intermediate + "水泥返深 -5.0m 在地面之上，请写成斜深（单位 m），0 表示返至地面"}},
      {"no number", cement(1, "地面"),
       {"❌ " + intermediate + "值 \"地面\" 不是数字，水泥返深不会画出，请写成数字（单位 m）"}},
      {"a liner's above its hanger", cement(2, 1900),
       {"⚠️ wellboreStructure.casingSections[2].cementTop_m（7\"尾管）: 水泥返深 1900.0m 在尾管顶（悬挂器）1950.0m 之上，"
        "水泥返至悬挂器以上，请检查 cementTop_m 或尾管的 topDepth_m"}},
      {"open hole left uncemented below the surface shoe", cement(1, 600),
       {"⚠️ " + intermediate + "水泥返深 600.0m 在上层套管（wellboreStructure.casingSections[0]）鞋 498.0m 之下，"
        "其间 102.0m 裸眼环空未封固，请把 cementTop_m 提到 498.0m 以上"}},
      {"a liner's below the intermediate shoe", cement(2, 2150),
       {"⚠️ wellboreStructure.casingSections[2].cementTop_m（7\"尾管）: 水泥返深 2150.0m 在上层套管"
        "（wellboreStructure.casingSections[1]）鞋 2098.0m 之下，其间 52.0m 裸眼环空未封固，请把 cementTop_m 提到 2098.0m 以上"}},
      {"a surface string within a cellar's depth of the surface", cement(0, 10), {}},
      // The host written in inches is named by the size rule alone: neither
      // the liner's hanger nor its cement is held against the surface shoe
      // further out.
      {"a liner's host written in inches",
       [](Json& w) {
         // 9.625 × 25.4 = 244.475, which the message rounds to 244.5 mm. Read as millimetres the
         // string would be thinner than the liner hung in it.
         casing(w, 1)["od_mm"] = 9.625;
         // With a host of readable size this top is a warning, 52 m below the shoe at 2098 m.
         // Measured against the surface shoe it would come out as 2150 − 498 = 1652 m of open
         // hole, a misleading finding that this row keeps out.
         casing(w, 2)["cementTop_m"] = 2150;
       },
       {"❌ wellboreStructure.casingSections[1].od_mm（9-5/8\"技术套管）: 外径 9.625 看起来是英寸，9-5/8\" = 244.5 mm，"
        "请写成 244.5（单位 mm）"}},
      {"a surface string not cemented to the surface", cement(0, 50),
       {"⚠️ wellboreStructure.casingSections[0].cementTop_m（13-3/8\"表层套管）: 表层套管水泥未返至地面（水泥返深 50.0m），"
        "表层套管通常固井至地面，请检查 cementTop_m"}},
  });
}

// The clean well's build and hold as survey stations: on a constant build
// minimum curvature is exact, so the survey and the parameters agree.
Json survey_of_the_clean_well(double angle_deg = 35.0, double last_md_m = 3200.0) {
  // Yields nine stations: index 0 at the surface, 1 to 7 from 1800 m to 2400 m in steps of 100 m,
  // and 8 at last_md_m. The rows that break a station rely on these positions. last_md_m has to be
  // deeper than 2400 m or the stations themselves would be out of order.
  Json stations = Json::array();
  const auto station = [&](double md, double inclination) {
    stations.push_back({{"md_m", md}, {"inclination_deg", inclination}});
  };
  // A vertical station at the surface, followed by another at 1800 m, makes the path straight down
  // to the kickoff point.
  station(0, 0);
  // The inclination grows evenly with depth, as on a circular arc: 1900 m gets 35 × 100 / 600 =
  // 5.83°. The steps are whole numbers, which a double holds exactly, so the loop does reach 2400
  // m and the full angle.
  for (double md = 1800; md <= 2400; md += 100) station(md, angle_deg * (md - 1800) / 600);
  // The same angle as at 2400 m, so the last stretch is a straight hold.
  station(last_md_m, angle_deg);
  return stations;
}

TEST(DocumentCheck, SurveysAreCheckedStationByStation) {
  // Wraps an edit of the stations into an edit of the well. It puts the agreeing survey in first,
  // so a row only states what it breaks.
  const auto with_survey = [](std::function<void(Json&)> change) {
    return [change](Json& w) {
      w["deviationData"]["survey"] = survey_of_the_clean_well();
      // Passes the array inside the document, not the local one it came from, so the edit takes
      // effect on the well that is checked.
      change(w["deviationData"]["survey"]);
    };
  };
  const std::string survey = "deviationData.survey";
  // A station that cannot be used stops the path from being computed, so those rows expect that
  // single error and no comparison with the design parameters. Index 3 starts at 2000 m: setting
  // it to 1900 m repeats index 2, and 1850 m falls above it.
  expect_findings({
      {"a survey that agrees with the parameters", with_survey([](Json&) {}), {}},
      {"a repeated measured depth", with_survey([](Json& s) { s[3]["md_m"] = 1900; }),
       {"❌ " + survey + "[3]: 测深 1900 m 与上一测点重复，轨迹无法按测点计算，删去重复的测点"}},
      {"stations out of order", with_survey([](Json& s) { s[3]["md_m"] = 1850; }),
       {"❌ " + survey + "[3]: 测深 1850 m 小于上一测点的 1900 m，测点顺序错误，轨迹无法按测点计算，测点按测深由浅到深排列"}},
      {"an inclination past 180°", with_survey([](Json& s) { s[2]["inclination_deg"] = 190; }),
       {"❌ " + survey + "[2]: 井斜角 190° 超出 0–180° 的范围，轨迹无法按测点计算，井斜角写成 0 到 180 之间的度数"}},
      {"an azimuth past 360°",
       with_survey([](Json& s) {
         // The stations as built carry no azimuth. Giving them the same valid one first leaves the
         // 400° at index 4 as the only thing wrong.
         for (Json& station : s) station["azimuth_deg"] = 90;
         s[4]["azimuth_deg"] = 400;
       }),
       {"❌ " + survey + "[4]: 方位角 400° 超出 0–360° 的范围，轨迹无法按测点计算，方位角写成 0 到 360 之间的度数"}},
      {"a station that is no number", with_survey([](Json& s) { s[1]["md_m"] = "深"; }),
       {"❌ " + survey + "[1]: md_m 的值 \"深\" 不是数字，轨迹无法按测点计算，请写成不加引号的数字"}},
      // 5.83° at 1900 m to 12° at 1910 m: 6.17° over 10 m.
      {"a dogleg past the limit",
       with_survey([](Json& s) { s.insert(s.begin() + 3, Json{{"md_m", 1910}, {"inclination_deg", 12}}); }),
       {"⚠️ " + survey + ": 测深 1910.0 m 处狗腿度 18.50°/30m 超过 10°/30m，核对该测点及上一测点的井斜角与方位角"}},
      {"a survey that stops short",
       [](Json& w) { w["deviationData"]["survey"] = survey_of_the_clean_well(35.0, 3000.0); },
       {"⚠️ " + survey + ": 测点止于 3000.0 m，浅于井的最深处 3200.0 m（套管鞋、井眼底或总井深），以下按最后测点的井斜与方位直线延伸，"
        "补全更深的测点"}},
      // Built to 45° over the same 600 m: R = 600 / (π/4) = 763.94 m, so A
      // lies at 1800 + R sin 45° = 2340.2 m, R (1 − cos 45°) = 223.8 m out;
      // B 800 m on at 45°: 2340.2 + 565.7 = 2905.9 m, 223.8 + 565.7 = 789.4 m.
      {"a survey that disagrees about A and B",
       [](Json& w) { w["deviationData"]["survey"] = survey_of_the_clean_well(45.0); },
       {"⚠️ deviationData.targetPointA_m: A 点（测深 2400.0 m）按设计参数位于垂深 2363.4 m、位移 177.6 m，按测点位于垂深 "
        "2340.2 m、位移 223.8 m，相差超过 10 m；数据表与报告按测点，井身结构图按设计参数绘制，核对设计参数与测点",
        "⚠️ deviationData.targetPointB_m: B 点（测深 3200.0 m）按设计参数位于垂深 3018.7 m、位移 636.5 m，按测点位于垂深 "
        "2905.9 m、位移 789.4 m，相差超过 10 m；数据表与报告按测点，井身结构图按设计参数绘制，核对设计参数与测点"}},
      // Held to 3,300 m, then dropped 15° over 300 m past B: the drawing's
      // tangent runs on at 35° (2363.4 + 1200 cos 35° = 3346.4 m deep,
      // 177.6 + 1200 sin 35° = 865.9 m out) where the survey turns back on an
      // arc of R = 300 / 15° = 1145.9 m: R (sin 35° − sin 20°) = 265.4 m
      // below 3100.6 m, R (cos 20° − cos 35°) = 138.1 m beyond 693.8 m.
      {"a survey that drops back past B",
       [](Json& w) {
         Json stations = survey_of_the_clean_well(35.0, 3300.0);
         // Continues below the station at 3300 m. B at 3200 m lies above the drop, where survey
         // and parameters still agree, so only the end is reported: 19.6 m apart in depth and 33.9
         // m in displacement. The turn of 15° over 300 m is 1.5° per 30 m, far below the dogleg
         // limit.
         stations.push_back({{"md_m", 3600}, {"inclination_deg", 20}});
         w["deviationData"]["survey"] = stations;
       },
       {"⚠️ deviationData.survey: 测点末端（测深 3600.0 m）按设计参数位于垂深 3346.4 m、位移 865.9 m，按测点位于垂深 "
        "3366.0 m、位移 832.0 m，相差超过 10 m；数据表与报告按测点，井身结构图按设计参数绘制，核对设计参数与测点"}},
      {"a survey and a profile",
       [](Json& w) {
         w["deviationData"]["survey"] = survey_of_the_clean_well();
         // A straight hold to 3200 m contradicts both the survey and the 35° design. That only the
         // unused profile is reported shows the survey is the source that counts.
         w["deviationData"]["profile"] = Json::parse(R"([{"type": "hold", "length_m": 3200}])");
       },
       {"⚠️ deviationData.profile: 同时给出了 deviationData.survey，此项未使用，只保留一种轨迹来源"}},
      {"a profile section that cannot be drilled",
       [](Json& w) {
         // At 0° per 30 m the second section would never reach 35°, so it has no length. The
         // message counts sections from 1, unlike the paths in the findings, which count from 0.
         w["deviationData"]["profile"] = Json::parse(
             R"([{"type": "hold", "length_m": 1800}, {"type": "build", "rate_deg_per_30m": 0, "inclination_deg": 35}])");
       },
       {"❌ deviationData.profile: 剖面第2段(增斜)的增斜率 0°/30m 必须大于 0，轨迹无法按测点计算"}},
      // A path past any real well is refused before its points are made.
      {"a station past the deepest depth handled", with_survey([](Json& s) { s[8]["md_m"] = 3.2e9; }),
       {"❌ " + survey + "[8]: 测深 3200000000 m 超过可处理的上限 15000 m，轨迹无法按测点计算，测深单位为米"}},
      {"a profile that builds too slowly to end",
       [](Json& w) {
         // The section's length is 35° / 1e-9° × 30 m = 1.05 × 10¹² m, far beyond the 15000 m
         // limit. The length has to be compared with the limit before points are laid along it.
         w["deviationData"]["profile"] =
             Json::parse(R"([{"type": "build", "rate_deg_per_30m": 1e-9, "inclination_deg": 35}])");
       },
       {"❌ deviationData.profile: 剖面总长 1050000000000 m 超过可处理的上限 15000 m，轨迹无法按测点计算，"
        "检查各段长度与增斜率（单位 m 与 °/30m）"}},
      {"a survey file that is not there",
       [](Json& w) { w["deviationData"]["surveyFile"] = "没有这个文件.csv"; },
       {"❌ deviationData.surveyFile: 无法读取文件 没有这个文件.csv: 文件或目录不存在，轨迹无法按测点计算"}},
  });
}

// A bit passes a string when it is no wider than the string's drift: from
// its inside diameter, its weight, or the widest of its size's weights.
TEST(DocumentCheck, BitsAreHeldToTheDriftOfTheStringAbove) {
  const std::string hole_2 = "❌ wellboreStructure.holeSections[2]（8-1/2\"井眼）: 钻头直径 ";
  const std::string fix = "，钻头无法通过，请检查该井段的 diameter_mm 或套管的 od_mm";
  // The drift decides, not the nominal size: the clean well's 215.9 mm bit passes the 224.7 mm
  // taken when no weight is given but not the 212.8 mm of 53.5 lb/ft pipe. The weight in kg/m is
  // the same 47 lb/ft, since 47 × 1.488 = 69.94. A known size with an unlisted weight falls back
  // to the widest drift and does not fail.
  expect_findings({
      {"a 9-1/2\" bit under 9-5/8\" casing of any weight", [](Json& w) { hole(w, 2)["diameter_mm"] = 241.3; },
       {hole_2 + "241.3mm 大于上层套管（wellboreStructure.casingSections[1]）通径 224.7mm（9-5/8\" 各标准线重中最大）" + fix}},
      {"a 6-3/4\" bit under a 7\" liner",
       [](Json& w) {
         // The liner's hole is shortened to make room for a new section from 3000 m to 3200 m;
         // left at 3200 m the two would overlap and be reported for that.
         hole(w, 2)["bottomDepth_m"] = 3000;
         // The shoe follows its hole up, staying 2 m off the bottom. It thereby lies above the new
         // section, so the next bit has to pass through this liner.
         casing(w, 2)["bottomDepth_m"] = 2998;
         // Ends at 3200 m so that the deepest hole still matches the total depth. At 171.5 mm it
         // is narrower than the hole above and gives no warning on that account, but is wider than
         // the 162.9 mm drift of the liner.
         w["wellboreStructure"]["holeSections"].push_back(
             {{"topDepth_m", 3000}, {"bottomDepth_m", 3200}, {"diameter_mm", 171.5}, {"note_in", "6-3/4\"井眼"}});
       },
       {"❌ wellboreStructure.holeSections[3]（6-3/4\"井眼）: 钻头直径 171.5mm 大于上层套管"
        "（wellboreStructure.casingSections[2]）通径 162.9mm（7\" 各标准线重中最大）" + fix}},
      {"47 lb/ft passes an 8-1/2\" bit", [](Json& w) { casing(w, 1)["weight_lbft"] = 47; }, {}},
      {"47 lb/ft written in kg/m", [](Json& w) { casing(w, 1)["weight_kgm"] = 69.94; }, {}},
      {"53.5 lb/ft does not", [](Json& w) { casing(w, 1)["weight_lbft"] = 53.5; },
       {hole_2 + "215.9mm 大于上层套管（wellboreStructure.casingSections[1]）通径 212.8mm（9-5/8\" 53.5 lb/ft）" + fix}},
      {"a weight the catalogue does not list is held to the widest drift",
       [](Json& w) { casing(w, 1)["weight_lbft"] = 50; }, {}},
      {"an inside diameter given", [](Json& w) { casing(w, 1)["id_mm"] = 216.8; },
       {hole_2 + "215.9mm 大于上层套管（wellboreStructure.casingSections[1]）通径 212.8mm（内径 216.8mm 减 API 通径余量）" +
        fix}},
      {"an inside diameter as wide as the pipe", [](Json& w) { casing(w, 0)["id_mm"] = 339.7; },
       {"❌ wellboreStructure.casingSections[0].id_mm（13-3/8\"表层套管）: 内径 339.7mm 不小于外径 339.7mm，"
        "请检查 id_mm 与 od_mm"}},
      {"a size that is no standard one", [](Json& w) { casing(w, 1)["od_mm"] = 245; },
       {"⚠️ wellboreStructure.casingSections[1].od_mm（9-5/8\"技术套管）: 外径 245.0mm 不是 API 标准套管尺寸，最接近的是 "
        "9-5/8\"（244.5mm），请检查 od_mm"}},
      {"a standard size written to three decimals", [](Json& w) { casing(w, 1)["od_mm"] = 244.475; }, {}},
  });
}

// Densities a fluid cannot have, the mud window against the fracture
// pressure, and intervals read as vertical depths.
TEST(DocumentCheck, PressuresAreCheckedAgainstEachOtherAndTheWellsVerticalDepth) {
  // Gives access to fluid interval i of whichever well it is handed. The return type is spelled
  // out on the inner lambda as well because a deduced one would drop the reference, and edits
  // would no longer reach the document.
  const auto fluid = [](int i) -> std::function<Json&(Json&)> {
    return [i](Json& w) -> Json& { return w["drillingFluidAndPressure"][i]; };
  };
  // Sets a fracture pressure on the first interval, whose pore pressure is 1.08 and whose window
  // runs from 1.12 to 1.25. The clean well has no such key. The helper is captured by copy, since
  // the edit runs after this call returns.
  const auto fracture = [fluid](double value) {
    return [fluid, value](Json& w) { fluid(0)(w)["fracturePressure_gcm3"] = value; };
  };
  // The limits differ in what equality means. A window maximum equal to the fracture pressure
  // passes, whereas a pore pressure equal to it is an error, because nothing is left between the
  // two. In that last case the maximum of 1.25 also exceeds 1.08, yet only the error is expected.
  expect_findings({
      {"a pore pressure below any fluid", [fluid](Json& w) { fluid(0)(w)["porePressure_gcm3"] = 0.3; },
       {"❌ drillingFluidAndPressure[0].porePressure_gcm3: 孔隙压力 0.3 超出钻井液密度的可能范围（0.5–3.0 g/cm³），图中不画出，"
        "请检查数值与单位（g/cm³）"}},
      {"a window above any fluid", [fluid](Json& w) { fluid(1)(w)["pressureWindow_gcm3"]["max"] = 30; },
       {"❌ drillingFluidAndPressure[1].pressureWindow_gcm3.max: 密度窗口上限 30.0 超出钻井液密度的可能范围（0.5–3.0 g/cm³），"
        "图中不画出，请检查数值与单位（g/cm³）"}},
      {"a fracture pressure above the window", fracture(1.4), {}},
      {"a window max equal to the fracture pressure", fracture(1.25), {}},
      {"a window max above the fracture pressure", fracture(1.2),
       {"⚠️ drillingFluidAndPressure[0].pressureWindow_gcm3: 密度窗口上限 1.25 高于破裂压力 1.2，可能压漏地层，"
        "请降低 max 或核对 fracturePressure_gcm3"}},
      {"a pore pressure at the fracture pressure", fracture(1.08),
       {"❌ drillingFluidAndPressure[0].fracturePressure_gcm3: 孔隙压力 1.08 不低于破裂压力 1.08，没有可用的密度窗口，"
        "请检查 porePressure_gcm3 与 fracturePressure_gcm3"}},
      {"a fracture pressure that is no number",
       [fluid](Json& w) { fluid(0)(w)["fracturePressure_gcm3"] = "高"; },
       {"❌ drillingFluidAndPressure[0].fracturePressure_gcm3: 值 \"高\" 不是数字，破裂压力不会画出，请写成数字（单位 g/cm³）"}},
      // TD at 3,200 m measured lies 3,018.7 m vertical.
      {"intervals written in measured depth",
       [fluid](Json& w) {
         // Still below the well's vertical end at 3018.7 m, so no column warning appears, but
         // above the 3200 m given to the fluid interval next. An interval ending with the column,
         // as the next row shows, is accepted even when it runs deeper than the well.
         w["stratigraphy"][2]["bottomDepth_m"] = 3050;
         // The measured total depth used as if it were vertical: 3200 − 3018.7 = 181.3 m too deep.
         fluid(1)(w)["bottomDepth_m"] = 3200;
       },
       {"⚠️ drillingFluidAndPressure[1].bottomDepth_m: 钻井液段底深 3200.0m 在完钻垂深 3018.7m 之下 181.3m，"
        "看起来按斜深填写；钻井液与压力按垂深绘制，请按垂深填写 topDepth_m 与 bottomDepth_m"}},
      {"intervals down to the column's bottom", [fluid](Json& w) { fluid(1)(w)["bottomDepth_m"] = 3300; }, {}},
      {"intervals stopping above the well's vertical depth", [fluid](Json& w) { fluid(1)(w)["bottomDepth_m"] = 2900; },
       {"⚠️ drillingFluidAndPressure[1].bottomDepth_m: 钻井液段只到垂深 2900.0m，未覆盖到完钻垂深 3018.7m，"
        "请补全更深的钻井液段（按垂深填写）"}},
  });
}

TEST(DocumentCheck, CountsAndWords) {
  Json well = clean_well();
  // Leaves 9.45 mm of clearance, which is the one warning counted below.
  casing(well, 2)["od_mm"] = 197.0;
  // An unknown well type is the one error. It also shows that an error does not stop the other
  // rules, since the clearance warning is still found.
  well["wellType"] = "斜井";
  const DocumentCheck check = check_document(well);
  EXPECT_EQ(check.errors(), 1);
  EXPECT_EQ(check.warnings(), 1);
  EXPECT_EQ(check_summary_line(check), "文档检查: 1 个错误，1 个警告");
  EXPECT_STREQ(severity_word(Severity::warning), "警告");
  // Shapes the check does not foresee are left to the steps.
  EXPECT_TRUE(check_document(Json::parse(R"({"stratigraphy": 5})")).errors() == 1);
  // A document that is not an object at all gives no finding here.
  EXPECT_TRUE(check_document(Json::parse("[1, 2]")).clean());
}

}  // namespace
}  // namespace well

namespace well {
namespace {

// Where the check used to be wrong: each mistake named as what it is, with
// the fix that mends it, and thresholds met exactly passing.
TEST(DocumentCheck, EachMistakeIsNamedAsWhatItIs) {
  // Keeps the pointer and not the text, so it is meant for string literals, which outlive the
  // table.
  const auto bottom = [](const char* written) {
    return [written](Json& w) { casing(w, 1)["bottomDepth_m"] = written; };
  };
  // The message is split around the two forms of the number: the value is quoted exactly as
  // written, with its comma, blank or full-width digits, and the proposed correction after it is
  // in plain digits.
  const std::string unsortable = "❌ wellboreStructure.casingSections[1].bottomDepth_m（9-5/8\"技术套管）: 值 ";
  const std::string lost = " 不是数字，整个套管段表无法排序，套管段将全部缺失，请写成数字 ";
  // Several rows tell neighbouring faults apart. A shoe at 2150 m is blamed on its depth, not its
  // diameter, because the string does fit the section above. Depths between the deepest well
  // drilled and the 15000 m limit are a warning, while those beyond it are an error. A layer
  // flattened to 1150 m also opens a gap of 2480 − 1150 = 1330 m below it, so that row expects two
  // lines.
  expect_findings({
      {"thousands separated by a comma", bottom("2,198"), {unsortable + "\"2,198\"" + lost + "2198（单位 m）"}},
      {"by a blank", bottom("2 198"), {unsortable + "\"2 198\"" + lost + "2198（单位 m）"}},
      {"with decimals", bottom("2,198.5"), {unsortable + "\"2,198.5\"" + lost + "2198.5（单位 m）"}},
      {"full-width digits", bottom("２１９８"), {unsortable + "\"２１９８\"" + lost + "2198（单位 m）"}},
      {"a shoe set below the section it fits", [](Json& w) { casing(w, 1)["bottomDepth_m"] = 2150; },
       {"❌ wellboreStructure.casingSections[1].bottomDepth_m（9-5/8\"技术套管）: 套管鞋 2150.0m 在能容纳它的井段"
        "（wellboreStructure.holeSections[1]）底深 2100.0m 之下，落在直径 215.9mm 的井眼"
        "（wellboreStructure.holeSections[2]）中，请检查套管的 bottomDepth_m"}},
      {"a second string of the same size",
       [](Json& w) {
         // Shares its 244.5 mm with the intermediate string, which runs from 0 m to 2098 m, so the
         // common stretch is the whole 1500 m of the added one.
         w["wellboreStructure"]["casingSections"].push_back(
             {{"topDepth_m", 0}, {"bottomDepth_m", 1500}, {"od_mm", 244.5}, {"note_in", "重复"}});
       },
       {"❌ wellboreStructure.casingSections[3]（重复）: 与另一根同尺寸套管（wellboreStructure.casingSections[1]，"
        "外径 244.5mm）深度重叠 1500.0m，同一尺寸的套管不能一层套一层，请检查是否重复填写，或改正其中一根的 od_mm 或深度"}},
      {"an od in inches", [](Json& w) { casing(w, 0)["od_mm"] = 13.375; },
       {"❌ wellboreStructure.casingSections[0].od_mm（13-3/8\"表层套管）: 外径 13.375 看起来是英寸，"
        "13-3/8\" = 339.7 mm，请写成 339.7（单位 mm）"}},
      {"another od in inches", [](Json& w) { casing(w, 2)["od_mm"] = 7; },
       {"❌ wellboreStructure.casingSections[2].od_mm（7\"尾管）: 外径 7 看起来是英寸，7\" = 177.8 mm，"
        "请写成 177.8（单位 mm）"}},
      {"a tie-back seated in the liner's top is passed by no bit",
       [](Json& w) {
         // Has the liner's size but ends at 1950 m, where the liner begins, so the overlap is 0 m
         // and it is no duplicate. The 215.9 mm bit is far wider than a 7" drift, yet the hole
         // below must not be held against this string.
         w["wellboreStructure"]["casingSections"].push_back(
             {{"topDepth_m", 0}, {"bottomDepth_m", 1950}, {"od_mm", 177.8}, {"note_in", "7\"回接"}});
       },
       {}},
      {"a layer of no thickness", [](Json& w) { w["stratigraphy"][1]["bottomDepth_m"] = 1150; },
       {"⚠️ stratigraphy[1]（馆陶组）: 地层厚度为 0（顶深与底深均为 1150.0m），图中按最小厚度 0.24cm 画出，"
        "请检查 topDepth_m 与 bottomDepth_m",
        "⚠️ stratigraphy[2]（沙三段）: 与上一地层（stratigraphy[1]）之间有 1330.0m 的空档，请检查两段的深度是否衔接"}},
      {"target B below the total depth", [](Json& w) { w["deviationData"]["targetPointB_m"] = 3300; },
       {"❌ deviationData.targetPointB_m: 目标点B 3300.0m 在总井深 3200m 之下，请检查 targetPointB_m 或 totalDepth_m"}},
      {"a clearance of exactly 9.5 mm", [](Json& w) { hole(w, 2)["diameter_mm"] = 196.8; }, {}},
      {"a lap of exactly 30 m", [](Json& w) { casing(w, 2)["topDepth_m"] = 2068; }, {}},
      {"a lap just short, rounded as the tables round it", [](Json& w) { casing(w, 2)["topDepth_m"] = 2068.1; },
       {"⚠️ wellboreStructure.casingSections[2]（7\"尾管）: 与上层套管（wellboreStructure.casingSections[1]）的重叠段 "
        "29.9m 短于 30.0m，请检查尾管的 topDepth_m"}},
      {"a liner wider than the string it hangs in", [](Json& w) { casing(w, 2)["od_mm"] = 250.8; },
       {"❌ wellboreStructure.casingSections[2]（7\"尾管）: 尾管外径 250.8mm 不小于它所悬挂的上层套管"
        "（wellboreStructure.casingSections[1]）外径 244.5mm，无法下入，请检查尾管的 od_mm 或 topDepth_m",
        "⚠️ wellboreStructure.casingSections[2].od_mm（7\"尾管）: 外径 250.8mm 不是 API 标准套管尺寸，最接近的是 "
        "9-5/8\"（244.5mm），请检查 od_mm"}},
      {"a depth in feet", [](Json& w) { w["totalDepth_m"] = 13500; hole(w, 2)["bottomDepth_m"] = 13500; },
       {"⚠️ (文档): 最深处 13500m 超过已钻成的最深井（约 12300m），看起来按英尺填写，若为英尺，请换算为米"
        "（13500 ft = 4114.8 m）",
        "⚠️ wellboreStructure.holeSections[2].bottomDepth_m（8-1/2\"井眼）: 井段底垂深 11456.0m 在地层柱底（3300.0m）"
        "之下，该处地层按比例外推，请补全更深的地层"}},
      {"a depth past any well", [](Json& w) { w["totalDepth_m"] = 100000000; },
       {"❌ (文档): 最深处 100000000m 超过可处理的上限 15000m，井眼轨迹点表不会生成，若按英尺填写，请换算为米"
        "（100000000 ft = 30480000.0 m）",
        "⚠️ totalDepth_m: 总井深 100000000m 与最深井段底深 3200.0m 不一致，请检查 totalDepth_m 或最深井段的 bottomDepth_m"}},
      {"a name that is true", [](Json& w) { w["stratigraphy"][0]["name"] = true; },
       {"❌ stratigraphy[0].name: 地层名称应为文本，实际为 True，请写成带引号的文本"}},
      {"a note that is a list", [](Json& w) { casing(w, 0)["note_in"] = Json::array({1, 2}); },
       {"❌ wellboreStructure.casingSections[0].note_in: 备注应为文本，实际为 [1, 2]，请写成带引号的文本"}},
      // A well drawn straight because its type is not known has no vertical
      // depths of its own: none is held against the column.
      {"no finding on a fallback's vertical depths",
       [](Json& w) {
         w["wellType"] = "斜井";
         // The 3200 m hole bottom would lie below this column if the depths were taken as
         // vertical. Declared as a straight well, the same document gets two warnings; here the
         // error on the type has to stand alone.
         w["stratigraphy"][2]["bottomDepth_m"] = 3100;
       },
       {"❌ wellType: \"斜井\" 不是可识别的井型，将按直井绘制，可用的井型: straight well、deviated well、horizontal "
        "well（或 直井、定向井、水平井）"}},
  });
}

}  // namespace
}  // namespace well
