/*
 * Takes one well from its JSON document to mapped tables, a Markdown report and a diagram, under a
 * lock on the output folder. Stage one fills raw_tables_, and stage two turns them into layers_
 * and mapped_, which the plot step reads. Outcomes gather in record_, which the report and the
 * final verdict draw on. Stratigraphy is required, so a failure there aborts the run, while a
 * failure in another data set is printed and the run goes on. The diagram formats and the result
 * switch have to be set before run() is called.
 */
#include "main/pipeline.h"

#include <cstdlib>
#include <filesystem>

#include "common/errors.h"
#include "command_line/command_line.h"
#include "common/folder_lock.h"
#include "drawing/font_configuration.h"
#include "drawing/text_layout.h"
#include "main/run_result.h"
#include "model/document_check.h"
#include "report/markdown_report_generator.h"
#include "report/trajectory_coordinate_summary.h"
#include "well_structure_plot/combined_plot.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

// The target of well_data_ while no usable document is loaded, so well_data() can be dereferenced
// at any time. It has static lifetime because the pipeline keeps only its address.
const Json kNoDocument = Json::object();
constexpr const char* kDefaultReportKey = "zk58697172";

// Every file a run may write; cleared at its start so that nothing an
// earlier run left can pass for this run's.
std::vector<std::string> run_outputs() {
  std::vector<std::string> files;
  for (const TableRecord* table : tables::kRunTables) files.push_back(table->file);
  files.push_back(kReportFile);
  files.push_back(kRunResultFile);
  files.insert(files.end(), std::begin(kDiagramFiles), std::end(kDiagramFiles));
  return files;
}

// A table the run holds, or its absence, as the diagram takes it.
PlotTableSource plot_source(const TableRecord& record, const std::optional<CsvTable>& table) {
  return table ? PlotTableSource::of(*table) : PlotTableSource::missing(record.file);
}

template <class Rows, class Table>
std::optional<CsvTable> table_of(const std::optional<Rows>& rows, Table table) {
  if (!rows) return std::nullopt;
  return table(*rows);
}

// Whether the document gives a data set the diagram draws: its list is
// there and not null, whatever it holds. The trajectory is not among them: a failed
// trajectory fails the diagram of a deviated well by itself.
bool document_gives(const TableRecord& mapped, const Json& document) {
  if (!document.is_object()) return false;
  // A key holding null counts as not given, but an empty list counts: {"holeSections": []} yields
  // true and {"holeSections": null} yields false.
  const auto given = [](const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
  };
  if (&mapped == &tables::kDrillingFluid) return given(document, "drillingFluidAndPressure");
  const auto structure = document.find("wellboreStructure");
  if (structure == document.end() || structure->is_null()) return false;
  // A structure that is no object holds the hole and casing data the
  // document meant to give.
  if (!structure->is_object()) return &mapped == &tables::kHoleSections || &mapped == &tables::kCasingSections;
  if (&mapped == &tables::kHoleSections) return given(*structure, "holeSections");
  if (&mapped == &tables::kCasingSections) return given(*structure, "casingSections");
  return false;
}

// What the diagram will be missing: "套管段" for the casing data set.
std::string drawn_part(const TableRecord& mapped) {
  if (&mapped == &tables::kHoleSections) return "井筒段";
  if (&mapped == &tables::kCasingSections) return "套管段";
  return mapped.content;
}

}  // namespace

std::string detailed_report_key_setting() {
  const char* configured = std::getenv("WELL_STRUCTURE_REPORT_KEY");
  return configured ? std::string(configured) : std::string(kDefaultReportKey);
}

WellStructurePlotPipeline::WellStructurePlotPipeline(std::string well_data_json, OutputFolder folder,
                                                     std::string detailed_report_key, Console& console)
    : document_(std::move(well_data_json)),
      folder_(std::move(folder)),
      well_data_(&kNoDocument),
      detailed_report_key_(std::move(detailed_report_key)),
      console_(console),
      printer_(record_, console) {}

void WellStructurePlotPipeline::note_written(const std::string& name) {
  // The error_code overload keeps a missing file from throwing. The name is just not recorded, and
  // whole_and_clean and the closing list then treat the file as unwritten.
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(folder_.file(name), ec);
  if (!ec) record_.add_written(name, bytes);
}

