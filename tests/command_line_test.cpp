// The two commands' options: what they accept, what they refuse and why.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace well {
namespace {

using Formats = std::vector<DiagramFormat>;

// Each block parses one argument list and checks the resulting fields. Nothing is run and no file
// is touched, so the names need not exist.
TEST(CommandLine, PositionalArgumentsKeepTheirMeaningAndOptionsOnlyAdd) {
  const CommandLine plain = parse_command_line(CommandKind::pipeline, {"well.json"});
  EXPECT_EQ(plain.positional, (std::vector<std::string>{"well.json"}));
  EXPECT_EQ(plain.formats, Formats{DiagramFormat::png});
  // output_dir is empty when no folder was given, which a caller can tell apart from a folder that
  // was named.
  EXPECT_FALSE(plain.output_dir);

  // The formats come back in the fixed order png, svg, pdf and once each, whatever the order
  // typed: pdf,png,svg,pdf gives three entries. After -- even --help is a plain name, so help
  // stays false.
  const CommandLine full = parse_command_line(
      CommandKind::plot, {"-o", "out", "--format", "pdf,png,svg,pdf", "--", "-x.json", "--help"});
  EXPECT_EQ(full.output_dir, "out");
  EXPECT_EQ(full.formats, (Formats{DiagramFormat::png, DiagramFormat::svg, DiagramFormat::pdf}));
  EXPECT_EQ(full.positional, (std::vector<std::string>{"-x.json", "--help"}));
  EXPECT_FALSE(full.help);

  // A long option also takes its value after an equals sign. A lone dash is a positional argument,
  // not an option.
  const CommandLine joined = parse_command_line(CommandKind::plot, {"--output-dir=o", "--format=svg", "-"});
  EXPECT_EQ(joined.output_dir, "o");
  EXPECT_EQ(joined.formats, Formats{DiagramFormat::svg});
  EXPECT_EQ(joined.positional, std::vector<std::string>{"-"});

  const CommandLine batch =
      parse_command_line(CommandKind::pipeline, {"--batch", "-o", "out", "-j", "3", "a.json", "wells"});
  EXPECT_TRUE(batch.batch);
  EXPECT_EQ(batch.jobs, 3);
  EXPECT_EQ(batch.positional, (std::vector<std::string>{"a.json", "wells"}));

  // As GNU tools take them: attached short values, any case of a format,
  // a long option abbreviated to a unique prefix.
  const CommandLine habits = parse_command_line(
      CommandKind::pipeline, {"--bat", "-oOUT", "-j4", "--form=PNG,Svg", "--str", "--out", "o2", "a.json"});
  EXPECT_TRUE(habits.batch);
  EXPECT_TRUE(habits.strict);
  // The folder is given twice, as -oOUT and then as --out o2; the later one wins.
  EXPECT_EQ(habits.output_dir, "o2");
  EXPECT_EQ(habits.jobs, 4);
  EXPECT_EQ(habits.formats, (Formats{DiagramFormat::png, DiagramFormat::svg}));
  // A short option takes the rest of its argument as it stands, so the equals sign becomes part of
  // the folder name, unlike with --output-dir=o.
  EXPECT_EQ(parse_command_line(CommandKind::plot, {"-o=x"}).output_dir, "=x");
  EXPECT_EQ(parse_command_line(CommandKind::plot, {"--", "-oOUT"}).positional, std::vector<std::string>{"-oOUT"});

  // --report names a mode; without it the document's key chooses.
  EXPECT_FALSE(plain.report);
  const std::pair<std::vector<std::string>, ReportMode> modes[] = {
      {{"--report", "concise"}, ReportMode::concise},
      {{"--report=detailed"}, ReportMode::detailed},
      {{"--report", "full", "well.json"}, ReportMode::full},
  };
  for (const auto& [arguments, mode] : modes) {
    EXPECT_EQ(parse_command_line(CommandKind::pipeline, arguments).report, mode) << arguments.front();
    // The expected name is the word typed on the command line. The joined form has a single
    // argument, so reading arguments[1] there would run past the end; its name is spelled out
    // instead.
    EXPECT_EQ(report_mode_name(mode), arguments.front() == "--report=detailed" ? "detailed" : arguments[1]);
  }

  EXPECT_TRUE(parse_command_line(CommandKind::plot, {"x", "-h"}).help);
  EXPECT_TRUE(parse_command_line(CommandKind::plot, {"--he"}).help);
  EXPECT_TRUE(parse_command_line(CommandKind::pipeline, {"--version"}).version);
}

TEST(CommandLine, RefusalsSayWhatIsWrong) {
  struct Case {
    CommandKind kind;
    std::vector<std::string> arguments;
    std::string message;
  };
  // Three groups of rules meet here. A near miss such as --formt gets a suggestion, while --chek
  // for the plot command gets the bare refusal. An empty value (--output-dir=) is told apart from
  // a missing one (-o). Options also depend on each other: -j needs --batch, and --batch needs
  // both -o and at least one input. A job count must be a whole number from 1 up, so 0 and 2x both
  // fail.
  const Case cases[] = {
      {CommandKind::pipeline, {"--verbose"}, "未知选项: --verbose"},
      {CommandKind::pipeline, {"-x", "well.json"}, "未知选项: -x"},
      {CommandKind::plot, {"--batch"}, "未知选项: --batch"},
      {CommandKind::plot, {"-j", "2"}, "未知选项: -j"},
      {CommandKind::plot, {"-j2"}, "未知选项: -j2"},
      {CommandKind::pipeline, {"--formt", "svg"}, "未知选项: --formt，是否应为 --format"},
      {CommandKind::pipeline, {"--stirct"}, "未知选项: --stirct，是否应为 --strict"},
      {CommandKind::plot, {"--chek"}, "未知选项: --chek"},
      {CommandKind::pipeline, {"-o"}, "选项 --output-dir 缺少取值"},
      {CommandKind::pipeline, {"--output-dir="}, "选项 --output-dir 的文件夹不能为空"},
      {CommandKind::pipeline, {"--format", "png,jpg"}, "不支持的图形格式: \"jpg\"（可选 png、svg、pdf，用逗号分隔）"},
      {CommandKind::pipeline, {"--format="}, "不支持的图形格式: \"\"（可选 png、svg、pdf，用逗号分隔）"},
      {CommandKind::pipeline, {"--batch", "-o", "out", "-j", "0", "a.json"}, "并行数必须是不小于 1 的整数: \"0\""},
      {CommandKind::pipeline, {"--batch", "-o", "out", "-j", "2x", "a.json"}, "并行数必须是不小于 1 的整数: \"2x\""},
      {CommandKind::pipeline, {"-j", "2", "a.json"}, "选项 --jobs 只用于批量运行（--batch）"},
      {CommandKind::pipeline, {"--batch", "a.json"}, "批量运行（--batch）需要用 -o 指定输出文件夹"},
      {CommandKind::pipeline, {"--batch", "-o", "out"}, "批量运行（--batch）需要至少一个井数据文件或文件夹"},
      {CommandKind::pipeline, {"--report", "brief"}, "不支持的报告模式: \"brief\"（可选 concise、detailed、full）"},
      {CommandKind::pipeline, {"--report"}, "选项 --report 缺少取值"},
      {CommandKind::plot, {"--report", "full"}, "未知选项: --report"},
  };
  for (const Case& c : cases) {
    try {
      parse_command_line(c.kind, c.arguments);
      // Reached only when nothing was thrown. It records a failure without stopping, so the
      // remaining cases still run. An exception of another type is not caught here and fails the
      // test.
      ADD_FAILURE() << c.arguments.front() << " was accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(CommandLine, UsageTextsNameEveryOptionAndOutputWithTheSecondColumnAligned) {
  const std::string pipeline = usage_text(CommandKind::pipeline);
  for (const char* piece : {"--output-dir", "--format", "--batch", "--jobs", "--report", "trajectory_points.csv", "--help", "--version",
                            "stratigraphy_raw.csv", "well_structure_report.md", "well_structure_plot.png", "退出状态:"}) {
    EXPECT_NE(pipeline.find(piece), std::string::npos) << piece;
  }
  const std::string plot = usage_text(CommandKind::plot);
  // A built command points into the source tree above its build folder (an
  // installed one into PREFIX/share: tests/install).
  const std::string tree = (std::filesystem::path(TEST_DATA_DIR).parent_path().lexically_normal() / "").string();
  for (const std::string& usage : {pipeline, plot}) {
    // The tree path ends with a slash because an empty part was joined to it, so file names can
    // follow directly. ends_with also pins this as the last line of the text.
    EXPECT_TRUE(usage.ends_with("\n详细说明见 " + tree + "README.md；示例井数据在 " + tree + "examples/，井数据的 JSON Schema 为 " +
                                tree + "schema/well_data.schema.json\n"))
        << usage;
  }
  // The plot command's text must leave out what only the pipeline has: batch runs and the raw
  // tables.
  EXPECT_EQ(plot.find("--batch"), std::string::npos);
  EXPECT_NE(plot.find("casing_sections.csv"), std::string::npos);
  EXPECT_EQ(plot.find("casing_sections_raw.csv"), std::string::npos);
  // Alignment counts a Chinese character as two columns. Here 2 blanks, 16 for the option, 1
  // blank, 6 for 文件夹 and 11 blanks put the second column after 36; the file line below gets there
  // with 2 + 20 + 14.
  EXPECT_NE(pipeline.find("  -o, --output-dir 文件夹           所有输出写入该文件夹"), std::string::npos) << pipeline;
  EXPECT_NE(pipeline.find("  stratigraphy_raw.csv              地层原始数据"), std::string::npos) << pipeline;
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // version number open.
  EXPECT_EQ(version_text(CommandKind::plot).rfind("well_structure_plot ", 0), 0u);
}

}  // namespace
}  // namespace well
