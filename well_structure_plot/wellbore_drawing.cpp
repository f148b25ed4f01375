#include "well_structure_plot/wellbore_drawing.h"

#include <vector>

#include "well_structure_plot/messages.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

LineStyle hole_wall_style(bool round_caps) {
  LineStyle style;
  style.color = parse_color("gray");
  style.width_pt = 1.0;
  style.round_caps = round_caps;
  return style;
}

void draw_vertical_wellbore_section(Figure& figure, double center_x, const BoreSection& part) {
  const SideWalls walls = vertical_walls(center_x, part.top, part.bottom, part.width / 2.0);
  figure.add_line(walls.left, hole_wall_style(false));
  figure.add_line(walls.right, hole_wall_style(false));
}

// A section's parts below the kickoff point: along the arc (the wall on the
// centre's side first), then beyond A.
void draw_below_kickoff(Figure& figure, const PlannedPath& geometry, const PathStretches& stretches) {
  const LineStyle style = hole_wall_style(true);
  if (stretches.arc) {
    const ArcWalls walls = arc_walls(geometry, *stretches.arc);
    figure.add_line(walls.inner, style);
    figure.add_line(walls.outer, style);
  }
  if (stretches.straight) {
    const SideWalls walls = straight_walls(geometry, *stretches.straight);
    figure.add_line(walls.left, style);
    figure.add_line(walls.right, style);
  }
}

}  // namespace

void draw_wellbore(Figure& figure, const PlotLayout& layout, const PlotTable& hole_sections,
                   const PlannedPath& geometry, Console& console) {
  const std::vector<BoreSection> sections = read_bore_sections(hole_sections, column::kMappedDiameter_cm);
  for (const BoreSection& section : sections) {
    if (const auto vertical = stretches_along_path(geometry, section).vertical) {
      draw_vertical_wellbore_section(figure, geometry.kickoff.x_cm, *vertical);
    }
  }

  if (layout.is_straight()) {
    console << plot_messages::kStraightWellStopsAtKickoff << '\n';
    return;
  }
  // Below the kickoff point each section follows the path over its own
  // depths; without a hole table no hole is drawn.
  for (const BoreSection& section : sections) draw_below_kickoff(figure, geometry, stretches_along_path(geometry, section));
}

}  // namespace well
