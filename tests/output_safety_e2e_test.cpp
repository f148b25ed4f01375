// Outputs whole or absent, through the real executables, in folders as
// people and scripts leave them: output names that are links, FIFOs or
// devices, inputs that are not regular files, two runs in one folder, a file
// size limit, runs stopped from outside at several points. Every run must
// end within its time limit, print no library text, write nothing outside
// its folder and leave no file cut off under an output's name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "common/folder_lock.h"
#include "common/input_file.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::expect_handled;
using testing::expect_whole_files;
using testing::is_whole_png;
using testing::regular_files;
using testing::RunningCommand;
using testing::ScratchDir;

// The longest run here takes a few seconds (a sanitized build several
// times that); a child past this is hanging.
constexpr std::chrono::seconds kTimeLimit{120};

const std::string kDocument = kDefaultDocumentFile;
const std::string kImage = kDiagramFile;
const std::string kReport = kReportFile;
const std::string kDrawn = "✅ 井身结构图生成: 图形生成成功";
const std::string kPlotDrawn = "✓ 组合图已保存到 well_structure_plot.png";
const std::string kInterrupted = "⚠️ 运行被中断\n";

std::string example_well() { return testing::read_file(fs::path(EXAMPLES_DIR) / "deviated_well.json"); }

// The example well with its column cut into a thousand thin layers, each
// drawn at the minimum thickness: a 2.4 m tall image (about 50 megapixels)
// that takes long enough to paint and encode to stop the run in the middle.
std::string tall_well() {
  constexpr int kLayers = 1000;
  constexpr double kBottom_m = 3300.0;
  Json document = Json::parse(example_well());
  Json layers = Json::array();
  for (int i = 0; i < kLayers; ++i) {
    layers.push_back({{"name", "地层" + std::to_string(i + 1)},
                      {"topDepth_m", kBottom_m * i / kLayers},
                      {"bottomDepth_m", kBottom_m * (i + 1) / kLayers}});
  }
  document["stratigraphy"] = std::move(layers);
  return document.dump();
}

// The ten tables, the report and the image.
std::vector<std::string> output_names() {
  std::vector<std::string> names;
  for (const TableRecord* table : tables::kRunTables) names.push_back(table->file);
  names.push_back(kReport);
  names.push_back(kImage);
  return names;
}

bool is_output_name(const std::string& name) {
  const auto names = output_names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Hidden temporary files of an output (of any output when none is named)
// in the folder, with their sizes.
std::map<std::string, std::uintmax_t> temporaries(const ScratchDir& dir, const std::string& of = "") {
  std::map<std::string, std::uintmax_t> found;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    for (const auto& output : output_names()) {
      if ((of.empty() || of == output) && is_leftover_temporary(name, output)) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(entry.path(), ec);
        if (!ec) found[name] = size;  // else renamed or removed meanwhile
      }
    }
  }
  return found;
}

