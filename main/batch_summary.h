#pragma once
// What became of each well of a batch run: its status, and the summary on
// the console and in batch_summary.csv.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "main/batch_plan.h"

namespace well {

enum class WellStatus {
  completed,     // 完成: exit status 0 and every diagram file asked for written
  no_diagram,    // 无图: exit status 0, but the plot step failed (a diagram file is missing)
  failed,        // 失败: exit status 1, the run aborted
  interrupted,   // 中断: ended by SIGINT, SIGTERM or SIGHUP
  abnormal_end,  // 异常结束: ended by another signal or exit status, or could not be started
  not_run,       // 未运行: not started, the batch was interrupted first
};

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
// 128 + the signal when it stopped itself on it.
WellStatus status_of(const ProcessEnd& end, bool diagram_complete);

struct WellOutcome {
  BatchWell well;
  WellStatus status = WellStatus::not_run;
  std::optional<int> exit_status;  // none when no process ran
  double seconds = 0.0;
  std::string well_name;   // as the well's run showed it (main/run_result.h)
  std::string image_size;  // "{width}×{height}" of the PNG of a run that ended with 0, else empty
};

// "{width}×{height}" from a PNG file's header; empty when there is no PNG.
std::string png_pixel_size(const std::string& path);

// The summary's rows, in the order of tables::kBatchSummary's columns; a
// name that is not valid UTF-8 shows its stray bytes as "\xNN".
std::vector<std::vector<std::string>> summary_rows(const std::vector<WellOutcome>& outcomes);

// The rows as a table with a header, columns lined up, then the count of
// each status. Throws nothing.
void print_batch_summary(const std::vector<WellOutcome>& outcomes, Console& console);

// batch_summary.csv in the system's CSV form, a name that a spreadsheet
// would run as a formula guarded by a leading apostrophe. Throws WellError.
void write_batch_summary(const std::string& path, const std::vector<WellOutcome>& outcomes);

}  // namespace well
