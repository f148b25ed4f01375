/*
 * Takes one well's document through to its tables, diagram and report, and turns the outcome into
 * an exit status. run_steps loads the document into design_, extracts raw tables, maps them into
 * mapped_, draws, and saves the report, later steps reading what earlier ones left in these
 * members. A fatal failure is printed at once, fills stopped_by_ and throws RunAborted; others are
 * kept in faults_ or diagram_failure_ and the run goes on. record_ collects the file sizes from
 * which completed_ending tells whether the diagram exists. run_pipeline_main locks the folder and
 * sets the options before run.
 */
#include "run/pipeline.h"

#include <cstdlib>
#include <filesystem>

#include "common/errors.h"
#include "command_line/command_line.h"
#include "common/folder_lock.h"
#include "common/input_file.h"
#include "drawing/font_configuration.h"
#include "drawing/text_layout.h"
#include "run/messages.h"
#include "run/run_result.h"
#include "model/document_check.h"
#include "report/design_data.h"
#include "report/markdown_report_generator.h"
#include "report/trajectory_coordinate_summary.h"
#include "well_structure_plot/combined_plot.h"
#include "well_structure_plot/section_view.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

namespace msg = pipeline_messages;

constexpr const char* kDefaultReportKey = "zk58697172";

// Every file a run may write; cleared at its start so that nothing an
// earlier run left can pass for this run's.
std::vector<std::string> run_outputs() {
  std::vector<std::string> files;
  for (const TableRecord* table : tables::kRunTables) files.push_back(table->file);
  files.push_back(tables::kTrajectoryPoints.file);
  files.push_back(kReportFile);
  files.push_back(kRunResultFile);
  // Both lists are taken whole, not just the formats asked for, so a format left out this time
  // does not survive from an earlier run.
  files.insert(files.end(), std::begin(kDiagramFiles), std::end(kDiagramFiles));
  files.insert(files.end(), std::begin(kSectionViewFiles), std::end(kSectionViewFiles));
  return files;
}

// A failure already printed where it arose: the run ends without saying it again.
class RunAborted : public WellError {
 public:
  using WellError::WellError;
};

}  // namespace

// A variable that is set replaces the default whatever it holds; the default serves only when
// getenv returns null.
std::string detailed_report_key_setting() {
  const char* configured = std::getenv("WELL_STRUCTURE_REPORT_KEY");
  return configured ? std::string(configured) : std::string(kDefaultReportKey);
}

WellStructurePlotPipeline::WellStructurePlotPipeline(std::string well_data_json, OutputFolder folder,
                                                     std::string detailed_report_key, Console& console)
    : document_(std::move(well_data_json)),
      folder_(std::move(folder)),
      detailed_report_key_(std::move(detailed_report_key)),
      console_(console),
      printer_(record_, console) {}

// A file whose size cannot be read is left out without a message. That absence carries meaning:
// completed_ending takes a diagram format without a recorded size as not drawn, and the closing
// list omits such a file.
void WellStructurePlotPipeline::note_written(const std::string& name) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(folder_.file(name), ec);
  if (!ec) record_.add_written(name, bytes);
}

// Every failure to read or decide the design leaves through throw_load_failure as RunAborted. The
// syntax handler must stand before the general one to keep its own wording, and a throw from one
// handler is not caught by its sibling. design_ is assigned last, so it stays unset after a
// failure. The document check runs outside the try, so an exception there reaches run instead and
// is not reported as a loading failure.
void WellStructurePlotPipeline::load_well_data() {
  try {
    const std::shared_ptr<const Json> document = document_.shared_json();
    if (!document->is_object()) throw WellError(msg::kDocumentNotAnObject);
    design_ = decide_well_design(document, document_.path());
  } catch (const DocumentSyntaxError& error) {
    throw_load_failure(msg::json_syntax_error(error.what()));
  } catch (const std::exception& error) {
    throw_load_failure(error_text(error));
  }
  console_ << msg::well_data_loaded(design_->well_name) << '\n';
  run_result_.well_name = design_->well_name;
  // Left as soon as the name is known, so a run that ends early still names its well.
  leave_result();
  check_document_once();
}

// Runs a step the run cannot go on without and hands back its result. Any standard exception is
// printed as the step's failure, kept in stopped_by_ for the exit line, and replaced by
// RunAborted, which run catches without printing again. Success is not announced here: the caller
// first notes the file, then prints the outcome.
template <class Body>
auto WellStructurePlotPipeline::fatal_step(const std::string& step, Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& error) {
    const std::string detail = error_text(error);
    printer_.step(step, false, detail);
    stopped_by_ = msg::step_outcome(step, detail);
    throw RunAborted(detail);
  }
}