// Polls the folder until `moment` holds while the command runs; false when
// the command ended first.
bool wait_for(RunningCommand& command, const std::function<bool()>& moment) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (moment()) return true;
    if (command.finished()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The image being written, and past `bytes` on disk (the first megabyte
// reaches the disk in one write).
std::function<bool()> image_written_past(const ScratchDir& dir, std::uintmax_t bytes) {
  return [&dir, bytes] {
    for (const auto& [name, size] : temporaries(dir, kImage)) {
      if (size >= bytes) return true;
    }
    return false;
  };
}

bool is_regular_entry(const fs::path& path) { return fs::is_regular_file(fs::symlink_status(path)); }

// The refusal a command prints when another run holds the folder.
std::string refusal(const ScratchDir& dir) {
  return "❌ 输出文件夹 " + fs::canonical(dir.path()).string() + " 正被另一个运行使用，请等它结束后再运行\n";
}

// ---- Output names taken by something else ----

// How an output name is taken before a run; `outside` is a folder the run
// must never write to.
struct Planting {
  std::string label;
  std::function<void(const fs::path& name, const ScratchDir& outside)> plant;
};

const std::vector<Planting>& plantings() {
  static const std::vector<Planting> all = {
      {"a dangling link",
       [](const fs::path& name, const ScratchDir& outside) {
         fs::create_symlink(outside / ("new_" + name.filename().string()), name);
       }},
      {"a link to a file outside",
       [](const fs::path& name, const ScratchDir& outside) {
         const std::string target = "old_" + name.filename().string();
         outside.write(target, "a file of someone else's");
         fs::create_symlink(outside / target, name);
       }},
      {"a FIFO", [](const fs::path& name, const ScratchDir&) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }},
      {"a link to /dev/full", [](const fs::path& name, const ScratchDir&) { fs::create_symlink("/dev/full", name); }},
  };
  return all;
}

TEST(OutputSafetyEndToEnd, OutputNamesThatAreLinksFifosOrDevicesAreReplacedNeverWrittenThrough) {
  for (const Planting& planting : plantings()) {
    SCOPED_TRACE(planting.label);
    ScratchDir dir;
    ScratchDir outside;
    dir.write(kDocument, example_well());
    for (const auto& name : output_names()) planting.plant(dir / name, outside);
    const auto outside_before = regular_files(outside);

    const CommandResult pipeline = testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kTimeLimit);
    expect_handled(pipeline, 0, kDrawn, "pipeline over " + planting.label);
    for (const auto& name : output_names()) EXPECT_TRUE(is_regular_entry(dir / name)) << name;
    expect_whole_files(dir, planting.label);

    fs::remove(dir / kImage);
    planting.plant(dir / kImage, outside);
    const CommandResult plot = testing::run_command(testing::kPlotExe, {}, dir.path(), {}, kTimeLimit);
    expect_handled(plot, 0, kPlotDrawn, "plot over " + planting.label);
    EXPECT_TRUE(is_regular_entry(dir / kImage));
    EXPECT_TRUE(is_whole_png(dir.read(kImage)));

    EXPECT_EQ(regular_files(outside), outside_before) << "a file outside the folder was written";
    EXPECT_TRUE(temporaries(dir).empty());
  }
}

// The start-of-run clean-up clears the names; a link planted after it, while
// the image is being written, is replaced by the image and the report all the
// same.
TEST(OutputSafetyEndToEnd, LinksPlantedWhileARunGoesAreReplacedNeverWrittenThrough) {
  ScratchDir dir;
  ScratchDir outside;
  outside.write("victim", "a file of someone else's");
  dir.write(kDocument, tall_well());

  RunningCommand pipeline(testing::kPipelineExe, {}, dir.path());
  ASSERT_TRUE(wait_for(pipeline, image_written_past(dir, 0))) << "the image was never seen being written";
  for (const auto& name : {kImage, kReport}) fs::create_symlink(outside / "victim", dir / name);
  expect_handled(pipeline.wait(kTimeLimit), 0, kDrawn, "pipeline");
  for (const auto& name : {kImage, kReport}) EXPECT_TRUE(is_regular_entry(dir / name)) << name;
  expect_whole_files(dir, "pipeline");

  RunningCommand plot(testing::kPlotExe, {}, dir.path());
  ASSERT_TRUE(wait_for(plot, image_written_past(dir, 0))) << "the plot's image was never seen being written";
  fs::create_symlink(outside / "victim", dir / kImage);
  expect_handled(plot.wait(kTimeLimit), 0, kPlotDrawn, "plot");
  EXPECT_TRUE(is_regular_entry(dir / kImage));
  EXPECT_TRUE(is_whole_png(dir.read(kImage)));

  EXPECT_EQ(outside.read("victim"), "a file of someone else's");
  EXPECT_EQ(regular_files(outside).size(), 1u);
}

// ---- Inputs that are not regular files ----

