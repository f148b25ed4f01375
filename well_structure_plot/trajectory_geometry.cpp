#include "well_structure_plot/trajectory_geometry.h"

#include "model/trajectory_geometry.h"

namespace well {

TrajectoryGeometry geometry_of(const BuildUpPath& path, double a_measured_depth, double b_measured_depth) {
  TrajectoryGeometry g;
  g.origin_x = path.kickoff.x_cm;
  g.kickoff_depth = path.kickoff.y_cm;
  g.deviation_angle_rad = path.theta_rad;
  g.radius = path.radius_cm;
  g.aux_x = path.centre.x_cm;
  g.aux_y = path.centre.y_cm;
  g.a_x = path.a.x_cm;
  g.a_y = path.a.y_cm;
  g.b_x = path.b.x_cm;
  g.b_y = path.b.y_cm;
  g.extend_x = path.extension.x_cm;
  g.extend_y = path.extension.y_cm;
  g.a_measured_depth = a_measured_depth;
  g.b_measured_depth = b_measured_depth;
  return g;
}

BuildUpPath drawn_path(const TrajectoryGeometry& g) {
  BuildUpPath path;
  path.theta_rad = g.deviation_angle_rad;
  path.radius_cm = g.radius;
  path.kickoff = {g.origin_x, g.kickoff_depth};
  path.centre = {g.aux_x, g.aux_y};
  path.a = {g.a_x, g.a_y};
  path.b = {g.b_x, g.b_y};
  path.extension = {g.extend_x, g.extend_y};
  return path;
}

PathDepths path_depths(const TrajectoryGeometry& g) { return {g.kickoff_depth, g.a_measured_depth, g.b_measured_depth}; }

PathStation station_at(const TrajectoryGeometry& geometry, double measured_depth) {
  return station_at_measured_depth(drawn_path(geometry), path_depths(geometry), measured_depth);
}

double path_end_depth(const TrajectoryGeometry& geometry) { return path_end_depth(path_depths(geometry)); }

bool DeviationParameters::complete() const {
  return kickoff_depth && angle_deg && a_measured_depth && b_measured_depth && ab_distance;
}

DeviationParameters read_deviation_parameters(const PlotTable& deviation_table) {
  DeviationParameters p;
  if (deviation_table.empty()) return p;
  deviation_table.require_columns({column::kParameterName, column::kMappedValue_cm});
  p.kickoff_depth = deviation_parameter(deviation_table, deviation::kKickoff.name);
  p.angle_deg = deviation_parameter(deviation_table, deviation::kAngle.name);
  p.a_measured_depth = deviation_parameter(deviation_table, deviation::kTargetA.name);
  p.b_measured_depth = deviation_parameter(deviation_table, deviation::kTargetB.name);
  p.ab_distance = deviation_parameter(deviation_table, deviation::kDistanceAB.name);
  p.a_vertical_depth = deviation_parameter(deviation_table, deviation::kVerticalDepthA.name);
  p.real_kickoff_depth = deviation_parameter(deviation_table, deviation::kRealKickoff.name);
  return p;
}

double trajectory_origin_x(const TrajectorySettings& settings) {
  const double share = settings.is_straight() ? 2.0 : 3.0;
  return settings.track_left_cm() + settings.trajectory_width_cm / share;
}

TrajectoryPlan plan_straight_trajectory(const TrajectorySettings& settings, double kickoff_depth_cm) {
  TrajectoryPlan plan;
  TrajectoryGeometry& g = plan.geometry;
  g.origin_x = trajectory_origin_x(settings);
  g.kickoff_depth = kickoff_depth_cm;
  g.aux_x = g.a_x = g.b_x = g.extend_x = g.origin_x;
  g.aux_y = g.a_y = g.b_y = g.extend_y = kickoff_depth_cm;
  g.a_measured_depth = g.b_measured_depth = kickoff_depth_cm;
  return plan;
}

std::optional<TrajectoryPlan> plan_deviated_trajectory(const TrajectorySettings& settings,
                                                       const DeviationParameters& parameters) {
  if (!parameters.complete()) return std::nullopt;
  TrajectoryPlan plan;
  plan.parameters = parameters;
  plan.angle_deg = settings.is_horizontal_well ? 90.0 : *parameters.angle_deg;

  const BuildUpPath path = build_up_path({.origin_x_cm = trajectory_origin_x(settings),
                                          .kickoff_depth_cm = *parameters.kickoff_depth,
                                          .angle_deg = plan.angle_deg,
                                          .a_measured_depth_cm = *parameters.a_measured_depth,
                                          .a_vertical_depth_cm = parameters.a_vertical_depth,
                                          .ab_length_cm = *parameters.ab_distance});
  plan.radius_from_vertical_depth = path.radius_from_vertical_depth;
  plan.geometry = geometry_of(path, *parameters.a_measured_depth, *parameters.b_measured_depth);
  return plan;
}

std::optional<TrajectoryPlan> plan_trajectory(const TrajectorySettings& settings, const PlotTables& tables,
                                              Console& console) {
  if (settings.is_straight()) {
    const DepthScale scale = tables.depth_scale();
    print_depth_scale_taken(scale, console);
    return plan_straight_trajectory(settings, calculate_mapped_depth(settings.total_depth_m, scale));
  }
  return plan_deviated_trajectory(settings, read_deviation_parameters(tables.deviation));
}


double calculate_minimum_wellbore_size(const PlotTable& hole_sections) {
  if (hole_sections.empty()) return 0.0;
  return hole_sections.min_value(column::kMappedDiameter_cm).value_or(0.0);
}

}  // namespace well
