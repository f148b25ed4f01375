#pragma once
// The run of one well: document, two processing stages, diagram, report.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "common/report_mode.h"
#include "drawing/diagram_format.h"
#include "drawing/diagram_style.h"
#include "extractors/data_sets.h"
#include "extractors/stratigraphy_data.h"
#include "run/run_printer.h"
#include "run/run_result.h"
#include "model/document_check.h"
#include "model/well_design.h"
#include "model/tables.h"
#include "model/trajectory_geometry.h"
#include "report/run_record.h"

namespace well {

// The detailed-report key: WELL_STRUCTURE_REPORT_KEY, or the built-in default.
std::string detailed_report_key_setting();

class WellStructurePlotPipeline {
 public:
  explicit WellStructurePlotPipeline(std::string well_data_json = kDefaultDocumentFile, OutputFolder folder = {},
                                     std::string detailed_report_key = detailed_report_key_setting(),
                                     Console& console = Console::standard());

  // The path of the well-data document.
  const std::string& well_data_json() const { return document_.path(); }
  bool should_generate_report = false;
  bool detailed_report = false;
  // The report's mode as the command line gives it; when not given the
  // document's legendConfig.Key chooses concise or detailed.
  std::optional<ReportMode> report_mode;
  // The full report: the detailed one with the design's data, and trajectory_points.csv.
  bool full_report = false;
  // The formats the diagram is saved in.
  std::vector<DiagramFormat> diagram_formats{DiagramFormat::png};
  DiagramStyle diagram_style = DiagramStyle::plain;
  // The true-scale section view as well (--view section); a report-style run
  // of a surveyed well draws it unasked.
  bool section_view = false;
  // A well of a batch leaves its result (run/run_result.h) for the batch.
  bool leave_run_result = false;
  // Warnings count as errors do towards the exit status.
  bool strict = false;

  // Runs every step; returns the process exit status: 0 when the run
  // completed, every data set the document gives was mapped, every diagram
  // file was written and the check found no 错误 (with `strict`, no finding);
  // 3 when the diagram was written but the check found a 错误 (with
  // `strict`, any finding); 1 when the run stopped or wrote no diagram, a
  // step failed, or an output could not be written. A run that does not
  // end with 0 ends with one line that says why.
  int run();

  // The well design decided at loading; none when the document did not load.
  const std::optional<WellDesign>& design() const { return design_; }
  // What the run did, as the report renders it.
  const RunRecord& record() const { return record_; }
  // The document check's findings.
  const DocumentCheck& document_check() const { return check_; }

 private:
  void run_steps();
  // Reads the document and decides its design; a document that cannot be
  // read as a JSON object aborts the run.
  void load_well_data();
  [[noreturn]] void throw_load_failure(const std::string& reason);
  // A step the run cannot go on without: its failure is printed as the
  // step's outcome, once, and ends the run.
  template <class Body>
  auto fatal_step(const std::string& step, Body body) -> decltype(body());
  std::optional<std::string> document_copy_path() const;
  void copy_document_into_folder();
  // Checks the loaded document and says its findings, when it has any.
  void check_document_once();
  void check_report_requirement();
  // The mode --report gives, instead of the document's key.
  void use_report_mode(ReportMode mode);
  void run_stage1();
  void run_stage2();
  void calculate_coordinates();
  void write_trajectory_points();
  // "简洁", "详细" or "完整".
  std::string report_mode_text() const;
  void run_plot_step();
  // The section view, when asked for or when a report-style run has a survey.
  bool draws_section_view() const;
  void write_section_view();
  // Why the diagram would leave out data the document gives: a drilling
  // fluid, hole or casing data set whose stage failed; nothing when none did.
  std::optional<std::string> lost_data_set() const;
  void save_report();
  void remove_previous_outputs() const;
  // Notes a file the run has just written, with its size.
  void note_written(const std::string& name);
  // A well of a batch: its result as far as the run has come.
  void leave_result();
  // The first 错误 of the document, else the first failed step; "" when none.
  std::string first_fault() const;
  // How a completed run ends, before its report is saved.
  struct Ending {
    int exit_status = 0;
    std::string reason;  // for a status other than 0
    ExecutionStatus execution = ExecutionStatus::succeeded;
  };
  Ending completed_ending() const;
  // A failed stage of a data set the document gives: the run cannot end with 0.
  void note_data_set_fault(const DataSet& set, const std::string& outcome);
  // Leaves the batch its result and says the closing line; returns the exit
  // status (1 when the report could not be saved).
  int end_run(Ending ending);

  // Read once, at loading; every step takes the design decided from it.
  WellDocument document_;
  OutputFolder folder_;
  std::optional<WellDesign> design_;
  std::string detailed_report_key_;
  Console& console_;
  RunRecord record_;
  RunPrinter printer_;
  DocumentCheck check_;
  RunResult run_result_;
  std::string current_step_;  // where an abort arose, for the trace

  // The path the diagram drew, which the detailed report records, and why
  // no diagram was drawn, when none was.
  std::optional<DrawnPathPlan> drawn_path_;
  std::string diagram_failure_;
  // What keeps a completed run from ending with 0 besides its diagram: a
  // failed step of a data set the document gives, a table or report unwritten.
  std::vector<std::string> faults_;
  // What stopped a run that did not complete: "{step}: {detail}".
  std::string stopped_by_;
  // What the stages made, handed from step to step.
  std::optional<CsvTable> raw_layers_;
  std::vector<std::optional<CsvTable>> raw_tables_;  // per data set, in stage order
  MappedWell mapped_;  // the diagram draws these values as they are
};

// How the main command runs one well.
struct RunOptions {
  std::vector<DiagramFormat> formats{DiagramFormat::png};
  // Warnings count towards the exit status as errors do.
  bool strict = false;
  // One well of a batch: its result is left in its folder for the batch.
  bool leave_run_result = false;
  // --report: the report's mode; none leaves it to the document.
  std::optional<ReportMode> report_mode;
  // --style: how the diagram is dressed.
  DiagramStyle diagram_style = DiagramStyle::plain;
  // --view section: the section view as well.
  bool section_view = false;
};

// One well's run as the main command does it: the folder locked, the fonts
// set up meanwhile, a failure outside the run's steps printed. Returns the
// exit status.
int run_pipeline_main(const std::string& document_path, const OutputFolder& folder, const RunOptions& options);

}  // namespace well
