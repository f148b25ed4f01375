/*
 * Computes the side walls of a bore that follows the planned path. A section is first cut by
 * measured depth into vertical, arc and straight stretches; each stretch then gets two walls, half
 * the bore's width to either side of the path, and bore_outlines joins each pair into one outline.
 * Where the bore is too wide for the bend, inner wall points that would cross over are moved to
 * one shared corner. The corner logic relies on the bend turning towards larger x.
 */
#include "well_structure_plot/wall_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/errors.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

// Far beyond any diagram that could still be saved; keeps a nonsensical
// depth from asking for millions of wall points or filling dots.
constexpr double kMaximumSampleCount = 1'000'000.0;

PlotPoint on_circle(PlotPoint center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace

BoreSection bore_section_of(const BoreInterval& interval) {
  return {interval.mapped_top_cm, interval.mapped_bottom_cm, interval.mapped_width_cm()};
}

std::vector<BoreSection> bore_sections(const std::vector<BoreInterval>& intervals) {
  std::vector<BoreSection> sections;
  sections.reserve(intervals.size());
  for (const BoreInterval& interval : in_drawing_order(intervals)) sections.push_back(bore_section_of(interval));
  return sections;
}

std::vector<double> evenly_spaced(double first, double last, std::size_t count) {
  std::vector<double> values;
  values.reserve(count);
  if (count == 0) return values;
  if (count == 1) {
    values.push_back(first);
    return values;
  }
  const double step = (last - first) / static_cast<double>(count - 1);
  // The loop stops one short and the last value is pushed as given, so the end is exact whatever
  // the steps round to. Five values from 0 to 1 are 0, 0.25, 0.5, 0.75 and 1.
  for (std::size_t i = 0; i + 1 < count; ++i) values.push_back(first + static_cast<double>(i) * step);
  values.push_back(last);
  return values;
}

std::size_t checked_sample_count(double count) {
  // The test comes before the cast, since converting a NaN, an infinity or an oversized double to
  // size_t is undefined. Fractions are cut off: 2.9 gives 2.
  if (!std::isfinite(count) || count > kMaximumSampleCount) {
    throw WellError(plot_messages::kPlotRangeInvalid);
  }
  if (count <= 0.0) return 0;
  return static_cast<std::size_t>(count);
}

SideWalls vertical_walls(double center_x, double top_depth, double bottom_depth, double half_width) {
  const double left_x = center_x - half_width;
  const double right_x = center_x + half_width;
  return {{{left_x, top_depth}, {left_x, bottom_depth}}, {{right_x, top_depth}, {right_x, bottom_depth}}};
}

std::optional<double> PathStretches::drawn_bottom() const {
  for (const auto* part : {&straight, &arc, &vertical}) {
    if (*part) return (*part)->bottom;
  }
  return std::nullopt;
}

// With the kickoff at 10, A at 14 and the path's end at 30, a section from 8 to 20 gives vertical
// 8 to 10, arc 10 to 14 and straight 14 to 20.
PathStretches stretches_along_path(const PlannedPath& geometry, const BoreSection& section) {
  PathStretches stretches;
  const double kickoff = geometry.kickoff.y_cm;
  if (section.bottom <= kickoff) {
    stretches.vertical = section;
    return stretches;
  }
  if (section.top < kickoff) stretches.vertical = BoreSection{section.top, kickoff, section.width};
  // A stretch is drawn where the section and a part of the path share depths.
  const auto shared = [&section](double from, double to) -> std::optional<BoreSection> {
    const double top = std::max(section.top, from);
    const double bottom = std::min(section.bottom, to);
    if (!(top < bottom)) return std::nullopt;
    return BoreSection{top, bottom, section.width};
  };
  // If A's depth is less than the kickoff's, the arc is empty and the straight part starts at the
  // kickoff, so it cannot overlap the vertical one.
  const double arc_end = std::max(geometry.depths.a_cm, kickoff);
  stretches.arc = shared(kickoff, arc_end);
  // A section that runs deeper than the path is cut off at the path's end.
  stretches.straight = shared(arc_end, path_end_depth(geometry));
  return stretches;
}

bool tighter_than(const PlannedPath& geometry, double half_width) {
  return geometry.radius_cm > 0.0 && half_width > geometry.radius_cm;
}

// Take a radius of 1, a half width of 2, the kickoff at (0, 10) and a 90° bend, so A is (1, 11)
// and d is (1, 0). The tangent's inner wall then starts at (1, 9) and the vertical's inner wall
// stands at x = 2; going 1 along d gives the corner (2, 9), 1 cm above the kickoff.
std::optional<InnerCorner> inner_corner(const PlannedPath& geometry, double half_width) {
  if (!tighter_than(geometry, half_width)) return std::nullopt;
  const PathPoint d = station_at_measured_depth(geometry, path_end_depth(geometry)).direction;
  // The tangent's inner wall: A moved half the width towards the centre, along d.
  const PlotPoint inward{d.y_cm, -d.x_cm};
  const PlotPoint start{geometry.a.x_cm + half_width * inward.x, geometry.a.y_cm + half_width * inward.y};
  const double wall_x = geometry.kickoff.x_cm + half_width;
  // Where it crosses the vertical part's inner wall; a tangent that never
  // leaves the vertical (d.x = 0) meets it at its own start.
  const double along = d.x_cm > 0.0 ? (wall_x - start.x) / d.x_cm : 0.0;
  return InnerCorner{{start.x + along * d.x_cm, start.y + along * d.y_cm}, {d.x_cm, d.y_cm}, inward};
}

PlotPoint kept_inside_the_bend(PlotPoint wall, const PlannedPath& geometry, double half_width) {
  const std::optional<InnerCorner> corner = inner_corner(geometry, half_width);
  if (!corner) return wall;
  // Without this tolerance, rounding could make points that lie on a wall count as inside and pull
  // them to the corner.
  constexpr double kOnTheWall = 1e-9;
  const PlotPoint from{wall.x - corner->at.x, wall.y - corner->at.y};
  const bool inside_the_vertical = wall.x < corner->at.x - kOnTheWall;
  const bool inside_the_tangent = from.x * corner->inward.x + from.y * corner->inward.y < -kOnTheWall;
  return inside_the_vertical || inside_the_tangent ? corner->at : wall;
}

ArcWalls arc_walls(const PlannedPath& geometry, const BoreSection& stretch) {
  const auto angles = evenly_spaced(station_at_measured_depth(geometry, stretch.top).arc_angle_rad,
                                    station_at_measured_depth(geometry, stretch.bottom).arc_angle_rad, kArcSampleCount);
  const PlotPoint center{geometry.centre.x_cm, geometry.centre.y_cm};
  const double half_width = stretch.width / 2.0;
  ArcWalls walls;
  walls.inner.reserve(angles.size());
  walls.outer.reserve(angles.size());
  for (double angle : angles) {
    // When the half width exceeds the radius, the inner radius is negative and the point lands
    // across the centre, so it has to be checked against the other two inner walls.
    walls.inner.push_back(kept_inside_the_bend(on_circle(center, geometry.radius_cm - half_width, angle), geometry, half_width));
    walls.outer.push_back(on_circle(center, geometry.radius_cm + half_width, angle));
  }
  return walls;
}

std::size_t straight_segment_count(double top_depth, double bottom_depth) {
  const double by_depth = std::floor((bottom_depth - top_depth) * kStraightSegmentsPerCm);
  // A short or reversed stretch gets the minimum, while a count that is not finite skips it and
  // makes checked_sample_count throw.
  if (std::isfinite(by_depth) && by_depth < static_cast<double>(kMinimumStraightSegments)) {
    return kMinimumStraightSegments;
  }
  return checked_sample_count(by_depth);
}

SideWalls straight_walls(const PlannedPath& geometry, const BoreSection& stretch) {
  const double half_width = stretch.width / 2.0;
  const auto depths = evenly_spaced(stretch.top, stretch.bottom, straight_segment_count(stretch.top, stretch.bottom) + 1);
  // One direction for the whole straight part, also at A itself, where the
  // arc's end would give the arc's.
  const PathPoint direction = station_at_measured_depth(geometry, stretch.bottom).direction;
  // The normal points to the outer side of the bend: straight down, (0, 1), gives (-1, 0), and
  // level, (1, 0), gives (0, 1), below the path. So left is the outer wall and right the inner
  // one, which alone can need the corner.
  const double normal_x = -direction.y_cm;
  const double normal_y = direction.x_cm;
  SideWalls walls;
  walls.left.reserve(depths.size());
  walls.right.reserve(depths.size());
  for (double depth : depths) {
    const PathStation station = station_at_measured_depth(geometry, depth);
    const PlotPoint centre{station.point.x_cm, station.point.y_cm};
    walls.left.push_back({centre.x + half_width * normal_x, centre.y + half_width * normal_y});
    walls.right.push_back(
        kept_inside_the_bend({centre.x - half_width * normal_x, centre.y - half_width * normal_y}, geometry, half_width));
  }
  return walls;
}

std::vector<StretchWalls> walls_along_path(const PlannedPath& geometry, const PathStretches& stretches) {
  std::vector<StretchWalls> walls;
  if (const auto& vertical = stretches.vertical) {
    SideWalls sides = vertical_walls(geometry.kickoff.x_cm, vertical->top, vertical->bottom, vertical->width / 2.0);
    // Going on round a bend tighter than the bore, the inner wall ends where
    // the tangent's inner wall meets it, above the kickoff point.
    const auto corner = inner_corner(geometry, vertical->width / 2.0);
    // A bore that ends at or above the kickoff has no arc and keeps both walls at full length.
    if (corner && stretches.arc) {
      for (PlotPoint& p : sides.right) p.y = std::min(p.y, corner->at.y);
    }
    walls.push_back({std::move(sides.left), std::move(sides.right), false});
  }
  if (const auto& arc = stretches.arc) {
    ArcWalls sides = arc_walls(geometry, *arc);
    // The arc puts its inner wall first, while the other two stretches put the left, outer one
    // first; joining first walls across stretches would switch sides.
    walls.push_back({std::move(sides.inner), std::move(sides.outer), true});
  }
  if (const auto& straight = stretches.straight) {
    SideWalls sides = straight_walls(geometry, *straight);
    walls.push_back({std::move(sides.left), std::move(sides.right), true});
  }
  return walls;
}

std::vector<std::vector<PlotPoint>> bore_outlines(const PlannedPath& geometry, const BoreSection& section) {
  std::vector<std::vector<PlotPoint>> outlines;
  for (StretchWalls& walls : walls_along_path(geometry, stretches_along_path(geometry, section))) {
    // Down the first wall and back up the second, so the points run round the stretch; without the
    // reversal the edges would cross.
    walls.first.insert(walls.first.end(), walls.second.rbegin(), walls.second.rend());
    outlines.push_back(std::move(walls.first));
  }
  return outlines;
}

}  // namespace well
