#include <cmath>
#include <iostream>
#include <numbers>

#include "common/json_document.h"
#include "common/number_format.h"
#include "report/markdown_report_generator.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

// The build-up arc is drawn as a polyline through this many points of the
// auxiliary circle, both ends included.
constexpr int kArcPoints = 20;
constexpr double kTargetLabelOffsetCm = 0.1;

constexpr Color kPathRed{255, 0, 0};
constexpr Color kKickoffBlue{0, 0, 255};
constexpr Color kSideTrackOrange{255, 165, 0};  // CSS orange

std::string four(double value) { return format_fixed(value, 4); }
std::string point_text(double x, double y) { return "(" + four(x) + ", " + four(y) + ")cm"; }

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
std::vector<PlotPoint> build_up_arc(const TrajectoryGeometry& g) {
  std::vector<PlotPoint> points;
  points.reserve(kArcPoints);
  const double start = std::numbers::pi;
  const double stop = std::numbers::pi - g.deviation_angle_rad;
  const double step = (stop - start) / (kArcPoints - 1);
  for (int i = 0; i < kArcPoints; ++i) {
    const double phi = i == kArcPoints - 1 ? stop : start + i * step;
    points.push_back({g.aux_x + g.radius * std::cos(phi), g.aux_y + g.radius * std::sin(phi)});
  }
  return points;
}

void mark_target(Figure& ax, double x, double y, const std::string& letter) {
  ax.add_marker({x, y}, filled_circle(kPathRed, 6.0));
  ax.add_text({x + kTargetLabelOffsetCm, y}, letter,
              TextStyle{.size_pt = 8.0,
                        .weight = FontWeight::bold,
                        .color = colors::black,
                        .h_align = HorizontalAlignment::left,
                        .v_align = VerticalAlignment::center});
}

}  // namespace

std::optional<TrajectoryTrackResult> StratigraphyPlotter::draw_trajectory_design(
    Figure& ax, const PlotTable& deviation, const PlotTable& hole_sections, const PlotTable& casing_sections,
    double track_height_cm, std::optional<PlotPoint> virtual_point) {
  const TrajectorySettings settings = trajectory_settings();
  ShapeStyle frame;
  frame.fill = colors::white;
  frame.edge_color = colors::black;
  frame.edge_width_pt = 1.0;
  ax.add_rectangle({settings.track_left_cm(), 0.0}, trajectory_width_cm, track_height_cm, frame);

  const auto plan = plan_trajectory(settings, deviation);
  if (!plan) {
    std::cout << "❌ 井眼轨迹数据不完整\n";
    return std::nullopt;
  }
  const TrajectoryGeometry& g = plan->geometry;
  const bool straight = settings.is_straight();
  if (straight) {
    std::cout << "✓ 直井模式：造斜点设置为总井深 " << json_text(total_depth_m) << "m (映射深度: " << four(g.kickoff_depth)
              << "cm)\n";
  }

  ax.add_line({{g.origin_x, 0.0}, {g.origin_x, g.kickoff_depth}}, path_style());

  MarkdownReportGenerator* report = report_generator;
  if (report != nullptr) {
    report->add_coordinate_calculation("造斜点坐标 = " + point_text(g.origin_x, g.kickoff_depth));
    PlottingDetails details = report->plotting_details;
    details["kickoff_point"] = point_text(g.origin_x, g.kickoff_depth);
    report->set_plotting_details(details);
  }

  if (!straight) {
    const DeviationParameters& p = plan->parameters;
    if (plan->radius_from_vertical_depth) {
      const std::string line = "辅助圆半径 R = (" + four(*p.a_vertical_depth) + " - " + four(g.kickoff_depth) +
                               ") / sin(" + format_shortest(plan->angle_deg) + "°) = " + four(g.radius) + "cm";
      std::cout << "✓ " << line << "\n";
      if (report != nullptr) report->add_coordinate_calculation(line);
    } else {
      std::cout << "⚠️  未找到A点垂深，使用降级方法计算半径: " << four(g.radius) << "cm\n";
    }

    std::cout << "✓ 辅助圆圆心坐标 = " << point_text(g.aux_x, g.aux_y) << "\n";
    if (report != nullptr) {
      report->add_coordinate_calculation("辅助圆圆心坐标 = " + point_text(g.aux_x, g.aux_y));
      PlottingDetails details = report->plotting_details;
      details["auxiliary_center"] = point_text(g.aux_x, g.aux_y);
      details["auxiliary_radius"] = four(g.radius) + "cm";
      report->set_plotting_details(details);
    }

    std::cout << "✓ A点坐标 = " << point_text(g.a_x, g.a_y) << "\n";
    if (report != nullptr) {
      report->add_coordinate_calculation("A点坐标 = " + point_text(g.a_x, g.a_y));
      report->add_coordinate_calculation("B点坐标 = " + point_text(g.b_x, g.b_y));
    }

    ax.add_line(build_up_arc(g), path_style());
    ax.add_line({{g.a_x, g.a_y}, {g.b_x, g.b_y}}, path_style());
    ax.add_line({{g.b_x, g.b_y}, {g.extend_x, g.extend_y}}, path_style());

    mark_target(ax, g.a_x, g.a_y, "A");
    mark_target(ax, g.b_x, g.b_y, "B");
    if (p.real_kickoff_depth) {
      const PlotPoint at{g.origin_x, *p.real_kickoff_depth};
      if (is_side_tracking) {
        ax.add_marker(at, filled_circle(kSideTrackOrange, 4.0));
        MarkerStyle cross;
        cross.shape = MarkerShape::x_mark;
        cross.size_pt = 6.0;
        cross.edge_color = colors::black;
        cross.edge_width_pt = 1.0;
        ax.add_marker(at, cross);
      } else {
        ax.add_marker(at, filled_circle(kKickoffBlue, 4.0));
      }
    }
  }

  draw_wellbore(ax, hole_sections, g);
  draw_casing(ax, casing_sections, g);
  return TrajectoryTrackResult{g.a_y, g.kickoff_depth, virtual_point};
}

}  // namespace well
