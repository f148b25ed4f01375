#include "well_structure_plot/stratigraphy_plotter.h"

#include <ctime>
#include <vector>

#include "common/errors.h"
#include "common/output_file.h"
#include "common/number_format.h"
#include "model/well_decisions.h"
#include "model/well_type.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

namespace msg = plot_messages;

// No image left from an earlier run, in any format, may pass for this run's
// diagram: whatever stands under the names goes, with the temporary files a
// killed run left.
void clear_previous_images(const OutputFolder& folder) {
  for (const char* file : kDiagramFiles) {
    if (const int error_number = clear_output_name(folder.file(file))) {
      throw WellError(msg::old_image_not_removed(file, describe_errno(error_number)));
    }
  }
}

// The rows of a table the diagram needs; one that could not be had fails
// the plot, naming the table ("读取地层数据失败: ...").
PlotTable required_table(const TableRecord& record, const PlotTableSource& source) {
  if (!source.table) throw WellError(msg::table_unreadable(record.content, source.failure));
  return *source.table;
}

// required_table, then "✓ 成功加载 {n} 个{rows}".
PlotTable counted_table(const TableRecord& record, const PlotTableSource& source, const char* rows, Console& console) {
  PlotTable table = required_table(record, source);
  console << msg::rows_loaded(table.row_count(), rows) << '\n';
  return table;
}

// A table the diagram can do without: a design may have no drilling fluid,
// hole or casing data yet (the pipeline then writes no table). A missing one
// is drawn as an empty table, and the console says so; one that exists but
// cannot be read still fails the plot.
PlotTable optional_table(const TableRecord& record, const PlotTableSource& source, const char* rows,
                         Console& console) {
  if (source.absent) {
    console << msg::table_absent(record.content, source.path) << '\n';
    CsvTable empty;
    empty.path = source.path;
    empty.header = record.header();
    return PlotTable(std::move(empty));
  }
  return counted_table(record, source, rows, console);
}

// 定向井 or 水平井 when the deviation table holds a kickoff and an angle above
// zero (a straight well's table holds neither); nothing otherwise.
const char* deviated_type_shown_by(const PlotTableSource& deviation) {
  if (!deviation.table || deviation.table->empty()) return nullptr;
  try {
    const auto kickoff_m = deviation_parameter(*deviation.table, deviation::kKickoff.name, column::kValue_m);
    const auto angle_deg = deviation_parameter(*deviation.table, deviation::kAngle.name, column::kValue_m);
    if (!kickoff_m || !angle_deg || !(*angle_deg > 0)) return nullptr;
    return *angle_deg >= kDrawnHorizontalFrom_deg ? kHorizontalWellChinese : kDeviatedWellChinese;
  } catch (const std::exception&) {
    return nullptr;  // a table that cannot say, says nothing here; drawing it reports it
  }
}

// The local date, YYYY-MM-DD.
std::string today_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
  return buffer;
}

}  // namespace

TrajectoryWidthDecision adjust_trajectory_width(const std::string& well_type, const PlotTableSource& deviation,
                                                Console& console) {
  std::optional<double> angle;
  if (well_type == kDeviatedWell) {
    try {
      if (!deviation.table) throw WellError(deviation.failure);
      const PlotTable& table = *deviation.table;
      if (!table.empty()) {
        if (const auto row = table.find_row(column::kParameterName, deviation::kAngle.name)) {
          angle = table.value(*row, column::kMappedValue_cm);
        }
      }
    } catch (const std::exception& error) {
      console << msg::angle_unreadable(error_text(error)) << '\n';
    }
  }
  const bool drawn_horizontal = drawn_as_horizontal(well_type, angle);
  if (drawn_horizontal && well_type == kDeviatedWell) {
    console << msg::deviated_drawn_as_horizontal(format_shortest(*angle)) << '\n';
  }
  return {drawn_horizontal, trajectory_track_width_cm(well_type, drawn_horizontal)};
}

StratigraphyPlotter::StratigraphyPlotter(PlotInput input, Console& console)
    : input_(std::move(input)), console_(console), legend_(input_.design.legend.switches) {
  if (!input_.design_failure.empty()) console_ << msg::well_data_unreadable(input_.design_failure) << '\n';
  console_ << input_.design.legend.line << '\n';
}

