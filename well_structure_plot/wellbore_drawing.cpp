#include "well_structure_plot/wellbore_drawing.h"

#include <vector>

#include "well_structure_plot/messages.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

LineStyle hole_wall_style(bool round_caps) {
  LineStyle style;
  style.color = parse_color("gray");
  style.width_pt = kHoleWallWidthPt;
  style.round_caps = round_caps;
  return style;
}

void draw_walls(Figure& figure, const StretchWalls& walls) {
  const LineStyle style = hole_wall_style(walls.below_kickoff);
  figure.add_line(walls.first, style);
  figure.add_line(walls.second, style);
}

}  // namespace

void draw_wellbore(Figure& figure, const PlotLayout& layout, const std::vector<BoreInterval>& hole_sections,
                   const PlannedPath& geometry, Console& console) {
  std::vector<std::vector<StretchWalls>> sections;
  for (const BoreSection& section : bore_sections(hole_sections)) {
    sections.push_back(walls_along_path(geometry, stretches_along_path(geometry, section)));
  }
  // Every section's vertical walls first, then the walls below the kickoff point.
  for (const auto& section : sections) {
    for (const StretchWalls& walls : section) {
      if (!walls.below_kickoff) draw_walls(figure, walls);
    }
  }
  if (layout.is_straight()) {
    console << plot_messages::kStraightWellStopsAtKickoff << '\n';
    return;
  }
  // Below the kickoff point each section follows the path over its own
  // depths (the arc's wall on the centre's side first).
  for (const auto& section : sections) {
    for (const StretchWalls& walls : section) {
      if (walls.below_kickoff) draw_walls(figure, walls);
    }
  }
}

}  // namespace well
