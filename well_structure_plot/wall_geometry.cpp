#include "well_structure_plot/wall_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/errors.h"

namespace well {
namespace {

// Far beyond any diagram that could still be saved; keeps a nonsensical
// depth from asking for millions of wall points or filling dots.
constexpr double kMaximumSampleCount = 1'000'000.0;

// The arc's depth-to-angle rule divides by the radius; a circle of no size
// would leave the angle undefined.
constexpr double kSmallestRadius = 1e-9;

double finite_cell(const PlotTable& table, std::size_t row, const std::string& column) {
  const double value = table.number(row, column);
  if (!std::isfinite(value)) {
    const std::string name = table.path().empty() ? std::string("表格") : "表格 " + table.path();
    throw WellError(name + " 第 " + std::to_string(row + 1) + " 行的 '" + column + "' 不是有限数值: '" +
                    table.text(row, column) + "'");
  }
  return value;
}

PlotPoint on_circle(PlotPoint center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace

std::vector<BoreSection> read_bore_sections(const PlotTable& table, const std::string& width_column) {
  if (table.empty()) return {};
  table.require_columns({column::kMappedTop_cm, column::kMappedBottom_cm, width_column});
  const PlotTable ordered = table.sorted_by(column::kMappedTop_cm);
  std::vector<BoreSection> sections;
  sections.reserve(ordered.row_count());
  for (std::size_t row = 0; row < ordered.row_count(); ++row) {
    sections.push_back({finite_cell(ordered, row, column::kMappedTop_cm),
                        finite_cell(ordered, row, column::kMappedBottom_cm), finite_cell(ordered, row, width_column)});
  }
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
  for (std::size_t i = 0; i + 1 < count; ++i) values.push_back(first + static_cast<double>(i) * step);
  values.push_back(last);
  return values;
}

std::size_t checked_sample_count(double count) {
  if (!std::isfinite(count) || count > kMaximumSampleCount) {
    throw WellError("井身结构绘图范围无效: 深度或宽度不是有限数值，或范围过大无法绘制");
  }
  if (count <= 0.0) return 0;
  return static_cast<std::size_t>(count);
}

SideWalls vertical_walls(double center_x, double top_depth, double bottom_depth, double half_width) {
  const double left_x = center_x - half_width;
  const double right_x = center_x + half_width;
  return {{{left_x, top_depth}, {left_x, bottom_depth}}, {{right_x, top_depth}, {right_x, bottom_depth}}};
}

double arc_angle_at_depth(double center_y, double radius, double depth) {
  const double sine = std::clamp((depth - center_y) / std::max(radius, kSmallestRadius), 0.0, 1.0);
  return std::numbers::pi - std::asin(sine);
}

ArcWalls arc_walls(PlotPoint center, double radius, double top_depth, double bottom_depth, double half_width) {
  const auto angles = evenly_spaced(arc_angle_at_depth(center.y, radius, top_depth),
                                    arc_angle_at_depth(center.y, radius, bottom_depth), kArcSampleCount);
  ArcWalls walls;
  walls.inner.reserve(angles.size());
  walls.outer.reserve(angles.size());
  for (double angle : angles) {
    walls.inner.push_back(on_circle(center, radius - half_width, angle));
    walls.outer.push_back(on_circle(center, radius + half_width, angle));
  }
  return walls;
}

ArcWalls planned_arc_walls(const TrajectoryGeometry& geometry, const BoreSection& part) {
  return arc_walls({geometry.aux_x, geometry.aux_y}, geometry.radius, part.top, part.bottom, part.width / 2.0);
}

PlotPoint path_position_at_depth(const StraightPath& path, double depth) {
  const auto along = [depth](PlotPoint from, PlotPoint to) {
    const double span = to.y - from.y;
    if (span == 0.0) return to.x;
    return from.x + (depth - from.y) / span * (to.x - from.x);
  };
  if (depth <= path.a.y) return {path.a.x, depth};
  if (depth <= path.b.y) return {along(path.a, path.b), depth};
  return {along(path.b, path.extend), depth};
}

std::size_t inclined_segment_count(double top_depth, double bottom_depth) {
  const double by_depth = std::floor((bottom_depth - top_depth) * kInclinedSegmentsPerCm);
  if (std::isfinite(by_depth) && by_depth < static_cast<double>(kMinimumInclinedSegments)) {
    return kMinimumInclinedSegments;
  }
  return checked_sample_count(by_depth);
}

SideWalls inclined_walls(const StraightPath& path, double top_depth, double bottom_depth, double half_width,
                         double deviation_angle_rad) {
  const double normal_x = -std::cos(deviation_angle_rad);
  const double normal_y = std::sin(deviation_angle_rad);
  const auto depths = evenly_spaced(top_depth, bottom_depth, inclined_segment_count(top_depth, bottom_depth) + 1);
  SideWalls walls;
  walls.left.reserve(depths.size());
  walls.right.reserve(depths.size());
  for (double depth : depths) {
    const PlotPoint centre = path_position_at_depth(path, depth);
    walls.left.push_back({centre.x + half_width * normal_x, centre.y + half_width * normal_y});
    walls.right.push_back({centre.x - half_width * normal_x, centre.y - half_width * normal_y});
  }
  return walls;
}

SideWalls planned_inclined_walls(const TrajectoryGeometry& geometry, const BoreSection& part) {
  const StraightPath path{
      {geometry.a_x, geometry.a_y}, {geometry.b_x, geometry.b_y}, {geometry.extend_x, geometry.extend_y}};
  return inclined_walls(path, part.top, part.bottom, part.width / 2.0, geometry.deviation_angle_rad);
}

std::optional<std::array<PlotPoint, 2>> horizontal_wall(PlotPoint arc_end, double target_x) {
  if (std::abs(target_x - arc_end.x) < kHorizontalWallTolerance) return std::nullopt;
  return std::array<PlotPoint, 2>{arc_end, PlotPoint{target_x, arc_end.y}};
}

}  // namespace well
