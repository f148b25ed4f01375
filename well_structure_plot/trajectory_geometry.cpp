#include "well_structure_plot/trajectory_geometry.h"

#include <cmath>
#include <numbers>

#include "extractors/depth_mapping.h"

namespace well {
namespace {

// The fallback radius divides the arc's measured length by this rounded
// value, not by π: the drawings of existing wells were made with it.
constexpr double kFallbackArcDivisor = 3.1415;

double degrees_to_radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

}  // namespace

bool DeviationParameters::complete() const {
  return kickoff_depth && angle_deg && a_measured_depth && b_measured_depth && ab_distance;
}

DeviationParameters read_deviation_parameters(const PlotTable& deviation_table) {
  DeviationParameters p;
  if (deviation_table.empty()) return p;
  deviation_table.require_columns({column::kParameterName, column::kMappedValue_cm});
  p.kickoff_depth = deviation_parameter(deviation_table, "造斜点深度");
  p.angle_deg = deviation_parameter(deviation_table, "井斜角度");
  p.a_measured_depth = deviation_parameter(deviation_table, "目标点A深度");
  p.b_measured_depth = deviation_parameter(deviation_table, "目标点B深度");
  p.ab_distance = deviation_parameter(deviation_table, "AB点距离");
  p.a_vertical_depth = deviation_parameter(deviation_table, "A点垂深");
  p.real_kickoff_depth = deviation_parameter(deviation_table, "真实造斜点深度");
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
  return plan;
}

std::optional<TrajectoryPlan> plan_deviated_trajectory(const TrajectorySettings& settings,
                                                       const DeviationParameters& parameters) {
  if (!parameters.complete()) return std::nullopt;
  TrajectoryPlan plan;
  plan.parameters = parameters;
  plan.angle_deg = settings.is_horizontal_well ? 90.0 : *parameters.angle_deg;

  TrajectoryGeometry& g = plan.geometry;
  const double k = *parameters.kickoff_depth;
  const double theta = degrees_to_radians(plan.angle_deg);
  const double sin_theta = std::sin(theta);
  const double cos_theta = std::cos(theta);
  g.origin_x = trajectory_origin_x(settings);
  g.kickoff_depth = k;
  g.deviation_angle_rad = theta;

  if (parameters.a_vertical_depth && sin_theta != 0.0) {
    g.radius = (*parameters.a_vertical_depth - k) / sin_theta;
    plan.radius_from_vertical_depth = true;
  } else {
    g.radius = (*parameters.a_measured_depth - k) / kFallbackArcDivisor;
  }

  // The arc leaves the kickoff point heading straight down: its centre lies
  // level with the kickoff point, one radius to the right.
  g.aux_x = g.origin_x + g.radius;
  g.aux_y = k;
  g.a_x = g.aux_x + g.radius * std::cos(std::numbers::pi - theta);
  g.a_y = g.aux_y + g.radius * std::sin(std::numbers::pi - theta);

  const double length = *parameters.ab_distance;
  g.b_x = g.a_x + length * sin_theta;
  g.b_y = g.a_y + length * cos_theta;
  g.extend_x = g.b_x + (length / 10.0) * sin_theta;
  g.extend_y = g.b_y + (length / 10.0) * cos_theta;
  return plan;
}

std::optional<TrajectoryPlan> plan_trajectory(const TrajectorySettings& settings, const PlotTable& deviation_table,
                                              const std::string& depth_scale_path) {
  if (settings.is_straight()) {
    const DepthScale scale = DepthMappingMixin::load_stratigraphy_mapping(depth_scale_path);
    return plan_straight_trajectory(settings, DepthMappingMixin::calculate_mapped_depth(settings.total_depth_m, scale));
  }
  return plan_deviated_trajectory(settings, read_deviation_parameters(deviation_table));
}

TrajectoryPlan require_trajectory(const TrajectorySettings& settings, const PlotTable& deviation_table,
                                  const std::string& depth_scale_path) {
  if (auto plan = plan_trajectory(settings, deviation_table, depth_scale_path)) return *plan;
  throw IncompleteTrajectoryError();
}

double calculate_minimum_wellbore_size(const PlotTable& hole_sections) {
  if (hole_sections.empty()) return 0.0;
  return hole_sections.min_value("映射直径_cm").value_or(0.0);
}

}  // namespace well
