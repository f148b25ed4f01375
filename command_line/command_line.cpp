/*
 * Turns the arguments of the two commands into a CommandLine, and writes their help, version and
 * refusal texts. start_command is the way in: it has parse_command_line read the arguments and
 * then either hands the result back to be run, or prints help or the version. Each argument is
 * first rewritten to its full long form, so the matching that follows sees few spellings. Faults
 * in the arguments travel as UsageError and end in refuse_command_line with exit status 2.
 * CommandKind decides throughout which options exist and which usage text is shown.
 */
#include "command_line/command_line.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "model/tables.h"
#include "common/text.h"
#include "common/well_version.h"
#include "command_line/display_width.h"

namespace well {
namespace {

// Repeats are dropped and the result is sorted, so "svg,png,svg" gives two formats.
std::vector<DiagramFormat> parse_formats(const std::string& list) {
  std::vector<DiagramFormat> formats;
  std::size_t start = 0;
  // "<=" rather than "<", so that an empty list, or the piece after a trailing comma, is still
  // looked up as an empty name instead of being passed over.
  while (start <= list.size()) {
    // With no comma left, find returns npos; min makes that the end of the list, and start then
    // becomes size + 1, which ends the loop.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    const auto format = format_named(name);
    if (!format) {
      throw UsageError("不支持的图形格式: \"" + name + "\"（可选 png、svg、pdf，用逗号分隔）");
    }
    if (std::find(formats.begin(), formats.end(), *format) == formats.end()) formats.push_back(*format);
    start = comma + 1;
  }
  // Written in one fixed order, whatever order the list names them in.
  std::sort(formats.begin(), formats.end());
  return formats;
}

constexpr ReportMode kReportModes[] = {ReportMode::concise, ReportMode::detailed, ReportMode::full};

// The match is exact, case included, unlike that of parse_diagram_style.
ReportMode parse_report_mode(const std::string& name) {
  for (const ReportMode mode : kReportModes) {
    if (name == report_mode_name(mode)) return mode;
  }
  throw UsageError("不支持的报告模式: \"" + name + "\"（可选 concise、detailed、full）");
}

// Case is ignored, so "Report" is accepted; the error quotes the name as the user wrote it.
DiagramStyle parse_diagram_style(const std::string& written) {
  const std::string name = lower_ascii(written);
  for (const DiagramStyle style : {DiagramStyle::plain, DiagramStyle::report}) {
    if (name == diagram_style_name(style)) return style;
  }
  throw UsageError("不支持的图形样式: \"" + written + "\"（可选 default、report）");
}

int parse_jobs(const std::string& text) {
  int jobs = 0;
  // from_chars takes no leading space or plus sign and reports overflow as an error. It stops
  // quietly at the first character that is no digit, so "4x" parses as 4 and is refused only
  // because the end was not reached.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1) {
    throw UsageError("并行数必须是不小于 1 的整数: \"" + text + "\"");
  }
  return jobs;
}

// "--name=value" or "--name value"; `at` is moved past what was used.
std::string option_value(const std::string& argument, const std::vector<std::string>& arguments, std::size_t& at,
                         std::string_view name) {
  // Only the first "=" divides name from value: "--output-dir=a=b" gives "a=b".
  if (const auto equals = argument.find('='); equals != std::string::npos) return argument.substr(equals + 1);
  if (at + 1 >= arguments.size()) throw UsageError("选项 " + std::string(name) + " 缺少取值");
  // The next argument is taken whatever it looks like, even with a leading dash. Advancing `at`
  // keeps the caller's loop from reading it again as an argument of its own.
  return arguments[++at];
}

// True for the bare short or long name and for the long name followed by "=": "--format=svg"
// matches "--format", "--formats" does not. A short name with its value attached has already been
// rewritten by attached_short_value.
bool is_option(const std::string& argument, std::string_view short_name, std::string_view long_name) {
  if (!short_name.empty() && argument == short_name) return true;
  if (argument == long_name) return true;
  return argument.size() > long_name.size() && argument.compare(0, long_name.size(), long_name) == 0 &&
         argument[long_name.size()] == '=';
}

// The long options a user may write, abbreviated to any unique prefix.
std::vector<std::string> long_options(CommandKind kind) {
  // Must be kept in step with the branches of parse_command_line: a long option missing here is
  // refused in completed_long_option before any branch sees it.
  std::vector<std::string> names = {"--help", "--version", "--output-dir", "--format", "--quiet", "--style"};
  if (kind == CommandKind::pipeline) {
    names.insert(names.end(), {"--batch", "--check", "--strict", "--jobs", "--report", "--view"});
  }
  return names;
}

// A long option as written ("--form=svg") with its name completed
// ("--format=svg"), as GNU tools take it. Throws UsageError for a name that
// is no option, with the nearest one, or that begins more than one.
std::string completed_long_option(CommandKind kind, const std::string& argument) {
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  // The value keeps its "=", so that it can be appended to the completed name as it is.
  const std::string value = equals == std::string::npos ? "" : argument.substr(equals);
  const std::vector<std::string> known = long_options(kind);
  // A full name is settled before prefixes are looked at, so an option whose name begins another's
  // would not count as ambiguous.
  if (std::find(known.begin(), known.end(), name) != known.end()) return argument;
  if (kind == CommandKind::pipeline && name == kBatchWellOption) return argument;  // never abbreviated
  std::vector<std::string> begun;
  // For the pipeline "--s" begins both "--style" and "--strict" and is refused, while "--sty" is
  // completed; for the plot command "--s" is already unique. Adding an option can therefore make a
  // shorter abbreviation ambiguous.
  for (const std::string& option : known) {
    if (option.compare(0, name.size(), name) == 0) begun.push_back(option);
  }
  if (begun.size() == 1) return begun.front() + value;
  if (begun.size() > 1) {
    std::string choices;
    for (const std::string& option : begun) choices += (choices.empty() ? "" : "、") + option;
    throw UsageError("选项 " + name + " 有歧义，可能是 " + choices);
  }
  if (const auto near = nearest_name(name, known)) throw UsageError("未知选项: " + name + "，是否应为 " + *near);
  throw UsageError("未知选项: " + name);
}

// "-j4" and "-oDIR" as "-j 4" and "-o DIR".
std::optional<std::string> attached_short_value(CommandKind kind, const std::string& argument) {
  // Leaves "-j" and "-o" alone, whose value is the next argument, as well as long options. Grouped
  // flags such as "-qh" are not split and end as an unknown option.
  if (argument.size() <= 2 || argument[0] != '-' || argument[1] == '-') return std::nullopt;
  if (argument[1] == 'o') return "--output-dir=" + argument.substr(2);
  if (argument[1] == 'j' && kind == CommandKind::pipeline) return "--jobs=" + argument.substr(2);
  return std::nullopt;
}

}  // namespace

