// The report through the real command: every mode reads as the Markdown it
// is meant to be in cmark (CommonMark) and pandoc, text from the document
// stays text, --report chooses the mode, and the full report's design data
// and trajectory_points.csv.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "common/json_document.h"
#include "model/tables.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ScratchDir;

// The key in legendConfig that chooses the detailed report when no
// --report is given.
constexpr const char* kDetailedKey = "zk58697172";

Json example(const std::string& name) {
  return Json::parse(testing::read_file(std::string(EXAMPLES_DIR).append("/").append(name)));
}

// Runs the pipeline on a document in a fresh folder; the report is left in it.
CommandResult run_on(const ScratchDir& dir, const Json& document, const std::vector<std::string>& options) {
  dir.write("well_data.json", document.dump(2));
  std::vector<std::string> args = options;
  args.push_back("well_data.json");
  return testing::run_command(testing::kPipelineExe, args, dir.path(),
                              {std::string("WELL_STRUCTURE_REPORT_KEY=").append(kDetailedKey)});
}

// "h2:执行摘要" for each '#' heading of the Markdown, in order.
std::vector<std::string> markdown_headings(const std::string& markdown) {
  std::vector<std::string> headings;
  static const std::regex heading("^(#{1,6}) (.*)$");
  for (const std::string& line : testing::split_lines(markdown)) {
    std::smatch match;
    if (std::regex_match(line, match, heading)) {
      headings.push_back(std::string("h").append(std::to_string(match[1].length())).append(":").append(match[2].str()));
    }
  }
  return headings;
}

// The same for the headings of HTML.
std::vector<std::string> html_headings(const std::string& html) {
  std::vector<std::string> headings;
  static const std::regex heading("<h([1-6])>(.*?)</h\\1>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), heading); it != std::sregex_iterator(); ++it) {
    headings.push_back(std::string("h").append((*it)[1].str()).append(":").append((*it)[2].str()));
  }
  return headings;
}

struct ModeCase {
  const char* label;
  const char* key;                   // legendConfig.Key
  std::vector<std::string> options;  // --report, when given
  const char* section;               // a section only this mode and richer ones have, or ""
};

const ModeCase kModes[] = {
    {"concise by the document's key", "", {}, ""},
    {"detailed by the document's key", kDetailedKey, {}, "## 关键坐标计算过程"},
    {"--report concise", kDetailedKey, {"--report", "concise"}, ""},
    {"--report detailed", "", {"--report", "detailed"}, "## 关键坐标计算过程"},
    {"--report full", "", {"--report", "full"}, "## 井身结构设计数据"},
};

// The mode the option or the key chooses; an option wins over the key.
TEST(ReportEndToEnd, ReportOptionOrTheDocumentsKeyChoosesTheMode) {
  for (const ModeCase& mode : kModes) {
    SCOPED_TRACE(mode.label);
    ScratchDir dir;
    Json document = example("deviated_well.json");
    document["legendConfig"]["Key"] = mode.key;
    const CommandResult result = run_on(dir, document, mode.options);
    ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
    const std::string report = dir.read(kReportFile);
    const bool detailed = *mode.section != '\0';
    const bool full = std::string(mode.section) == "## 井身结构设计数据";
    EXPECT_EQ(report.find("## 关键坐标计算过程") != std::string::npos, detailed) << report;
    EXPECT_EQ(report.find("## 井身结构设计数据") != std::string::npos, full) << report;
    EXPECT_EQ(dir.exists(tables::kTrajectoryPoints.file), full);
  }
}

