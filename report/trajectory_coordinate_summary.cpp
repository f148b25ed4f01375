/*
 * Turns the plan the diagram drew into the report's key-point texts. A straight well or an absent
 * plan ends early with one console line and leaves the record untouched; otherwise the radius line
 * and five point lines go into coordinate_calculations, and the same numbers, keyed by name, into
 * plotting_details. Both assignments replace what the record held, so a second call does not pile
 * up lines.
 */
#include "report/trajectory_coordinate_summary.h"

#include "common/number_format.h"
#include "model/messages.h"
#include "report/messages.h"

namespace well {
namespace {

namespace msg = report_messages;

std::string f4(double value) { return format_fixed(value, 4); }
std::string point_text(PathPoint point) { return coordinate_text(point.x_cm, point.y_cm); }

// How the arc's radius was had: from A's vertical depth, or from A's
// measured depth when the document gives no vertical depth.
std::string radius_line(const DrawnPathPlan& plan) {
  const PlannedPath& path = plan.path;
  // The optional decides both the wording and the depth shown: with a vertical depth the line also
  // quotes the angle, without one it falls back to path.depths.a_cm.
  if (plan.a_vertical_cm) {
    return model_messages::auxiliary_radius_from_vertical_depth(f4(*plan.a_vertical_cm), f4(path.kickoff.y_cm),
                                                                format_shortest(plan.angle_deg), f4(path.radius_cm));
  }
  return model_messages::auxiliary_radius_from_measured_depth(f4(path.depths.a_cm), f4(path.kickoff.y_cm),
                                                              f4(path.radius_cm));
}

}  // namespace

void calculate_and_add_coordinates(RunRecord& record, bool drawn_straight, const std::optional<DrawnPathPlan>& plan,
                                   Console& console) {
  // Tested before the plan, so a straight well gets its own message even when no plan exists.
  if (drawn_straight) {
    console << msg::kStraightWellSkipsCoordinates << '\n';
    return;
  }
  if (!plan) {
    console << msg::kTrajectoryParametersMissing << '\n';
    return;
  }
  const PlannedPath& path = plan->path;
  // A plan without its own virtual point uses B, so both entries then show the same coordinates.
  const PathPoint virtual_point = plan->virtual_point.value_or(path.b);
  record.coordinate_calculations = {radius_line(*plan),
                                    model_messages::auxiliary_centre_at(point_text(path.centre)),
                                    model_messages::point_a_at(point_text(path.a)),
                                    model_messages::point_b_at(point_text(path.b)),
                                    model_messages::virtual_point_at(point_text(virtual_point)),
                                    model_messages::kickoff_point_at(point_text(path.kickoff))};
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

}  // namespace well
