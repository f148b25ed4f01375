// What became of a batch's wells: statuses, well names, image sizes and the
// summary on the console and on disk.
#include "batch/batch_summary.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include "common/console.h"
#include "tests/test_support.h"

namespace well {
namespace {

using testing::ScratchDir;

// Each row passes a raw wait status through ProcessEnd, then combines it with the two flags. A
// missing diagram gives no_diagram for exits 0, 1 and 3 of a run that went to its end, while a
// complete diagram does not save a run killed by SIGSEGV: that stays abnormal_end.
TEST(BatchSummary, StatusFollowsHowTheProcessEndedAndWhetherItsDiagramIsThere) {
  struct Case {
    // The status as wait() encodes it, with the exit code in the high byte and the signal in the
    // low bits. A failure message prints this encoded number, so exit 3 shows as 768.
    int wait_status;
    bool diagram_complete;
    bool run_completed;
    WellStatus status;
    // A signal n counts as 128 + n, as in a shell: SIGTERM is 15 and gives 143, the same as a
    // process that exits with 143 itself.
    int exit_status;
  };
  const Case cases[] = {
      {W_EXITCODE(0, 0), true, true, WellStatus::completed, 0},
      {W_EXITCODE(0, 0), false, true, WellStatus::no_diagram, 0},
      {W_EXITCODE(1, 0), true, false, WellStatus::failed, 1},
      // 1 from a run that went to its end: a step failed beside the diagram, or the diagram is missing.
      {W_EXITCODE(1, 0), true, true, WellStatus::with_errors, 1},
      {W_EXITCODE(1, 0), false, true, WellStatus::no_diagram, 1},
      // A well runs with --strict: 3 is a run that completed with faults.
      {W_EXITCODE(3, 0), true, true, WellStatus::with_errors, 3},
      {W_EXITCODE(3, 0), false, true, WellStatus::no_diagram, 3},
      {W_EXITCODE(0, SIGINT), false, false, WellStatus::interrupted, 130},
      {W_EXITCODE(0, SIGTERM), false, false, WellStatus::interrupted, 143},
      {W_EXITCODE(0, SIGHUP), false, false, WellStatus::interrupted, 129},
      // A run that stopped itself on an interrupt.
      {W_EXITCODE(128 + SIGTERM, 0), false, false, WellStatus::interrupted, 143},
      {W_EXITCODE(0, SIGSEGV), true, false, WellStatus::abnormal_end, 128 + SIGSEGV},
      {W_EXITCODE(0, SIGKILL), false, false, WellStatus::abnormal_end, 137},
      {W_EXITCODE(2, 0), false, false, WellStatus::abnormal_end, 2},
      {W_EXITCODE(128 + SIGKILL, 0), false, false, WellStatus::abnormal_end, 137},
  };
  for (const Case& c : cases) {
    const ProcessEnd end = ProcessEnd::from_wait_status(c.wait_status);
    EXPECT_EQ(status_of(end, c.diagram_complete, c.run_completed), c.status) << c.wait_status;
    EXPECT_EQ(end.exit_status(), c.exit_status) << c.wait_status;
  }
  const std::pair<WellStatus, std::string> words[] = {
      {WellStatus::completed, "完成"},   {WellStatus::with_errors, "有错误"},   {WellStatus::no_diagram, "无图"},
      {WellStatus::failed, "失败"},
      {WellStatus::interrupted, "中断"}, {WellStatus::abnormal_end, "异常结束"}, {WellStatus::not_run, "未运行"}};
  for (const auto& [status, word] : words) EXPECT_EQ(status_word(status), word);
}

TEST(BatchSummary, ImageSizeComesFromThePngHeaderOrStaysEmpty) {
  ScratchDir dir;
  // Width 1816 and height 70000 in the IHDR chunk, big-endian.
  const std::string png_start("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x07\x18\0\x01\x11\x70", 24);
  dir.write("image.png", png_start + std::string(13, '\0'));
  // Twenty bytes stop after the width and before the height, so half a size must not be reported.
  dir.write("short.png", png_start.substr(0, 20));
  // At 36 bytes this is longer than the 24 that the size needs, so only the wrong signature can
  // rule it out.
  dir.write("not_a.png", "GIF89a" + std::string(30, '\0'));
  EXPECT_EQ(png_pixel_size((dir / "image.png").string()), "1816×70000");
  // missing.png is never written: a file that cannot be opened also gives an empty size, not an
  // error.
  for (const char* file : {"short.png", "not_a.png", "missing.png"}) {
    EXPECT_EQ(png_pixel_size((dir / file).string()), "") << file;
  }
}

TEST(BatchSummary, TheFileListsEveryWellAndTheConsoleOnlyTheOnesNotComplete) {
  ScratchDir dir;
  std::vector<WellOutcome> outcomes(4);
  outcomes[0] = {{"e.json", "e"}, WellStatus::with_errors, 3, 0.75, "戊井", "1816×1282", 2, 0,
                 "❌ wellType: \"斜井\" 不是可识别的井型"};
  // A name with ESC, BEL and CR in it is shown as the console shows it.
  outcomes[1] = {{"wells/a.json", "a"}, WellStatus::completed, 0, 1.234, "甲\x1b[2J\a井\r", "1816×1282", 0, 1, ""};
  // The commas in the file and run names make the CSV quote both fields.
  outcomes[2] = {{"b,c.json", "b,c"}, WellStatus::failed, 1, 0.5, "乙井", "", 0, 0, "运行中止（见 run.log）"};
  outcomes[3] = {{"d.json", "d"}, WellStatus::not_run, std::nullopt, 0.0, "未知井名", "", 0, 0,
                 "批量运行被中断，\n未启动"};
  write_batch_summary((dir / "summary.csv").string(), outcomes);
  // Rows keep the order of the outcomes. Quotes inside a field are doubled, seconds are rounded to
  // two decimals (1.234 to 1.23), and a line break in a reason becomes a space so that each well
  // stays on one line. A well that was not run leaves its numbers empty, though the outcome holds
  // zeros; the failed one writes its zero counts.
  EXPECT_EQ(dir.read("summary.csv"),
            testing::csv_bytes({testing::header_line(tables::kBatchSummary),
                                "e.json,e,戊井,有错误,3,0.75,1816×1282,2,0,\"❌ wellType: \"\"斜井\"\" 不是可识别的井型\"",
                                "wells/a.json,a,甲\\x1b[2J\\x07井\\x0d,完成,0,1.23,1816×1282,0,1,",
                                "\"b,c.json\",\"b,c\",乙井,失败,1,0.50,,0,0,运行中止（见 run.log）",
                                "d.json,d,未知井名,未运行,,,,,,批量运行被中断， 未启动"}));
  StringConsole console;
  // Columns are padded by display width, a Chinese character taking two cells: 戊井（e） is 9 cells
  // wide and gets 6 spaces, 未知井名（d） is 13 and gets 2, so both reasons start in the same column.
  print_batch_summary(outcomes, console);
  // On the console only the counts and the wells to look at, grouped by status.
  EXPECT_EQ(console.text(),
            "共 4 口井: 完成 1 有错误 1 失败 1 未运行 1\n"
            "  有错误  戊井（e）      ❌ wellType: \"斜井\" 不是可识别的井型\n"
            "  失败    乙井（b,c）    运行中止（见 run.log）\n"
            "  未运行  未知井名（d）  批量运行被中断， 未启动\n");
}

TEST(BatchSummary, TheProblemWellsComeFirstGroupedByStatusThenTheCompleteOnes) {
  const WellStatus statuses[] = {WellStatus::completed, WellStatus::failed,   WellStatus::with_errors,
                                 WellStatus::completed, WellStatus::failed,   WellStatus::not_run,
                                 WellStatus::no_diagram};
  std::vector<WellOutcome> outcomes;
  for (const WellStatus status : statuses) {
    WellOutcome outcome;
    outcome.status = status;
    outcomes.push_back(outcome);
  }
  // The result holds indices into outcomes, which stays unsorted. The groups run with_errors (2),
  // no_diagram (6), failed (1, 4), not_run (5), completed (0, 3), and wells of equal status keep
  // their input order.
  EXPECT_EQ(problems_first(outcomes), (std::vector<std::size_t>{2, 6, 1, 4, 5, 0, 3}));
  EXPECT_EQ(count_with_status(outcomes, WellStatus::failed), 2u);
  EXPECT_EQ(count_with_status(outcomes, WellStatus::interrupted), 0u);
  StringConsole console;
  // With no problem wells the counts line stands alone, and statuses without a well are left out
  // of it.
  print_batch_summary({outcomes[0]}, console);
  EXPECT_EQ(console.text(), "共 1 口井: 完成 1\n");
}

TEST(BatchSummary, AReasonSaysWhyAWellIsNotComplete) {
  // A completed well has no reason, even when an error text is handed in.
  EXPECT_EQ(reason_for(WellStatus::completed, 0, "❌ x"), "");
  EXPECT_EQ(reason_for(WellStatus::with_errors, 3, "❌ wellType: x"), "❌ wellType: x");
  // With no error text to pass on, the reason falls back to a fixed wording for the status.
  EXPECT_EQ(reason_for(WellStatus::no_diagram, 3, ""), "缺少图形文件（见 run.log）");
  EXPECT_EQ(reason_for(WellStatus::abnormal_end, 139, ""), "异常结束，退出状态 139");
  // Without an exit status there was no process to end, so the wording changes from an abnormal
  // end to a failure to start.
  EXPECT_EQ(reason_for(WellStatus::abnormal_end, std::nullopt, ""), "无法启动");
  EXPECT_EQ(reason_for(WellStatus::interrupted, 143, ""), "运行被中断");
}

}  // namespace
}  // namespace well
