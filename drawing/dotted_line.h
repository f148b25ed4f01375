#pragma once
// Where the dots of a dotted line lie: one every `spacing` along a polyline,
// measured along it from its first point through its corners, as many as
// the whole part of length / spacing rounded up, so the last one lies less
// than a spacing before the end. Plot centimetres throughout.
#include <cstddef>
#include <vector>

#include "drawing/coordinates.h"

namespace well {

// A box in plot centimetres, edges included.
struct PlotBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

class DottedPath {
 public:
  // A polyline of fewer than two points or with a point that is not finite,
  // or a spacing that is not a positive number, has no dots.
  DottedPath(const std::vector<PlotPoint>& points, double spacing);

  std::size_t count() const { return count_; }
  double spacing() const { return spacing_; }

  // Every dot's centre, in order along the line.
  std::vector<PlotPoint> centres() const;
  // The centres inside a box, in order, appended to `found`; each at the
  // same coordinates as centres() gives it. Only the segments that cross
  // the box are looked at, and only their dots in it.
  void centres_in(const PlotBox& box, std::vector<PlotPoint>& found) const;
  // The polyline from its first point to half a spacing past its last dot
  // (or its end, when that comes first): what a stroke dashed at the
  // spacing draws exactly these dots on.
  std::vector<PlotPoint> stroked_points() const;

 private:
  // The dots of segment `i` whose distance along the line lies in [from, to].
  template <class Visit>
  void visit_segment(std::size_t i, double from, double to, Visit&& visit) const;

  std::vector<PlotPoint> points_;
  std::vector<double> start_;  // distance along the line at each point
  double spacing_ = 0.0;
  std::size_t count_ = 0;
};

}  // namespace well