// Does its own printing and recording instead of going through the printer, then sets stopped_by_
// before the throw because run builds the exit line from it.
void WellStructurePlotPipeline::throw_load_failure(const std::string& reason) {
  const std::string text = msg::well_data_not_loaded(reason);
  console_ << msg::failed(text) << '\n';
  record_.add_error(text);
  stopped_by_ = text;
  throw RunAborted(text);
}

// With -o, the folder holds its well's document under the name a redraw
// reads (well_structure_plot -o DIR): the path of that copy, unless the
// document is that very file or the run writes into the working directory.
std::optional<std::string> WellStructurePlotPipeline::document_copy_path() const {
  if (folder_.path.empty()) return std::nullopt;
  std::string copy = folder_.file(kDefaultDocumentFile);
  std::error_code ec;
  // Compares the files themselves, not the path texts, so a link or another spelling of the path
  // still counts as the same document. Without this test remove_previous_outputs would delete the
  // very document being redrawn. When no copy exists yet, the call reports through ec and returns
  // false, so the path is returned.
  if (std::filesystem::equivalent(document_.path(), copy, ec)) return std::nullopt;
  return copy;
}

// Needs a loaded design, so a document that failed to load is not copied. A failed copy only
// warns: it adds nothing to faults_ and leaves the exit status as it is.
void WellStructurePlotPipeline::copy_document_into_folder() {
  const auto copy = document_copy_path();
  if (!copy || !design_) return;
  try {
    OutputFile file(*copy);
    file.write(read_input_file(document_.path(), kMaximumDocumentBytes));
    file.commit();
    console_ << msg::document_copied(*copy, folder_.path) << '\n';
  } catch (const std::exception& error) {
    printer_.warning(msg::document_not_copied(*copy, error_text(error)));
  }
}

// A clean check returns before touching the record, whose summary then stays empty. Otherwise each
// finding line is stored first and printed from the record, so report and console show the same
// text. The guard object must live until the loop ends to cover the findings as well as the
// summary.
void WellStructurePlotPipeline::check_document_once() {
  check_ = check_document(*design_);
  if (check_.clean()) return;
  const ShownWhenQuiet shown(console_);
  record_.check_summary = check_summary_line(check_);
  record_.check_errors = check_.errors();
  record_.check_warnings = check_.warnings();
  console_ << record_.check_summary << '\n';
  for (const Finding& finding : check_.findings) {
    record_.check_findings.push_back(finding_line(finding));
    console_ << record_.check_findings.back() << '\n';
  }
}

// Settles the report's mode in order of precedence: an explicit report_mode first, then the
// legend's key against detailed_report_key_, and the brief report when they differ. An empty
// document returns before any choice. A legend part that is present but no object throws even when
// report_mode is given, and that ends the run through run's general handler.
void WellStructurePlotPipeline::check_report_requirement() {
  if (design_->document->empty()) return;
  const LegendValues& legend = design_->model.legend;
  if (!legend.part.absent() && !legend.part.is_object()) throw WellError(msg::kLegendConfigNotADictionary);
  if (report_mode) {
    use_report_mode(*report_mode);
    console_ << msg::report_mode_chosen(report_mode_text()) << '\n';
    return;
  }
  const DocumentValue& key = legend.key;
  if (design_->report_key == detailed_report_key_) {
    should_generate_report = true;
    detailed_report = true;
    console_ << msg::kDetailedReportChosen << '\n';
    return;
  }
  should_generate_report = true;
  detailed_report = false;
  // absent() has to be tested first, since key.json is dereferenced right after it.
  const std::string shown = (key.absent() || !json_truthy(*key.json)) ? msg::kKeyMissing : key.written();
  console_ << msg::brief_report_chosen(shown) << '\n';
}

// Reads drawn_path_, so it must follow run_plot_step. When the plot step was refused or threw, no
// plan was taken over and a well not drawn straight gets the message about missing parameters.
void WellStructurePlotPipeline::calculate_coordinates() {
  if (!detailed_report) return;
  calculate_and_add_coordinates(record_, design_->type.is_straight(), drawn_path_, console_);
}

