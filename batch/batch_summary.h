#pragma once
// What became of each well of a batch run: its status, and the summary on
// the console and in batch_summary.csv.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "batch/batch_plan.h"

namespace well {

enum class WellStatus {
  completed,     // 完成: exit status 0: every diagram file written, no 错误 (with --strict, no finding)
  with_errors,   // 有错误: exit status 3 with every diagram file: the document check found errors
  no_diagram,    // 无图: the run completed, but a diagram file asked for is missing
  failed,        // 失败: exit status 1, the run aborted
  interrupted,   // 中断: ended by SIGINT, SIGTERM or SIGHUP
  abnormal_end,  // 异常结束: ended by another signal or exit status, or could not be started
  not_run,       // 未运行: not started, the batch was interrupted first
};

// Every status, in the order the counts name them.
inline constexpr WellStatus kWellStatuses[] = {WellStatus::completed,   WellStatus::with_errors,
                                               WellStatus::no_diagram,  WellStatus::failed,
                                               WellStatus::interrupted, WellStatus::abnormal_end,
                                               WellStatus::not_run};

const char* status_word(WellStatus status);

// How a well's process ended, from waitpid's status.
struct ProcessEnd {
  bool by_signal = false;
  int number = 0;  // the exit status, or the signal

  static ProcessEnd from_wait_status(int wait_status);
  // As a shell shows it: the exit status, or 128 + the signal.
  int exit_status() const { return by_signal ? 128 + number : number; }
};

// A run interrupted from outside ends by the signal, or by exit status
// 128 + the signal when it stopped itself on it. `run_completed`: the run
// said it went to its end (its exit status may still be 1).
WellStatus status_of(const ProcessEnd& end, bool diagram_complete, bool run_completed);

struct WellOutcome {
  BatchWell well;
  WellStatus status = WellStatus::not_run;
  std::optional<int> exit_status;  // none when no process ran
  double seconds = 0.0;
  std::string well_name;   // as the well's run showed it (run/run_result.h)
  std::string image_size;  // "{width}×{height}" of the PNG of a run that completed, else empty
  int errors = 0;          // the document check's 错误 and 警告, as the run left them
  int warnings = 0;
  std::string reason;      // why it is not 完成, in one line; "" when it is
};

// Why a well is not 完成, in one line: the first 错误 or failed step the run
// left, else what its status says.
std::string reason_for(WellStatus status, const std::optional<int>& exit_status, const std::string& run_reason);

struct PixelSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The pixel size in a PNG file's header; none when there is no PNG.
std::optional<PixelSize> read_png_size(const std::string& path);
// "{width}×{height}" from a PNG file's header; empty when there is no PNG.
std::string png_pixel_size(const std::string& path);

// The wells in the order the closing list and the overview page show them:
// those that are not 完成 first, grouped by status in kWellStatuses' order,
// then the 完成 ones; each group in the order of the documents. Indices
// into `outcomes`.
std::vector<std::size_t> problems_first(const std::vector<WellOutcome>& outcomes);

// How many wells have `status`.
std::size_t count_with_status(const std::vector<WellOutcome>& outcomes, WellStatus status);

// The summary's rows, in the order of tables::kBatchSummary's columns; a
// name that is not valid UTF-8 shows its stray bytes as "\xNN".
std::vector<std::vector<std::string>> summary_rows(const std::vector<WellOutcome>& outcomes);

// The count of each status, then the wells that are not 完成 with their
// reason, columns lined up; the whole table is in the summary file and on
// the overview page. Throws nothing.
void print_batch_summary(const std::vector<WellOutcome>& outcomes, Console& console);

// batch_summary.csv in the system's CSV form, a name that a spreadsheet
// would run as a formula guarded by a leading apostrophe. Throws WellError.
void write_batch_summary(const std::string& path, const std::vector<WellOutcome>& outcomes);

}  // namespace well
