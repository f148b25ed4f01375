// A surveyed well through the real command: a directional contractor's
// survey file beside the document (a GBK title line, English headers,
// azimuths through north), the path by minimum curvature in the points
// table, and a survey the check refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/csv.h"
#include "common/json_document.h"
#include "drawing/png_writer.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"

namespace well {
namespace {

using testing::run_command;
using testing::ScratchDir;

// Vertical to 1,000 m, built to 10° at 1,100 m heading 355°, to 20° at
// 1,200 m heading 5° (through north), held to 1,300 m. The build-and-hold
// parameters agree within the check's margin: K 1,000 m, 20° at A 1,200 m.
constexpr const char* kDocument = R"({
  "wellName": "测斜井-1", "wellType": "deviated well", "totalDepth_m": 1300,
  "stratigraphy": [{"name": "平原组", "topDepth_m": 0, "bottomDepth_m": 600},
                   {"name": "明化镇组", "topDepth_m": 600, "bottomDepth_m": 1400}],
  "drillingFluidAndPressure": [{"topDepth_m": 0, "bottomDepth_m": 1300, "porePressure_gcm3": 1.05,
                                "pressureWindow_gcm3": {"min": 1.1, "max": 1.3}}],
  "deviationData": {"kickoffPoint_m": 1000, "deviationAngle_deg": 20, "targetPointA_m": 1200,
                    "targetPointB_m": 1300, "surveyFile": "survey.csv"},
  "wellboreStructure": {
    "holeSections": [{"topDepth_m": 0, "bottomDepth_m": 300, "diameter_mm": 444.5, "note_in": "17-1/2\"井眼"},
                     {"topDepth_m": 300, "bottomDepth_m": 1300, "diameter_mm": 311.2, "note_in": "12-1/4\"井眼"}],
    "casingSections": [{"topDepth_m": 0, "bottomDepth_m": 298, "od_mm": 339.7, "note_in": "13-3/8\"表层套管"},
                       {"topDepth_m": 0, "bottomDepth_m": 1298, "od_mm": 244.5, "note_in": "9-5/8\"技术套管"}]}})";

// "测斜数据" in GBK, then the export's header, units and stations.
const std::string kSurveyFile =
    "\xb2\xe2\xd0\xb1\xca\xfd\xbe\xdd\r\n"
    "MD (m),Inc (deg),Azi (deg),TVD (m)\r\n"
    "m,deg,deg,m\r\n"
    "0,0,355,0\r\n"
    "1000,0,355,1000\r\n"
    "1100,10,355,1099.49\r\n"
    "1200,20,5,1195.98\r\n"
    "1300,20,5,1289.95\r\n";

std::vector<std::string> row_at(const CsvTable& table, const std::string& md) {
  for (const CsvRow& row : table.rows) {
    if (row[0] == md) return row;
  }
  return {};
}

