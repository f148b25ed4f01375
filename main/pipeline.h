#pragma once
// The run of one well: document, two processing stages, report, diagram.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/json_document.h"
#include "model/tables.h"
#include "drawing/diagram_format.h"
#include "report/markdown_report_generator.h"

namespace well {

// The detailed-report key: WELL_STRUCTURE_REPORT_KEY, or the built-in default.
std::string detailed_report_key_setting();

class WellStructurePlotPipeline {
 public:
  explicit WellStructurePlotPipeline(std::string well_data_json = kDefaultDocumentFile,
                                     std::string detailed_report_key = detailed_report_key_setting(),
                                     Console& console = Console::standard());

  // The path of the well-data document.
  const std::string& well_data_json() const { return document_.path(); }
  MarkdownReportGenerator report_generator;
  bool should_generate_report = false;
  bool detailed_report = false;
  // The formats the diagram is saved in.
  std::vector<DiagramFormat> diagram_formats{DiagramFormat::png};
  // A well of a batch leaves its result (main/run_result.h) for the batch.
  bool leave_run_result = false;

  // Runs every step; returns the process exit status (0 completed, 1 aborted).
  int run();

  // The document as loaded: an empty object until it loaded as an object.
  const Json& well_data() const { return *well_data_; }

  void _load_well_data();
  void _check_report_requirement();
  void _log_step(const std::string& step, bool success = true, const std::string& message = "");
  void _log_warning(const std::string& message);
  void _calculate_and_add_coordinates();
  void _save_report();

 private:
  void run_steps();
  void run_stage1();
  void run_stage2();
  void run_plot_step();
  void remove_previous_outputs() const;

  // Read once, at loading, and handed to every step that reads it.
  WellDocument document_;
  const Json* well_data_;
  std::string detailed_report_key_;
  Console& console_;
  std::string current_step_;  // where an abort arose, for the trace
};

// One well's run as the main command does it: the fonts set up meanwhile,
// a failure outside the run's steps printed. Returns the exit status.
int run_pipeline_main(const std::string& document_path,
                      const std::vector<DiagramFormat>& formats = {DiagramFormat::png},
                      bool leave_run_result = false);

}  // namespace well
