#pragma once
// The record of one run: which steps succeeded and which failed with what,
// the trajectory calculations the detailed report shows, and the files the
// run wrote. The steps fill it as the run goes; the Markdown report renders
// it at the end, as the console has shown it line by line.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace well {

// Detail key -> text, e.g. "b_point" -> "(10.2036, 8.0981)cm".
using PlottingDetails = std::map<std::string, std::string>;

// A file the run wrote, with its size once written.
struct WrittenFile {
  std::string name;
  std::uintmax_t bytes = 0;
};

// How a run ended, as the report's 执行状态 says it: 成功 (exit status 0),
// 有错误 (3: the document check found errors, the diagram was drawn),
// 部分失败 (1: the run completed without its diagram or with a failed step),
// 失败 (1: the run stopped).
enum class ExecutionStatus { succeeded, with_errors, partly_failed, failed };

struct RunRecord {
  std::chrono::system_clock::time_point start_time = std::chrono::system_clock::now();
  std::vector<std::string> success_steps;  // "{step}: {message}"
  std::vector<std::string> errors;         // "{step}: {message}"
  std::vector<std::string> coordinate_calculations;
  PlottingDetails plotting_details;
  // What the report's file list names, in order: the mapped tables, then
  // the diagram's files the run was asked for.
  std::vector<std::string> listed_files;
  std::vector<WrittenFile> written;
  // The document check: its count line and one line per finding; empty
  // when the document has none.
  std::string check_summary;
  std::vector<std::string> check_findings;
  int check_errors = 0;
  int check_warnings = 0;
  // How the run ended; when not set, 成功 without errors, else 部分失败.
  std::optional<ExecutionStatus> execution_status;

  void add_success(const std::string& message) { success_steps.push_back(message); }
  void add_error(const std::string& message) { errors.push_back(message); }
  void add_written(const std::string& name, std::uintmax_t bytes) { written.push_back({name, bytes}); }
  // The size the run wrote under a name; nothing when it wrote none.
  std::optional<std::uintmax_t> written_size(const std::string& name) const;
};

}  // namespace well
