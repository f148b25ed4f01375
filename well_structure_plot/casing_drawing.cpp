#include "well_structure_plot/casing_drawing.h"

#include <utility>
#include <cmath>
#include <optional>
#include <vector>

#include "drawing/coordinates.h"
#include "drawing/palettes.h"
#include "well_structure_plot/wall_geometry.h"
#include "well_structure_plot/wellbore_drawing.h"

namespace well {
namespace {

// One colour per string for up to twenty strings, the first eleven at least
// ΔE 30 apart so that a note's colour names its string; beyond twenty the
// strings share the colours of a qualitative palette in order.
constexpr const auto& kCasingPalette = kDistinctPalette;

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

ShapeStyle hanger_style(const Color& color) {
  ShapeStyle style;
  style.fill = color;
  style.edge_color = color;
  style.edge_width_pt = kHangerEdgeWidthPt;
  style.opacity = kHangerOpacity;
  return style;
}

PlotPoint moved(PlotPoint from, PlotPoint unit, double distance) {
  return {from.x + distance * unit.x, from.y + distance * unit.y};
}

// The unit vector from the path's point out to a wall's point; where the
// string has no width, the left-hand normal of the path (turned round for
// the right wall).
PlotPoint outward(PlotPoint wall, PlotPoint centre, PlotPoint direction, double side) {
  const double dx = wall.x - centre.x;
  const double dy = wall.y - centre.y;
  const double length = std::hypot(dx, dy);
  if (length > 0.0 && std::isfinite(length)) return {dx / length, dy / length};
  return {side * -direction.y, side * direction.x};
}

// Where a string's walls end or begin: both wall points, the path's point
// between them and the path's direction there.
struct WallEnds {
  PlotPoint left;
  PlotPoint right;
  PlotPoint centre;
  PlotPoint direction;
};

// The shoe: below each wall's end a right triangle outside the pipe, one leg
// 0.1 back along the path (no farther than the string reaches, so a
// conductor's shoe stays below the surface), the other 0.1 outward at right
// angles.
void draw_shoe(Figure& figure, const WallEnds& end, double back_cm, const Color& color) {
  for (const auto& [wall, side] : {std::pair{end.left, 1.0}, std::pair{end.right, -1.0}}) {
    const PlotPoint out = outward(wall, end.centre, end.direction, side);
    figure.add_polygon({wall, moved(wall, out, kHeadLeg), moved(wall, end.direction, -back_cm)}, head_style(color));
  }
}

// The hanger of a string hung below the surface: a square just outside each
// wall, centred on the depth it hangs from; turned with the path where that
// depth lies below the kickoff point.
void draw_hanger(Figure& figure, const WallEnds& top, const Color& color) {
  const bool vertical = top.direction.x == 0.0;
  for (const auto& [wall, side] : {std::pair{top.left, 1.0}, std::pair{top.right, -1.0}}) {
    if (vertical) {
      const double left = side > 0.0 ? wall.x - kHangerSide : wall.x;
      figure.add_rectangle({left, wall.y - kHangerSide / 2.0}, kHangerSide, kHangerSide, hanger_style(color));
      continue;
    }
    const PlotPoint out = outward(wall, top.centre, top.direction, side);
    const PlotPoint back = moved(wall, top.direction, -kHangerSide / 2.0);
    const PlotPoint ahead = moved(wall, top.direction, kHangerSide / 2.0);
    figure.add_polygon({back, ahead, moved(ahead, out, kHangerSide), moved(back, out, kHangerSide)},
                       hanger_style(color));
  }
}

// The path's points over a string's drawn stretches, as its walls bend:
// the ends of the vertical part, kArcSampleCount points on the arc, the ends
// of the straight part.
std::vector<PathStation> stations_along(const PlannedPath& geometry, const PathStretches& stretches) {
  std::vector<double> depths;
  if (const auto& vertical = stretches.vertical) depths = {std::max(vertical->top, 0.0), vertical->bottom};
  if (const auto& arc = stretches.arc) {
    for (double depth : evenly_spaced(arc->top, arc->bottom, kArcSampleCount)) depths.push_back(depth);
  }
  if (const auto& straight = stretches.straight) {
    depths.push_back(straight->top);
    depths.push_back(straight->bottom);
  }
  std::vector<PathStation> stations;
  for (std::size_t i = 0; i < depths.size(); ++i) {
    if (i > 0 && depths[i] == depths[i - 1]) continue;  // where one stretch meets the next
    stations.push_back(station_at_measured_depth(geometry, depths[i]));
  }
  return stations;
}

// Where a polyline crosses itself, the loop between is cut out and the two
// segments meet at the crossing: on the inside of a build-up tighter than
// the offset, the offset line would run back up and round.
std::vector<PlotPoint> without_loops(std::vector<PlotPoint> points) {
  const auto cross = [](PlotPoint a, PlotPoint b, PlotPoint c, PlotPoint d) -> std::optional<PlotPoint> {
    const double rx = b.x - a.x;
    const double ry = b.y - a.y;
    const double sx = d.x - c.x;
    const double sy = d.y - c.y;
    const double denominator = rx * sy - ry * sx;
    if (denominator == 0.0) return std::nullopt;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denominator;
    if (t <= 0.0 || t >= 1.0 || u <= 0.0 || u >= 1.0) return std::nullopt;
    return PlotPoint{a.x + t * rx, a.y + t * ry};
  };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // The last segment crossing this one cuts out the widest loop.
    for (std::size_t j = points.size() - 1; j > i + 2; --j) {
      if (const auto at = cross(points[i], points[i + 1], points[j - 1], points[j])) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1), points.begin() + static_cast<std::ptrdiff_t>(j));
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(i + 1), *at);
        break;
      }
    }
  }
  return points;
}

