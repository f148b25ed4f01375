#include "well_structure_plot/casing_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "drawing/palettes.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

// One colour per string for up to twenty strings; beyond that the strings
// share the colours of a qualitative palette in order.
constexpr const auto& kCasingPalette = kBrightPalette;

constexpr double kWallWidthPt = 1.5;
constexpr double kHeadLeg = 0.1;
constexpr double kHeadEdgeWidthPt = 0.5;
constexpr double kHangerSide = 0.15;
constexpr double kHangerEdgeWidthPt = 1.0;
constexpr double kHangerOpacity = 0.8;
constexpr double kFillingRowSpacing = 0.1;
// Two dot columns per band: on the wall and one step outward.
constexpr double kFillingColumnSpacing = 0.05;
constexpr double kFillingDotSizePt = 1.0;
constexpr double kFillingOpacity = 0.6;

// How one string is drawn: its colour, and whether the lower end of the
// part being drawn carries the string's head.
struct CasingPen {
  Color color;
  bool draw_head = true;
};

LineStyle casing_wall_style(const Color& color, bool round_caps) {
  LineStyle style;
  style.color = color;
  style.width_pt = kWallWidthPt;
  style.round_caps = round_caps;
  return style;
}

ShapeStyle head_style(const Color& color) {
  ShapeStyle style;
  style.fill = color;
  style.edge_color = color;
  style.edge_width_pt = kHeadEdgeWidthPt;
  return style;
}

PlotPoint offset(PlotPoint from, double dx, double dy) { return {from.x + dx, from.y + dy}; }

// The head at the lower end of a straight wall: a right triangle with one leg
// back along the wall and one at right angles outward. `outward_sign` turns
// the left-hand normal of the wall's direction (+1 for the left wall) round.
std::optional<std::vector<PlotPoint>> wall_end_head(const std::vector<PlotPoint>& wall, double outward_sign) {
  if (wall.size() < 2) return std::nullopt;
  const PlotPoint end = wall.back();
  const PlotPoint before = wall[wall.size() - 2];
  const double length = std::hypot(end.x - before.x, end.y - before.y);
  if (length == 0.0 || !std::isfinite(length)) return std::nullopt;
  const double tx = (end.x - before.x) / length;
  const double ty = (end.y - before.y) / length;
  return std::vector<PlotPoint>{end, offset(end, outward_sign * -ty * kHeadLeg, outward_sign * tx * kHeadLeg),
                                offset(end, -tx * kHeadLeg, -ty * kHeadLeg)};
}

void draw_vertical_casing_section(Figure& figure, double center_x, const BoreSection& part, const CasingPen& pen) {
  const SideWalls walls = vertical_walls(center_x, part.top, part.bottom, part.width / 2.0);
  const LineStyle style = casing_wall_style(pen.color, false);
  figure.add_line(walls.left, style);
  figure.add_line(walls.right, style);
  if (!pen.draw_head) return;
  const double left_x = walls.left.front().x;
  const double right_x = walls.right.front().x;
  const double b = part.bottom;
  figure.add_polygon({{left_x, b}, {left_x - kHeadLeg, b}, {left_x, b - kHeadLeg}}, head_style(pen.color));
  figure.add_polygon({{right_x, b}, {right_x + kHeadLeg, b}, {right_x, b - kHeadLeg}}, head_style(pen.color));
}

// A square just outside each wall, centred on the depth the string hangs from.
void draw_hanger(Figure& figure, double center_x, double depth, double diameter, const Color& color) {
  const double half_width = diameter / 2.0;
  ShapeStyle style;
  style.fill = color;
  style.edge_color = color;
  style.edge_width_pt = kHangerEdgeWidthPt;
  style.opacity = kHangerOpacity;
  const double square_top = depth - kHangerSide / 2.0;
  figure.add_rectangle({center_x - half_width - kHangerSide, square_top}, kHangerSide, kHangerSide, style);
  figure.add_rectangle({center_x + half_width, square_top}, kHangerSide, kHangerSide, style);
}

// Dots down the outside of both walls from the top of `filled` to less than
// a row above its bottom (the string's lower end).
void draw_casing_head_filling(Figure& figure, double center_x, const BoreSection& filled, const Color& color) {
  const double half_width = filled.width / 2.0;
  // Rows every 0.1 from the top, the last one less than a row above the bottom.
  const std::size_t rows = checked_sample_count(std::ceil((filled.bottom - filled.top) / kFillingRowSpacing));
  MarkerStyle dot;
  dot.shape = MarkerShape::circle;
  dot.size_pt = kFillingDotSizePt;
  dot.face_color = color;
  dot.edge_color = color;
  dot.opacity = kFillingOpacity;
  // Left band outward to the left, then right band outward to the right.
  for (const auto& [wall_x, outward] : {std::pair{center_x - half_width, -kFillingColumnSpacing},
                                        std::pair{center_x + half_width, kFillingColumnSpacing}}) {
    for (std::size_t k = 0; k < rows; ++k) {
      const double y = filled.top + static_cast<double>(k) * kFillingRowSpacing;
      figure.add_marker({wall_x, y}, dot);
      figure.add_marker({wall_x + outward, y}, dot);
    }
  }
}

ArcEndPoints draw_curved_casing_section(Figure& figure, const TrajectoryGeometry& geometry, const BoreSection& part,
                                        const Color& color) {
  const ArcWalls walls = planned_arc_walls(geometry, part);
  const LineStyle style = casing_wall_style(color, true);
  figure.add_line(walls.inner, style);
  figure.add_line(walls.outer, style);
  return {walls.inner.back(), walls.outer.back()};
}