// cmark shows no heading the Markdown does not write with '#', and pandoc
// converts the report to .docx, in every mode and with findings listed.
TEST(ReportEndToEnd, EveryModeConvertsWithCmarkAndPandoc) {
  const std::string cmark = testing::program_on_path("cmark");
  const std::string pandoc = testing::program_on_path("pandoc");
  if (cmark.empty() || pandoc.empty()) GTEST_SKIP() << "cmark or pandoc is not installed (scripts/install-deps)";
  for (const ModeCase& mode : kModes) {
    for (const bool with_finding : {false, true}) {
      SCOPED_TRACE(std::string(mode.label).append(with_finding ? ", with a finding" : ""));
      ScratchDir dir;
      Json document = example("deviated_well.json");
      document["legendConfig"]["Key"] = mode.key;
      if (with_finding) document["deviationData"]["targetPointA_verticalDepth_m"] = 2340;
      ASSERT_EQ(run_on(dir, document, mode.options).exit_status, 0);
      const std::string report = dir.read(kReportFile);
      const CommandResult html = testing::run_command(cmark, {kReportFile}, dir.path());
      ASSERT_EQ(html.exit_status, 0) << html.err;
      EXPECT_EQ(html_headings(html.out), markdown_headings(report)) << html.out;
      const CommandResult docx = testing::run_command(pandoc, {kReportFile, "-o", "report.docx"}, dir.path());
      EXPECT_EQ(docx.exit_status, 0) << docx.err;
      EXPECT_TRUE(dir.exists("report.docx"));
    }
  }
}

// A well and a layer named with HTML and a link render as that text.
TEST(ReportEndToEnd, DocumentTextRendersAsText) {
  const std::string cmark = testing::program_on_path("cmark");
  if (cmark.empty()) GTEST_SKIP() << "cmark is not installed (scripts/install-deps)";
  const std::string hostile = "<script>alert(1)</script>[x](javascript:alert(1))";
  for (const ModeCase& mode : kModes) {
    SCOPED_TRACE(mode.label);
    ScratchDir dir;
    Json document = example("deviated_well.json");
    document["legendConfig"]["Key"] = mode.key;
    document["wellName"] = hostile;
    document["stratigraphy"][0]["name"] = hostile;
    document["wellboreStructure"]["casingSections"][0]["note_in"] = hostile;
    ASSERT_EQ(run_on(dir, document, mode.options).exit_status, 0);
    const CommandResult html = testing::run_command(cmark, {kReportFile}, dir.path());
    ASSERT_EQ(html.exit_status, 0) << html.err;
    EXPECT_EQ(html.out.find("<script"), std::string::npos) << html.out;
    EXPECT_EQ(html.out.find("<a href"), std::string::npos) << html.out;
    EXPECT_NE(html.out.find("&lt;script&gt;alert(1)&lt;/script&gt;[x](javascript:alert(1))"), std::string::npos)
        << html.out;
  }
}

struct FullReportCase {
  const char* example;
  std::vector<std::string> report_lines;  // whole lines of the report
  std::vector<std::string> point_lines;   // whole lines of trajectory_points.csv
};

