// Batch runs through the real command: each well in its own folder with its
// console log, the lines while it runs, the closing list, the summary and
// the overview page, exit statuses, and an interrupted batch.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <regex>
#include <set>
#include <thread>

#include "common/csv.h"
#include "common/folder_lock.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ScratchDir;
using testing::run_command;

// A directory is listed in no particular order, so the names are sorted to be comparable. Hidden
// files are included, which is why the lock file appears in the expected lists.
std::vector<std::string> entries_of(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The summary's rows with the time cell checked and left out.
std::vector<std::vector<std::string>> summary_without_times(const fs::path& path) {
  const CsvTable table = read_csv_file(path.string());
  // The header is checked first because the code below removes a cell by its position.
  EXPECT_EQ(table.header, tables::kBatchSummary.header());
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    CsvRow row = table.rows[i];
    // An empty cell is allowed here: a well that was never started has no time.
    const std::string seconds = table.cell(i, column::kSeconds);
    if (!seconds.empty()) {
      // Text that is not a number becomes -1.0 and fails the comparison, so one check covers both
      // bad text and a negative time.
      EXPECT_GE(parse_number(seconds).value_or(-1.0), 0.0) << seconds;
    }
    // Position 5 is the time, after document, folder, well name, status and exit status. It
    // differs from run to run; the nine cells left can be compared exactly.
    row.erase(row.begin() + 5);
    rows.push_back(row);
  }
  return rows;
}

// Gives the size in the form the summary uses, measured from the picture itself, so the tests need
// no fixed numbers that a change in the drawing would break.
std::string image_size_of(const fs::path& png) {
  const testing::PngImage image = testing::read_png(png.string());
  return std::to_string(image.width) + "×" + std::to_string(image.height);
}

