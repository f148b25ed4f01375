// The two commands' command lines through the real executables: answers that
// need no run, refusals that write nothing, and the output folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "common/folder_lock.h"
#include "common/json_document.h"
#include "command_line/command_line.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ScratchDir;
using testing::run_command;

// Tests read this example and write its text into a scratch folder, so the commands run on a copy
// and their output does not land in the examples folder.
const std::string kDeviatedExample = std::string(EXAMPLES_DIR) + "/deviated_well.json";

// Lists the names directly inside the folder, without descending, so a nested output folder shows
// up as its top name alone. directory_iterator gives no fixed order, hence the sort: callers
// compare with a sorted list. A missing folder throws and fails the test.
std::vector<std::string> entries_of(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The version the build gives the project, read from the build script itself.
std::string project_version() {
  // The text needs a name of its own because the match below holds iterators into it, not copies.
  const std::string script = testing::read_file(fs::path(TEST_DATA_DIR) / ".." / "CMakeLists.txt");
  std::smatch match;
  // Group 1 takes the digits and dots after VERSION. The expectation does not stop the function:
  // without a match, group 1 is unmatched and an empty string is returned, so the caller's
  // comparison fails as well.
  EXPECT_TRUE(std::regex_search(script, match, std::regex(R"(project\(\w+ VERSION ([0-9.]+))")));
  return match[1];
}

TEST(CommandLineEndToEnd, HelpAndVersionAnswerOnStandardOutputAndEndWithZero) {
  ScratchDir dir;
  const std::pair<std::string, CommandKind> commands[] = {{testing::kPipelineExe, CommandKind::pipeline},
                                                          {testing::kPlotExe, CommandKind::plot}};
  for (const auto& [exe, kind] : commands) {
    for (const char* help : {"--help", "-h"}) {
      // Help wins over the rest of the line: nothing runs.
      const CommandResult result = run_command(exe, {"well.json", help, "-o", "out"}, dir.path());
      EXPECT_EQ(result.exit_status, 0) << exe << " " << help;
      EXPECT_EQ(result.out, usage_text(kind)) << exe << " " << help;
      EXPECT_EQ(result.err, "");
    }
    // The version line is the command's name, a space, the number from the build script and a line
    // feed, compared whole so that extra output fails too.
    const CommandResult version = run_command(exe, {"--version"}, dir.path());
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, std::string(command_name(kind)) + " " + project_version() + "\n");
  }
  // Both commands share this folder, so one look at the end covers the six runs: two help forms
  // and one version for each command.
  EXPECT_TRUE(entries_of(dir.path()).empty());
}

// Exit status 2 marks a command line that was refused. Failures met after the line was accepted
// end with 1, as in the quiet and output folder tests below.
TEST(CommandLineEndToEnd, RefusedCommandLinesNameTheFaultPointToHelpAndWriteNothing) {
  struct Case {
    const std::string& exe;
    std::vector<std::string> args;
    std::string message;
  };
  // The message stands here without the ❌ and the help line, which are added in the comparison. An
  // unknown short option is quoted whole (-x.json), a bad list names just its bad entry (gif out
  // of png,gif), and a lone -o is reported under its long name.
  const Case cases[] = {
      {testing::kPipelineExe, {"--verbose", "well_data.json"}, "未知选项: --verbose"},
      {testing::kPipelineExe, {"-x.json"}, "未知选项: -x.json"},
      {testing::kPipelineExe, {"-o", "out", "--format", "png,gif"}, "不支持的图形格式: \"gif\"（可选 png、svg、pdf，用逗号分隔）"},
      {testing::kPipelineExe, {"--batch", "-o", "out", "missing.json"}, "找不到井数据文件或文件夹: missing.json"},
      {testing::kPipelineExe, {"--batch", "-o", "out", "empty_folder"}, "没有找到井数据文件（*.json）"},
      {testing::kPlotExe, {"--batch"}, "未知选项: --batch"},
      {testing::kPlotExe, {"-o"}, "选项 --output-dir 缺少取值"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps a file written by one case from being blamed on another.
    ScratchDir dir;
    // This is the document the pipeline reads when none is named, so a command that wrongly went
    // on would find work to do and leave files behind.
    dir.write("well_data.json", testing::read_file(kDeviatedExample));
    fs::create_directory(dir / "empty_folder");
    const CommandResult result = run_command(c.exe, c.args, dir.path());
    // The hint names the executable by its file name, without the folder it was started from.
    const std::string command = fs::path(c.exe).filename().string();
    EXPECT_EQ(result.exit_status, 2) << c.message;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "❌ " + c.message + "\n请运行 " + command + " --help 查看用法\n");
    // Several cases pass -o out, yet no out may appear: inputs have to be checked before the
    // output folder is made, also for missing.json and empty_folder, whose faults show only on
    // disk.
    EXPECT_EQ(entries_of(dir.path()), (std::vector<std::string>{"empty_folder", "well_data.json"})) << c.message;
  }
}