// The filling: dots every 0.1 along the path in two columns outside each
// wall, on the wall and one step outward (only the wall's column in a narrow
// annulus), from the string's top (or the surface) to its drawn bottom, the
// last less than a row above it; one recorded item per string.
void draw_filling(Figure& figure, const PlannedPath& geometry, const PathStretches& stretches, double half_width,
                  bool outer_column, const Color& color) {
  const std::vector<PathStation> stations = stations_along(geometry, stretches);
  if (stations.size() < 2) return;
  std::vector<std::vector<PlotPoint>> lines;
  // The left wall's side first, then the right one's; on each, the wall's
  // column, then the outer one.
  for (double side : {1.0, -1.0}) {
    std::vector<PlotPoint> wall;
    std::vector<PlotPoint> outer;
    for (const PathStation& station : stations) {
      const PlotPoint centre{station.point.x_cm, station.point.y_cm};
      const PlotPoint normal{-station.direction.y_cm, station.direction.x_cm};
      const PlotPoint on_wall = moved(centre, normal, side * half_width);
      const PlotPoint beyond = moved(on_wall, normal, side * kFillingColumnSpacing);
      // Below the kickoff point the right side faces the build-up's centre:
      // trimmed there as the wall is.
      const bool trimmed = side < 0.0 && (station.direction.x_cm != 0.0 || stretches.arc);
      wall.push_back(trimmed ? kept_inside_the_bend(on_wall, geometry, half_width) : on_wall);
      outer.push_back(trimmed ? kept_inside_the_bend(beyond, geometry, half_width + kFillingColumnSpacing) : beyond);
    }
    lines.push_back(without_loops(std::move(wall)));
    if (outer_column) lines.push_back(without_loops(std::move(outer)));
  }
  MarkerStyle dot;
  dot.shape = MarkerShape::circle;
  dot.size_pt = kFillingDotSizePt;
  dot.face_color = color;
  dot.edge_color = color;
  dot.opacity = kFillingOpacity;
  figure.add_dotted_lines(std::move(lines), kFillingRowSpacing, dot);
}

// The walls' points where the path is at a measured depth.
WallEnds wall_ends_at(const PlannedPath& geometry, double depth, double half_width) {
  const PathStation station = station_at_measured_depth(geometry, depth);
  const PlotPoint centre{station.point.x_cm, station.point.y_cm};
  const PlotPoint direction{station.direction.x_cm, station.direction.y_cm};
  if (direction.x == 0.0) {
    return {{centre.x - half_width, centre.y}, {centre.x + half_width, centre.y}, centre, direction};
  }
  const PlotPoint normal{-direction.y, direction.x};
  return {moved(centre, normal, half_width),
          kept_inside_the_bend(moved(centre, normal, -half_width), geometry, half_width), centre, direction};
}