// A document that fails to load does not end the run here. The failure is printed as a warning and
// well_data_ points to the empty object, which makes check_report_requirement choose no report.
void WellStructurePlotPipeline::load_well_data() {
  try {
    const Json& document = document_.json();
    if (!document.is_object()) throw WellError("井数据文件的顶层不是JSON对象");
    well_data_ = &document;
    const auto name = document.find("wellName");
    const std::string shown_name = name == document.end() ? std::string(kUnknownWellName) : json_text(*name);
    console_ << "✓ 井数据加载成功: " << shown_name << '\n';
    run_result_.well_name = shown_name;
    // Left as soon as the name is known, so a run that ends early still names its well.
    leave_result();
    // Runs inside the same try: if the check throws, the handlers below put well_data_ back to the
    // empty object, although the name has already been printed.
    check_document_once(document);  } catch (const DocumentSyntaxError& error) {
    well_data_ = &kNoDocument;
    printer_.warning(std::string("井数据加载失败: JSON格式错误: ") + error.what());
  } catch (const std::exception& error) {
    well_data_ = &kNoDocument;
    printer_.warning("井数据加载失败: " + error_text(error));
  }
}

void WellStructurePlotPipeline::check_document_once(const Json& document) {
  check_ = check_document(document);
  if (check_.clean()) return;
  record_.check_summary = check_summary_line(check_);
  record_.check_errors = check_.errors();
  record_.check_warnings = check_.warnings();
  console_ << record_.check_summary << '\n';
  for (const Finding& finding : check_.findings) {
    record_.check_findings.push_back(finding_line(finding));
    console_ << record_.check_findings.back() << '\n';
  }
}

void WellStructurePlotPipeline::check_report_requirement() {
  const Json& document = well_data();
  // An empty object, also the state after a failed load, leaves both flags as they are; with their
  // false defaults no report is written.
  if (document.empty()) return;
  Json legend_config = Json::object();
  if (const auto it = document.find("legendConfig"); it != document.end()) legend_config = *it;
  // A legendConfig of null or a list is present but no object, so it throws and aborts the run. A
  // missing one is replaced by the empty object above and gives the concise report.
  if (!legend_config.is_object()) throw WellError("legendConfig字段应该是一个字典");
  const auto key = legend_config.find("Key");
  if (key != legend_config.end() && key->is_string() && key->get_ref<const std::string&>() == detailed_report_key_) {
    should_generate_report = true;
    detailed_report = true;
    console_ << "✓ 检测到详细报告生成条件，将生成详细Markdown报告\n";
    return;
  }
  should_generate_report = true;
  detailed_report = false;
  const std::string shown = (key == legend_config.end() || !json_truthy(*key)) ? "缺失" : json_text(*key);
  console_ << "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: " << shown << ")\n";
}

void WellStructurePlotPipeline::calculate_coordinates() {
  // Relies on check_report_requirement having set the mode and on stage two having filled mapped_.
  // A deviation table that failed to map is passed as null.
  if (!detailed_report) return;
  calculate_and_add_coordinates(record_, well_data(), mapped_.deviation ? &*mapped_.deviation : nullptr, console_);
}

// Also called from run() after an abort, so a failure must not escape: it becomes an error in
// record_ instead. The success entry is added after the text is generated, so the report does not
// list its own saving.
void WellStructurePlotPipeline::save_report() {
  if (!should_generate_report) return;
  const std::string mode = detailed_report ? "详细" : "简洁";
  try {
    const std::string text = MarkdownReportGenerator().generate_report(record_, well_data(), detailed_report);
    OutputFile report(folder_.file(kReportFile));
    report.write(text);
    report.commit();
  } catch (const std::exception& error) {
    const std::string detail = error_text(error);
    console_ << "❌ 保存报告失败: " << detail << '\n';
    record_.add_error("保存报告失败: " + detail);
    return;
  }
  console_ << "✓ " << mode << "Markdown报告已保存: " << kReportFile << '\n';
  record_.add_success(mode + "报告已保存到 " + kReportFile);
}

void WellStructurePlotPipeline::remove_previous_outputs() const {
  // Whatever stands under a name (a file, a link, a FIFO) and temporary files
  // a killed run left; a name that cannot be cleared fails at its write.
  for (const std::string& file : run_outputs()) clear_output_name(folder_.file(file));
}

void WellStructurePlotPipeline::run_stage1() {
  printer_.stage_banner("【第一阶段】原始数据提取");

  current_step_ = "步骤1.1：提取地层原始数据";
  printer_.step_banner(current_step_);
  // Not caught here, unlike the data sets below: the mapping and the diagram both need the layers,
  // so a failure goes up to run() and aborts.
  raw_layers_ = extract_stratigraphy(document_, folder_, console_);
  note_written(raw_layers_->path);
  printer_.step("地层原始数据提取", true, "文件生成成功");

  current_step_ = "步骤1.2：提取其他原始数据";
  printer_.step_banner(current_step_);
  // One slot per data set, in data_sets() order. An empty slot marks a failed extraction;
  // run_stage2 and lost_data_set find it by the same index.
  raw_tables_.assign(data_sets().size(), std::nullopt);
  for (std::size_t i = 0; i < data_sets().size(); ++i) {
    const DataSet& set = data_sets()[i];
    const std::string label = set.raw.content;
    console_ << "\n提取" << label << "...\n";
    try {
      raw_tables_[i] = set.extract(document_, folder_, console_);
    } catch (const std::exception& error) {
      printer_.step(label + "提取", false, error_text(error));
      continue;
    }
    note_written(set.raw.file);
    printer_.step(label + "提取", true, "文件生成成功");
  }

  printer_.stage_banner("【第一阶段完成】所有原始数据已提取");
}

