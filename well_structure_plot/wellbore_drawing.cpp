#include "well_structure_plot/stratigraphy_plotter.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

const std::string kHoleWidthColumn = "映射直径_cm";

// Width of the bore below the kickoff point when the table gives no section.
constexpr double kDefaultBoreWidth = 0.1;

LineStyle hole_wall_style(bool round_caps) {
  LineStyle style;
  style.color = parse_color("gray");
  style.width_pt = 1.0;
  style.round_caps = round_caps;
  return style;
}

}  // namespace

void StratigraphyPlotter::draw_wellbore(Figure& ax, const PlotTable& hole_sections,
                                        const TrajectoryGeometry& geometry) const {
  const std::vector<BoreSection> sections = read_bore_sections(hole_sections, kHoleWidthColumn);
  const double kickoff = geometry.kickoff_depth;
  // Below the kickoff point the hole is drawn as one bore of the deepest
  // section's size; the sections above keep their own sizes.
  const double bore_width = sections.empty() ? kDefaultBoreWidth : sections.back().width;

  for (const BoreSection& section : sections) {
    if (section.bottom <= kickoff) {
      draw_vertical_wellbore_section(ax, geometry.origin_x, section.top, section.bottom, section.width);
    } else if (section.top < kickoff) {
      draw_vertical_wellbore_section(ax, geometry.origin_x, section.top, kickoff, section.width);
    }
  }

  if (well_type == kStraightWell) {
    std::cout << "✓ 直井模式：不绘制造斜点以下的井筒内容\n";
  } else {
    const double arc_bottom = std::max(geometry.a_y, kickoff);
    std::optional<ArcEndPoints> arc_ends;
    if (arc_bottom > kickoff) {
      arc_ends = draw_curved_wellbore_section(ax, geometry.aux_x, geometry.aux_y, geometry.radius, kickoff,
                                              arc_bottom, bore_width);
    }
    if (is_horizontal_well) {
      if (arc_ends) draw_horizontal_wellbore_extension(ax, *arc_ends, geometry.extend_x);
    } else if (geometry.extend_y > arc_bottom) {
      draw_inclined_wellbore_section(ax, geometry.a_x, geometry.a_y, geometry.b_x, geometry.b_y, geometry.extend_x,
                                     geometry.extend_y, arc_bottom, geometry.extend_y, bore_width,
                                     geometry.deviation_angle_rad);
    }
  }

  draw_pilot_hole_guide_line(ax, geometry);
}

void StratigraphyPlotter::draw_vertical_wellbore_section(Figure& ax, double center_x, double top_depth,
                                                         double bottom_depth, double diameter) const {
  const SideWalls walls = vertical_walls(center_x, top_depth, bottom_depth, diameter / 2.0);
  const LineStyle style = hole_wall_style(false);
  ax.add_line(walls.left, style);
  ax.add_line(walls.right, style);
}

ArcEndPoints StratigraphyPlotter::draw_curved_wellbore_section(Figure& ax, double aux_x, double aux_y, double radius,
                                                               double top_depth, double bottom_depth,
                                                               double diameter) const {
  const ArcWalls walls = arc_walls({aux_x, aux_y}, radius, top_depth, bottom_depth, diameter / 2.0);
  const LineStyle style = hole_wall_style(true);
  ax.add_line(walls.inner, style);
  ax.add_line(walls.outer, style);
  return {walls.inner.back(), walls.outer.back()};
}

void StratigraphyPlotter::draw_horizontal_wellbore_extension(Figure& ax, const ArcEndPoints& arc_ends,
                                                             double target_x) const {
  const LineStyle style = hole_wall_style(true);
  for (const PlotPoint& end : {arc_ends.inner, arc_ends.outer}) {
    if (const auto wall = horizontal_wall(end, target_x)) ax.add_line({wall->begin(), wall->end()}, style);
  }
}

void StratigraphyPlotter::draw_inclined_wellbore_section(Figure& ax, double a_x, double a_y, double b_x, double b_y,
                                                         double extend_x, double extend_y, double top_depth,
                                                         double bottom_depth, double diameter,
                                                         double deviation_angle_rad) const {
  const StraightPath path{{a_x, a_y}, {b_x, b_y}, {extend_x, extend_y}};
  const SideWalls walls = inclined_walls(path, top_depth, bottom_depth, diameter / 2.0, deviation_angle_rad);
  const LineStyle style = hole_wall_style(true);
  ax.add_line(walls.left, style);
  ax.add_line(walls.right, style);
}

}  // namespace well
