#include "well_structure_plot/stratigraphy_plotter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "drawing/palettes.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

const std::string kCasingWidthColumn = "映射外径_cm";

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

}  // namespace

std::vector<Color> StratigraphyPlotter::get_casing_colors(std::size_t string_count) const {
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

void StratigraphyPlotter::draw_casing(Figure& ax, const PlotTable& casing_sections,
                                      const TrajectoryGeometry& geometry) const {
  const std::vector<BoreSection> strings = read_bore_sections(casing_sections, kCasingWidthColumn);
  if (strings.empty()) return;
  const std::vector<Color> colors = get_casing_colors(strings.size());
  const double kickoff = geometry.kickoff_depth;
  const bool straight = well_type == kStraightWell;

  // Only the last string of a deviated or horizontal well goes on below the
  // kickoff point, along the arc and then the straight or level section, to
  // the end of the drawn path; its head sits there, not on its vertical part.
  const auto draw_along_trajectory = [&](double from_depth, const BoreSection& string, const Color& color) {
    std::optional<ArcEndPoints> arc_ends;
    if (from_depth < geometry.a_y) {
      arc_ends = draw_curved_casing_section(ax, geometry.aux_x, geometry.aux_y, geometry.radius, from_depth,
                                            geometry.a_y, string.width, color);
    }
    if (is_horizontal_well) {
      if (arc_ends) draw_horizontal_casing_extension(ax, *arc_ends, geometry.extend_x, color, true);
      return;
    }
    const double straight_top = std::max(geometry.a_y, from_depth);
    if (geometry.extend_y > straight_top) {
      draw_inclined_casing_section(ax, geometry.a_x, geometry.a_y, geometry.b_x, geometry.b_y, geometry.extend_x,
                                   geometry.extend_y, straight_top, geometry.extend_y, string.width,
                                   geometry.deviation_angle_rad, color, true);
    }
  };

  for (std::size_t i = 0; i < strings.size(); ++i) {
    const BoreSection& string = strings[i];
    const Color& color = colors[i];
    const bool last = i + 1 == strings.size();
    const bool hung = string.top > 0.0;
    const bool with_head = straight || !last;
    const double fill_top = hung ? string.top : 0.0;
    const bool follows_trajectory = last && !straight;

    if (string.bottom <= kickoff) {
      draw_vertical_casing_section(ax, geometry.origin_x, string.top, string.bottom, string.width, color, with_head);
      if (hung) draw_hanger(ax, geometry.origin_x, string.top, string.width, color);
      if (with_head) draw_casing_head_filling(ax, geometry.origin_x, string.bottom, fill_top, string.width, color);
    } else if (string.top < kickoff) {
      draw_vertical_casing_section(ax, geometry.origin_x, string.top, kickoff, string.width, color, with_head);
      if (hung) draw_hanger(ax, geometry.origin_x, string.top, string.width, color);
      if (with_head) draw_casing_head_filling(ax, geometry.origin_x, kickoff, fill_top, string.width, color);
      if (follows_trajectory) draw_along_trajectory(kickoff, string, color);
    } else if (follows_trajectory) {
      draw_along_trajectory(string.top, string, color);
    }
  }
}

void StratigraphyPlotter::draw_vertical_casing_section(Figure& ax, double center_x, double top_depth,
                                                       double bottom_depth, double diameter, const Color& color,
                                                       bool draw_head) const {
  const SideWalls walls = vertical_walls(center_x, top_depth, bottom_depth, diameter / 2.0);
  const LineStyle style = casing_wall_style(color, false);
  ax.add_line(walls.left, style);
  ax.add_line(walls.right, style);
  if (!draw_head) return;
  const double left_x = walls.left.front().x;
  const double right_x = walls.right.front().x;
  const double b = bottom_depth;
  ax.add_polygon({{left_x, b}, {left_x - kHeadLeg, b}, {left_x, b - kHeadLeg}}, head_style(color));
  ax.add_polygon({{right_x, b}, {right_x + kHeadLeg, b}, {right_x, b - kHeadLeg}}, head_style(color));
}

void StratigraphyPlotter::draw_hanger(Figure& ax, double center_x, double depth, double diameter,
                                      const Color& color) const {
  const double half_width = diameter / 2.0;
  ShapeStyle style;
  style.fill = color;
  style.edge_color = color;
  style.edge_width_pt = kHangerEdgeWidthPt;
  style.opacity = kHangerOpacity;
  const double square_top = depth - kHangerSide / 2.0;
  ax.add_rectangle({center_x - half_width - kHangerSide, square_top}, kHangerSide, kHangerSide, style);
  ax.add_rectangle({center_x + half_width, square_top}, kHangerSide, kHangerSide, style);
}

void StratigraphyPlotter::draw_casing_head_filling(Figure& ax, double center_x, double casing_bottom_depth,
                                                   double fill_top_depth, double diameter, const Color& color) const {
  const double half_width = diameter / 2.0;
  // Rows every 0.1 from the top, the last one less than a row above the bottom.
  const std::size_t rows =
      checked_sample_count(std::ceil((casing_bottom_depth - fill_top_depth) / kFillingRowSpacing));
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
      const double y = fill_top_depth + static_cast<double>(k) * kFillingRowSpacing;
      ax.add_marker({wall_x, y}, dot);
      ax.add_marker({wall_x + outward, y}, dot);
    }
  }
}

