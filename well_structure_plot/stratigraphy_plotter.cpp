#include "well_structure_plot/stratigraphy_plotter.h"

#include <cmath>
#include <ctime>
#include <set>
#include <string_view>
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

// Why a data set has no rows, as a reader of its table says it.
template <class Rows>
std::string why_no_rows(const MappedRows<Rows>& set) {
  return set.absent() ? msg::file_not_found(set.path) : set.failure;
}

// The rows of a data set the diagram needs; one that could not be had fails
// the plot, naming the data ("读取地层数据失败: ...").
template <class Rows>
const Rows& required_rows(const TableRecord& record, const MappedRows<Rows>& set) {
  if (set.rows) return *set.rows;
  throw WellError(msg::table_unreadable(record.content, why_no_rows(set)));
}

// required_rows, then "✓ 成功加载 {n} 个{rows}".
template <class Row>
std::vector<Row> counted_rows(const TableRecord& record, const MappedRows<std::vector<Row>>& set, const char* rows,
                              Console& console) {
  const std::vector<Row>& counted = required_rows(record, set);
  console << msg::rows_loaded(counted.size(), rows) << '\n';
  return counted;
}

// A data set the diagram can do without: a design may have no drilling
// fluid, hole or casing data yet (the pipeline then writes no table). An
// absent one is drawn without rows, and the console says so; one whose table
// exists but cannot be read still fails the plot.
template <class Row>
std::vector<Row> optional_rows(const TableRecord& record, const MappedRows<std::vector<Row>>& set, const char* rows,
                               Console& console) {
  if (set.absent()) {
    console << msg::table_absent(record.content, set.path) << '\n';
    return {};
  }
  return counted_rows(record, set, rows, console);
}

// The value of 数值_m of a parameter's row; nothing without the row or the value.
std::optional<double> value_m(const DeviationTable& table, const DeviationParameter& parameter) {
  const DeviationRow* row = table.row_of(parameter);
  return row ? row->value_m : std::nullopt;
}

