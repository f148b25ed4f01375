#pragma once
// Where the planned well path lies in the trajectory track: kickoff point,
// build-up arc on its auxiliary circle, targets A and B and the short
// extension beyond B. One computation, shared by the figure layout (which
// sizes the figure from B) and the trajectory track (which draws the path and
// hands the geometry on to the wellbore and casing drawings). The path's
// formulas are model/trajectory_geometry.h's.
#include <optional>
#include <string>

#include "common/console.h"
#include "common/errors.h"
#include "model/deviation_table.h"
#include "model/drawing_scale.h"
#include "model/mapped_well.h"
#include "model/trajectory_geometry.h"
#include "model/well_type.h"
#include "well_structure_plot/loaded_well.h"
#include "well_structure_plot/messages.h"

namespace well {

// What the geometry needs of the plotter.
struct TrajectorySettings {
  double layer_width_cm = kLayerTrackWidth_cm;
  double drilling_fluid_width_cm = kDrillingFluidTrackWidth_cm;
  double trajectory_width_cm = kStraightTrajectoryWidth_cm;
  std::string well_type = kStraightWell;
  // A horizontal well, or a deviated well steep enough to be drawn as one.
  bool is_horizontal_well = false;
  // Total depth of a straight well, metres; its kickoff point is this depth mapped.
  double total_depth_m = 0.0;

  double track_left_cm() const { return layer_width_cm + drilling_fluid_width_cm; }
  bool is_straight() const { return well_type == kStraightWell; }
};

// The rows of the deviation parameter table the path is drawn from, as
// `映射值_cm` (plot centimetres, the angle in degrees); absent when the
// table has no such row or the row holds no value.
struct DeviationParameters {
  std::optional<double> kickoff_cm;       // 造斜点深度
  std::optional<double> angle_deg;        // 井斜角度
  std::optional<double> a_md_cm;          // 目标点A深度
  std::optional<double> b_md_cm;          // 目标点B深度
  std::optional<double> ab_distance_cm;   // AB点距离
  std::optional<double> a_tvd_cm;         // A点垂深
  std::optional<double> real_kickoff_cm;  // 真实造斜点深度

  // Kickoff depth, angle, both target depths and the A–B length are all there.
  bool complete() const;
};

DeviationParameters read_deviation_parameters(const DeviationTable& deviation_table);

// The planned path together with what the trajectory track prints about it.
struct TrajectoryPlan {
  PlannedPath path;
  DeviationParameters parameters;  // empty for a straight well
  double angle_deg = 0.0;          // as drawn: 90 for a well drawn as horizontal
};

// x of the vertical part: a third into the track for a deviated or
// horizontal well, the middle for a straight one.
double trajectory_origin_x(const TrajectorySettings& settings);

// A straight well: every point sits on the kickoff point (origin_x, K),
// where its path ends; A and B have K's measured depth.
TrajectoryPlan plan_straight_trajectory(const TrajectorySettings& settings, double kickoff_depth_cm);

// A deviated or horizontal well; nothing when the parameters are incomplete.
std::optional<TrajectoryPlan> plan_deviated_trajectory(const TrajectorySettings& settings,
                                                       const DeviationParameters& parameters);

// The deepest depth the design names, in plot centimetres: the deepest hole
// bottom, shoe and the total depth mapped (when there are layers and the
// mapping succeeds); nothing when none is named.
std::optional<double> deepest_named_depth_cm(const TrajectorySettings& settings, const LoadedWell& well);

// The one computation for every well type. A straight well maps its total
// depth through the well's depth scale (the mapping's errors pass on;
// taking the scale prints a line on `console`) and does not look at the
// deviation table; a deviated or horizontal well reads the table, gets
// nothing when it is incomplete, and is drawn on to the deepest depth the
// design names when that lies beyond E.
std::optional<TrajectoryPlan> plan_trajectory(const TrajectorySettings& settings, const LoadedWell& well,
                                              Console& console);

// The deviation data lack a value the path needs.
class IncompleteTrajectoryError : public WellError {
 public:
  IncompleteTrajectoryError() : WellError(plot_messages::kIncompleteTrajectory) {}
};

// Smallest drawn width of the hole sections; 0.0 without sections.
double calculate_minimum_wellbore_size(const std::vector<BoreInterval>& hole_sections);

}  // namespace well