// Full implies detailed: full sets both flags, concise clears both, and the mode between them sets
// detailed_report alone.
void WellStructurePlotPipeline::use_report_mode(ReportMode mode) {
  should_generate_report = true;
  detailed_report = mode != ReportMode::concise;
  full_report = mode == ReportMode::full;
  // The report's file list names the table after the mapped ones.
  if (full_report) {
    // Relies on run_steps having already put every mapped table at the front of the list. With 5
    // mapped tables the new name lands at index 5, before the first diagram file; on a shorter
    // list the iterator would run past the end.
    record_.listed_files.insert(record_.listed_files.begin() + std::ssize(tables::kMappedTables),
                                tables::kTrajectoryPoints.file);
  }
}

// Full is asked first because detailed_report is true in that mode too.
std::string WellStructurePlotPipeline::report_mode_text() const {
  if (full_report) return msg::kFull;
  return detailed_report ? msg::kDetailed : msg::kBrief;
}

// Writes this table from the design alone, so neither a lost data set nor a failed diagram affects
// it. A failure becomes a fault, which later gives exit status 1, and the file is not noted as
// written.
void WellStructurePlotPipeline::write_trajectory_points() {
  if (!full_report) return;
  const TableRecord& table = tables::kTrajectoryPoints;
  try {
    write_csv_file(folder_.file(table.file), trajectory_point_header(*design_), trajectory_point_rows(*design_));
  } catch (const std::exception& error) {
    printer_.step(msg::table_step(table.content), false, error_text(error));
    faults_.push_back(msg::step_outcome(msg::table_step(table.content), error_text(error)));
    return;
  }
  note_written(table.file);
  printer_.step(msg::table_step(table.content), true, msg::kTableWritten);
}

// Also called by run after an aborted run, when design_ may be unset; the generator then gets a
// null model. The design tables do dereference design_, which holds because full_report is set
// here only after the document has loaded. An exception is turned into a fault and never leaves
// this method, so the abort path can still print its trace.
void WellStructurePlotPipeline::save_report() {
  if (!should_generate_report) return;
  const std::string mode = report_mode_text();
  try {
    std::optional<std::vector<DesignTable>> design;
    if (full_report) design = design_data_tables(*design_, check_);
    const std::string text = MarkdownReportGenerator().generate_report(
        record_, design_ ? &design_->model : nullptr, detailed_report, design ? &*design : nullptr);
    OutputFile report(folder_.file(kReportFile));
    report.write(text);
    report.commit();
  } catch (const std::exception& error) {
    const std::string detail = error_text(error);
    console_ << msg::failed(msg::report_not_saved(detail)) << '\n';
    record_.add_error(msg::report_not_saved(detail));
    faults_.push_back(msg::report_not_saved(detail));
    return;
  }
  console_ << msg::markdown_report_saved(mode, kReportFile) << '\n';
  record_.add_success(msg::report_saved_to(mode, kReportFile));
}

// Must run before loading: if the document then fails to load, the folder holds no tables or
// diagram from an earlier run that could be taken for this one's.
void WellStructurePlotPipeline::remove_previous_outputs() const {
  // Whatever stands under a name (a file, a link, a FIFO) and temporary files
  // a killed run left; a name that cannot be cleared fails at its write.
  for (const std::string& file : run_outputs()) clear_output_name(folder_.file(file));
  // Another well's copy must not stay for a redraw of this folder.
  if (const auto copy = document_copy_path()) clear_output_name(*copy);
}

// The strata are fatal because the second stage dereferences raw_layers_ and takes the depth scale
// from the mapped layers. Each other data set fails on its own and the loop carries on.
void WellStructurePlotPipeline::run_stage1() {
  printer_.stage_banner(msg::kStageOneStarted);

  current_step_ = msg::kExtractingStrata;
  printer_.step_banner(current_step_);
  raw_layers_ = fatal_step(msg::extraction_step(tables::kStratigraphyRaw.content),
                           [&] { return extract_stratigraphy(*design_, folder_, console_); });
  note_written(raw_layers_->path);
  printer_.step(msg::extraction_step(tables::kStratigraphyRaw.content), true, msg::kTableWritten);

  current_step_ = msg::kExtractingOtherData;
  printer_.step_banner(current_step_);
  // Slot i belongs to data_sets()[i], and an empty slot means its extraction failed. run_stage2
  // and lost_data_set index it the same way, so it must have full size before the loop.
  raw_tables_.assign(data_sets().size(), std::nullopt);
  for (std::size_t i = 0; i < data_sets().size(); ++i) {
    const DataSet& set = data_sets()[i];
    const std::string label = set.raw.content;
    console_ << '\n' << msg::extracting(label) << '\n';
    try {
      raw_tables_[i] = set.extract(*design_, folder_, console_);
    } catch (const std::exception& error) {
      printer_.step(msg::extraction_step(label), false, error_text(error));
      note_data_set_fault(set, msg::step_outcome(msg::extraction_step(label), error_text(error)));
      continue;
    }
    note_written(set.raw.file);
    printer_.step(msg::extraction_step(label), true, msg::kTableWritten);
  }

  printer_.stage_banner(msg::kStageOneCompleted);
}

