#pragma once
// The well structure diagram's front: takes the well design and the mapped
// well (one PlotInput), decides how the well is drawn (one
// PlotLayout), and has the figure drawn and saved in the formats asked for.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/output_file.h"
#include "model/tables.h"
#include "model/well_decisions.h"
#include "well_structure_plot/combined_plot.h"
#include "well_structure_plot/plot_input.h"
#include "well_structure_plot/loaded_well.h"
#include "well_structure_plot/plot_layout.h"

namespace well {

// How wide the trajectory track is and whether the well is drawn as horizontal.
struct TrajectoryWidthDecision {
  bool is_horizontal_well = false;
  double trajectory_width_cm = 6.0;
};

// A horizontal well, or a deviated well whose mapped angle in the deviation
// table is 89° or more (printed), is drawn as horizontal; a deviation table
// that could not be had leaves it an ordinary deviated well, with a warning.
// The width follows trajectory_track_width_cm.
TrajectoryWidthDecision adjust_trajectory_width(const std::string& well_type,
                                                const MappedRows<DeviationTable>& deviation, Console& console);

class StratigraphyPlotter {
 public:
  // Takes what the diagram is drawn from and says the legend configuration
  // (after "⚠️ 读取井数据失败: {error}" when the document could not be read);
  // never fails.
  StratigraphyPlotter(PlotInput input, Console& console = Console::standard());

  // The formats the diagram is saved in, each under diagram_file(format).
  std::vector<DiagramFormat> formats{DiagramFormat::png};
  // How the diagram is dressed, and the date its report style's title block
  // shows (YYYY-MM-DD; today's when empty).
  DiagramStyle style = DiagramStyle::plain;
  std::string run_date;
  // Why the last process() failed; empty after a diagram was written.
  std::string plot_error;
  // What the last process() drew: the path as planned (none for a well
  // drawn straight, or when it failed before planning) and the image's size.
  std::optional<DrawnPathPlan> drawn_path;
  std::optional<ImageSize> image_size;

  // Draws the diagram, then removes every diagram file of an earlier run in
  // `folder` and saves it there in each of `formats`: a diagram that cannot
  // be drawn leaves the earlier picture as it was. Every failure, a single
  // format's included, ends as one console line "❌ 绘图失败: {error}" and
  // leaves its text in plot_error; returns whether every requested file was
  // written.
  bool process(const OutputFolder& folder = {});

  // Everything process() does short of saving the image: decides the layout
  // and draws the figure. Throws WellError.
  CombinedFigure compose() const;

  // Reads the document and decides how the well is drawn, printing each decision.
  PlotLayout decide_layout() const;
  // The five data sets in stage order; a straight well's deviation table is
  // not taken. A drilling fluid, hole or casing table that is not there is
  // drawn as an empty one ("⚠️ 未找到{table} {path}，按空表绘制"). Throws
  // WellError "读取{table}失败: {cause}" for a table that could not be had,
  // and require_finite_numbers' error for a value no table could hold.
  LoadedWell load_tables(const PlotLayout& layout) const;

 private:
  void refuse_deviated_well_without_document() const;
  void refuse_another_wells_document() const;

  PlotInput input_;
  Console& console_;
  LegendSwitches legend_;  // read at construction
};

}  // namespace well