struct InputRow {
  std::string label;
  std::function<void(const ScratchDir&)> arrange;
  std::vector<std::string> args;
  int exit_status;
  std::string line;
};

auto fifo_named(const std::string& name) {
  return [name](const ScratchDir& dir) {
    fs::remove(dir / name);
    ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0);
  };
}
auto link_named(const std::string& name, const std::string& target) {
  return [name, target](const ScratchDir& dir) {
    fs::remove(dir / name);
    fs::create_symlink(target, dir / name);
  };
}
// A link loop: the name and a second link point at each other.
auto loop_named(const std::string& name) {
  return [name](const ScratchDir& dir) {
    fs::remove(dir / name);
    fs::create_symlink(dir / ("loop_" + name), dir / name);
    fs::create_symlink(dir / name, dir / ("loop_" + name));
  };
}
// A sparse file past the limit: no disk space used, nothing to read.
auto larger_than(const std::string& name, std::uintmax_t bytes) {
  return [name, bytes](const ScratchDir& dir) {
    dir.write(name, "{");
    fs::resize_file(dir / name, bytes + 1);
  };
}

TEST(OutputSafetyEndToEnd, DocumentsThatAreNoRegularFileOfSaneSizeAreRefusedBeforeReading) {
  const std::string too_long(300, 'x');
  const std::vector<InputRow> rows = {
      {"a FIFO", fifo_named(kDocument), {}, 1, "❌ 井数据加载失败: 无法读取文件 well_data.json: 不是普通文件（命名管道）"},
      {"/dev/zero", {}, {"/dev/zero"}, 1, "❌ 井数据加载失败: 无法读取文件 /dev/zero: 不是普通文件（设备文件）"},
      {"a link to /dev/urandom", link_named(kDocument, "/dev/urandom"), {}, 1,
       "❌ 井数据加载失败: 无法读取文件 well_data.json: 不是普通文件（设备文件）"},
      {"larger than 32 MB", larger_than(kDocument, kMaximumDocumentBytes), {}, 1,
       "❌ 井数据加载失败: 无法读取文件 well_data.json: 文件过大（超过 32MB 的上限）"},
      {"a link loop", loop_named(kDocument), {}, 1,
       "❌ 井数据加载失败: 无法读取文件 well_data.json: 符号链接层数过多（可能是循环链接）"},
      {"an over-long name", {}, {too_long}, 1, "❌ 井数据加载失败: 无法读取文件 " + too_long + ": 文件名过长"},
      {"a dangling link is missing", link_named(kDocument, "gone.json"), {}, 1, "❌ 井数据加载失败: 文件 well_data.json 不存在"},
  };
  for (const InputRow& row : rows) {
    ScratchDir dir;
    if (row.arrange) row.arrange(dir);
    const CommandResult result = testing::run_command(testing::kPipelineExe, row.args, dir.path(), {}, kTimeLimit);
    expect_handled(result, row.exit_status, row.line, row.label);
    for (const auto& name : output_names()) EXPECT_FALSE(fs::exists(fs::symlink_status(dir / name))) << row.label << ": " << name;
  }
}

