#include "well_structure_plot/wellbore_drawing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

// Width of the bore below the kickoff point when the table gives no section.
constexpr double kDefaultBoreWidth = 0.1;

LineStyle hole_wall_style(bool round_caps) {
  LineStyle style;
  style.color = parse_color("gray");
  style.width_pt = 1.0;
  style.round_caps = round_caps;
  return style;
}

void draw_walls(Figure& figure, const SideWalls& walls, const LineStyle& style) {
  figure.add_line(walls.left, style);
  figure.add_line(walls.right, style);
}

void draw_vertical_wellbore_section(Figure& figure, double center_x, const BoreSection& part) {
  draw_walls(figure, vertical_walls(center_x, part.top, part.bottom, part.width / 2.0), hole_wall_style(false));
}

ArcEndPoints draw_curved_wellbore_section(Figure& figure, const TrajectoryGeometry& geometry, const BoreSection& part) {
  const ArcWalls walls = planned_arc_walls(geometry, part);
  const LineStyle style = hole_wall_style(true);
  figure.add_line(walls.inner, style);
  figure.add_line(walls.outer, style);
  return {walls.inner.back(), walls.outer.back()};
}

void draw_horizontal_wellbore_extension(Figure& figure, const ArcEndPoints& arc_ends, double target_x) {
  const LineStyle style = hole_wall_style(true);
  for (const PlotPoint& end : {arc_ends.inner, arc_ends.outer}) {
    if (const auto wall = horizontal_wall(end, target_x)) figure.add_line({wall->begin(), wall->end()}, style);
  }
}

void draw_inclined_wellbore_section(Figure& figure, const TrajectoryGeometry& geometry, const BoreSection& part) {
  draw_walls(figure, planned_inclined_walls(geometry, part), hole_wall_style(true));
}

// The one bore below the kickoff point, along the arc and on beyond A.
void draw_bore_below_kickoff(Figure& figure, const PlotLayout& layout, const TrajectoryGeometry& geometry,
                             double bore_width) {
  const double kickoff = geometry.kickoff_depth;
  const double arc_bottom = std::max(geometry.a_y, kickoff);
  std::optional<ArcEndPoints> arc_ends;
  if (arc_bottom > kickoff) {
    arc_ends = draw_curved_wellbore_section(figure, geometry, {kickoff, arc_bottom, bore_width});
  }
  if (layout.is_horizontal_well) {
    if (arc_ends) draw_horizontal_wellbore_extension(figure, *arc_ends, geometry.extend_x);
  } else if (geometry.extend_y > arc_bottom) {
    draw_inclined_wellbore_section(figure, geometry, {arc_bottom, geometry.extend_y, bore_width});
  }
}

}  // namespace

void draw_wellbore(Figure& figure, const PlotLayout& layout, const PlotTable& hole_sections,
                   const TrajectoryGeometry& geometry, Console& console) {
  const std::vector<BoreSection> sections = read_bore_sections(hole_sections, column::kMappedDiameter_cm);
  const double kickoff = geometry.kickoff_depth;
  for (const BoreSection& section : sections) {
    if (section.bottom <= kickoff) {
      draw_vertical_wellbore_section(figure, geometry.origin_x, section);
    } else if (section.top < kickoff) {
      draw_vertical_wellbore_section(figure, geometry.origin_x, {section.top, kickoff, section.width});
    }
  }

  if (layout.is_straight()) {
    console << "✓ 直井模式：不绘制造斜点以下的井筒内容\n";
    return;
  }
  // Below the kickoff point the hole is drawn as one bore of the deepest
  // section's size; the sections above keep their own sizes.
  draw_bore_below_kickoff(figure, layout, geometry, sections.empty() ? kDefaultBoreWidth : sections.back().width);
}

}  // namespace well