void WellStructurePlotPipeline::run_stage2() {
  printer_.stage_banner(msg::kStageTwoStarted);

  current_step_ = msg::kMappingStrata;
  printer_.step_banner(current_step_);
  mapped_.layers.rows = fatal_step(msg::mapping_step(tables::kStratigraphy.content),
                                   [&] { return map_stratigraphy(*raw_layers_, folder_, console_); });
  // Set before the context is built, because the other sets' mappings receive the depth scale
  // through it.
  mapped_.depth_scale = depth_scale_of(*mapped_.layers.rows);
  note_written(tables::kStratigraphy.file);
  printer_.step(msg::mapping_step(tables::kStratigraphy.content), true, msg::kTableWritten);

  current_step_ = msg::kMappingOtherData;
  printer_.step_banner(current_step_);
  const MappingContext context{*design_, mapped_.depth_scale, folder_, console_};
  for (std::size_t i = 0; i < data_sets().size(); ++i) {
    const DataSet& set = data_sets()[i];
    const std::string label = set.mapped.content;
    console_ << '\n' << msg::mapping(label) << '\n';
    // The failed extraction was already noted as a fault if the document gives the set, so only a
    // warning follows here.
    if (!raw_tables_[i]) {
      printer_.warning(msg::raw_table_missing(set.raw.file, label));
      continue;
    }
    try {
      set.map(*raw_tables_[i], context, mapped_);
    } catch (const std::exception& error) {
      printer_.step(msg::mapping_step(label), false, error_text(error));
      note_data_set_fault(set, msg::step_outcome(msg::mapping_step(label), error_text(error)));
      continue;
    }
    note_written(set.mapped.file);
    printer_.step(msg::mapping_step(label), true, msg::kTableWritten);
  }

  printer_.stage_banner(msg::kStageTwoCompleted);
}

// Names the first data set that has no mapped result although the document gives it and this
// design draws it; all three conditions must hold. A set the document omits, or one this design
// does not draw, does not block the diagram. An existing raw table tells that the mapping failed,
// not the extraction.
std::optional<std::string> WellStructurePlotPipeline::lost_data_set() const {
  for (std::size_t i = 0; i < data_sets().size(); ++i) {
    const DataSet& set = data_sets()[i];
    if (set.made(mapped_) || !set.given(design_->model) || !set.drawn_for(*design_)) continue;
    return msg::data_set_lost(set.mapped.content, raw_tables_[i].has_value(), set.drawn_part);
  }
  return std::nullopt;
}

// Failures stay in diagram_failure_ and do not throw, so the report is still written and can tell
// of them. completed_ending uses that text only when a requested diagram file has no recorded
// size.
void WellStructurePlotPipeline::run_plot_step() {
  current_step_ = msg::kDrawingDiagram;
  printer_.stage_banner(current_step_);
  // A diagram without data the document gives would look whole and be wrong.
  if (const auto lost = lost_data_set()) {
    diagram_failure_ = *lost;
    printer_.step(msg::kDiagramStep, false, *lost);
    return;
  }
  try {
    // The sets a stage did not map are absent: their tables were not written either.
    StratigraphyPlotter plotter(PlotInput{mapped_, *design_, ""}, console_);
    plotter.formats = diagram_formats;
    plotter.style = diagram_style;
    const bool drawn = plotter.process(folder_);
    drawn_path_ = plotter.drawn_path;
    // Asked for every format even when drawing failed, since note_written passes over files that
    // are not there.
    for (const DiagramFormat format : diagram_formats) note_written(diagram_file(format));
    if (drawn) {
      printer_.step(msg::kDiagramStep, true, msg::kDiagramDrawn);
    } else {
      // "❌ 绘图失败: …" is the plotter's own line.
      diagram_failure_ = plotter.plot_error;
      printer_.failed_as_said(msg::kDiagramStep, plotter.plot_error);
    }
  } catch (const std::exception& error) {
    diagram_failure_ = error_text(error);
    printer_.step(msg::kDiagramStep, false, diagram_failure_);
  }
}