TEST(OutputSafetyEndToEnd, TablesAndDocumentsTheSecondCommandReadsMustBeRegularFilesOfSaneSize) {
  ScratchDir completed;
  completed.write(kDocument, example_well());
  ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, completed.path(), {}, kTimeLimit).exit_status, 0);
  fs::remove(completed / kImage);
  const auto files = regular_files(completed);

  const std::vector<InputRow> rows = {
      {"the layer table a FIFO", fifo_named("stratigraphy.csv"), {}, 1,
       "❌ 绘图失败: 读取地层数据失败: 无法打开文件 stratigraphy.csv: 不是普通文件（命名管道）"},
      {"the deviation table a link to /dev/zero", link_named("deviationData.csv", "/dev/zero"), {}, 1,
       "❌ 绘图失败: 读取井眼轨迹数据失败: 无法打开文件 deviationData.csv: 不是普通文件（设备文件）"},
      {"the hole table larger than 1 GB", larger_than("hole_sections.csv", kMaximumTableBytes), {}, 1,
       "❌ 绘图失败: 读取井筒段数据失败: 无法打开文件 hole_sections.csv: 文件过大（超过 1GB 的上限）"},
      {"the casing table a link loop", loop_named("casing_sections.csv"), {}, 1,
       "❌ 绘图失败: 读取套管段数据失败: 无法打开文件 casing_sections.csv: 符号链接层数过多（可能是循环链接）"},
      {"the document of a deviated well a FIFO", fifo_named(kDocument), {}, 1,
       "❌ 绘图失败: 井眼轨迹表 deviationData.csv 表明这是一口定向井，但井数据 well_data.json 读取失败（无法读取文件 "
       "well_data.json: 不是普通文件（命名管道）），没有它只能画成直井；请把该井的 JSON 文档作为第六个参数给出，"
       "或放在输出目录中并命名为 well_data.json"},
  };
  for (const InputRow& row : rows) {
    ScratchDir dir;
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    row.arrange(dir);
    const CommandResult result = testing::run_command(testing::kPlotExe, row.args, dir.path(), {}, kTimeLimit);
    expect_handled(result, row.exit_status, row.line, row.label);
    if (row.exit_status == 0) {
      EXPECT_TRUE(is_whole_png(dir.read(kImage))) << row.label;
    } else {
      EXPECT_FALSE(fs::exists(dir / kImage)) << row.label;
    }
  }
}

// ---- One run per folder ----

TEST(OutputSafetyEndToEnd, OfTwoRunsStartedTogetherInOneFolderOneRefusesAndTheOtherWritesWholeFiles) {
  ScratchDir dir;
  dir.write(kDocument, tall_well());
  RunningCommand first(testing::kPipelineExe, {}, dir.path());
  RunningCommand second(testing::kPipelineExe, {}, dir.path());
  const CommandResult results[] = {first.wait(kTimeLimit), second.wait(kTimeLimit)};
  const bool first_refused = results[0].exit_status == 1;
  const CommandResult& refused = results[first_refused ? 0 : 1];
  const CommandResult& went_on = results[first_refused ? 1 : 0];

  EXPECT_EQ(refused.exit_status, 1) << "both ran to the end";
  EXPECT_EQ(refused.out, refusal(dir));
  EXPECT_EQ(refused.err, "");
  expect_handled(went_on, 0, kDrawn, "the run that went on");
  for (const auto& name : output_names()) EXPECT_TRUE(is_regular_entry(dir / name)) << name;
  expect_whole_files(dir, "the run that went on");
  EXPECT_TRUE(testing::read_png((dir / kImage).string()).read_ok);
}

TEST(OutputSafetyEndToEnd, ACommandRefusedByAnotherRunsLockTouchesNothing) {
  ScratchDir dir;
  dir.write(kDocument, example_well());
  ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kTimeLimit).exit_status, 0);
  dir.write(".well_structure_plot.png.Ab12Cd", "left by a killed run");
  const auto before = regular_files(dir);

  const FolderLock another_run(dir.path().string());
  for (const auto& executable : {testing::kPipelineExe, testing::kPlotExe}) {
    const CommandResult result = testing::run_command(executable, {}, dir.path(), {}, kTimeLimit);
    EXPECT_EQ(result.exit_status, 1) << executable;
    EXPECT_EQ(result.out, refusal(dir)) << executable;
    EXPECT_EQ(result.err, "") << executable;
    EXPECT_EQ(regular_files(dir), before) << executable << " changed the folder";
  }
}

// ---- Limits and interrupts ----

