/*
 * Turns the settings, the deviation table and the loaded well into one planned path in plot
 * centimetres. plan_trajectory picks the branch: a straight well needs only its mapped total
 * depth, while the others go through the table's values and plan_path, and their path is then
 * lengthened towards the deepest depth the design names. Nothing is kept between calls, and
 * incomplete deviation data come back as an empty optional, not as an exception.
 */
#include "well_structure_plot/trajectory_geometry.h"

#include "model/trajectory_geometry.h"

namespace well {

bool DeviationParameters::complete() const {
  // a_tvd_cm and real_kickoff_cm are not required: both stay optional for the code that uses them.
  // A stored 0 counts as present.
  return kickoff_cm && angle_deg && a_md_cm && b_md_cm && ab_distance_cm;
}

DeviationParameters read_deviation_parameters(const DeviationTable& deviation_table) {
  DeviationParameters p;
  p.kickoff_cm = deviation_table.mapped_value(deviation::kKickoff);
  p.angle_deg = deviation_table.mapped_value(deviation::kAngle);
  p.a_md_cm = deviation_table.mapped_value(deviation::kTargetA);
  p.b_md_cm = deviation_table.mapped_value(deviation::kTargetB);
  p.ab_distance_cm = deviation_table.mapped_value(deviation::kDistanceAB);
  p.a_tvd_cm = deviation_table.mapped_value(deviation::kVerticalDepthA);
  p.real_kickoff_cm = deviation_table.mapped_value(deviation::kRealKickoff);
  return p;
}

double trajectory_origin_x(const TrajectorySettings& settings) {
  // In a track 6 cm wide the vertical part stands 3 cm from the left edge for a straight well and
  // 2 cm for the others, which leaves the bend more room on its right.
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
  // This test must stay ahead of the dereferences below, each of which needs its value present.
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

std::optional<double> deepest_named_depth_cm(const TrajectorySettings& settings, const LoadedWell& well) {
  std::optional<double> deepest;
  const auto take = [&deepest](double depth) {
    if (!deepest || depth > *deepest) deepest = depth;
  };
  for (const auto* bores : {&well.hole_sections, &well.casing_sections}) {
    for (const BoreInterval& bore : *bores) take(bore.mapped_bottom_cm);
  }
  if (settings.total_depth_m > 0.0 && !well.layers.empty()) {
    // A total depth the scale cannot map fails where a straight well maps it.
    try {
      // take runs only once the mapping has returned, so a failed mapping leaves the deepest bore
      // bottom as it was.
      take(calculate_mapped_depth(settings.total_depth_m, well.depth_scale));
    } catch (const WellError&) {
    }
  }
  return deepest;
}

std::optional<TrajectoryPlan> plan_trajectory(const TrajectorySettings& settings, const LoadedWell& well,
                                              Console& console) {
  if (settings.is_straight()) {
    print_depth_scale_taken(well.depth_scale, console);
    return plan_straight_trajectory(settings, calculate_mapped_depth(settings.total_depth_m, well.depth_scale));
  }
  std::optional<TrajectoryPlan> plan = plan_deviated_trajectory(settings, read_deviation_parameters(well.deviation));
  if (plan) {
    if (const auto deepest = deepest_named_depth_cm(settings, well)) extend_path_to(plan->path, *deepest);
  }
  return plan;
}

double calculate_minimum_wellbore_size(const std::vector<BoreInterval>& hole_sections) {
  // The optional keeps the 0.0 that stands for an empty list from ever being compared as a width.
  std::optional<double> smallest;
  for (const BoreInterval& hole : hole_sections) {
    const double width = hole.mapped_width_cm();
    if (!smallest || width < *smallest) smallest = width;
  }
  return smallest.value_or(0.0);
}

}  // namespace well