// Reads every argument before judging combinations, so the order of options does not matter, and
// an option given twice keeps its last value. An unknown option is refused even beside --help.
// Throws UsageError at the first fault.
CommandLine parse_command_line(CommandKind kind, const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options_ended = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    std::string argument = arguments[at];
    // The length test keeps a bare "--" out of the completion, where it would count as a prefix of
    // every option.
    if (!options_ended && argument.size() > 2 && argument.starts_with("--")) {
      argument = completed_long_option(kind, argument);
    } else if (!options_ended) {
      argument = attached_short_value(kind, argument).value_or(argument);
    }
    // A lone "-" and an empty argument count as positional, as does everything after "--".
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      line.positional.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "-h" || argument == "--help") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "-q" || argument == "--quiet") {
      line.quiet = true;
    } else if (is_option(argument, "-o", "--output-dir")) {
      line.output_dir = option_value(argument, arguments, at, "--output-dir");
      // Reached by both "-o" with an empty argument and "--output-dir=".
      if (line.output_dir->empty()) throw UsageError("选项 --output-dir 的文件夹不能为空");
    } else if (is_option(argument, "", "--format")) {
      line.formats = parse_formats(option_value(argument, arguments, at, "--format"));
    } else if (is_option(argument, "", "--style")) {
      line.style = parse_diagram_style(option_value(argument, arguments, at, "--style"));
    } else if (kind == CommandKind::pipeline && argument == "--batch") {
      line.batch = true;
    } else if (kind == CommandKind::pipeline && argument == "--check") {
      line.check = true;
    } else if (kind == CommandKind::pipeline && argument == "--strict") {
      line.strict = true;
    } else if (kind == CommandKind::pipeline && is_option(argument, "", "--report")) {
      line.report = parse_report_mode(option_value(argument, arguments, at, "--report"));
    } else if (kind == CommandKind::pipeline && is_option(argument, "", "--view")) {
      const std::string view = option_value(argument, arguments, at, "--view");
      if (view != "section") throw UsageError("不支持的视图: \"" + view + "\"（可选 section）");
      line.section_view = true;
    } else if (kind == CommandKind::pipeline && argument == kBatchWellOption) {
      line.batch_well = true;
    } else if (kind == CommandKind::pipeline && is_option(argument, "-j", "--jobs")) {
      line.jobs = parse_jobs(option_value(argument, arguments, at, "--jobs"));
    } else {
      throw UsageError("未知选项: " + argument);
    }
  }
  // Help and version skip the checks below, so "--batch --help" works without an output folder.
  if (line.help || line.version) return line;
  if (line.jobs && !line.batch) throw UsageError("选项 --jobs 只用于批量运行（--batch）");
  // --check writes no files, so a batch that only checks needs no folder.
  if (line.batch && !line.output_dir && !line.check) throw UsageError("批量运行（--batch）需要用 -o 指定输出文件夹");
  if (line.batch && line.positional.empty()) throw UsageError("批量运行（--batch）需要至少一个井数据文件或文件夹");
  // Only the pipeline is limited to one document; the plot command takes several files by
  // position.
  if (kind == CommandKind::pipeline && !line.batch && !line.check && line.positional.size() > 1) {
    throw UsageError("一次运行只处理一个井数据文件，却给了 " + std::to_string(line.positional.size()) +
                     " 个；多口井请用 --batch，检查多个文件请用 --check");
  }
  return line;
}