void WellStructurePlotPipeline::run_stage2() {
  printer_.stage_banner("【第二阶段】数据映射");

  current_step_ = "步骤2.1：映射地层数据";
  printer_.step_banner(current_step_);
  // Dereferences raw_layers_, so stage one has to have completed. Stratigraphy is mapped first
  // because the other mappings are given the depth scale of its layers.
  layers_ = map_stratigraphy(*raw_layers_, folder_, console_);
  note_written(tables::kStratigraphy.file);
  printer_.step("地层数据映射", true, "文件生成成功");

  current_step_ = "步骤2.2：映射其他数据";
  printer_.step_banner(current_step_);
  const DepthScale depth_scale = layers_->depth_scale();
  const MappingContext context{document_, depth_scale, folder_, console_};
  for (std::size_t i = 0; i < data_sets().size(); ++i) {
    const DataSet& set = data_sets()[i];
    const std::string label = set.mapped.content;
    console_ << "\n映射" << label << "...\n";
    if (!raw_tables_[i]) {
      printer_.warning(std::string("原始文件 ") + set.raw.file + " 不存在，跳过" + label + "映射");
      continue;
    }
    try {
      set.map(*raw_tables_[i], context, mapped_);
    } catch (const std::exception& error) {
      printer_.step(label + "映射", false, error_text(error));
      continue;
    }
    note_written(set.mapped.file);
    printer_.step(label + "映射", true, "文件生成成功");
  }

  printer_.stage_banner("【第二阶段完成】所有数据已映射");
}

// Names the first data set, in data_sets() order, that the document gives but mapped_ lacks. For
// example, casingSections present with an empty raw slot is reported as 提取失败, and with a filled
// slot as 映射失败. Deviation is never named, as document_gives returns false for it.
std::optional<std::string> WellStructurePlotPipeline::lost_data_set() const {
  for (std::size_t i = 0; i < data_sets().size(); ++i) {
    const DataSet& set = data_sets()[i];
    const bool mapped = (&set.mapped == &tables::kDrillingFluid && mapped_.drilling_fluid) ||
                        (&set.mapped == &tables::kHoleSections && mapped_.hole_sections) ||
                        (&set.mapped == &tables::kCasingSections && mapped_.casing_sections);
    if (mapped || !document_gives(set.mapped, well_data())) continue;
    const std::string failed = raw_tables_[i] ? "映射失败" : "提取失败";
    return set.mapped.content + failed + "，图中会缺少" + drawn_part(set.mapped) + "，未绘制井身结构图";
  }
  return std::nullopt;
}

// An exception from drawing is reported as a failed step and does not reach run(), so the report
// is still written and the exit status can stay 0.
void WellStructurePlotPipeline::run_plot_step() {
  current_step_ = "第3步：生成井身结构图";
  printer_.stage_banner(current_step_);
  // A diagram without data the document gives would look whole and be wrong.
  if (const auto lost = lost_data_set()) {
    console_ << "❌ 绘图失败: " << *lost << '\n';
    printer_.step("井身结构图生成", false, *lost);
    return;
  }
  try {
    PlotInput input{PlotTableSource::of(layers_->table()),
                    plot_source(tables::kDrillingFluid, table_of(mapped_.drilling_fluid, drilling_fluid_table)),
                    plot_source(tables::kDeviation,
                                table_of(mapped_.deviation, [](const DeviationTable& t) { return t.table(); })),
                    plot_source(tables::kHoleSections, table_of(mapped_.hole_sections, hole_sections_table)),
                    plot_source(tables::kCasingSections, table_of(mapped_.casing_sections, casing_sections_table)),
                    document_,
                    document_.path(),
                    layers_->depth_scale()};
    StratigraphyPlotter plotter(std::move(input), console_);
    plotter.formats = diagram_formats;
    const bool drawn = plotter.process(folder_);
    // Runs whether process returned true or false: a file saved before another format failed is
    // still recorded, and note_written skips the missing ones.
    for (const DiagramFormat format : diagram_formats) note_written(diagram_file(format));
    if (drawn) {
      printer_.step("井身结构图生成", true, "图形生成成功");
    } else {
      printer_.step("井身结构图生成", false, plotter.plot_error);
    }
  } catch (const std::exception& error) {
    printer_.step("井身结构图生成", false, error_text(error));
  }
}