// 定向井 or 水平井 when the deviation table holds a kickoff and an angle above
// zero (a straight well's table holds neither); nothing otherwise.
const char* deviated_type_shown_by(const MappedRows<DeviationTable>& deviation) {
  if (!deviation.rows) return nullptr;
  const auto kickoff_m = value_m(*deviation.rows, deviation::kKickoff);
  const auto angle_deg = value_m(*deviation.rows, deviation::kAngle);
  if (!kickoff_m || !angle_deg || !(*angle_deg > 0)) return nullptr;
  return *angle_deg >= kDrawnHorizontalFrom_deg ? kHorizontalWellChinese : kDeviatedWellChinese;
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

TrajectoryWidthDecision adjust_trajectory_width(const std::string& well_type,
                                                const MappedRows<DeviationTable>& deviation, Console& console) {
  std::optional<double> angle;
  if (well_type == kDeviatedWell) {
    if (deviation.rows) {
      angle = deviation.rows->mapped_value(deviation::kAngle);
    } else {
      console << msg::angle_unreadable(why_no_rows(deviation)) << '\n';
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
  if (const char* well_type = deviated_type_shown_by(input_.well.deviation)) {
    throw WellError(msg::deviated_well_without_document(input_.well.deviation.path, well_type,
                                                        input_.design.document_path, input_.design_failure));
  }
}

// A document left beside the tables of another well would draw that well
// wrong: every layer the tables name must be the document's (when it names
// any), and every
// trajectory value they hold the document's value (the angle aside: a small
// one is drawn, and tabled, at 30°).
void StratigraphyPlotter::refuse_another_wells_document() const {
  if (!input_.design_failure.empty()) return;
  const MappedWell& well = input_.well;
  const WellModel& model = input_.design.model;
  const std::string& document = input_.design.document_path;
  // A document without layers says nothing of them (a straight well's redraw may give only its depth).
  if (well.layers.rows && !model.layers.empty()) {
    std::set<std::string> names;
    for (const LayerItem& layer : model.layers) names.insert(layer.name_value.written());
    for (const MappedLayer& layer : *well.layers.rows) {
      if (!names.contains(layer.name)) throw WellError(msg::another_wells_layer(well.layers.path, layer.name, document));
    }
  }
  if (!well.deviation.rows) return;
  for (const DeviationRow& row : well.deviation.rows->rows) {
    if (!row.value_m || std::string_view(row.parameter->key) == deviation::kAngle.key) continue;
    const DocumentValue& value = model.deviation.of(*row.parameter);
    const std::optional<double> given = value.left_out() ? std::nullopt : value.number;
    if (given && std::fabs(*given - *row.value_m) <= 1e-6) continue;
    throw WellError(msg::another_wells_trajectory(well.deviation.path, row.parameter->name,
                                                  format_shortest(*row.value_m) + "m", document,
                                                  given ? format_shortest(*given) + "m" : "缺失"));
  }
}

PlotLayout StratigraphyPlotter::decide_layout() const {
  const MappedWell& well = input_.well;
  console_ << msg::kProcessingFiles << '\n'
           << msg::input_file(tables::kStratigraphy.content, well.layers.path) << '\n'
           << msg::input_file(tables::kDrillingFluid.content, well.drilling_fluid.path) << '\n'
           << msg::input_file(tables::kDeviation.content, well.deviation.path) << '\n'
           << msg::input_file(tables::kHoleSections.content, well.hole_sections.path) << '\n'
           << msg::input_file(msg::kWellData, input_.design.document_path) << '\n';

  refuse_deviated_well_without_document();
  refuse_another_wells_document();
  const WellDesign& design = input_.design;
  const TypeDecision& decision = design.type;
  console_.lines(decision.lines);
  if (decision.refusal) throw WellError(*decision.refusal);
  console_ << msg::well_type_detected(decision.drawn) << '\n';
  const TrajectoryWidthDecision width = adjust_trajectory_width(decision.drawn, well.deviation, console_);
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

LoadedWell StratigraphyPlotter::load_tables(const PlotLayout& layout) const {
  const MappedWell& well = input_.well;
  LoadedWell loaded;
  loaded.layers = counted_rows(tables::kStratigraphy, well.layers, tables::kStratigraphy.content, console_);
  loaded.drilling_fluid = optional_rows(tables::kDrillingFluid, well.drilling_fluid, msg::kFluidSectionData, console_);
  if (layout.is_straight()) {
    console_ << msg::kStraightWellSkipsTrajectory << '\n';
  } else {
    loaded.deviation = required_rows(tables::kDeviation, well.deviation);
    console_ << msg::kTrajectoryLoaded << '\n';
  }
  loaded.hole_sections =
      optional_rows(tables::kHoleSections, well.hole_sections, tables::kHoleSections.content, console_);
  loaded.casing_sections =
      optional_rows(tables::kCasingSections, well.casing_sections, tables::kCasingSections.content, console_);
  loaded.depth_scale = well.depth_scale;
  require_finite_numbers(loaded, well);
  return loaded;
}

CombinedFigure StratigraphyPlotter::compose() const {
  const PlotLayout layout = decide_layout();
  const LoadedWell loaded = load_tables(layout);
  console_ << '\n' << msg::kDrawing << '\n';
  return create_combined_plot(layout, loaded, console_);
}

bool StratigraphyPlotter::process(const OutputFolder& folder) {
  plot_error.clear();
  drawn_path.reset();
  image_size.reset();
  try {
    // Drawn whole before anything is removed: a diagram that cannot be
    // drawn keeps the picture already there.
    const CombinedFigure combined = compose();
    clear_previous_images(folder);
    drawn_path = combined.path;
    std::vector<DiagramFile> files;
    for (const DiagramFormat format : formats) files.push_back({diagram_file(format), folder.file(diagram_file(format)), format});
    image_size = save_combined_plot(combined, files, console_);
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
