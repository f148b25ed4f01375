#include "report/trajectory_coordinate_summary.h"

#include <cmath>
#include <map>

#include "common/number_format.h"
#include "model/messages.h"
#include "model/tables.h"
#include "model/trajectory_geometry.h"
#include "model/well_type.h"
#include "report/messages.h"

namespace well {
namespace {

namespace msg = report_messages;

std::string f4(double value) { return format_fixed(value, 4); }
std::string point_text(PathPoint point) { return coordinate_text(point.x_cm, point.y_cm); }

void compute(RunRecord& record, const Json& well_data, const DeviationTable* deviation, Console& console) {
  if (deviation == nullptr) throw WellError(msg::trajectory_table_missing(tables::kDeviation.file));
  std::map<std::string, double> values;
  for (const DeviationRow& row : deviation->rows) {
    if (row.mapped_cm) values[row.parameter->name] = *row.mapped_cm;
  }
  for (const DeviationParameter& required : {deviation::kKickoff, deviation::kAngle, deviation::kTargetA,
                                             deviation::kTargetB, deviation::kVerticalDepthA}) {
    if (!values.count(required.name)) {
      console << msg::kTrajectoryParametersMissing << '\n';
      return;
    }
  }
  // The type compared as everywhere else: " Deviated Well " is a deviated well.
  std::string well_type = kStraightWell;
  if (const auto it = well_data.find("wellType"); it != well_data.end()) {
    well_type = normalized_well_type(json_text(*it));
  }
  if (well_type == kStraightWell) {
    console << msg::kStraightWellSkipsCoordinates << '\n';
    return;
  }

  const double kickoff_y = values[deviation::kKickoff.name];
  const double a_md = values[deviation::kTargetA.name];
  const double b_md = values[deviation::kTargetB.name];
  const double a_tvd = values[deviation::kVerticalDepthA.name];
  double angle_deg = values[deviation::kAngle.name];
  if (small_angle_rule_applies(well_type, angle_deg)) {
    console << model_messages::small_angle_taken_as_30(format_shortest(angle_deg)) << '\n';
    angle_deg = kSmallAngleDrawn_deg;
  }
  // The summary's own path: its kickoff point at a fixed x and the A–B
  // length taken from the measured depths.
  const PlannedPath path = plan_path({.origin_x_cm = kSummaryKickoffX_cm,
                                      .kickoff_depth_cm = kickoff_y,
                                      .angle_deg = angle_deg,
                                      .a_measured_depth_cm = a_md,
                                      .a_vertical_depth_cm = a_tvd,
                                      .ab_length_cm = std::abs(b_md - a_md),
                                      .b_measured_depth_cm = b_md});

  std::vector<std::string>& lines = record.coordinate_calculations;
  if (path.radius_from_vertical_depth) {
    lines.push_back(model_messages::auxiliary_radius_from_vertical_depth(
        f4(a_tvd), f4(kickoff_y), format_shortest(angle_deg), f4(path.radius_cm)));
  } else {
    lines.push_back(model_messages::auxiliary_radius_from_measured_depth(f4(a_md), f4(kickoff_y), f4(path.radius_cm)));
  }
  const PathPoint virtual_point{(path.a.x_cm + path.b.x_cm) / 2.0, path.b.y_cm + 0.5};
  lines.push_back(model_messages::auxiliary_centre_at(point_text(path.centre)));
  lines.push_back(model_messages::point_a_at(point_text(path.a)));
  lines.push_back(model_messages::point_b_at(point_text(path.b)));
  lines.push_back(model_messages::virtual_point_at(point_text(virtual_point)));
  lines.push_back(model_messages::kickoff_point_at(point_text(path.kickoff)));

  record.plotting_details = PlottingDetails({
      {"b_point", point_text(path.b)},
      {"a_point", point_text(path.a)},
      {"kickoff_point", point_text(path.kickoff)},
      {"auxiliary_radius", f4(path.radius_cm) + "cm"},
      {"auxiliary_center", point_text(path.centre)},
      {"virtual_point", point_text(virtual_point)},
  });
  console << msg::kCoordinatesAdded << '\n';
}

}  // namespace

void calculate_and_add_coordinates(RunRecord& record, const Json& well_data, const DeviationTable* deviation,
                                   Console& console) {
  try {
    compute(record, well_data, deviation, console);
  } catch (const std::exception& error) {
    console << msg::coordinates_failed(error_text(error)) << '\n';
  }
}

}  // namespace well
