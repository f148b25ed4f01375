#pragma once
// Where the two walls of the open hole and of a casing string lie along the
// planned path, over the section's own measured depths: straight down above
// the kickoff point, on circles about the auxiliary centre through the
// build-up, offset at right angles from the straight part beyond point A.
// Pure geometry in plot centimetres; the hole and the casing drawings both
// take their walls from here and only choose colours and line widths.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "model/mapped_well.h"
#include "well_structure_plot/loaded_well.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// Samples of each wall of a build-up arc, however short the arc.
inline constexpr std::size_t kArcSampleCount = 64;
// The straight part gets at least this many segments ...
inline constexpr std::size_t kMinimumStraightSegments = 10;
// ... and otherwise this many per plot centimetre of depth.
inline constexpr double kStraightSegmentsPerCm = 5.0;

// One hole section or casing string as the drawings use it, or the part of
// one drawn in one piece, in plot centimetres.
struct BoreSection {
  double top = 0.0;
  double bottom = 0.0;
  double width = 0.0;  // drawing width: the diameter at the 1:20 scale
};

// One hole section or casing string over its mapped depths, at its drawn width.
BoreSection bore_section_of(const BoreInterval& interval);

// The hole sections or casing strings as drawn, in ascending mapped top,
// equal tops in their given order.
std::vector<BoreSection> bore_sections(const std::vector<BoreInterval>& intervals);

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

// Where a hole section or casing string lies along the path, by measured
// depth: the part above the kickoff point (cut there when the section goes
// on below it), the part on the build-up arc and the part beyond A, each
// absent when the section does not reach it. Below the kickoff point a
// section stops where the drawn path ends, so a straight well, whose path
// ends at the kickoff point, has nothing below it.
struct PathStretches {
  std::optional<BoreSection> vertical;
  std::optional<BoreSection> arc;
  std::optional<BoreSection> straight;

  // The measured depth of the deepest part drawn; nothing when none is.
  std::optional<double> drawn_bottom() const;
};

PathStretches stretches_along_path(const PlannedPath& geometry, const BoreSection& section);

// On a build-up tighter than the half width h (R < h) the inner offset at
// R − h would fold back over the kickoff point: the inner walls are the
// vertical part's (kickoff x + h) and the tangent's (the path beyond A moved
// h towards the centre), meeting at a corner, for each bore at its own.
struct InnerCorner {
  PlotPoint at;
  PlotPoint direction;  // of the tangent, down the path
  PlotPoint inward;     // the tangent's normal towards the centre
};
std::optional<InnerCorner> inner_corner(const PlannedPath& geometry, double half_width);

// A wall point on the centre's side: on a build-up tighter than h, a point
// inside the vertical part's bore or the tangent's is moved to the corner
// where their inner walls meet; on a build-up as wide as h or wider, and
// on the inner walls themselves, the point is as given.
PlotPoint kept_inside_the_bend(PlotPoint wall, const PlannedPath& geometry, double half_width);

// Walls of a build-up arc: `inner` on the centre's side of the path (radius
// R − h, trimmed on a bend tighter than h), `outer` on the far side (R + h).
struct ArcWalls {
  std::vector<PlotPoint> inner;
  std::vector<PlotPoint> outer;
};

// kArcSampleCount points per wall, evenly spaced in angle on the circles
// about the auxiliary centre, from the angle of the stretch's top depth to
// that of its bottom depth (π − θ·(d − K)/(A − K) for a depth d).
ArcWalls arc_walls(const PlannedPath& geometry, const BoreSection& stretch);

// max(10, whole part of 5 × the stretch's depth span).
std::size_t straight_segment_count(double top_depth, double bottom_depth);

// Walls of the straight part beyond A (level in a well drawn as horizontal):
// at straight_segment_count + 1 depths evenly spaced from the stretch's top
// to its bottom, the path's point is moved half the width along the normal
// n = (−d_y, d_x) of the path's direction d (left) and against it (right),
// so the walls end square to the path; the right wall, on the centre's side,
// trimmed on a bend tighter than h.
SideWalls straight_walls(const PlannedPath& geometry, const BoreSection& stretch);

// The two walls of one stretch: left and right on the vertical and the
// straight part, inner and outer on the arc.
struct StretchWalls {
  std::vector<PlotPoint> first;
  std::vector<PlotPoint> second;
  bool below_kickoff = false;
};

// The walls of each stretch drawn, in order: the vertical part, the arc, the
// straight part; the one place the drawings and the notes take them from.
std::vector<StretchWalls> walls_along_path(const PlannedPath& geometry, const PathStretches& stretches);

// What a hole section or string covers along the path: for each stretch it
// is drawn over, the closed outline between its two walls.
std::vector<std::vector<PlotPoint>> bore_outlines(const PlannedPath& geometry, const BoreSection& section);

}  // namespace well