// The shell only sets the limit; SIGXFSZ stays at its default, which would
// kill the process at the limit if the command did not ignore it.
TEST(OutputSafetyEndToEnd, AFileSizeLimitFailsTheImageWithItsMessageAndLeavesNoCutFile) {
  ScratchDir dir;
  dir.write(kDocument, example_well());
  const CommandResult result = testing::run_command(
      "/bin/bash", {"-c", "ulimit -f 64; exec \"$0\"", testing::kPipelineExe}, dir.path(), {}, kTimeLimit);
  expect_handled(result, 1, "❌ 绘图失败: 无法写入文件 well_structure_plot.png: 文件超过允许的大小", "ulimit -f 64");
  EXPECT_FALSE(fs::exists(dir / kImage));
  EXPECT_TRUE(temporaries(dir).empty());
  for (const auto& name : output_names()) {
    if (name != kImage) {
      EXPECT_TRUE(is_regular_entry(dir / name)) << name;
    }
  }
  expect_whole_files(dir, "ulimit -f 64");
}

// The tables and the image of the tall well run to its end.
std::map<std::string, std::string> uninterrupted_tall_well() {
  ScratchDir dir;
  dir.write(kDocument, tall_well());
  const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kTimeLimit);
  EXPECT_EQ(result.exit_status, 0) << result.out;
  EXPECT_TRUE(testing::read_png((dir / kImage).string()).read_ok);
  auto files = regular_files(dir);
  files.erase(kReport);  // it carries the time of the run
  files.erase(kDocument);
  return files;
}

// Every file under an output's name is complete; besides them only the
// document, the lock file and hidden temporary files are left.
void expect_nothing_cut_off(const ScratchDir& dir, const std::map<std::string, std::string>& uninterrupted,
                            const std::string& label) {
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name == kDocument || name == kFolderLockFile || temporaries(dir).contains(name)) continue;
    ASSERT_TRUE(is_output_name(name)) << label << ": " << name;
    if (name == kReport) {
      EXPECT_TRUE(dir.read(name).ends_with("*报告生成完成*\n")) << label << ": the report stops half-way";
    } else {
      EXPECT_TRUE(dir.read(name) == uninterrupted.at(name)) << label << ": " << name << " differs from the whole run's";
    }
  }
}

TEST(OutputSafetyEndToEnd, ARunKilledOutrightLeavesOnlyWholeFilesAndTheNextRunClearsItsTemporaryFiles) {
  const auto uninterrupted = uninterrupted_tall_well();
  struct KillPoint {
    std::string label;
    std::function<std::function<bool()>(const ScratchDir&)> moment;
    bool run_again = false;  // and check what the next run leaves
  };
  const KillPoint points[] = {
      {"after the first raw table", [](const ScratchDir& dir) -> std::function<bool()> {
         return [&dir] { return fs::exists(dir / tables::kStratigraphyRaw.file); };
       }},
      {"as stage 2 begins", [](const ScratchDir& dir) -> std::function<bool()> {
         return [&dir] { return fs::exists(dir / tables::kStratigraphy.file); };
       }},
      {"as the image is begun", [](const ScratchDir& dir) { return image_written_past(dir, 0); }},
      {"in the middle of the image", [](const ScratchDir& dir) { return image_written_past(dir, 2u << 20); }, true},
  };
  for (const KillPoint& point : points) {
    ScratchDir dir;
    dir.write(kDocument, tall_well());
    RunningCommand pipeline(testing::kPipelineExe, {}, dir.path());
    ASSERT_TRUE(wait_for(pipeline, point.moment(dir))) << point.label << ": the run ended first";
    pipeline.send(SIGKILL);
    EXPECT_EQ(pipeline.wait(kTimeLimit).exit_status, 128 + SIGKILL) << point.label;
    expect_nothing_cut_off(dir, uninterrupted, point.label);
    if (!point.run_again) continue;

    EXPECT_FALSE(fs::exists(dir / kImage));
    EXPECT_FALSE(temporaries(dir, kImage).empty()) << "the killed run's image should still lie there, hidden";
    expect_handled(testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kTimeLimit), 0, kDrawn, "next run");
    EXPECT_TRUE(temporaries(dir).empty()) << "the next run left the killed run's temporary files";
    expect_nothing_cut_off(dir, uninterrupted, "next run");
    EXPECT_TRUE(testing::read_png((dir / kImage).string()).read_ok);
  }
}

