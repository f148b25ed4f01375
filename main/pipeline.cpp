#include "main/pipeline.h"

#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

#include "common/csv.h"
#include "common/errors.h"
#include "common/folder_lock.h"
#include "common/output_file.h"
#include "drawing/font_configuration.h"
#include "drawing/text_layout.h"
#include "extractors/casing_sections_extractor.h"
#include "extractors/deviation_data_extractor.h"
#include "extractors/drilling_fluid_extractor.h"
#include "extractors/hole_sections_extractor.h"
#include "extractors/stratigraphy_extractor.h"
#include "main/run_result.h"
#include "report/trajectory_coordinate_summary.h"
#include "well_structure_plot/combined_plot.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

const std::string kEqualsRule(70, '=');
const Json kNoDocument = Json::object();
const std::string kDashRule(70, '-');
constexpr const char* kDefaultReportKey = "zk58697172";

void print_block(Console& console, const std::string& rule, const std::string& title, bool new_paragraph) {
  if (new_paragraph) console << '\n';
  console << rule << '\n' << title << '\n' << rule << '\n';
}

// One of the four data sets after the stratigraphy: its two tables (their
// labels name the steps in the log) and the two stages of its extractor.
struct DataSet {
  const TableRecord& raw;
  const TableRecord& mapped;
  std::function<void(const WellDocument& document, Console& console)> extract;
  std::function<void(const WellDocument& document, Console& console)> map;
};

template <class Extractor>
DataSet data_set(const TableRecord& raw, const TableRecord& mapped) {
  return {raw, mapped,
          [&raw](const WellDocument& document, Console& console) {
            Extractor(document, tables::kStratigraphy.file, console).process_step1_extract(raw.file);
          },
          [&raw, &mapped](const WellDocument& document, Console& console) {
            Extractor(document, tables::kStratigraphy.file, console).process_step2_map(raw.file, mapped.file);
          }};
}

const std::vector<DataSet>& data_sets() {
  static const std::vector<DataSet> sets = {
      data_set<DrillingFluidExtractor>(tables::kDrillingFluidRaw, tables::kDrillingFluid),
      data_set<DeviationDataExtractor>(tables::kDeviationRaw, tables::kDeviation),
      data_set<HoleSectionsExtractor>(tables::kHoleSectionsRaw, tables::kHoleSections),
      data_set<CasingSectionsExtractor>(tables::kCasingSectionsRaw, tables::kCasingSections),
  };
  return sets;
}

// Every file a run may write; cleared at its start so that each existence
// check means "written by this run".
std::vector<std::string> run_outputs() {
  std::vector<std::string> files;
  for (const TableRecord* table : tables::kRunTables) files.push_back(table->file);
  files.push_back(kReportFile);
  files.push_back(kRunResultFile);
  files.insert(files.end(), std::begin(kDiagramFiles), std::end(kDiagramFiles));
  return files;
}

}  // namespace

std::string detailed_report_key_setting() {
  const char* configured = std::getenv("WELL_STRUCTURE_REPORT_KEY");
  return configured ? std::string(configured) : std::string(kDefaultReportKey);
}

WellStructurePlotPipeline::WellStructurePlotPipeline(std::string well_data_json, std::string detailed_report_key,
                                                     Console& console)
    : document_(std::move(well_data_json)),
      well_data_(&kNoDocument),
      detailed_report_key_(std::move(detailed_report_key)),
      console_(console) {}

void WellStructurePlotPipeline::_log_step(const std::string& step, bool success, const std::string& message) {
  const std::string text = step + ": " + message;
  if (success) {
    report_generator.add_success(text);
    console_ << "✅ " << text << '\n';
  } else {
    report_generator.add_error(text);
    console_ << "❌ " << text << '\n';
  }
}

void WellStructurePlotPipeline::_log_warning(const std::string& message) { console_ << "⚠️ " << message << '\n'; }