// Quiet: the ⚠️ and ❌ lines, the document check's findings and the closing
// list, nothing else; the files are the same.
TEST(CommandLineEndToEnd, QuietRunsShowOnlyWarningsErrorsFindingsAndTheClosingList) {
  ScratchDir dir;
  dir.write("well.json", testing::read_file(kDeviatedExample));
  const CommandResult clean = run_command(testing::kPipelineExe, {"-q", "well.json"}, dir.path());
  EXPECT_EQ(clean.exit_status, 0) << clean.out;
  // The whole output is compared, so a progress line that slips past the quiet setting fails here,
  // as does a change in the order of the closing list.
  EXPECT_EQ(clean.out,
            "✓ 组合图已保存到 well_structure_plot.png\n\n生成的文件:\n"
            "  - stratigraphy.csv (地层数据)\n  - drilling_fluid_pressure.csv (钻井液数据)\n"
            "  - deviationData.csv (井眼轨迹数据)\n  - hole_sections.csv (井筒段数据)\n"
            "  - casing_sections.csv (套管段数据)\n  - well_structure_plot.png (井身结构图)\n");
  // Redraws from the tables the first run left in this folder: five tables in fixed order, then
  // the document. The names after -- are positional.
  const CommandResult redraw = run_command(testing::kPlotExe, {"--quiet", "--", "stratigraphy.csv", "drilling_fluid_pressure.csv",
                                                               "deviationData.csv", "hole_sections.csv",
                                                               "casing_sections.csv", "well.json"},
                                           dir.path());
  EXPECT_EQ(redraw.exit_status, 0) << redraw.out;
  EXPECT_EQ(redraw.out, "✓ 组合图已保存到 well_structure_plot.png\n");

  // Only the second casing section (index 1) is damaged: its depth becomes a text with a unit,
  // "2808m", where a number is needed. The document stays valid JSON, so the fault comes up in the
  // document check and not in parsing.
  Json broken = Json::parse(testing::read_file(kDeviatedExample));
  broken["wellboreStructure"]["casingSections"][1]["bottomDepth_m"] = "2808m";
  dir.write("broken.json", broken.dump());
  // The option is shortened to --qui and follows the document, so this also shows that options may
  // come after positional arguments.
  const CommandResult faulty = run_command(testing::kPipelineExe, {"broken.json", "--qui"}, dir.path());
  EXPECT_EQ(faulty.exit_status, 1) << faulty.out;
  // This filter only rejects lines of other kinds and would pass on empty output. The ordered
  // check after it demands that the finding, the refused diagram and the closing list are really
  // there.
  for (const std::string& line : testing::split_lines(faulty.out)) {
    EXPECT_TRUE(line.empty() || line.starts_with("⚠️") || line.starts_with("❌") || line.starts_with("文档检查: ") ||
                line.starts_with("✓ 组合图已保存到") || line == "生成的文件:" || line.starts_with("  - ") ||
                line.starts_with("退出状态 1: "))
        << line;
  }
  testing::expect_lines_in_order(faulty.out, {"文档检查: 1 个错误，0 个警告",
                                              "❌ 井身结构图生成: 套管段数据提取失败，图中会缺少套管段，未绘制井身结构图",
                                              "生成的文件:"});
}

// Without the double dash the same name is refused as an unknown option with status 2, see the
// cases above.
TEST(CommandLineEndToEnd, DoubleDashLetsADocumentNameStartWithADash) {
  ScratchDir dir;
  dir.write("-x.json", testing::read_file(kDeviatedExample));
  const CommandResult result = run_command(testing::kPipelineExe, {"--", "-x.json"}, dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("【第一步】提取原始地层数据: -x.json\n"), std::string::npos) << result.out;
  EXPECT_TRUE(dir.exists(kDiagramFile));
}

