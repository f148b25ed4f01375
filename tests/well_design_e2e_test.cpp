// The well design through the real command: where the drawing departs from
// the document the check says so, and the report, the points table and the
// report style's legend give the numbers the drawing stands for, from the
// document's own geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console.h"
#include "tests/plot_layout_fixture.h"
#include "tests/test_support.h"
#include "commands/redraw_input.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

using testing::CommandResult;
using testing::ScratchDir;

struct DesignCase {
  const char* label;
  const char* pointer;  // into the bundled deviated well
  const char* value;    // JSON
  std::vector<std::string> findings;  // the check's lines, in order
  std::string key_point_a;            // the full report's row of A
  std::string point_a;                // trajectory_points.csv's row of A
  std::vector<std::string> legend;    // the report style's A and kickoff lines
};

// The legend lines of the diagram the run's tables and document redraw to, in the report style.
std::vector<std::string> report_style_legend(const ScratchDir& dir) {
  plot_testing::WorkingDirectory in_dir(dir.path());
  StringConsole console;
  StratigraphyPlotter plotter(load_redraw_input(plot_testing::kDefaultInputs), console);
  plotter.style = DiagramStyle::report;
  plotter.run_date = "2025-03-01";
  std::vector<std::string> lines;
  const CombinedFigure combined = plotter.compose();
  for (const DrawnText* text : combined.figure.items_of<DrawnText>()) {
    if (text->text.starts_with("A: ") || text->text.starts_with("造斜点: ")) lines.push_back(text->text);
  }
  return lines;
}

TEST(WellDesignEndToEnd, WhereTheDrawingDepartsFromTheDocumentTheCheckSaysSoAndTheNumbersStayTrue) {
  const std::vector<DesignCase> cases = {
      // A drawn at its given vertical depth: the arc reaches it, R = 500 / sin 35° = 871.7 m,
      // A displaced 871.7 × (1 − cos 35°) = 157.6 m; the legend says the same.
      {"A's vertical depth off the arc", "/deviationData/targetPointA_verticalDepth_m", "2300",
       {"⚠️ deviationData.targetPointA_verticalDepth_m: A点垂深 2300.0m 与造斜点、井斜角和A点斜深给出的 2363.4m "
        "相差超过 1.0m，图中与图例按 2300.0m 绘制，请核对，或写 null 由程序计算"},
       "| A点 | 2400.0 | 35.00 | 2300.0 | 157.6 |", "2400.0,35.00,2300.0,157.6,1.75,A点",
       {"A: 斜深 2400.0m / 垂深 2300.0m / 位移 157.6m", "造斜点: 斜深 1800.0m / 垂深 1800.0m / 位移 0.0m"}},
      // The path bends at 1,800 m; the legend names the real kickoff point, as
      // the warning says, which lies 100 m into the build-up arc.
      {"two kickoff points", "/deviationData/REAL_kickoffPoint_m", "1900",
       {"⚠️ deviationData.REAL_kickoffPoint_m: 真实造斜点 1900m 与造斜点 1800m 不同，图中在 1800m 处造斜，"
        "图例标注 1900m，请核对 REAL_kickoffPoint_m 与 kickoffPoint_m"},
       "| A点 | 2400.0 | 35.00 | 2363.4 | 177.6 |", "2400.0,35.00,2363.4,177.6,1.75,A点",
       {"A: 斜深 2400.0m / 垂深 2363.4m / 位移 177.6m", "造斜点: 斜深 1900.0m / 垂深 1899.8m / 位移 5.1m"}},
      // 0.61 is the angle in radians: drawn at 30°, said as an error; the
      // tables keep 0.61°, its build rate 0.61 / 600 × 30 = 0.03°/30 m.
      {"an angle of 1° or less", "/deviationData/deviationAngle_deg", "0.61",
       {"❌ deviationData.deviationAngle_deg: 井斜角 0.61° ≤ 1°，图中按 30° 绘制；若为弧度请换算为度",
        "⚠️ deviationData.targetPointA_verticalDepth_m: A点垂深 2363.4m 与造斜点、井斜角和A点斜深给出的 2400.0m "
        "相差超过 1.0m，图中与图例按 2363.4m 绘制，请核对，或写 null 由程序计算"},
       "| A点 | 2400.0 | 0.61 | 2363.4 | 3.0 |", "2400.0,0.61,2363.4,3.0,0.03,A点",
       {"A: 斜深 2400.0m / 垂深 2363.4m / 位移 3.0m", "造斜点: 斜深 1800.0m / 垂深 1800.0m / 位移 0.0m"}},
      // Left out like null: the kickoff point follows from A and its vertical depth.
      {"a kickoff point written \" null \"", "/deviationData/kickoffPoint_m", "\" null \"", {},
       "| A点 | 2400.0 | 35.00 | 2363.4 | 177.5 |", "2400.0,35.00,2363.4,177.5,1.75,A点",
       {"A: 斜深 2400.0m / 垂深 2363.4m / 位移 177.5m", "造斜点: 斜深 1800.0m / 垂深 1800.0m / 位移 0.0m"}},
  };
  for (const DesignCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    Json document = Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
    document[Json::json_pointer(c.pointer)] = Json::parse(c.value);
    dir.write("well.json", document.dump(2));
    const CommandResult check = testing::run_command(testing::kPipelineExe, {"--check", "well.json"}, dir.path());
    std::vector<std::string> findings;
    for (const std::string& line : testing::split_lines(check.out)) {
      if (line.starts_with("❌ ") || line.starts_with("⚠️ ")) findings.push_back(line);
    }
    EXPECT_EQ(findings, c.findings) << check.out;

    const CommandResult run =
        testing::run_command(testing::kPipelineExe, {"-o", "out", "--report", "full", "well.json"}, dir.path());
    ASSERT_TRUE(dir.exists("out/" + std::string(kDiagramFile))) << run.out;
    const std::vector<std::string> report = testing::split_lines(dir.read("out/" + std::string(kReportFile)));
    EXPECT_NE(std::find(report.begin(), report.end(), c.key_point_a), report.end()) << c.key_point_a;
    std::string points = dir.read("out/" + std::string(tables::kTrajectoryPoints.file));
    EXPECT_NE(points.find("\n" + c.point_a + "\r\n"), std::string::npos) << c.point_a;

    ScratchDir redraw;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "out")) {
      std::filesystem::copy(entry.path(), redraw / entry.path().filename().string());
    }
    EXPECT_EQ(report_style_legend(redraw), c.legend);
  }
}

}  // namespace
}  // namespace well