const char* command_name(CommandKind kind) {
  return kind == CommandKind::pipeline ? "well_structure_pipeline" : "well_structure_plot";
}

std::string version_text(CommandKind kind) { return std::string(command_name(kind)) + " " + kWellVersion; }

// Joined with commas and no spaces, the form in which parse_formats splits a list.
std::string format_list_text(const std::vector<DiagramFormat>& formats) {
  std::string text;
  for (const DiagramFormat format : formats) {
    if (!text.empty()) text += ',';
    text += format_name(format);
  }
  return text;
}

// parse_report_mode compares against these words, so changing one changes what the command line
// accepts.
const char* report_mode_name(ReportMode mode) {
  switch (mode) {
    case ReportMode::concise: return "concise";
    case ReportMode::detailed: return "detailed";
    case ReportMode::full: return "full";
  }
  // Reached only by a value that is none of the enumerators.
  return "concise";
}

// DiagramStyle::plain is spelled "default" for the user; parse_diagram_style matches against these
// words too, in lower case.
const char* diagram_style_name(DiagramStyle style) {
  return style == DiagramStyle::report ? "report" : "default";
}

// Returns either a command line to run, with status 0, or none with the exit status to end on: 0
// after help or version, 2 after a refusal. Help wins when both help and version are asked for.
CommandStart start_command(CommandKind kind, int argc, char** argv, Console& console) {
  try {
    // Skips the program's name; min keeps the range empty, not reversed, when argc is 0.
    CommandLine line = parse_command_line(kind, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (line.help) {
      console << usage_text(kind);
    } else if (line.version) {
      console << version_text(kind) << '\n';
    } else {
      // Set only for a real run, so help and version are printed in full even with -q.
      if (line.quiet) console.set_quiet();
      return {std::move(line), 0};
    }
    console.flush();
    return {std::nullopt, 0};
  } catch (const UsageError& error) {
    return {std::nullopt, refuse_command_line(kind, error, console)};
  }
}

int refuse_command_line(CommandKind kind, const UsageError& error, Console& console) {
  // Flushed first so that output already written comes before the error lines.
  console.flush();
  console.error() << "❌ " << error.what() << "\n请运行 " << command_name(kind) << " --help 查看用法\n";
  console.flush();
  return 2;
}

namespace {

// The usage text: lines, and two-column rows whose second column starts at
// one place.
class Usage {
 public:
  void line(const std::string& text = "") { text_ += text + "\n"; }
  // An empty `first` continues the text of the row above in the second column.
  void row(const std::string& first, const std::string& second) {
    constexpr std::size_t kSecondColumn = 36;
    // The two leading spaces count towards the column: 2 + 34 = 36.
    text_ += "  " + padded_to(first, kSecondColumn - 2) + second + "\n";
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Tables whose file name contains "_raw" are left out for the plot command, which draws from the
// mapped ones. Rows follow the order of kRunTables, and the plot's help tells users to give its
// files in that order, so reordering that array changes what the help promises.
void table_rows(Usage& usage, bool raw_tables_too) {
  for (const TableRecord* table : tables::kRunTables) {
    const bool raw = std::string_view(table->file).find("_raw") != std::string_view::npos;
    if (raw_tables_too || !raw) usage.row(table->file, table->content);
  }
}

void common_option_rows(Usage& usage) {
  // The four spaces stand where "-q, " does, lining up options that have no short name.
  usage.row("    --format 格式列表", "井身结构图的格式: png、svg、pdf，用逗号分隔，默认 png");
  usage.row("    --style 样式", "井身结构图的样式: default（默认）或 report（报告用: 标题栏、");
  usage.row("", "钻井液图例、关键点的斜深/垂深/位移、文字白边、图像标题）");
  usage.row("-q, --quiet", "只显示 ⚠️ 与 ❌ 行、文档检查结果和生成的文件");
  usage.row("-h, --help", "显示本帮助并退出");
  usage.row("    --version", "显示版本并退出");
  usage.row("--", "其后的参数都不是选项（如以 - 开头的文件名）");
}

// The diagram's row of the output list, then the exit statuses; `faults`
// says when 3 is given, for a command that gives it.
void diagram_and_exit_rows(Usage& usage, const std::string& success, const std::string& failure,
                           const std::string& faults = "") {
  usage.row(kDiagramFile, std::string(kDiagramContent) + "（--format 另可选 .svg、.pdf）");
  usage.line();
  usage.line("退出状态:");
  usage.row("0", success);
  usage.row("1", failure);
  usage.row("2", "命令行有误");
  // The plot command passes no `faults`, so its help does not list status 3.
  if (!faults.empty()) usage.row("3", faults);
  usage.row("128+N", "被信号 N 中断（Ctrl-C 为 130）");
}

void pipeline_usage(Usage& usage) {
  usage.line("用法: well_structure_pipeline [选项] [井数据文件]");
  usage.line("      well_structure_pipeline --batch -o 输出文件夹 [-j N] [选项] 井数据文件或文件夹...");
  usage.line();
  // The number of tables is written out here, while the rows further down come from kRunTables; a
  // table added there needs this line changed as well.
  usage.line("从一口井的设计数据（JSON 井数据文件）生成十张 CSV 数据表、Markdown 运行报告");
  usage.line("和 300 dpi 真实比例的井身结构图。");
  usage.line();
  usage.line("参数:");
  usage.row("井数据文件", "井数据 JSON 文件，默认 well_data.json（相对于当前目录）");
  usage.line();
  usage.line("选项:");
  usage.row("-o, --output-dir 文件夹", "所有输出写入该文件夹（不存在时创建），默认当前目录");
  usage.row("    --batch", "批量运行: 每个井数据文件（文件夹则取其中每个 *.json）");
  usage.row("", "输出到输出文件夹下以文件名命名的子文件夹，控制台");
  usage.row("", "日志写入其中的 run.log，汇总写入 batch_summary.csv");
  usage.row("-j, --jobs N", "批量运行时同时运行的井数，默认为处理器数");
  usage.row("    --check", "只检查井数据文件，列出每个错误和警告及改法，不写任何文件");
  usage.row("    --strict", "文档检查的警告也计入: 有任何错误或警告时退出状态为 3");
  usage.row("    --report 模式", "报告模式: concise（简洁）、detailed（详细）、full（详细报告");
  usage.row("", "加井身结构设计数据表，另写 " + std::string(tables::kTrajectoryPoints.file) + "）；");
  usage.row("", "不给时由井数据中 legendConfig.Key 决定");
  usage.row("    --view section", "另画真实比例的井眼轨迹剖面图 " + std::string(kSectionViewFiles[0]) + "（格式同");
  usage.row("", "--format）: 垂深对视平移，有方位角时并列水平投影；井数据给出");
  usage.row("", "测点或设计剖面时 --style report 也画");
  common_option_rows(usage);
  usage.line();
  usage.line("输出文件:");
  table_rows(usage, true);
  usage.row(tables::kTrajectoryPoints.file, std::string(tables::kTrajectoryPoints.content) + "（--report full）");
  usage.row(kReportFile, "运行报告");
  diagram_and_exit_rows(usage, "运行完成、图形已生成且文档检查无错误（批量运行: 每口井都完成）",
                        "运行中止、未生成图形、有数据集或步骤失败，或输出文件夹无法使用（批量运行: 有井未完成）",
                        "图形已生成但文档检查发现错误（--strict: 或警告）；--check 发现错误");
}

void plot_usage(Usage& usage) {
  // The nested brackets mean that files can be left out only from the end: to name a later one,
  // those before it must be given too.
  usage.line("用法: well_structure_plot [选项] [地层表 [钻井液表 [井眼轨迹表 [井筒段表 [套管段表 [井数据文件]]]]]]");
  usage.line();
  usage.line("根据已有的映射数据表，单独重新绘制井身结构图。");
  usage.line();
  usage.line("参数（依次给出，省略的取默认文件名；使用 -o 时在输出文件夹中查找）:");
  table_rows(usage, false);
  usage.row(kDefaultDocumentFile, "井数据文件");
  usage.line();
  usage.line("选项:");
  usage.row("-o, --output-dir 文件夹", "图形写入该文件夹（不存在时创建），默认当前目录");
  common_option_rows(usage);
  usage.line();
  usage.line("输出文件:");
  diagram_and_exit_rows(usage, "绘图完成", "绘图失败，或输出文件夹无法使用");
}

}  // namespace

// Where the README, the bundled wells and the schema are for the running
// command, with its trailing slash: PREFIX/share/well_structure_pipeline/
// beside an installed command, the source tree above the build folder of a
// built one; "" (names as in the source tree) when neither is there.
std::string help_folder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // On Linux this link leads to the running binary whatever the current directory or PATH; the
  // error_code form returns a failure instead of throwing, and help is then shown with bare names.
  const fs::path command = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  // Two levels up: PREFIX/bin/command gives PREFIX, and build/command gives the source tree.
  const fs::path above = command.parent_path().parent_path();
  for (const fs::path& folder : {above / "share" / "well_structure_pipeline", above}) {
    // Both files are required, so a folder that merely has some README.md is not taken for ours.
    if (fs::is_regular_file(folder / "README.md", ec) && fs::is_regular_file(folder / "schema" / "well_data.schema.json", ec)) {
      // Appending an empty path adds the trailing slash, so callers can put a file name straight
      // after it.
      return (folder.lexically_normal() / "").string();
    }
  }
  return "";
}

std::string usage_text(CommandKind kind) {
  Usage usage;
  if (kind == CommandKind::pipeline) {
    pipeline_usage(usage);
  } else {
    plot_usage(usage);
  }
  usage.line();
  const std::string folder = help_folder();
  // With an empty folder the names stand alone, as in "README.md".
  usage.line("详细说明见 " + folder + "README.md；示例井数据在 " + folder + "examples/，井数据的 JSON Schema 为 " + folder +
             "schema/well_data.schema.json");
  return usage.text();
}

}  // namespace well