ArcEndPoints StratigraphyPlotter::draw_curved_casing_section(Figure& ax, double aux_x, double aux_y, double radius,
                                                             double top_depth, double bottom_depth, double diameter,
                                                             const Color& color) const {
  const ArcWalls walls = arc_walls({aux_x, aux_y}, radius, top_depth, bottom_depth, diameter / 2.0);
  const LineStyle style = casing_wall_style(color, true);
  ax.add_line(walls.inner, style);
  ax.add_line(walls.outer, style);
  return {walls.inner.back(), walls.outer.back()};
}

void StratigraphyPlotter::draw_inclined_casing_section(Figure& ax, double a_x, double a_y, double b_x, double b_y,
                                                       double extend_x, double extend_y, double top_depth,
                                                       double bottom_depth, double diameter,
                                                       double deviation_angle_rad, const Color& color,
                                                       bool draw_head) const {
  const StraightPath path{{a_x, a_y}, {b_x, b_y}, {extend_x, extend_y}};
  const SideWalls walls = inclined_walls(path, top_depth, bottom_depth, diameter / 2.0, deviation_angle_rad);
  const LineStyle style = casing_wall_style(color, true);
  ax.add_line(walls.left, style);
  ax.add_line(walls.right, style);
  if (!draw_head) return;
  if (auto head = wall_end_head(walls.left, +1.0)) ax.add_polygon(std::move(*head), head_style(color));
  if (auto head = wall_end_head(walls.right, -1.0)) ax.add_polygon(std::move(*head), head_style(color));
}

void StratigraphyPlotter::draw_horizontal_casing_extension(Figure& ax, const ArcEndPoints& arc_ends,
                                                           double target_x, const Color& color,
                                                           bool draw_head) const {
  const LineStyle style = casing_wall_style(color, true);
  const auto upper = horizontal_wall(arc_ends.inner, target_x);
  const auto lower = horizontal_wall(arc_ends.outer, target_x);
  if (upper) ax.add_line({upper->begin(), upper->end()}, style);
  if (lower) ax.add_line({lower->begin(), lower->end()}, style);
  if (!draw_head) return;
  // Each head stands outside the pipe at its far end: above the upper wall,
  // below the lower one.
  if (upper) {
    const double y = arc_ends.inner.y;
    ax.add_polygon({{target_x, y}, {target_x - kHeadLeg, y}, {target_x, y - kHeadLeg}}, head_style(color));
  }
  if (lower) {
    const double y = arc_ends.outer.y;
    ax.add_polygon({{target_x, y}, {target_x - kHeadLeg, y}, {target_x, y + kHeadLeg}}, head_style(color));
  }
}

}  // namespace well