TEST(BatchRunEndToEnd, EachWellRunsIntoItsOwnFolderAndTheSummarySaysHowItEnded) {
  ScratchDir dir;
  fs::create_directory(dir / "more");
  dir.copy_fixture(std::string(EXAMPLES_DIR) + "/deviated_well.json", "deviated_well.json");
  // The straight well is stored under the other document's file name on purpose: both ask for the
  // folder deviated_well, and the second one has to get deviated_well_2.
  dir.copy_fixture(std::string(EXAMPLES_DIR) + "/straight_well.json", "more/deviated_well.json");
  dir.copy_fixture("diagram_incomplete_well.json", "more/incomplete.json");
  // The JSON can be read, but stratigraphy is a number where a list is needed, so this well's run
  // stops at an early step.
  dir.write("more/broken.json", R"({"wellName": "坏井", "stratigraphy": 5})");
  // A straight well with a misspelt key: drawn, but not clean.
  const std::string straight = testing::read_file(fs::path(EXAMPLES_DIR) / "straight_well.json");
  // The extra key is spliced in after the first brace and the document's own keys remain, so the
  // well can still be drawn while the unknown key counts as an error.
  dir.write("more/misspelt.json", R"({"wellTyp": "直井",)" + straight.substr(straight.find('{') + 1));

  // Two wells run at a time, so the order in which they finish is not fixed; the checks below
  // allow for that. The formats leave out PDF.
  const CommandResult run = run_command(testing::kPipelineExe,
                                        {"--batch", "-o", "out", "-j", "2", "--format", "svg,png", "deviated_well.json", "more"},
                                        dir.path(), {}, std::chrono::seconds(120));
  EXPECT_EQ(run.exit_status, 1) << "not every well completed\n" << run.out << run.err;
  EXPECT_EQ(run.err, "");
  const fs::path out = dir / "out";
  // The list is complete, so it also shows that no temporary files are left beside the well
  // folders.
  EXPECT_EQ(entries_of(out),
            (std::vector<std::string>{kFolderLockFile, "batch_summary.csv", "broken", "deviated_well", "deviated_well_2",
                                      "incomplete", kBatchOverviewPage, "misspelt"}));

  // The sizes are read from the pictures in the two folders that share a name, which ties each
  // summary row to the folder it speaks of.
  const std::string deviated_size = image_size_of(out / "deviated_well" / kDiagramFile);
  const std::string straight_size = image_size_of(out / "deviated_well_2" / kDiagramFile);
  // The rows follow the order of the documents, not the order of finishing. A well without a
  // picture has an empty size, and the reason is the finding that explains its status.
  EXPECT_EQ(summary_without_times(out / tables::kBatchSummary.file),
            (std::vector<std::vector<std::string>>{
                {"deviated_well.json", "deviated_well", "华北示例定向井-1", "完成", "0", deviated_size, "0", "0", ""},
                {"more/broken.json", "broken", "坏井", "失败", "1", "", "1", "0",
                 "❌ stratigraphy: stratigraphy 应为列表，运行将中止，请写成 [{\"name\": …, \"topDepth_m\": …}] 的形式"},
                {"more/deviated_well.json", "deviated_well_2", "松辽示例直井-3", "完成", "0", straight_size, "0", "0", ""},
                {"more/incomplete.json", "incomplete", "轨迹不全测试井", "无图", "1", "", "1", "0",
                 "❌ deviationData: 井眼轨迹数据不完整，无法绘制井身结构图，请写上 targetPointB_m"},
                {"more/misspelt.json", "misspelt", "松辽示例直井-3", "有错误", "3", straight_size, "1", "0",
                 "❌ (文档): wellTyp: 未知的键，是否应为 wellType"}}));

  // One line per finished well as it finishes (no count: not a terminal),
  // then the summary.
  const std::vector<std::string> lines = testing::split_lines(run.out);
  // An assertion that stops the test, because lines up to index 5 are read below: the opening line
  // and one for each of the five wells.
  ASSERT_GE(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0], "批量运行: 5 口井，同时运行 2 口，输出到 " + out.string());
  std::set<std::string> finished;
  // Cuts the line after its last full-width bracket and so drops the time. The bracket takes 3
  // bytes in UTF-8, hence the + 3.
  for (std::size_t i = 1; i <= 5; ++i) finished.insert(lines[i].substr(0, lines[i].rfind("）") + 3));
  // A set is compared because, with two wells at a time, the lines may come in any order.
  EXPECT_EQ(finished, (std::set<std::string>{"完成 华北示例定向井-1（deviated_well）", "失败 坏井（broken）",
                                             "完成 松辽示例直井-3（deviated_well_2）", "无图 轨迹不全测试井（incomplete）",
                                             "有错误 松辽示例直井-3（misspelt）"}));
  // The closing list: the counts, only the wells to look at with their
  // reason, and where the whole table is.
  const std::string ending = run.out.substr(run.out.find("\n\n共 ") + 2);
  // Wells are listed by status here, not by document. The columns are padded by display width,
  // with a Chinese character counting as two: 坏井（broken） is 14 wide and gets 16 spaces, while the
  // longest entry is 28 wide and gets 2, so the reasons all start at the same place.
  EXPECT_EQ(ending,
            "共 5 口井: 完成 2 有错误 1 无图 1 失败 1\n"
            "  有错误  松辽示例直井-3（misspelt）    ❌ (文档): wellTyp: 未知的键，是否应为 wellType\n"
            "  无图    轨迹不全测试井（incomplete）  ❌ deviationData: 井眼轨迹数据不完整，无法绘制井身结构图，请写上 targetPointB_m\n"
            "  失败    坏井（broken）                ❌ stratigraphy: stratigraphy 应为列表，运行将中止，请写成 "
            "[{\"name\": …, \"topDepth_m\": …}] 的形式\n"
            "汇总已保存到 " + (out / tables::kBatchSummary.file).string() + "\n"
            "总览页已保存到 " + (out / kBatchOverviewPage).string() + "\n")
      << run.out;
  EXPECT_EQ(run.out.find("井数据文件"), std::string::npos) << "the whole table is in the files\n" << run.out;

  // The overview page: the problem wells' cards first, each linking only to what its run left.
  const std::string page = testing::read_file(out / kBatchOverviewPage);
  // Two wells carry the name 松辽示例直井-3, so each search text includes the status line as well; the
  // name alone would find the same card twice.
  std::vector<std::size_t> cards;
  for (const char* card : {"<h3>松辽示例直井-3</h3>\n<p class=\"status\">有错误", "<h3>轨迹不全测试井</h3>\n<p class=\"status\">无图",
                           "<h3>坏井</h3>\n<p class=\"status\">失败", "<h3>华北示例定向井-1</h3>\n<p class=\"status\">完成",
                           "<h3>松辽示例直井-3</h3>\n<p class=\"status\">完成"}) {
    cards.push_back(page.find(card));
    EXPECT_NE(cards.back(), std::string::npos) << card << "\n" << page;
  }
  EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end())) << page;
  // The links match the formats asked for: PNG and SVG but no PDF.
  EXPECT_NE(page.find("<p class=\"links\"><a href=\"deviated_well/well_structure_report.md\">报告</a>"
                      "<a href=\"deviated_well/well_structure_plot.png\">PNG 图</a>"
                      "<a href=\"deviated_well/well_structure_plot.svg\">SVG 图</a>"
                      "<a href=\"deviated_well/run.log\">运行日志</a></p>"),
            std::string::npos)
      << page;
  // The broken well stopped before its report was written, which leaves the log as its one link.
  EXPECT_NE(page.find("<p class=\"links\"><a href=\"broken/run.log\">运行日志</a></p>"), std::string::npos) << page;
  const testing::PngImage deviated = testing::read_png((out / "deviated_well" / kDiagramFile).string());
  // The expected height is worked out from the real picture: its height × 240 / its width, rounded
  // to the nearest pixel.
  EXPECT_NE(page.find("<img src=\"deviated_well/well_structure_plot.png\" width=\"240\" height=\"" +
                      std::to_string(static_cast<int>(std::lround(deviated.height * 240.0 / deviated.width))) + "\""),
            std::string::npos)
      << page;

  // Each well's console log, standard error included, in its folder.
  for (const char* folder : {"deviated_well", "deviated_well_2", "incomplete"}) {
    // The well without a diagram belongs here too: its run went through to the end and wrote its
    // report, though its status is 1. The broken one stopped on the way and is checked separately
    // below.
    EXPECT_NE(testing::read_file(out / folder / kBatchRunLog).find("流水线执行完成！"), std::string::npos) << folder;
    EXPECT_TRUE(fs::exists(out / folder / kReportFile)) << folder;
  }
  EXPECT_TRUE(fs::exists(out / "deviated_well" / kDiagramSvgFile));
  EXPECT_FALSE(fs::exists(out / "incomplete" / kDiagramFile));
  // The log has the well's own console wording, which differs from the reason in the summary, and
  // names the step at which the run stopped.
  const std::string broken_log = testing::read_file(out / "broken" / kBatchRunLog);
  EXPECT_NE(broken_log.find("❌ 地层原始数据提取: stratigraphy字段应该是一个列表\n"), std::string::npos) << broken_log;
  EXPECT_NE(broken_log.find("流水线中止于: 步骤1.1：提取地层原始数据\n"), std::string::npos) << broken_log;
}

