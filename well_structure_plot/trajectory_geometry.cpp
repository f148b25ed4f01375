#include "well_structure_plot/trajectory_geometry.h"

#include "model/trajectory_geometry.h"

namespace well {

bool DeviationParameters::complete() const {
  return kickoff_cm && angle_deg && a_md_cm && b_md_cm && ab_distance_cm;
}

DeviationParameters read_deviation_parameters(const PlotTable& deviation_table) {
  DeviationParameters p;
  if (deviation_table.empty()) return p;
  deviation_table.require_columns({column::kParameterName, column::kMappedValue_cm});
  p.kickoff_cm = deviation_parameter(deviation_table, deviation::kKickoff.name);
  p.angle_deg = deviation_parameter(deviation_table, deviation::kAngle.name);
  p.a_md_cm = deviation_parameter(deviation_table, deviation::kTargetA.name);
  p.b_md_cm = deviation_parameter(deviation_table, deviation::kTargetB.name);
  p.ab_distance_cm = deviation_parameter(deviation_table, deviation::kDistanceAB.name);
  p.a_tvd_cm = deviation_parameter(deviation_table, deviation::kVerticalDepthA.name);
  p.real_kickoff_cm = deviation_parameter(deviation_table, deviation::kRealKickoff.name);
  return p;
}

double trajectory_origin_x(const TrajectorySettings& settings) {
  const double share = settings.is_straight() ? 2.0 : 3.0;
  return settings.track_left_cm() + settings.trajectory_width_cm / share;
}

TrajectoryPlan plan_straight_trajectory(const TrajectorySettings& settings, double kickoff_depth_cm) {
  TrajectoryPlan plan;
  plan.path = straight_path(trajectory_origin_x(settings), kickoff_depth_cm);
  return plan;
}

std::optional<TrajectoryPlan> plan_deviated_trajectory(const TrajectorySettings& settings,
                                                       const DeviationParameters& parameters) {
  if (!parameters.complete()) return std::nullopt;
  TrajectoryPlan plan;
  plan.parameters = parameters;
  plan.angle_deg = settings.is_horizontal_well ? 90.0 : *parameters.angle_deg;

  plan.path = plan_path({.origin_x_cm = trajectory_origin_x(settings),
                         .kickoff_depth_cm = *parameters.kickoff_cm,
                         .angle_deg = plan.angle_deg,
                         .a_measured_depth_cm = *parameters.a_md_cm,
                         .a_vertical_depth_cm = parameters.a_tvd_cm,
                         .ab_length_cm = *parameters.ab_distance_cm,
                         .b_measured_depth_cm = *parameters.b_md_cm});
  return plan;
}

std::optional<double> deepest_named_depth_cm(const TrajectorySettings& settings, const PlotTables& tables) {
  std::optional<double> deepest;
  const auto take = [&deepest](std::optional<double> depth) {
    if (depth && (!deepest || *depth > *deepest)) deepest = depth;
  };
  // A table or a scale that cannot tell fails where it is drawn or mapped.
  for (const PlotTable* table : {&tables.hole_sections, &tables.casing_sections}) {
    if (table->empty()) continue;
    try {
      take(table->max_value(column::kMappedBottom_cm));
    } catch (const WellError&) {
    }
  }
  if (settings.total_depth_m > 0.0 && !tables.stratigraphy.empty()) {
    try {
      take(calculate_mapped_depth(settings.total_depth_m, tables.depth_scale()));
    } catch (const WellError&) {
    }
  }
  return deepest;
}

std::optional<TrajectoryPlan> plan_trajectory(const TrajectorySettings& settings, const PlotTables& tables,
                                              Console& console) {
  if (settings.is_straight()) {
    const DepthScale scale = tables.depth_scale();
    print_depth_scale_taken(scale, console);
    return plan_straight_trajectory(settings, calculate_mapped_depth(settings.total_depth_m, scale));
  }
  std::optional<TrajectoryPlan> plan = plan_deviated_trajectory(settings, read_deviation_parameters(tables.deviation));
  if (plan) {
    if (const auto deepest = deepest_named_depth_cm(settings, tables)) extend_path_to(plan->path, *deepest);
  }
  return plan;
}


double calculate_minimum_wellbore_size(const PlotTable& hole_sections) {
  if (hole_sections.empty()) return 0.0;
  return hole_sections.min_value(column::kMappedDiameter_cm).value_or(0.0);
}

}  // namespace well