// --report full on the bundled wells: the design's tables with the path's
// vertical depths and the strings' clearances, the diagram, and the
// trajectory's points at every 30 m and at each key point and shoe.
TEST(ReportEndToEnd, FullReportOnTheBundledWells) {
  const FullReportCase cases[] = {
      {"deviated_well.json",
       // A: 1800 + 982.21 × sin 35° = 2363.37 m, 982.21 × (1 − cos 35°) = 177.63 m;
       // the 9-5/8" shoe at 2,098 m lies in the arc, which reaches A's given vertical depth 2,363.4 m
       // (R = 563.4 / sin 35° = 982.26 m), φ = 35° × 298 / 600: 1800 + 982.26 × sin φ = 2093.46 m;
       // the liner's shoe at 3,198 m in the 215.9 mm hole: (215.9 − 177.8) / 2 = 19.05 mm.
       {"| 造斜点 | 1800.0 | 0.00 | 1800.0 | 0.0 |", "| A点 | 2400.0 | 35.00 | 2363.4 | 177.6 |",
        "| B点 | 3200.0 | 35.00 | 3018.7 | 636.5 |", "| 井底 | 3200.0 | 35.00 | 3018.7 | 636.5 |",
        "| 13-3/8\"表层套管 | 339.7 |  |  |  |  | 0 | 498 | 498.0 |  | 444.5 | 52.40 |",
        "| 9-5/8\"技术套管 | 244.5 |  |  |  |  | 0 | 2098 | 2093.5 |  | 311.2 | 33.35 |",
        "| 7\"尾管 | 177.8 |  |  |  |  | 1950 | 3198 | 3017.1 |  | 215.9 | 19.05 |",
        "| 8-1/2\"井眼 | 2100–3200 | 2095.4–3018.7 | 215.9 |", "| 1800–2600 | 1.18 | 1.22–1.35 |  |",
        "| 7 | 沙三段 | 2480 | 3300 |", "文档检查未发现问题", "![井身结构图](well_structure_plot.png)",
        "- `trajectory_points.csv` ({…})"},
       {"0.0,0.00,0.0,0.0,0.00,", "30.0,0.00,30.0,0.0,0.00,", "1800.0,0.00,1800.0,0.0,0.00,造斜点",
        "2100.0,17.50,2095.4,45.5,1.75,", "2400.0,35.00,2363.4,177.6,1.75,A点",
        "3198.0,35.00,3017.1,635.4,0.00,\"7\"\"尾管鞋\"", "3200.0,35.00,3018.7,636.5,0.00,B点、井底"}},
      {"horizontal_well.json",
       // A: 2450 + 550 / (π/2) = 2800.1 m, displaced by the radius, 350.1 m.
       {"| A点 | 3000.0 | 90.00 | 2800.1 | 350.1 |", "| B点 | 4050.0 | 90.00 | 2800.1 | 1400.1 |"},
       {"3000.0,90.00,2800.1,350.1,4.91,A点"}},
      {"straight_well.json",
       {"| 井底 | 2500.0 | 0.00 | 2500.0 | 0.0 |", "![井身结构图](well_structure_plot.png)"},
       {"2495.0,0.00,2495.0,0.0,0.00,\"5-1/2\"\"油层套管鞋\"", "2500.0,0.00,2500.0,0.0,0.00,井底"}},
  };
  for (const FullReportCase& c : cases) {
    SCOPED_TRACE(c.example);
    ScratchDir dir;
    ASSERT_EQ(run_on(dir, example(c.example), {"--report", "full"}).exit_status, 0);
    const std::string report = std::regex_replace(dir.read(kReportFile), std::regex(R"(\(\d+ bytes\))"), "({…})");
    const std::vector<std::string> report_lines = testing::split_lines(report);
    for (const std::string& line : c.report_lines) {
      EXPECT_NE(std::find(report_lines.begin(), report_lines.end(), line), report_lines.end()) << line << "\n"
                                                                                                 << report;
    }
    const std::string points = dir.read(tables::kTrajectoryPoints.file);
    ASSERT_TRUE(points.starts_with("\xEF\xBB\xBF")) << points;
    testing::expect_whole_table(points, tables::kTrajectoryPoints.file, c.example);
    std::vector<std::string> point_lines;
    for (std::string line : testing::split_lines(points.substr(3))) {
      if (line.ends_with("\r")) line.pop_back();
      point_lines.push_back(line);
    }
    EXPECT_EQ(point_lines.front(), testing::header_line(tables::kTrajectoryPoints));
    for (const std::string& line : c.point_lines) {
      EXPECT_NE(std::find(point_lines.begin(), point_lines.end(), line), point_lines.end()) << line << "\n"
                                                                                              << points;
    }
  }
}

// A batch hands --report to each of its wells.
TEST(ReportEndToEnd, ABatchHandsTheReportModeToEachWell) {
  ScratchDir dir;
  dir.write("deviated_well.json", example("deviated_well.json").dump(2));
  const CommandResult run = testing::run_command(
      testing::kPipelineExe, {"--batch", "-o", "out", "-j", "1", "--report", "full", "deviated_well.json"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_TRUE(fs::exists(dir / "out" / "deviated_well" / tables::kTrajectoryPoints.file));
  EXPECT_NE(testing::read_file(dir / "out" / "deviated_well" / kReportFile).find("## 井身结构设计数据"),
            std::string::npos);
}

}  // namespace
}  // namespace well
