#pragma once
// What a well's run tells the batch that started it: a small hidden file in
// the run's folder, written whole or not at all and removed when the next
// run there starts. The batch reads it instead of reading the document a
// second time, so a large document costs the batch nothing.
#include <optional>
#include <string>

#include "common/console.h"

namespace well {

inline constexpr const char* kRunResultFile = ".run_result.json";

// A JSON object; readers ignore keys they do not know, so the run can tell
// more without breaking an older reader.
struct RunResult {
  std::string well_name;  // "wellName": as the run shows it, "未知井名" when the document names none
  int errors = 0;         // "errors": the document check's 错误
  int warnings = 0;       // "warnings": its 警告
  std::string reason;     // "reason": the first 错误 or failed step, in one line; "" when none
  bool completed = false;  // "completed": the run went to its end (its exit status may still be 1)
};

// Writes the result into `path`. Throws WellError.
void write_run_result(const RunResult& result, const std::string& path);

// write_run_result; a result that cannot be written is said as a warning
// (the batch then shows the well as "未知井名").
void save_run_result(const RunResult& result, const std::string& path, Console& console);

// The result a run left at `path`; nothing when there is none (the run
// never got that far) or it is not a result file.
std::optional<RunResult> read_run_result(const std::string& path);

}  // namespace well
