#include "report/design_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace well {
namespace {

// The issue's well: kickoff 2,100 m, 38° held from A at 2,700 m MD, B at
// 3,850 m MD; R = 600 / 0.663225 = 904.67 m. Two hole sections meeting at
// 2,000 m, where the first string's shoe stands; six layers.
Json design_well() {
  return Json::parse(R"({
    "wellType": "deviated well", "totalDepth_m": 3850,
    "stratigraphy": [{"name": "一", "topDepth_m": 0, "bottomDepth_m": 500}, {"name": "二", "topDepth_m": 500, "bottomDepth_m": 1000},
                     {"name": "三", "topDepth_m": 1000, "bottomDepth_m": 1500}, {"name": "四", "topDepth_m": 1500, "bottomDepth_m": 2000},
                     {"name": "五", "topDepth_m": 2000, "bottomDepth_m": 3000}, {"name": "六", "topDepth_m": 3000, "bottomDepth_m": 4000}],
    "drillingFluidAndPressure": [{"topDepth_m": 0, "bottomDepth_m": 3850, "porePressure_gcm3": 1.1,
                                  "pressureWindow_gcm3": {"min": 1.15, "max": 1.3}, "fracturePressure_gcm3": 1.6}],
    "deviationData": {"kickoffPoint_m": 2100, "deviationAngle_deg": 38, "targetPointA_m": 2700, "targetPointB_m": 3850},
    "wellboreStructure": {
      "holeSections": [{"topDepth_m": 0, "bottomDepth_m": 2000, "diameter_mm": 311.2, "note_in": "12-1/4\"井眼"},
                       {"topDepth_m": 2000, "bottomDepth_m": 3850, "diameter_mm": 215.9, "note_in": "8-1/2\"井眼"}],
      "casingSections": [{"topDepth_m": 0, "bottomDepth_m": 2000, "od_mm": 244.5, "note_in": "9-5/8\"技术套管",
                          "weight_lbft": 47, "grade": "N80", "cementTop_m": 0},
                         {"topDepth_m": 0, "bottomDepth_m": 3840, "od_mm": 139.7, "weight_kgm": 25.3, "id_mm": 124.3,
                          "cementTop_m": 1800}]}})");
}

const DesignTable& table_titled(const std::vector<DesignTable>& tables, const std::string& title) {
  for (const DesignTable& table : tables) {
    if (table.title == title) return table;
  }
  throw std::runtime_error("no table " + title);
}

TEST(DesignData, TablesOfTheDesign) {
  const Json well = design_well();
  const std::vector<DesignTable> tables = design_data_tables(decide_well_design(well), check_document(well));
  // A: 2100 + 904.67 × sin 38° = 2656.97 m, 904.67 × (1 − cos 38°) = 191.78 m;
  // B: + 1150 × cos 38° = 3563.18 m, + 1150 × sin 38° = 899.79 m.
  EXPECT_EQ(table_titled(tables, "关键点").rows,
            (std::vector<std::vector<std::string>>{{"造斜点", "2100.0", "0.00", "2100.0", "0.0"},
                                                   {"A点", "2700.0", "38.00", "2657.0", "191.8"},
                                                   {"B点", "3850.0", "38.00", "3563.2", "899.8"},
                                                   {"井底", "3850.0", "38.00", "3563.2", "899.8"}}));
  // The shoe at 2,000 m, where two sections meet, stands in the upper one:
  // (311.2 − 244.5) / 2 = 33.35 mm. A string without a note has no name;
  // its shoe, 1,140 m past A, lies at 2656.97 + 1140 × 0.788011 = 3555.3 m.
  // 9-5/8" 47 lb/ft: wall 0.472", ID 8.681" = 220.5 mm, drift less 5/32" =
  // 216.5 mm. The 5-1/2" string's ID is given: drift 124.3 − 1/8" = 121.1 mm.
  EXPECT_EQ(table_titled(tables, "套管程序").rows,
            (std::vector<std::vector<std::string>>{
                {"9-5/8\"技术套管", "244.5", "47 lb/ft（69.9 kg/m）", "N80", "220.5", "216.5", "0", "2000", "2000.0",
                 "0 / 0.0", "311.2", "33.35"},
                {"", "139.7", "25.3 kg/m（17.0 lb/ft）", "", "124.3", "121.1", "0", "3840", "3555.3", "1800 / 1800.0",
                 "215.9", "38.10"}}));
  EXPECT_EQ(table_titled(tables, "井筒段").rows[1],
            (std::vector<std::string>{"8-1/2\"井眼", "2000–3850", "2000.0–3563.2", "215.9"}));
  EXPECT_EQ(table_titled(tables, "钻井液").rows,
            (std::vector<std::vector<std::string>>{{"0–3850", "1.1", "1.15–1.3", "1.6"}}));
  // Every formation, not the summary's first five.
  EXPECT_EQ(table_titled(tables, "地层").rows.size(), 6u);
  EXPECT_EQ(table_titled(tables, "地层").rows[5], (std::vector<std::string>{"6", "六", "3000", "4000"}));
  EXPECT_TRUE(table_titled(tables, "文档检查结果").rows.empty());
  EXPECT_EQ(table_titled(tables, "文档检查结果").empty_text, "文档检查未发现问题");
}