TEST(SurveyEndToEnd, AContractorsSurveyFilePlacesEveryPointByMinimumCurvature) {
  ScratchDir dir;
  dir.write("well_data.json", kDocument);
  dir.write("survey.csv", kSurveyFile);
  const auto run = run_command(testing::kPipelineExe, {"--report", "full", "well_data.json"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("文档检查"), std::string::npos) << "a survey that agrees draws no finding\n" << run.out;

  const CsvTable points = parse_csv_text(dir.read("trajectory_points.csv"));
  EXPECT_EQ(points.header, (CsvRow{"MD_m", "井斜角_deg", "方位角_deg", "垂深_m", "水平位移_m", "北坐标_m", "东坐标_m",
                                   "视平移_m", "狗腿度_deg_per_30m", "说明"}));
  // Worked apart from the tool, course by course (ratio factor, then the
  // sums): the section's azimuth is the well head's bearing of the last
  // station, 2.47°. At 1,100 m the path lies 0.76 m west of north.
  EXPECT_EQ(row_at(points, "1100.0"),
            (CsvRow{"1100.0", "10.00", "355.00", "1099.5", "8.7", "8.7", "-0.8", "8.6", "3.00", "测点"}));
  EXPECT_EQ(row_at(points, "1200.0"),
            (CsvRow{"1200.0", "20.00", "5.00", "1196.0", "34.4", "34.4", "-0.0", "34.4", "3.09", "A点、测点"}));
  EXPECT_EQ(row_at(points, "1300.0"),
            (CsvRow{"1300.0", "20.00", "5.00", "1289.9", "68.6", "68.5", "3.0", "68.6", "0.00", "B点、井底、测点"}));
  // Between stations a point lies on its course's arc, through north.
  const std::vector<std::string> between = row_at(points, "1170.0");
  ASSERT_FALSE(between.empty());
  const double azimuth = std::stod(between[2]);
  EXPECT_GT(azimuth, 0.0) << "east of north, not back round through 180°";
  EXPECT_LT(azimuth, 5.0);
}

TEST(SurveyEndToEnd, ASurveyTheCheckRefusesIsNamedByItsLine) {
  ScratchDir dir;
  dir.write("well_data.json", kDocument);
  std::string swapped = kSurveyFile;
  swapped.replace(swapped.find("1200,20,5"), 9, "1050,20,5");
  dir.write("survey.csv", swapped);
  const auto run = run_command(testing::kPipelineExe, {"--check", "well_data.json"}, dir.path());
  EXPECT_EQ(run.exit_status, 3) << run.out << run.err;
  EXPECT_NE(run.out.find("❌ survey.csv 第7行: 测深 1050 m 小于上一测点的 1100 m，测点顺序错误，轨迹无法按测点计算，"
                         "测点按测深由浅到深排列"),
            std::string::npos)
      << run.out;
}

// Two paths no build-and-hold can draw, each worked by hand from its
// sections (R = 30 · 180 / (π · rate)):
//  - S-shaped, from its survey: vertical to 800 m, built at 2.5°/30 m
//    (R 687.5 m) to 30° at 1,160 m, held 600 m, dropped at 2°/30 m (R 859.4 m)
//    to vertical at 2,210 m, held to 2,800 m: 800 + R₁ sin 30° + 600 cos 30°
//    + R₂ sin 30° + 590 = 2,683.1 m deep, R₁ (1 − cos 30°) + 600 sin 30°
//    + R₂ (1 − cos 30°) = 507.3 m out, heading 135°.
//  - five sections, from its profile: vertical to 2,000 m, 4°/30 m (R 429.7 m)
//    to 40°, held 200 m, 6°/30 m (R 286.5 m) to 90° landing at 2,750 m, a
//    1,000 m lateral heading 30°: 2,000 + R₁ sin 40° + 200 cos 40°
//    + R₂ (1 − sin 40°) = 2,531.8 m deep, R₁ (1 − cos 40°) + 200 sin 40°
//    + R₂ cos 40° = 448.5 m out at the landing.
TEST(SurveyEndToEnd, ShapesNoBuildAndHoldCanDrawFollowTheirSections) {
  struct Case {
    const char* fixture;
    std::vector<CsvRow> rows;  // MD, inclination, azimuth, TVD, displacement, north, east
  };
  const Case cases[] = {
      {"s_shaped_well.json",
       {{"1160.0", "30.00", "135.00", "1143.8", "92.1", "-65.1", "65.1"},
        {"2210.0", "0.00", "135.00", "2093.1", "507.3", "-358.7", "358.7"},
        {"2800.0", "0.00", "135.00", "2683.1", "507.3", "-358.7", "358.7"}}},
      {"five_section_horizontal_well.json",
       {{"2300.0", "40.00", "30.00", "2276.2", "100.5", "87.1", "50.3"},
        {"2750.0", "90.00", "30.00", "2531.8", "448.5", "388.5", "224.3"},
        {"3750.0", "90.00", "30.00", "2531.8", "1448.5", "1254.5", "724.3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ScratchDir dir;
    dir.copy_fixture(c.fixture, "well_data.json");
    const auto run =
        run_command(testing::kPipelineExe, {"--report", "full", "--view", "section", "well_data.json"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    // The structure diagram still draws the parameters' build and hold: the
    // check says where the survey leaves it.
    EXPECT_NE(run.out.find("井身结构图按设计参数绘制"), std::string::npos) << run.out;
    EXPECT_TRUE(dir.exists("well_section.png"));
    const CsvTable points = parse_csv_text(dir.read("trajectory_points.csv"));
    for (const CsvRow& expected : c.rows) {
      const std::vector<std::string> row = row_at(points, expected[0]);
      ASSERT_GE(row.size(), 7u) << expected[0];
      EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 7), expected);
    }
  }
}

// The section view: on request, in the diagram's formats and listed; unasked
// with the report style once the document gives a survey; never for a
// plain run; an unknown view is refused before anything is written.
TEST(SurveyEndToEnd, TheSectionViewIsDrawnWhenAskedAndForAReportOfASurveyedWell) {
  ScratchDir dir;
  dir.write("well_data.json", kDocument);
  dir.write("survey.csv", kSurveyFile);
  const auto asked = run_command(testing::kPipelineExe, {"--view", "section", "--format", "png,svg", "well_data.json"},
                                 dir.path());
  ASSERT_EQ(asked.exit_status, 0) << asked.out << asked.err;
  EXPECT_NE(asked.out.find("✅ 井眼轨迹剖面图生成: 剖面图生成成功"), std::string::npos) << asked.out;
  EXPECT_NE(asked.out.find("  - well_section.png (井眼轨迹剖面图)\n  - well_section.svg (井眼轨迹剖面图)\n"),
            std::string::npos)
      << asked.out;
  const testing::PngImage image = testing::read_png((dir.path() / "well_section.png").string());
  ASSERT_TRUE(image.read_ok);
  EXPECT_EQ(image.phys_x, kPixelsPerMetreAt300Dpi) << "300 dpi";

  const auto plain = run_command(testing::kPipelineExe, {"well_data.json"}, dir.path());
  ASSERT_EQ(plain.exit_status, 0) << plain.out << plain.err;
  EXPECT_FALSE(dir.exists("well_section.png")) << "a plain run leaves no section view of an earlier run";
  const auto report = run_command(testing::kPipelineExe, {"--style", "report", "well_data.json"}, dir.path());
  ASSERT_EQ(report.exit_status, 0) << report.out << report.err;
  EXPECT_TRUE(dir.exists("well_section.png"));

  const auto refused = run_command(testing::kPipelineExe, {"--view", "plan", "well_data.json"}, dir.path());
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_NE(refused.err.find("❌ 不支持的视图: \"plan\"（可选 section）"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace well
