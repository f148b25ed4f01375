#pragma once
// The trajectory track: its frame; the planned well path as a red dashed
// line from the well head through the kickoff point, the build-up arc, A and
// B to the extension point, with A, B and the kickoff or side-track point
// marked; then the open hole, the pilot hole guide line and the casing along
// the path.
#include <optional>

#include "common/console.h"
#include "drawing/figure.h"
#include "well_structure_plot/loaded_well.h"
#include "well_structure_plot/plot_layout.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// The track's frame in plot centimetres: from the track's left edge and the
// surface, this wide and down to the track height.
struct TrackFrame {
  double width_cm = 0.0;
  double height_cm = 0.0;
};

// The track's frame, white inside.
void draw_trajectory_frame(Figure& figure, const PlotLayout& layout, const TrackFrame& frame);

// Draws the track's contents along the planned path. Without a plan (the
// deviation data are incomplete) nothing is drawn and "❌ 井眼轨迹数据不完整"
// is printed.
void draw_trajectory_design(Figure& figure, const PlotLayout& layout, const LoadedWell& well,
                            const std::optional<TrajectoryPlan>& plan, Console& console);

}  // namespace well
