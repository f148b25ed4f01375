#pragma once
// Where the two walls of the open hole and of a casing string lie along the
// planned path: straight down above the kickoff point, on circles about the
// auxiliary centre through the build-up, offset at right angles from the
// straight section below point A, and level towards the end of a horizontal
// well. Pure geometry in plot centimetres; the hole and the casing drawings
// both take their walls from here and only choose colours and line widths.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "well_structure_plot/plot_table.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// Samples of each wall of a build-up arc, however short the arc.
inline constexpr std::size_t kArcSampleCount = 64;
// The straight section gets at least this many segments ...
inline constexpr std::size_t kMinimumInclinedSegments = 10;
// ... and otherwise this many per plot centimetre of depth.
inline constexpr double kInclinedSegmentsPerCm = 5.0;
// A horizontal wall that would end where it starts is left out.
inline constexpr double kHorizontalWallTolerance = 1e-6;

// One hole section or casing string as the drawings use it, or the part of
// one drawn in one piece, in plot centimetres.
struct BoreSection {
  double top = 0.0;
  double bottom = 0.0;
  double width = 0.0;  // drawing width: the diameter at the 1:20 scale
};

// The rows of a hole or casing table in ascending mapped top, equal tops in
// file order. A table without rows gives none and needs no columns; otherwise
// a missing column, a cell without a value, a text that is not a number or a
// value that is not finite is a WellError naming the table and the cell.
std::vector<BoreSection> read_bore_sections(const PlotTable& table, const std::string& width_column);

// `count` values from `first` to `last`, both included, evenly spaced.
std::vector<double> evenly_spaced(double first, double last, std::size_t count);

// A number of samples computed from drawing extents. Throws WellError when it
// is not finite or too large to draw, so a nonsensical depth never runs away.
std::size_t checked_sample_count(double count);

// The walls on either side of a path going down: `left` on the side of
// smaller x as the diagram shows it, `right` on the other.
struct SideWalls {
  std::vector<PlotPoint> left;
  std::vector<PlotPoint> right;
};

// Walls of a vertical stretch centred on `center_x`, half_width to each side.
SideWalls vertical_walls(double center_x, double top_depth, double bottom_depth, double half_width);

// Walls of a build-up arc: `inner` on the centre's side of the path (radius
// R − h), `outer` on the far side (R + h).
struct ArcWalls {
  std::vector<PlotPoint> inner;
  std::vector<PlotPoint> outer;
};

// Angle on the auxiliary circle at which the path reaches `depth`: π at the
// kickoff point (level with the centre), π − θ at point A. Depths outside the
// quarter circle below the centre are held to its ends.
double arc_angle_at_depth(double center_y, double radius, double depth);

// kArcSampleCount points per wall, evenly spaced in angle from the angle at
// `top_depth` to the angle at `bottom_depth`.
ArcWalls arc_walls(PlotPoint center, double radius, double top_depth, double bottom_depth, double half_width);

// Ends of the two walls of a build-up arc: the wall on the circle's centre
// side first.
struct ArcEndPoints {
  PlotPoint inner;
  PlotPoint outer;
};

// The walls of arc_walls for the planned arc between the two depths of
// `part`, half its width to either side.
ArcWalls planned_arc_walls(const TrajectoryGeometry& geometry, const BoreSection& part);

// The straight part of the path: from A through B to the extension point E.
struct StraightPath {
  PlotPoint a;
  PlotPoint b;
  PlotPoint extend;
};

// The path's centre at `depth`: A's x above A, then interpolated in depth
// along A–B and B–E (a stretch without depth span keeps its end's x).
PlotPoint path_position_at_depth(const StraightPath& path, double depth);

// max(10, whole part of 5 × depth span).
std::size_t inclined_segment_count(double top_depth, double bottom_depth);

// Walls of the straight section between two depths: at each of the
// inclined_segment_count + 1 depths the centre point is moved by half_width
// along the normal n = (−cos θ, sin θ) (left) and against it (right), so the
// walls end square to the path.
SideWalls inclined_walls(const StraightPath& path, double top_depth, double bottom_depth, double half_width,
                         double deviation_angle_rad);

// The walls of inclined_walls for the planned straight section between the
// two depths of `part`, half its width to either side.
SideWalls planned_inclined_walls(const TrajectoryGeometry& geometry, const BoreSection& part);

// A level wall from an arc end to x = target_x; nothing when it would have no length.
std::optional<std::array<PlotPoint, 2>> horizontal_wall(PlotPoint arc_end, double target_x);

}  // namespace well