void draw_inclined_casing_section(Figure& figure, const TrajectoryGeometry& geometry, const BoreSection& part,
                                  const CasingPen& pen) {
  const SideWalls walls = planned_inclined_walls(geometry, part);
  const LineStyle style = casing_wall_style(pen.color, true);
  figure.add_line(walls.left, style);
  figure.add_line(walls.right, style);
  if (!pen.draw_head) return;
  if (auto head = wall_end_head(walls.left, +1.0)) figure.add_polygon(std::move(*head), head_style(pen.color));
  if (auto head = wall_end_head(walls.right, -1.0)) figure.add_polygon(std::move(*head), head_style(pen.color));
}

void draw_horizontal_casing_extension(Figure& figure, const ArcEndPoints& arc_ends, double target_x,
                                      const CasingPen& pen) {
  const LineStyle style = casing_wall_style(pen.color, true);
  const auto upper = horizontal_wall(arc_ends.inner, target_x);
  const auto lower = horizontal_wall(arc_ends.outer, target_x);
  if (upper) figure.add_line({upper->begin(), upper->end()}, style);
  if (lower) figure.add_line({lower->begin(), lower->end()}, style);
  if (!pen.draw_head) return;
  // Each head stands outside the pipe at its far end: above the upper wall,
  // below the lower one.
  if (upper) {
    const double y = arc_ends.inner.y;
    figure.add_polygon({{target_x, y}, {target_x - kHeadLeg, y}, {target_x, y - kHeadLeg}}, head_style(pen.color));
  }
  if (lower) {
    const double y = arc_ends.outer.y;
    figure.add_polygon({{target_x, y}, {target_x - kHeadLeg, y}, {target_x, y + kHeadLeg}}, head_style(pen.color));
  }
}

// The part of a string above the kickoff point, down to `bottom`: walls,
// the hanger of a string hung below the surface and, with a head, the
// filling from the hanger (or the surface) down.
void draw_vertical_part(Figure& figure, double center_x, const BoreSection& string, double bottom,
                        const CasingPen& pen) {
  draw_vertical_casing_section(figure, center_x, {string.top, bottom, string.width}, pen);
  const bool hung = string.top > 0.0;
  if (hung) draw_hanger(figure, center_x, string.top, string.width, pen.color);
  if (pen.draw_head) {
    draw_casing_head_filling(figure, center_x, {hung ? string.top : 0.0, bottom, string.width}, pen.color);
  }
}

// The last string of a deviated or horizontal well from `from_depth` along
// the arc, then the straight or level section, to the end of the drawn path;
// its head sits there, not on its vertical part.
void draw_along_trajectory(Figure& figure, const PlotLayout& layout, const TrajectoryGeometry& geometry,
                           const BoreSection& string, double from_depth, const Color& color) {
  std::optional<ArcEndPoints> arc_ends;
  if (from_depth < geometry.a_y) {
    arc_ends = draw_curved_casing_section(figure, geometry, {from_depth, geometry.a_y, string.width}, color);
  }
  if (layout.is_horizontal_well) {
    if (arc_ends) draw_horizontal_casing_extension(figure, *arc_ends, geometry.extend_x, {color, true});
    return;
  }
  const double straight_top = std::max(geometry.a_y, from_depth);
  if (geometry.extend_y > straight_top) {
    draw_inclined_casing_section(figure, geometry, {straight_top, geometry.extend_y, string.width}, {color, true});
  }
}

}  // namespace

std::vector<Color> get_casing_colors(std::size_t string_count) {
  std::vector<Color> colors;
  colors.reserve(string_count);
  for (std::size_t i = 0; i < string_count; ++i) {
    if (string_count <= kCasingPalette.size()) {
      colors.push_back(parse_color(kCasingPalette[i]));
    } else {
      colors.push_back(parse_color(kColorBrewerSet2[kColorBrewerSet2.size() * i / string_count]));
    }
  }
  return colors;
}

void draw_casing(Figure& figure, const PlotLayout& layout, const PlotTable& casing_sections,
                 const TrajectoryGeometry& geometry) {
  const std::vector<BoreSection> strings = read_bore_sections(casing_sections, column::kMappedOuterDiameter_cm);
  if (strings.empty()) return;
  const std::vector<Color> colors = get_casing_colors(strings.size());
  const double kickoff = geometry.kickoff_depth;
  const double center_x = geometry.origin_x;

  for (std::size_t i = 0; i < strings.size(); ++i) {
    const BoreSection& string = strings[i];
    const bool last = i + 1 == strings.size();
    // Only the last string of a deviated or horizontal well goes on below
    // the kickoff point; every other string has its head on its vertical part.
    const bool follows_trajectory = last && !layout.is_straight();
    const CasingPen pen{colors[i], !follows_trajectory};

    if (string.bottom <= kickoff) {
      draw_vertical_part(figure, center_x, string, string.bottom, pen);
    } else if (string.top < kickoff) {
      draw_vertical_part(figure, center_x, string, kickoff, pen);
      if (follows_trajectory) draw_along_trajectory(figure, layout, geometry, string, kickoff, pen.color);
    } else if (follows_trajectory) {
      draw_along_trajectory(figure, layout, geometry, string, string.top, pen.color);
    }
  }
}

}  // namespace well
