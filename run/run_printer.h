#pragma once
// The console's rendering of a run as it goes: banners, each step's outcome
// (also kept in the run's record, which the report renders at the end),
// warnings, and the closing list of the files written.
#include <string>
#include <vector>

#include "common/console.h"
#include "report/run_record.h"

namespace well {

class RunPrinter {
 public:
  RunPrinter(RunRecord& record, Console& console) : record_(record), console_(console) {}

  // A title between two rules of 70 "=" (a stage) or "-" (a step), on a new
  // paragraph unless it opens the run.
  void stage_banner(const std::string& title, bool new_paragraph = true);
  void step_banner(const std::string& title);
  // "✅ {step}: {message}" or "❌ {step}: {message}", recorded.
  void step(const std::string& step, bool success, const std::string& message);
  // A failed step whose failure the step has said itself: recorded, not said again.
  void failed_as_said(const std::string& step, const std::string& message);
  void warning(const std::string& message);
  // "生成的文件:" and one line per file the run wrote, with what it holds.
  struct ListedFile {
    std::string name;
    std::string content;
  };
  void closing_list(const std::vector<ListedFile>& files);

  Console& console() { return console_; }

 private:
  RunRecord& record_;
  Console& console_;
};

}  // namespace well