void WellStructurePlotPipeline::run_steps() {
  current_step_ = "启动";
  printer_.stage_banner("井身结构图生成流水线启动（两步处理模式）", false);
  record_.listed_files.clear();
  for (const TableRecord* table : tables::kMappedTables) record_.listed_files.push_back(table->file);
  for (const DiagramFormat format : diagram_formats) record_.listed_files.push_back(diagram_file(format));
  // Has to come before load_well_data, which may already write the run result file; clearing
  // afterwards would delete it.
  remove_previous_outputs();
  current_step_ = "加载井数据";
  load_well_data();
  current_step_ = "确定报告模式";
  check_report_requirement();

  run_stage1();
  run_stage2();

  current_step_ = "坐标计算";
  calculate_coordinates();

  // The report is written after the plot step so that it lists the plot
  // step's outcome and the diagram this run wrote.
  run_plot_step();
  current_step_ = "保存报告";
  save_report();

  printer_.stage_banner("流水线执行完成！");
  // The tables and the diagram's files this run wrote.
  std::vector<RunPrinter::ListedFile> written;
  for (const TableRecord* table : tables::kMappedTables) {
    if (record_.written_size(table->file)) written.push_back({table->file, table->content});
  }
  for (const DiagramFormat format : diagram_formats) {
    if (record_.written_size(diagram_file(format))) written.push_back({diagram_file(format), kDiagramContent});
  }
  printer_.closing_list(written);
}

// Turns an exception that escapes the steps into exit status 1. A failure caught on the way, such
// as a failed plot, still gives 0, and whole_and_clean tells that apart from a full success.
int WellStructurePlotPipeline::run() {
  try {
    run_steps();
    leave_result();
    console_.flush();
    return 0;
  } catch (const std::exception& error) {
    const std::string detail = error_text(error);
    console_ << "\n❌ 流水线执行失败: " << detail << '\n';
    printer_.step("流水线执行", false, detail);
    // The report is saved first, so that a failure to save it is already in record_ when
    // leave_result picks the reason. If the abort came before the report mode was settled,
    // save_report does nothing.
    save_report();
    leave_result();
    console_.flush();
    console_.error() << "流水线中止追踪:\n  步骤: " << current_step_ << "\n  错误: " << detail << '\n';
    return 1;
  }
}

bool WellStructurePlotPipeline::whole_and_clean() const {
  // Warnings from the check do not count here. One missing format is enough for false: with png
  // and pdf asked for and only the png written, the run is not whole.
  if (check_.errors() > 0 || !record_.errors.empty()) return false;
  for (const DiagramFormat format : diagram_formats) {
    if (!record_.written_size(diagram_file(format))) return false;
  }
  return true;
}

// Called early from load_well_data and again at the end of run(), the later write going to the
// same file. The early call comes before the check, so it cannot carry the document's findings
// yet.
void WellStructurePlotPipeline::leave_result() {
  if (!leave_run_result) return;
  run_result_.errors = check_.errors();
  run_result_.warnings = check_.warnings();
  run_result_.reason = first_fault();
  save_run_result(run_result_, folder_.file(kRunResultFile), console_);
}

// Errors of the check come before errors of the run, so a document error is given as the reason
// even if a step also failed. An empty string means neither was found.
std::string WellStructurePlotPipeline::first_fault() const {
  for (const Finding& finding : check_.findings) {
    if (finding.severity == Severity::error) return finding_line(finding);
  }
  if (!record_.errors.empty()) return "❌ " + record_.errors.front();
  return "";
}

int run_pipeline_main(const std::string& document_path, const OutputFolder& folder, const RunOptions& options) {  // Before anything is touched: a second run in the folder changes nothing.
  const auto folder_lock = lock_output_folder(folder, Console::standard());
  if (!folder_lock) return 1;
  load_font_configuration(Console::standard());
  const TextEngineWarmUp fonts;
  try {
    WellStructurePlotPipeline pipeline(document_path, folder);
    pipeline.diagram_formats = options.formats;
    pipeline.leave_run_result = options.leave_run_result;
    const int status = pipeline.run();
    // Strict mode changes only a status of 0; an aborted run keeps its 1 whatever was found.
    if (status == 0 && options.strict && !pipeline.whole_and_clean()) return kExitFaultsFound;
    return status;  } catch (const std::exception& error) {
    Console& console = Console::standard();
    console.flush();
    console.error() << "❌ " << error_text(error) << '\n';
    return 1;
  }
}

}  // namespace well