// The option forces the view for any design; without it, the report style draws one only when the
// document has a survey.
bool WellStructurePlotPipeline::draws_section_view() const {
  return section_view || (diagram_style == DiagramStyle::report && design_ && design_->survey);
}

// Draws the figure once and saves it in each format. Files are listed one by one after their save,
// so if the second of two formats fails, the first stays noted and listed while the step still
// counts as a fault.
void WellStructurePlotPipeline::write_section_view() {
  if (!draws_section_view()) return;
  current_step_ = msg::kSectionViewStep;
  try {
    const Figure figure = draw_section_view(section_view_input(*design_));
    for (const DiagramFormat format : diagram_formats) {
      const char* file = section_view_file(format);
      figure.save(folder_.file(file), format);
      note_written(file);
      record_.listed_files.push_back(file);
    }
  } catch (const std::exception& error) {
    printer_.step(msg::kSectionViewStep, false, error_text(error));
    faults_.push_back(msg::step_outcome(msg::kSectionViewStep, error_text(error)));
    return;
  }
  printer_.step(msg::kSectionViewStep, true, msg::kSectionViewDrawn);
}

// The order carries dependencies: the file list before the report mode, which inserts into it;
// loading before everything that reads design_; stage one before stage two; plotting before the
// coordinates. current_step_ is set ahead of each part so that the abort trace names the place
// where an exception left.
void WellStructurePlotPipeline::run_steps() {
  current_step_ = msg::kStarting;
  printer_.stage_banner(msg::kRunStarted, false);
  record_.listed_files.clear();
  for (const TableRecord* table : tables::kMappedTables) record_.listed_files.push_back(table->file);
  for (const DiagramFormat format : diagram_formats) record_.listed_files.push_back(diagram_file(format));
  remove_previous_outputs();
  current_step_ = msg::kLoadingWellData;
  load_well_data();
  copy_document_into_folder();
  current_step_ = msg::kChoosingReportMode;
  check_report_requirement();

  run_stage1();
  run_stage2();

  current_step_ = msg::kWritingTrajectoryPoints;
  write_trajectory_points();

  // The report is written after the plot step so that it lists the plot
  // step's outcome and the diagram this run wrote, and its coordinates are
  // those of the path the diagram drew.
  run_plot_step();
  write_section_view();
  current_step_ = msg::kComputingCoordinates;
  calculate_coordinates();
  current_step_ = msg::kSavingReport;
  // Decided before the save because the report states it; a failure of the save itself therefore
  // cannot appear in this value.
  record_.execution_status = completed_ending().execution;
  save_report();

  printer_.stage_banner(msg::kRunCompleted);
  // The tables and the diagram's files this run wrote.
  std::vector<RunPrinter::ListedFile> written;
  for (const TableRecord* table : tables::kMappedTables) {
    if (record_.written_size(table->file)) written.push_back({table->file, table->content});
  }
  if (record_.written_size(tables::kTrajectoryPoints.file)) {
    written.push_back({tables::kTrajectoryPoints.file, tables::kTrajectoryPoints.content});
  }
  for (const DiagramFormat format : diagram_formats) {
    if (record_.written_size(diagram_file(format))) written.push_back({diagram_file(format), kDiagramContent});
  }
  for (const DiagramFormat format : diagram_formats) {
    const char* file = section_view_file(format);
    if (record_.written_size(file)) written.push_back({file, kSectionViewContent});
  }
  printer_.closing_list(written);
}

// RunAborted must be caught before the general handler, which would otherwise print the same
// failure a second time. Both handlers fall through to the shared abort path, which marks the
// record failed before saving, so that the report shows that status.
int WellStructurePlotPipeline::run() {
  try {
    run_steps();
    // Evaluated again after the report's save: a report that could not be written is now among the
    // faults and gives exit status 1.
    return end_run(completed_ending());
  } catch (const RunAborted&) {
    // Printed and recorded where it arose.
  } catch (const std::exception& error) {
    const std::string detail = error_text(error);
    console_ << '\n' << msg::failed(msg::run_failed(detail)) << '\n';
    stopped_by_ = msg::step_outcome(msg::kRunStep, detail);
    record_.add_error(stopped_by_);
  }
  record_.execution_status = ExecutionStatus::failed;
  save_report();
  // Flushed before the diagnostic stream is written, so the trace comes after the run's own lines.
  console_.flush();
  console_.error() << msg::abort_trace(current_step_) << '\n';
  return end_run({1, msg::run_stopped(stopped_by_), ExecutionStatus::failed});
}