// A string's shoe, drawn after every string so that no hanger hides it.
struct Shoe {
  WallEnds at;
  Color color;
  double back_cm = kHeadLeg;  // the leg back along the path
};

// One string over its own depths: its walls along the path from its top to
// its bottom (or the path's end), the hanger where it hangs below the
// surface, the filling along it from its cement top (or its top, when that
// is deeper or no cement top is given); its shoe at the end is handed back
// in `shoes`.
void draw_string(Figure& figure, const PlannedPath& geometry, const BoreInterval& interval, bool outer_column,
                 const Color& color, std::vector<Shoe>& shoes) {
  const BoreSection string = bore_section_of(interval);
  const PathStretches stretches = stretches_along_path(geometry, string);
  const auto bottom = stretches.drawn_bottom();
  if (!bottom) return;
  const double half_width = string.width / 2.0;
  const bool ends_vertical = !stretches.arc && !stretches.straight;
  const double shoe_back = std::min(kHeadLeg, *bottom - std::max(string.top, 0.0));

  const std::vector<StretchWalls> walls = walls_along_path(geometry, stretches);
  const auto draw_walls = [&](bool below_kickoff) {
    for (const StretchWalls& stretch : walls) {
      if (stretch.below_kickoff != below_kickoff) continue;
      figure.add_line(stretch.first, casing_wall_style(color, below_kickoff));
      figure.add_line(stretch.second, casing_wall_style(color, below_kickoff));
    }
  };
  draw_walls(false);
  if (ends_vertical) {
    const StretchWalls& vertical = walls.front();
    shoes.push_back(
        {{vertical.first.back(), vertical.second.back(), {geometry.kickoff.x_cm, *bottom}, {0.0, 1.0}}, color, shoe_back});
  }
  if (string.top > 0.0) draw_hanger(figure, wall_ends_at(geometry, string.top, half_width), color);
  if (const auto& cement_top = interval.mapped_cement_top_cm) {
    const BoreSection cemented{std::max(string.top, *cement_top), string.bottom, string.width};
    if (cemented.top < cemented.bottom) {
      draw_filling(figure, geometry, stretches_along_path(geometry, cemented), half_width, outer_column, color);
    }
  } else {
    draw_filling(figure, geometry, stretches, half_width, outer_column, color);
  }
  draw_walls(true);
  if (!ends_vertical) shoes.push_back({wall_ends_at(geometry, *bottom, half_width), color, shoe_back});
}

// Whether the annulus about a string, in the narrowest hole section along
// its depths, holds the outer column of dots clear of the hole's wall: the
// column's dots and half the wall's line.
bool room_for_outer_column(const BoreInterval& string, const std::vector<BoreInterval>& hole_sections) {
  const double needed = kFillingColumnSpacing + kFillingDotSizePt / 2.0 * kCentimetresPerPoint +
                        kHoleWallWidthPt / 2.0 * kCentimetresPerPoint;
  for (const BoreInterval& hole : hole_sections) {
    const bool shared = hole.mapped_top_cm < string.mapped_bottom_cm && string.mapped_top_cm < hole.mapped_bottom_cm;
    if (shared && (hole.mapped_width_cm() - string.mapped_width_cm()) / 2.0 < needed) return false;
  }
  return true;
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

void draw_casing(Figure& figure, const std::vector<BoreInterval>& casing_sections, const PlannedPath& geometry,
                 const std::vector<BoreInterval>& hole_sections) {
  const std::vector<BoreInterval> strings = in_drawing_order(casing_sections);
  const std::vector<Color> colors = get_casing_colors(strings.size());
  std::vector<Shoe> shoes;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    draw_string(figure, geometry, strings[i], room_for_outer_column(strings[i], hole_sections), colors[i], shoes);
  }
  // A tie-back's shoe stands where the liner below it hangs: over the hanger.
  for (const Shoe& shoe : shoes) draw_shoe(figure, shoe.at, shoe.back_cm, shoe.color);
}

}  // namespace well