TEST(DesignData, FindingsAndEmptyTables) {
  Json well = design_well();
  well["deviationData"]["targetPointA_verticalDepth_m"] = 2600;
  well["wellboreStructure"].erase("casingSections");
  const std::vector<DesignTable> tables = design_data_tables(decide_well_design(well), check_document(well));
  EXPECT_EQ(table_titled(tables, "文档检查结果").rows,
            (std::vector<std::vector<std::string>>{{"警告", "deviationData.targetPointA_verticalDepth_m", "",
                                                    "A点垂深 2600.0m 与造斜点、井斜角和A点斜深给出的 2657.0m 相差超过 "
                                                    "1.0m，图中与图例按 2600.0m 绘制",
                                                    "请核对，或写 null 由程序计算"}}));
  // The key points say what the drawing draws: A at the vertical depth the
  // document gives, the arc's radius (2600 − 2100) / sin 38° = 812.13 m.
  EXPECT_EQ(table_titled(tables, "关键点").rows[1],
            (std::vector<std::string>{"A点", "2700.0", "38.00", "2600.0", "172.2"}));
  EXPECT_TRUE(table_titled(tables, "套管程序").rows.empty());
  EXPECT_EQ(table_titled(tables, "套管程序").empty_text, "无");
}

// Every 30 m down to the deepest depth, and each key point and shoe between,
// named; the dogleg is the build rate, 38° / 600 m × 30 = 1.90°/30 m, on the arc only.
TEST(DesignData, TrajectoryPointsEvery30MetresAndAtEachNamedDepth) {
  const std::vector<CsvRow> rows = trajectory_point_rows(decide_well_design(design_well()));
  // 0, 30, … 3840 (129 points), the shoe at 2,000 m between two of them, and
  // 3,850 m for B and TD; 2,100 m, 2,700 m and the shoe at 3,840 m fall on the grid.
  ASSERT_EQ(rows.size(), 131u);
  EXPECT_EQ(rows.front(), (CsvRow{"0.0", "0.00", "0.0", "0.0", "0.00", ""}));
  const auto row_at = [&](const std::string& md) {
    for (const CsvRow& row : rows) {
      if (row[0] == md) return row;
    }
    return CsvRow{};
  };
  EXPECT_EQ(row_at("2000.0"), (CsvRow{"2000.0", "0.00", "2000.0", "0.0", "0.00", "9-5/8\"技术套管鞋"}));
  EXPECT_EQ(row_at("2100.0"), (CsvRow{"2100.0", "0.00", "2100.0", "0.0", "0.00", "造斜点"}));
  EXPECT_EQ(row_at("2130.0")[4], "1.90");
  EXPECT_EQ(row_at("2700.0"), (CsvRow{"2700.0", "38.00", "2657.0", "191.8", "1.90", "A点"}));
  EXPECT_EQ(row_at("2730.0")[4], "0.00");
  EXPECT_EQ(row_at("3840.0")[5], "套管鞋");
  EXPECT_EQ(rows.back(), (CsvRow{"3850.0", "38.00", "3563.2", "899.8", "0.00", "B点、井底"}));
}

// A straight well goes straight down; a name a spreadsheet would run is kept as text.
TEST(DesignData, AStraightWellAndANameThatReadsAsAFormula) {
  Json well = design_well();
  well["wellType"] = "straight well";
  well.erase("deviationData");
  well["wellboreStructure"]["casingSections"][0]["note_in"] = "=1+1";
  const std::vector<CsvRow> rows = trajectory_point_rows(decide_well_design(well));
  EXPECT_EQ(rows.back(), (CsvRow{"3850.0", "0.00", "3850.0", "0.0", "0.00", "井底"}));
  for (const CsvRow& row : rows) {
    if (row[0] == "2000.0") {
      EXPECT_EQ(row[5], "'=1+1鞋");
    }
  }
  const std::vector<DesignTable> tables = design_data_tables(decide_well_design(well), check_document(well));
  EXPECT_EQ(table_titled(tables, "关键点").rows,
            (std::vector<std::vector<std::string>>{{"井底", "3850.0", "0.00", "3850.0", "0.0"}}));
}

}  // namespace
}  // namespace well