TEST(BatchRunEndToEnd, EveryWellCompletedEndsWithZeroAndATerminalSeesTheCount) {
  ScratchDir dir;
  dir.copy_fixture(std::string(EXAMPLES_DIR) + "/straight_well.json", "straight_well.json");
  // The same document under a second file name: both lines will show the same well name and differ
  // in the folder.
  dir.copy_fixture(std::string(EXAMPLES_DIR) + "/straight_well.json", "second.json");
  // Standard output on a terminal of its own.
  int terminal = -1;
  // forkpty makes the child's standard streams a terminal. With run_command the output is not one,
  // and the batch leaves out the [1/2] count that is checked here.
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child must leave through _exit on failure: returning would let a second copy of the test
    // program carry on with the remaining tests.
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    // The null pointer that ends the arguments is cast because execl is variadic, where a bare
    // nullptr has no parameter type to be converted to. One well at a time fixes the order of the
    // two lines.
    execl(testing::kPipelineExe.c_str(), "well_structure_pipeline", "--batch", "-o", "out", "-j", "1",
          "straight_well.json", "second.json", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  // On Linux, reading from the terminal's master side fails with EIO once the child has closed its
  // end, instead of returning 0; the condition > 0 ends the loop in both cases.
  for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
  close(terminal);
  int status = 0;
  // Waits after the output has been read to its end. The other way round, a child that filled the
  // terminal's buffer would block and never exit.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  // The time left at the pace of the wells done, while there are wells left.
  EXPECT_TRUE(std::regex_search(shown, std::regex("\n\\[1/2\\] 完成 松辽示例直井-3（straight_well）[0-9.]+ 秒，预计还需 [0-9]+ 秒\r?\n")))
      << shown;
  // The last line has no estimate because no well is left. The \r is optional in the pattern since
  // a terminal normally turns \n into \r\n.
  EXPECT_TRUE(std::regex_search(shown, std::regex("\n\\[2/2\\] 完成 松辽示例直井-3（second）[0-9.]+ 秒\r?\n"))) << shown;
  EXPECT_NE(shown.find("共 2 口井: 完成 2"), std::string::npos) << shown;
}

TEST(BatchRunEndToEnd, AnInterruptedBatchStartsNoFurtherWellAndStillGivesItsSummary) {
  ScratchDir dir;
  fs::create_directory(dir / "wells");
  for (const char* name : {"w1", "w2", "w3"}) {
    // The name is passed into the document too, so the summary can show w1 as the well's name as
    // well as its folder.
    dir.write("wells/" + std::string(name) + ".json", testing::layered_straight_well(1500, name));
  }
  // With one well at a time, w1 is running and w2 and w3 are still waiting when the signal comes.
  testing::RunningCommand batch(testing::kPipelineExe, {"--batch", "-o", "out", "-j", "1", "wells"}, dir.path());
  // Once the first well is at work, the batch alone is told to stop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // A file written by w1 is the sign that its run has begun; a fixed pause could be too short or
  // too long. The deadline keeps the loop from going on for ever if the file never appears.
  while (!dir.exists("out/w1/" + std::string(tables::kStratigraphyRaw.file)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  batch.send(SIGTERM);
  const CommandResult run = batch.wait(std::chrono::seconds(120));

  // The usual shell convention for death by signal: SIGTERM is 15, so the status is 143. The
  // summary row of the interrupted well has the same number.
  EXPECT_EQ(run.exit_status, 128 + SIGTERM) << run.out << run.err;
  // The notice comes before the line for w1, which shows that the batch waited for the running
  // well before it ended.
  EXPECT_NE(run.out.find("⚠️ 批量运行被中断: 不再启动新的井，等待运行中的 1 口井结束\n中断 w1（w1）"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("共 3 口井: 中断 1 未运行 2\n"), std::string::npos) << run.out;
  // w2 and w3 have no folder, as a folder is made when its well starts; the summary and the
  // overview page are written all the same.
  EXPECT_EQ(entries_of(dir / "out"),
            (std::vector<std::string>{kFolderLockFile, "batch_summary.csv", kBatchOverviewPage, "w1"}));
  // A well's name comes from its own run: the wells never started have none.
  EXPECT_EQ(summary_without_times(dir / "out" / tables::kBatchSummary.file),
            (std::vector<std::vector<std::string>>{
                {"wells/w1.json", "w1", "w1", "中断", "143", "", "0", "0", "运行被中断"},
                {"wells/w2.json", "w2", "未知井名", "未运行", "", "", "", "", "批量运行被中断，未启动"},
                {"wells/w3.json", "w3", "未知井名", "未运行", "", "", "", "", "批量运行被中断，未启动"}}));
}

// The batch's own files go through the rules a well's outputs do: whatever
// stands under a name (a FIFO, a link leading nowhere, a link to a file
// outside) is replaced, never written through or waited on.
TEST(BatchRunEndToEnd, TheBatchsOwnFilesAreNeverWrittenThroughOrWaitedOn) {
  // place receives the name the batch will want to write and a file outside the output folder that
  // must stay as it is.
  struct Trap {
    const char* label;
    std::function<void(const fs::path&, const fs::path&)> place;  // (name, outside file)
  };
  // Opening a FIFO to write normally waits for a reader, and there is none here. Writing through
  // the dangling link would create "gone", and through the last link would overwrite outside.txt.
  const Trap traps[] = {
      {"a FIFO", [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }},
      {"a link leading nowhere",
       [](const fs::path& name, const fs::path& outside) { fs::create_symlink(outside.parent_path() / "gone", name); }},
      {"a link to a file outside", [](const fs::path& name, const fs::path& outside) { fs::create_symlink(outside, name); }},
  };
  for (const Trap& trap : traps) {
    // Three traps at three names make nine batches, each in a scratch folder of its own so that
    // nothing carries over.
    for (const std::string& name : {std::string("w/") + kBatchRunLog, std::string(tables::kBatchSummary.file),
                                    std::string(kBatchOverviewPage)}) {
      // Adds the trap and the name to the message of a failure, which would otherwise not say
      // which of the nine rounds it came from.
      SCOPED_TRACE(std::string(trap.label).append(" at ").append(name));
      ScratchDir dir;
      fs::create_directories(dir / "wells");
      dir.copy_fixture(std::string(EXAMPLES_DIR) + "/straight_well.json", "wells/w.json");
      dir.write("outside.txt", "keep");
      // The well's folder is made beforehand because one of the names lies inside it, and the trap
      // has to be there before the batch starts.
      fs::create_directories(dir / "OUT" / "w");
      trap.place(dir / "OUT" / name, dir / "outside.txt");
      // The time limit turns a batch that hangs on the FIFO into a failed check instead of a test
      // that never ends.
      const CommandResult run =
          run_command(testing::kPipelineExe, {"--batch", "-o", "OUT", "wells"}, dir.path(), {}, std::chrono::seconds(60));
      EXPECT_FALSE(run.timed_out);
      EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
      EXPECT_EQ(dir.read("outside.txt"), "keep");
      // Looks at the name without following links; if it exists, something was written through the
      // dangling link.
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "gone")));
      for (const fs::path& file : {dir / "OUT" / "w" / kBatchRunLog, dir / "OUT" / tables::kBatchSummary.file,
                                   dir / "OUT" / kBatchOverviewPage}) {
        // All three files are checked in each round, not just the trapped one. symlink_status
        // makes a link that is still in place fail, even if its target is a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
      }
      EXPECT_NE(dir.read("OUT/w/" + std::string(kBatchRunLog)).find("流水线执行完成！"), std::string::npos);
    }
  }
}

TEST(BatchRunEndToEnd, AFolderInUseIsRefusedAndEveryEntryOfAnInputFolderGetsItsRow) {
  ScratchDir dir;
  fs::create_directories(dir / "wells");
  dir.copy_fixture(std::string(EXAMPLES_DIR) + "/straight_well.json", "wells/a.json");
  // The link's target doesn't exist. The entry must still get a row of its own instead of dropping
  // out when the folder is listed.
  fs::create_symlink(dir / "wells" / "gone.json", dir / "wells" / "b.json");
  // Nobody writes to this FIFO, so a batch that tried to read it as a document would wait until
  // the time limit.
  ASSERT_EQ(::mkfifo((dir / "wells" / "c.json").c_str(), 0644), 0);
  {
    // Another batch holds OUT: this one touches nothing there.
    fs::create_directories(dir / "OUT" / "a");
    dir.write("OUT/a/run.log", "the other batch's log");
    // The test holds the lock itself and gives it up at the end of this block, so the second run
    // below finds the folder free.
    const FolderLock other((dir / "OUT").string());
    const CommandResult refused =
        run_command(testing::kPipelineExe, {"--batch", "-o", "OUT", "wells"}, dir.path(), {}, std::chrono::seconds(60));
    EXPECT_EQ(refused.exit_status, 1) << refused.out << refused.err;
    EXPECT_NE((refused.out + refused.err).find("❌ 输出文件夹 " + (dir / "OUT").string() +
                                                " 正被另一个运行使用，请等它结束后再运行"),
              std::string::npos)
        << refused.out << refused.err;
    // The old log unchanged and no summary written: the lock is checked before anything in the
    // folder is touched.
    EXPECT_EQ(dir.read("OUT/a/run.log"), "the other batch's log");
    EXPECT_FALSE(dir.exists("OUT/" + std::string(tables::kBatchSummary.file)));
  }
  const CommandResult run =
      run_command(testing::kPipelineExe, {"--batch", "-o", "OUT", "wells"}, dir.path(), {}, std::chrono::seconds(60));
  EXPECT_FALSE(run.timed_out);
  // The status is 1 because b and c fail, although a completes; one unreadable document doesn't
  // stop the others.
  EXPECT_EQ(run.exit_status, 1) << run.out << run.err;
  const auto rows = summary_without_times(dir / "OUT" / tables::kBatchSummary.file);
  // Stops the test if a row is missing, since the three rows are read by index below.
  ASSERT_EQ(rows.size(), 3u) << run.out;
  EXPECT_EQ(rows[0][3], "完成");
  // Without a readable document there is no name and no picture: the name cell has the
  // placeholder, the size is empty, and the load failure counts as one error.
  EXPECT_EQ(rows[1], (CsvRow{"wells/b.json", "b", "未知井名", "失败", "1", "", "1", "0",
                             "❌ 井数据加载失败: 文件 " + (dir / "wells" / "b.json").string() + " 不存在"}));
  EXPECT_EQ(rows[2], (CsvRow{"wells/c.json", "c", "未知井名", "失败", "1", "", "1", "0",
                             "❌ 井数据加载失败: 无法读取文件 " + (dir / "wells" / "c.json").string() +
                                 ": 不是普通文件（命名管道）"}));

  // -o naming a link that leads nowhere says so in words.
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  // No folder is made at the link's target; the run is refused. The message quotes the argument as
  // it was typed, followed by the place the link points to.
  const CommandResult dangling =
      run_command(testing::kPipelineExe, {"--batch", "-o", "dangling", "wells/a.json"}, dir.path());
  EXPECT_EQ(dangling.exit_status, 1);
  EXPECT_NE(dangling.err.find("❌ 无法使用输出文件夹 dangling: 这是一个符号链接，指向的 " + (dir / "nowhere").string() +
                              " 不存在"),
            std::string::npos)
      << dangling.out << dangling.err;
}

}  // namespace
}  // namespace well