void WellStructurePlotPipeline::_load_well_data() {
  try {
    const Json& document = document_.json();
    if (!document.is_object()) throw WellError("井数据文件的顶层不是JSON对象");
    well_data_ = &document;
    const auto name = document.find("wellName");
    const std::string shown_name = name == document.end() ? std::string(kUnknownWellName) : json_text(*name);
    console_ << "✓ 井数据加载成功: " << shown_name << '\n';
    if (leave_run_result) save_run_result({shown_name}, console_);
  } catch (const DocumentSyntaxError& error) {
    well_data_ = &kNoDocument;
    _log_warning(std::string("井数据加载失败: JSON格式错误: ") + error.what());
  } catch (const std::exception& error) {
    well_data_ = &kNoDocument;
    _log_warning("井数据加载失败: " + error_text(error));
  }
}

void WellStructurePlotPipeline::_check_report_requirement() {
  const Json& document = well_data();
  if (document.empty()) return;
  Json legend_config = Json::object();
  if (const auto it = document.find("legendConfig"); it != document.end()) legend_config = *it;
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

void WellStructurePlotPipeline::_calculate_and_add_coordinates() {
  if (!detailed_report) return;
  calculate_and_add_coordinates(report_generator, well_data(), tables::kDeviation.file, console_);
}

void WellStructurePlotPipeline::_save_report() {
  if (!should_generate_report) return;
  const std::string mode = detailed_report ? "详细" : "简洁";
  try {
    const std::string text = report_generator.generate_report(well_data(), detailed_report);
    OutputFile report(kReportFile);
    report.write(text);
    report.commit();
  } catch (const std::exception& error) {
    const std::string detail = error_text(error);
    console_ << "❌ 保存报告失败: " << detail << '\n';
    report_generator.add_error("保存报告失败: " + detail);
    return;
  }
  console_ << "✓ " << mode << "Markdown报告已保存: " << kReportFile << '\n';
  report_generator.add_success(mode + "报告已保存到 " + kReportFile);
}

void WellStructurePlotPipeline::remove_previous_outputs() const {
  // Whatever stands under a name (a file, a link, a FIFO) and temporary files
  // a killed run left; a name that cannot be cleared fails at its write.
  for (const std::string& file : run_outputs()) clear_output_name(file);
}

void WellStructurePlotPipeline::run_stage1() {
  print_block(console_, kEqualsRule, "【第一阶段】原始数据提取", true);

  current_step_ = "步骤1.1：提取地层原始数据";
  print_block(console_, kDashRule, current_step_, true);
  const std::string raw_layers = tables::kStratigraphyRaw.file;
  StratigraphyExtractor(document_, console_).process_step1_extract(raw_layers);
  if (!file_exists(raw_layers)) {
    _log_step("地层原始数据提取", false, "文件未生成");
    throw WellError("原始地层数据文件 " + raw_layers + " 未生成");
  }
  _log_step("地层原始数据提取", true, "文件生成成功");

  current_step_ = "步骤1.2：提取其他原始数据";
  print_block(console_, kDashRule, current_step_, true);
  for (const DataSet& set : data_sets()) {
    const std::string label = set.raw.content;
    const std::string file = set.raw.file;
    console_ << "\n提取" << label << "...\n";
    try {
      set.extract(document_, console_);
    } catch (const std::exception& error) {
      _log_step(label + "提取", false, error_text(error));
      continue;
    }
    if (!file_exists(file)) {
      _log_warning(label + "文件 " + file + " 未生成，跳过");
    } else {
      _log_step(label + "提取", true, "文件生成成功");
    }
  }

  print_block(console_, kEqualsRule, "【第一阶段完成】所有原始数据已提取", true);
}

void WellStructurePlotPipeline::run_stage2() {
  print_block(console_, kEqualsRule, "【第二阶段】数据映射", true);

  current_step_ = "步骤2.1：映射地层数据";
  print_block(console_, kDashRule, current_step_, true);
  const std::string layers = tables::kStratigraphy.file;
  StratigraphyExtractor(document_, console_).process_step2_map(tables::kStratigraphyRaw.file, layers);
  if (!file_exists(layers)) {
    _log_step("地层数据映射", false, "文件未生成");
    throw WellError("映射后的地层数据文件 " + layers + " 未生成");
  }
  _log_step("地层数据映射", true, "文件生成成功");

  current_step_ = "步骤2.2：映射其他数据";
  print_block(console_, kDashRule, current_step_, true);
  for (const DataSet& set : data_sets()) {
    const std::string label = set.mapped.content;
    const std::string raw_file = set.raw.file;
    const std::string file = set.mapped.file;
    console_ << "\n映射" << label << "...\n";
    if (!file_exists(raw_file)) {
      _log_warning("原始文件 " + raw_file + " 不存在，跳过" + label + "映射");
      continue;
    }
    try {
      set.map(document_, console_);
    } catch (const std::exception& error) {
      _log_step(label + "映射", false, error_text(error));
      continue;
    }
    if (!file_exists(file)) {
      _log_warning(label + "文件 " + file + " 未生成");
    } else {
      _log_step(label + "映射", true, "文件生成成功");
    }
  }

  print_block(console_, kEqualsRule, "【第二阶段完成】所有数据已映射", true);
}

void WellStructurePlotPipeline::run_plot_step() {
  current_step_ = "第3步：生成井身结构图";
  print_block(console_, kEqualsRule, current_step_, true);
  try {
    StratigraphyPlotter plotter(tables::kStratigraphy.file, tables::kDrillingFluid.file, tables::kDeviation.file,
                                tables::kHoleSections.file, tables::kCasingSections.file, document_,
                                console_);
    // The plotter records its calculations into the generator it is lent.
    // The report is written after this step and holds the coordinate
    // summary's calculations only, so the plotter is lent a copy of the
    // run's record, which is dropped with this step.
    MarkdownReportGenerator plot_step_record = report_generator;
    plotter.report_generator = &plot_step_record;
    plotter.formats = diagram_formats;
    if (plotter.process()) {
      _log_step("井身结构图生成", true, "图形生成成功");
    } else {
      _log_step("井身结构图生成", false, plotter.plot_error);
    }
  } catch (const std::exception& error) {
    _log_step("井身结构图生成", false, error_text(error));
  }
}

void WellStructurePlotPipeline::run_steps() {
  current_step_ = "启动";
  print_block(console_, kEqualsRule, "井身结构图生成流水线启动（两步处理模式）", false);
  report_generator.diagram_files.clear();
  for (const DiagramFormat format : diagram_formats) report_generator.diagram_files.push_back(diagram_file(format));
  remove_previous_outputs();
  current_step_ = "加载井数据";
  _load_well_data();
  current_step_ = "确定报告模式";
  _check_report_requirement();

  run_stage1();
  run_stage2();

  current_step_ = "坐标计算";
  _calculate_and_add_coordinates();

  // The report is written after the plot step so that it lists the plot
  // step's outcome and the diagram this run wrote.
  run_plot_step();
  current_step_ = "保存报告";
  _save_report();

  print_block(console_, kEqualsRule, "流水线执行完成！", true);
  console_ << "\n生成的文件:\n";
  for (const TableRecord* table : tables::kMappedTables) {
    console_ << "  - " << table->file << " (" << table->content << ")\n";
  }
  for (const DiagramFormat format : diagram_formats) {
    console_ << "  - " << diagram_file(format) << " (" << kDiagramContent << ")\n";
  }
}

int WellStructurePlotPipeline::run() {
  try {
    run_steps();
    console_.flush();
    return 0;
  } catch (const std::exception& error) {
    const std::string detail = error_text(error);
    console_ << "\n❌ 流水线执行失败: " << detail << '\n';
    _log_step("流水线执行", false, detail);
    _save_report();
    console_.flush();
    console_.error() << "流水线中止追踪:\n  步骤: " << current_step_ << "\n  错误: " << detail << '\n';
    return 1;
  }
}

int run_pipeline_main(const std::string& document_path, const std::vector<DiagramFormat>& formats,
                      bool leave_run_result) {
  // Before anything is touched: a second run in the folder changes nothing.
  const auto folder_lock = lock_working_folder(Console::standard());
  if (!folder_lock) return 1;
  load_font_configuration(Console::standard());
  const TextEngineWarmUp fonts;
  try {
    WellStructurePlotPipeline pipeline(document_path);
    pipeline.diagram_formats = formats;
    pipeline.leave_run_result = leave_run_result;
    return pipeline.run();
  } catch (const std::exception& error) {
    Console& console = Console::standard();
    console.flush();
    console.error() << "❌ " << error_text(error) << '\n';
    return 1;
  }
}

}  // namespace well