// Only decides whether the failure counts towards the exit status; the step's line has already
// been printed by the caller.
void WellStructurePlotPipeline::note_data_set_fault(const DataSet& set, const std::string& outcome) {
  // A data set the document leaves out is no fault of the run: it is drawn empty.
  if (set.given(design_->model)) faults_.push_back(outcome);
}

// The first match wins: a requested diagram file without a recorded size, then the first fault,
// then check errors, then warnings if strict. With one failed mapping and 2 check errors the
// status is 1 with the mapping's outcome, not kExitFaultsFound. The call changes nothing, so
// run_steps and run can both use it.
WellStructurePlotPipeline::Ending WellStructurePlotPipeline::completed_ending() const {
  for (const DiagramFormat format : diagram_formats) {
    if (record_.written_size(diagram_file(format))) continue;
    const std::string why = diagram_failure_.empty() ? msg::diagram_file_missing(diagram_file(format)) : diagram_failure_;
    return {1, msg::no_diagram(why), ExecutionStatus::partly_failed};
  }
  if (!faults_.empty()) return {1, faults_.front(), ExecutionStatus::partly_failed};
  if (check_.errors() > 0) {
    return {kExitFaultsFound, msg::check_found_errors(check_.errors()), ExecutionStatus::with_errors};
  }
  if (strict && check_.warnings() > 0) {
    return {kExitFaultsFound, msg::check_found_warnings(check_.warnings()), ExecutionStatus::with_errors};
  }
  return {};
}

int WellStructurePlotPipeline::end_run(Ending ending) {
  // The report, saved last, cannot record its own failure: the run says it.
  if (ending.exit_status != 1 && !faults_.empty()) ending = {1, faults_.front(), ending.execution};
  leave_result();
  if (ending.exit_status != 0) {
    const ShownWhenQuiet shown(console_);
    console_ << msg::exit_line(ending.exit_status, ending.reason) << '\n';
  }
  console_.flush();
  return ending.exit_status;
}

// Called once the well's name is known and again at the end, where the later result is saved under
// the same name. At the first call no execution status is set, so completed is false; at the end
// it is true for a partly failed run as well, and false only for a stopped one.
void WellStructurePlotPipeline::leave_result() {
  if (!leave_run_result) return;
  // A document that cannot be read is one error, as the check counts it.
  run_result_.errors = design_ ? check_.errors() : 1;
  run_result_.warnings = check_.warnings();
  run_result_.reason = first_fault();
  run_result_.completed = record_.execution_status.has_value() && *record_.execution_status != ExecutionStatus::failed;
  save_run_result(run_result_, folder_.file(kRunResultFile), console_);
}

// A document error comes before a failed step, and warnings are not considered. With neither an
// error finding nor a recorded error the reason is empty.
std::string WellStructurePlotPipeline::first_fault() const {
  for (const Finding& finding : check_.findings) {
    if (finding.severity == Severity::error) return finding_line(finding);
  }
  if (!record_.errors.empty()) return "❌ " + record_.errors.front();
  return "";
}

// The lock is held by a local, so it lasts until the function returns, after the pipeline is
// destroyed. Options have to be set before run, which reads the formats already when it lists the
// files. The handler here covers the construction and whatever escapes run.
int run_pipeline_main(const std::string& document_path, const OutputFolder& folder, const RunOptions& options) {
  // Before anything is touched: a second run in the folder changes nothing.
  const auto folder_lock = lock_output_folder(folder, Console::standard());
  if (!folder_lock) return 1;
  load_font_configuration(Console::standard());
  // Made after the font configuration has loaded, and kept as a named local so that it outlives
  // the pipeline.
  const TextEngineWarmUp fonts;
  try {
    WellStructurePlotPipeline pipeline(document_path, folder);
    pipeline.diagram_formats = options.formats;
    pipeline.leave_run_result = options.leave_run_result;
    pipeline.report_mode = options.report_mode;
    pipeline.diagram_style = options.diagram_style;
    pipeline.strict = options.strict;
    pipeline.section_view = options.section_view;
    return pipeline.run();
  } catch (const std::exception& error) {
    Console& console = Console::standard();
    console.flush();
    console.error() << msg::failed(error_text(error)) << '\n';
    return 1;
  }
}

}  // namespace well