TEST(CommandLineEndToEnd, OutputFolderIsMadeWithItsParentsAndTakesEveryOutput) {
  ScratchDir dir;
  dir.write("well.json", testing::read_file(kDeviatedExample));
  const CommandResult result = run_command(testing::kPipelineExe, {"-o", "runs/a/b", "well.json"}, dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
  // The document keeps naming the file in the working directory, shown by its whole path.
  EXPECT_NE(result.out.find("【第一步】提取原始地层数据: " + (dir / "well.json").string() + "\n"), std::string::npos);
  // The working directory gains only the top of the new path. A table or image written beside the
  // document would show up here.
  EXPECT_EQ(entries_of(dir.path()), (std::vector<std::string>{"runs", "well.json"}));
  // The folder's lock is taken there too, so two runs into one folder cannot meet.
  // The document is copied there for a redraw of the folder.
  std::vector<std::string> expected = {kReportFile, kDiagramFile, kFolderLockFile, kDefaultDocumentFile};
  // Table names come from the program's own list, so a table added to kRunTables is expected here
  // without a change to this test.
  for (const TableRecord* table : tables::kRunTables) expected.push_back(table->file);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries_of(dir / "runs/a/b"), expected);

  // The second command reads the tables and the document in its output
  // folder and draws the same image there.
  fs::rename(dir / "runs/a/b" / kDiagramFile, dir / "from_pipeline.png");
  // The pipeline's image was moved away first, so the image compared below must come from this
  // run. With no positional arguments, the tables are looked up by their usual names in the output
  // folder.
  const CommandResult again = run_command(testing::kPlotExe, {"--output-dir=runs/a/b"}, dir.path());
  EXPECT_EQ(again.exit_status, 0) << again.out << again.err;
  // Compared with == inside EXPECT_TRUE so that a mismatch does not print two whole images.
  EXPECT_TRUE(dir.read("runs/a/b/" + std::string(kDiagramFile)) == dir.read("from_pipeline.png"));
  // A table given by its path is read where the path leads from the working directory.
  const CommandResult given =
      run_command(testing::kPlotExe, {"-o", "elsewhere", "runs/a/b/stratigraphy.csv"}, dir.path());
  // The named table is shown by its whole path, while one left to its default is shown by its bare
  // name. Only these source lines are checked here, not the exit status, since elsewhere was given
  // no tables.
  EXPECT_NE(given.out.find("  地层数据: " + (dir / "runs/a/b/stratigraphy.csv").string() + "\n"), std::string::npos)
      << given.out;
  EXPECT_NE(given.out.find("  钻井液数据: drilling_fluid_pressure.csv\n"), std::string::npos);
}

TEST(CommandLineEndToEnd, AnOutputFolderThatCannotBeUsedEndsWithStatusOneAndWritesNothing) {
  struct Case {
    std::string folder;
    std::string reason;
  };
  // In the first case the target itself is a file, in the second a parent of the target is; the
  // two get different reasons.
  std::vector<Case> cases = {{"a_file", "同名的文件已存在，不是文件夹"}, {"a_file/sub", "路径中有一部分不是目录"}};
  // A superuser may write anywhere, so the rights can only be tested without them.
  if (::geteuid() != 0) cases.push_back({"locked/sub", "权限不足"});
  for (const std::string& exe : {testing::kPipelineExe, testing::kPlotExe}) {
    for (const Case& c : cases) {
      ScratchDir dir;
      dir.write("well_data.json", testing::read_file(kDeviatedExample));
      dir.write("a_file", "not a folder");
      fs::create_directory(dir / "locked");
      // Read and execute without write: the folder can still be entered and listed, which the last
      // check needs, but nothing can be created in it.
      fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
      const CommandResult result = run_command(exe, {"-o", c.folder}, dir.path());
      // The command line itself is well formed, so the status is 1 and the message carries no
      // pointer to --help.
      EXPECT_EQ(result.exit_status, 1) << exe << " " << c.folder;
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, "❌ 无法使用输出文件夹 " + c.folder + ": " + c.reason + "\n");
      // All three entries are made for every case, so the expected list stays the same whichever
      // folder the case names.
      EXPECT_EQ(entries_of(dir.path()), (std::vector<std::string>{"a_file", "locked", "well_data.json"}));
      EXPECT_TRUE(entries_of(dir / "locked").empty());
    }
  }
}

}  // namespace
}  // namespace well
