#pragma once
// Many wells in one command: each well runs as a child process of this same
// executable, into a folder of its own, a few at a time, so that one broken
// well never takes the others down.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/report_mode.h"
#include "drawing/diagram_format.h"
#include "drawing/diagram_style.h"

namespace well {

struct BatchRequest {
  std::vector<std::string> inputs;  // documents and folders of documents
  std::string output_dir;
  int jobs = 0;                     // wells at a time; 0: one per processor
  std::vector<DiagramFormat> formats{DiagramFormat::png};
  std::optional<ReportMode> report;  // --report, handed to every well
  DiagramStyle style = DiagramStyle::plain;  // --style, handed to every well
  bool strict = false;  // --strict, handed to every well: its warnings make it 有错误
  bool section_view = false;  // --view section, handed to every well
};

// Processors this process may run on.
int processor_count();

// Runs every well into {output_dir}/{folder}/ (its console log in run.log
// there), prints one line per finished well, then the counts and the wells
// that are not 完成, and writes {output_dir}/batch_summary.csv and the
// overview page {output_dir}/index.html. On SIGINT, SIGTERM or SIGHUP it starts no
// further well, passes SIGTERM to the running ones, waits for them and
// still gives the summary. Returns the exit status: 0 when every well's run
// completed (exit status 0), 1 when any did not, 2 for inputs that name no
// document, 128 + the signal when interrupted.
int run_batch(const BatchRequest& request, Console& console);

}  // namespace well