// Without its document a redraw takes the well as straight: for a well whose
// deviation table shows a path that would be a wrong diagram, not a warning.
void StratigraphyPlotter::refuse_deviated_well_without_document() const {
  if (input_.design_failure.empty()) return;
  if (const char* well_type = deviated_type_shown_by(input_.deviation)) {
    throw WellError(msg::deviated_well_without_document(input_.deviation.path, well_type,
                                                        input_.design.document_path, input_.design_failure));
  }
}

PlotLayout StratigraphyPlotter::decide_layout() const {
  console_ << msg::kProcessingFiles << '\n'
           << msg::input_file(tables::kStratigraphy.content, input_.stratigraphy.path) << '\n'
           << msg::input_file(tables::kDrillingFluid.content, input_.drilling_fluid.path) << '\n'
           << msg::input_file(tables::kDeviation.content, input_.deviation.path) << '\n'
           << msg::input_file(tables::kHoleSections.content, input_.hole_sections.path) << '\n'
           << msg::input_file(msg::kWellData, input_.design.document_path) << '\n';

  refuse_deviated_well_without_document();
  const WellDesign& design = input_.design;
  const TypeDecision& decision = design.type;
  console_.lines(decision.lines);
  if (decision.refusal) throw WellError(*decision.refusal);
  console_ << msg::well_type_detected(decision.drawn) << '\n';
  const TrajectoryWidthDecision width = adjust_trajectory_width(decision.drawn, input_.deviation, console_);
  if (width.is_horizontal_well || decision.drawn == kDeviatedWell) {
    console_ << msg::trajectory_width_set(width.is_horizontal_well ? kHorizontalWell : kDeviatedWell,
                                          format_fixed(width.trajectory_width_cm, 1))
             << '\n';
  }

  PlotLayout layout;
  layout.well_type = decision.drawn;
  layout.is_horizontal_well = width.is_horizontal_well;
  layout.is_side_tracking = decision.is_side_tracking;
  layout.trajectory_width_cm = width.trajectory_width_cm;
  layout.legend = legend_;
  layout.total_depth_m = decision.total_depth_m;
  layout.total_depth_text = decision.total_depth_text;
  layout.guide_line = design.guide_line;
  layout.true_path = design.true_path;
  if (!design.model.well_name.missing()) layout.title_well_name = design.model.well_name.written();
  layout.style = style;
  if (style == DiagramStyle::report) layout.run_date = run_date.empty() ? today_text() : run_date;
  return layout;
}

PlotTables StratigraphyPlotter::load_tables(const PlotLayout& layout) const {
  PlotTables loaded;
  loaded.stratigraphy =
      counted_table(tables::kStratigraphy, input_.stratigraphy, tables::kStratigraphy.content, console_);
  loaded.drilling_fluid =
      optional_table(tables::kDrillingFluid, input_.drilling_fluid, msg::kFluidSectionData, console_);
  if (layout.is_straight()) {
    console_ << msg::kStraightWellSkipsTrajectory << '\n';
  } else {
    loaded.deviation = required_table(tables::kDeviation, input_.deviation);
    console_ << msg::kTrajectoryLoaded << '\n';
  }
  loaded.hole_sections =
      optional_table(tables::kHoleSections, input_.hole_sections, tables::kHoleSections.content, console_);
  loaded.casing_sections =
      optional_table(tables::kCasingSections, input_.casing_sections, tables::kCasingSections.content, console_);
  loaded.run_depth_scale = input_.depth_scale;
  return loaded;
}

CombinedFigure StratigraphyPlotter::compose() const {
  const PlotLayout layout = decide_layout();
  const PlotTables tables = load_tables(layout);
  console_ << '\n' << msg::kDrawing << '\n';
  return create_combined_plot(layout, tables, console_);
}

bool StratigraphyPlotter::process(const OutputFolder& folder) {
  plot_error.clear();
  try {
    clear_previous_images(folder);
    const CombinedFigure combined = compose();
    std::vector<DiagramFile> files;
    for (const DiagramFormat format : formats) files.push_back({diagram_file(format), folder.file(diagram_file(format)), format});
    save_combined_plot(combined, files, console_);
    for (const DiagramFile& file : files) {
      if (!file_exists(file.path)) throw WellError(msg::image_not_written(file.name));
    }
    console_ << '\n' << msg::kDrawingCompleted << '\n';
    return true;
  } catch (const std::exception& error) {
    plot_error = error_text(error);
  } catch (...) {
    plot_error = msg::kInternalError;
  }
  console_ << msg::failed(msg::drawing_failed(plot_error)) << '\n';
  return false;
}

}  // namespace well