TEST(OutputSafetyEndToEnd, AnInterruptedRunRemovesItsTemporaryFilesSaysSoAndExitsWithTheSignal) {
  std::optional<ScratchDir> last;
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string label = strsignal(signal_number);
    last.emplace();
    ScratchDir& dir = *last;
    dir.write(kDocument, tall_well());
    RunningCommand pipeline(testing::kPipelineExe, {}, dir.path());
    ASSERT_TRUE(wait_for(pipeline, image_written_past(dir, 1u << 20))) << label << ": the run ended first";
    pipeline.send(signal_number);
    const CommandResult result = pipeline.wait(kTimeLimit);
    EXPECT_EQ(result.exit_status, 128 + signal_number) << label;
    EXPECT_TRUE(result.out.ends_with(kInterrupted)) << label << ":\n" << result.out;
    EXPECT_EQ(result.err, "") << label;
    EXPECT_TRUE(temporaries(dir).empty()) << label;
    EXPECT_FALSE(fs::exists(dir / kImage)) << label;
    for (const TableRecord* table : tables::kRunTables) EXPECT_TRUE(is_regular_entry(dir / table->file)) << table->file;
    expect_whole_files(dir, label);
  }

  // The second command, on the tables the last run wrote.
  ScratchDir& dir = *last;
  RunningCommand plot(testing::kPlotExe, {}, dir.path());
  ASSERT_TRUE(wait_for(plot, image_written_past(dir, 1u << 20))) << "the plot ended first";
  plot.send(SIGTERM);
  const CommandResult result = plot.wait(kTimeLimit);
  EXPECT_EQ(result.exit_status, 128 + SIGTERM);
  EXPECT_TRUE(result.out.ends_with(kInterrupted)) << result.out;
  EXPECT_TRUE(temporaries(dir).empty());
  EXPECT_FALSE(fs::exists(dir / kImage));
}

// ---- The font configuration ----

TEST(OutputSafetyEndToEnd, AFontConfigurationThatCannotBeLoadedIsSaidOnceAndTheDefaultOneDrawsTheSameImage) {
  ScratchDir normal;
  normal.write(kDocument, example_well());
  ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, normal.path(), {}, kTimeLimit).exit_status, 0);
  const std::string image = normal.read(kImage);

  ScratchDir configurations;
  configurations.write("fonts.conf", "this is not XML\n");
  fs::create_directory(configurations / "empty");
  const std::string not_xml = (configurations / "fonts.conf").string();
  const std::string empty_folder = (configurations / "empty").string();
  const std::pair<std::string, std::string> settings[] = {
      {"FONTCONFIG_FILE=/nonexistent/fonts.conf", "/nonexistent/fonts.conf"},
      {"FONTCONFIG_FILE=" + not_xml, not_xml},
      {"FONTCONFIG_FILE=" + empty_folder, empty_folder},
  };
  for (const auto& [setting, name] : settings) {
    const std::string warning = "⚠️ 字体配置无法加载（" + name + "），使用默认字体设置";
    ScratchDir dir;
    dir.write(kDocument, example_well());
    for (const auto& executable : {testing::kPipelineExe, testing::kPlotExe}) {
      const CommandResult result = testing::run_command(executable, {}, dir.path(), {setting}, kTimeLimit);
      expect_handled(result, 0, warning, setting);
      EXPECT_EQ(result.out.find(warning), result.out.rfind(warning)) << setting << ": said more than once";
      EXPECT_TRUE(dir.read(kImage) == image) << setting << ": the image differs from the default configuration's";
    }
  }
}

}  // namespace
}  // namespace well
