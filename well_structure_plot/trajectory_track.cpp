/*
 * Draws the trajectory track from a plan worked out beforehand. draw_trajectory_design reports the
 * plan's figures on the console, strokes the vertical part, adds the bend, the tangent and the
 * markers for a well that is not straight, and then hands the same path to the wellbore, guide
 * line and casing drawings, so that they share one geometry. The frame is a separate call that
 * needs no plan. Coordinates are plot centimetres, with y growing downward from the surface.
 */
#include "well_structure_plot/trajectory_track.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "well_structure_plot/casing_drawing.h"
#include "well_structure_plot/messages.h"
#include "well_structure_plot/pilot_hole_guide_line.h"
#include "well_structure_plot/wellbore_drawing.h"

namespace well {
namespace {

namespace msg = plot_messages;

// The build-up arc is drawn as a polyline through this many points of the
// auxiliary circle, both ends included.
constexpr int kArcPoints = 20;
// Measured from the target's centre, not from the rim of its marker.
constexpr double kTargetLabelOffsetCm = 0.1;

constexpr Color kPathRed{255, 0, 0};
constexpr Color kKickoffBlue{0, 0, 255};
constexpr Color kSideTrackOrange{255, 165, 0};  // CSS orange

std::string four(double value) { return format_fixed(value, 4); }

void print_plan(const PlotLayout& layout, const TrajectoryPlan& plan, Console& console) {
  const PlannedPath& g = plan.path;
  // A straight well has no bend, so no radius, centre or target is reported for it.
  if (layout.is_straight()) {
    console << msg::straight_well_kickoff(layout.total_depth_text, four(g.kickoff.y_cm)) << '\n';
    return;
  }
  // This flag leads to a_tvd_cm being dereferenced without a test, so it may be true only when the
  // table gave a vertical depth for A.
  if (plan.path.radius_from_vertical_depth) {
    console << msg::auxiliary_radius(four(*plan.parameters.a_tvd_cm), four(g.kickoff.y_cm),
                                     format_shortest(plan.angle_deg), four(g.radius_cm))
            << '\n';
  } else {
    console << msg::radius_without_vertical_depth(four(g.radius_cm)) << '\n';
  }
  console << msg::auxiliary_centre(coordinate_text(g.centre.x_cm, g.centre.y_cm)) << '\n'
          << msg::point_a(coordinate_text(g.a.x_cm, g.a.y_cm)) << '\n';
}

LineStyle path_style() {
  LineStyle style;
  style.color = kPathRed;
  style.width_pt = 2.0;
  style.dash = DashStyle::dashed;
  return style;
}

MarkerStyle filled_circle(const Color& color, double size_pt) {
  MarkerStyle style;
  style.shape = MarkerShape::circle;
  style.size_pt = size_pt;
  style.face_color = color;
  style.edge_color = color;
  return style;
}

// From the kickoff point, heading straight down, to A at the inclination θ.
std::vector<PlotPoint> build_up_arc(const PlannedPath& g) {
  std::vector<PlotPoint> points;
  points.reserve(kArcPoints);
  // An angle of π is the point level with the centre and one radius to its left. Since y grows
  // downward, lowering the angle from there leads down and to the right: with θ = 90° the arc ends
  // at π/2, one radius straight below the centre.
  const double start = std::numbers::pi;
  const double stop = std::numbers::pi - g.theta_rad;
  // Twenty points leave 19 gaps, so θ = 57° gives steps of -3°.
  const double step = (stop - start) / (kArcPoints - 1);
  for (int i = 0; i < kArcPoints; ++i) {
    // The last point takes stop itself, because start + 19 * step can miss it by a rounding error.
    const double phi = i == kArcPoints - 1 ? stop : start + i * step;
    points.push_back({g.centre.x_cm + g.radius_cm * std::cos(phi), g.centre.y_cm + g.radius_cm * std::sin(phi)});
  }
  return points;
}

void mark_target(Figure& figure, PlotPoint at, const std::string& letter) {
  figure.add_marker(at, filled_circle(kPathRed, 6.0));
  // The letter keeps the marker's y because its alignment centres it vertically on that point.
  figure.add_text({at.x + kTargetLabelOffsetCm, at.y}, letter,
                  TextStyle{.size_pt = 8.0,
                            .weight = FontWeight::bold,
                            .color = colors::black,
                            .h_align = HorizontalAlignment::left,
                            .v_align = VerticalAlignment::center});
}

// The real kickoff point in blue, or the side-track point as an orange
// circle under a black cross.
void mark_kickoff(Figure& figure, PlotPoint at, bool side_tracking) {
  if (!side_tracking) {
    figure.add_marker(at, filled_circle(kKickoffBlue, 4.0));
    return;
  }
  figure.add_marker(at, filled_circle(kSideTrackOrange, 4.0));
  MarkerStyle cross;
  cross.shape = MarkerShape::x_mark;
  cross.size_pt = 6.0;
  cross.edge_color = colors::black;
  cross.edge_width_pt = 1.0;
  figure.add_marker(at, cross);
}

// Below the kickoff point: the arc, A–B, B–E and the markers.
void draw_deviated_path(Figure& figure, const PlotLayout& layout, const TrajectoryPlan& plan) {
  const PlannedPath& g = plan.path;
  figure.add_line(build_up_arc(g), path_style());
  figure.add_line({{g.a.x_cm, g.a.y_cm}, {g.b.x_cm, g.b.y_cm}}, path_style());
  figure.add_line({{g.b.x_cm, g.b.y_cm}, {g.extension.x_cm, g.extension.y_cm}}, path_style());
  mark_target(figure, {g.a.x_cm, g.a.y_cm}, "A");
  mark_target(figure, {g.b.x_cm, g.b.y_cm}, "B");
  // Without a real kickoff depth in the table neither kind of marker appears. The marker takes its
  // x from the vertical part and its y from the table, so it can stand away from the start of the
  // arc.
  if (const auto& real_kickoff = plan.parameters.real_kickoff_cm) {
    mark_kickoff(figure, {g.kickoff.x_cm, *real_kickoff}, layout.is_side_tracking);
  }
}

}  // namespace

void draw_trajectory_frame(Figure& figure, const PlotLayout& layout, const TrackFrame& frame) {
  figure.add_rectangle({layout.trajectory_left_cm(), 0.0}, frame.width_cm, frame.height_cm,
                       ShapeStyle{.fill = colors::white, .edge_color = colors::black, .edge_width_pt = 1.0});
}

void draw_trajectory_design(Figure& figure, const PlotLayout& layout, const LoadedWell& well,
                            const std::optional<TrajectoryPlan>& plan, Console& console) {
  // Without a path there is nothing to draw; the plot's failure says why.
  if (!plan) return;
  const PlannedPath& g = plan->path;
  print_plan(layout, *plan, console);
  // For a straight well this line, from the surface to the mapped total depth, is the whole path.
  figure.add_line({{g.kickoff.x_cm, 0.0}, {g.kickoff.x_cm, g.kickoff.y_cm}}, path_style());
  if (!layout.is_straight()) draw_deviated_path(figure, layout, *plan);

  draw_wellbore(figure, layout, well.hole_sections, g, console);
  draw_pilot_hole_guide_line(figure, layout, well, g, console);
  draw_casing(figure, well.casing_sections, g, well.hole_sections);
}

}  // namespace well
