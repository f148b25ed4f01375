/*
 * Places dots at equal distances along a polyline: dot k lies k·spacing from the start, measured
 * along the line and carried on across corners. The constructor stores the distance to each point
 * in start_ and fixes the number of dots; visit_segment turns distances into positions. centres
 * walks the whole line, centres_in only the stretches near a box, and stroked_points returns the
 * line itself, cut shortly after the last dot. Unusable input leaves points_ empty, and the loops
 * over segments then do nothing.
 */
#include "drawing/dotted_line.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace well {

DottedPath::DottedPath(const std::vector<PlotPoint>& points, double spacing) : points_(points), spacing_(spacing) {
  const bool finite = std::all_of(points.begin(), points.end(), [](PlotPoint p) { return is_finite(p); });
  if (points.size() < 2 || !finite || !(std::isfinite(spacing) && spacing > 0.0)) {
    points_.clear();
    return;
  }
  start_.reserve(points_.size());
  double length = 0.0;
  start_.push_back(0.0);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    length += std::hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
    start_.push_back(length);
  }
  // Rounding up counts the dot at 0 but none exactly at the end: length 10 with spacing 3 gives 4
  // dots (0, 3, 6, 9), length 9 gives 3, and length 0 gives none. The quotient can overflow even
  // for finite points, and converting an infinite count to an integer would be undefined.
  const double count = std::ceil(length / spacing);
  if (!std::isfinite(count)) {
    points_.clear();
    start_.clear();
    return;
  }
  count_ = static_cast<std::size_t>(count);
}

// A dot at distance s belongs to the segment with start_[i] <= s < start_[i + 1]
// (the last segment takes every dot left); its
// centre is the segment's first point moved s − start_[i] along the
// segment's unit direction, so a vertical segment puts it exactly s lower.
template <class Visit>
void DottedPath::visit_segment(std::size_t i, double from, double to, Visit&& visit) const {
  const bool last = i + 2 == points_.size();
  const PlotPoint p = points_[i];
  const PlotPoint q = points_[i + 1];
  const double length = start_[i + 1] - start_[i];
  // Repeated points make a segment of length zero; a zero direction avoids dividing by it.
  const double ux = length > 0.0 ? (q.x - p.x) / length : 0.0;
  const double uy = length > 0.0 ? (q.y - p.y) / length : 0.0;
  // Starts near the first wanted dot instead of at dot 0, and one index early in case the division
  // rounded up. With spacing 3 and a lower bound of 7 it starts at k = 1; the loop skips 3 and 6
  // and visits 9 first.
  const double first = std::max(0.0, std::floor(std::max(from, start_[i]) / spacing_) - 1.0);
  for (auto k = static_cast<std::size_t>(first); k < count_; ++k) {
    const double s = static_cast<double>(k) * spacing_;
    if (s < start_[i] || s < from) continue;
    if (s > to || (!last && s >= start_[i + 1])) break;
    const double along = s - start_[i];
    visit(PlotPoint{p.x + along * ux, p.y + along * uy});
  }
}

std::vector<PlotPoint> DottedPath::centres() const {
  std::vector<PlotPoint> found;
  found.reserve(count_);
  // Written as i + 1 < size because size − 1 would wrap round for an empty line.
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    visit_segment(i, 0.0, INFINITY, [&](PlotPoint at) { found.push_back(at); });
  }
  return found;
}

// Appends to found without clearing it, in order along the line. The clipping only limits which
// dots are looked at; keep makes the decision, with the box's edges counted as inside.
void DottedPath::centres_in(const PlotBox& box, std::vector<PlotPoint>& found) const {
  const auto inside = [&](PlotPoint at) {
    return at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom;
  };
  const auto keep = [&](PlotPoint at) {
    if (inside(at)) found.push_back(at);
  };
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    // The part of the segment inside the box, as distances along the line
    // (Liang–Barsky), a little wider for rounding.
    const PlotPoint p = points_[i];
    const double dx = points_[i + 1].x - p.x;
    const double dy = points_[i + 1].y - p.y;
    double t0 = 0.0;
    double t1 = 1.0;
    // A negative denominator means the segment enters across this edge and raises t0; a positive
    // one means it leaves and lowers t1. From x = 0 to 10 with a box from 2 to 6, t0 becomes 0.2
    // and t1 0.6. Zero means parallel to the edge, which passes only on the inner side.
    const auto clip = [&](double denominator, double numerator) {
      if (denominator == 0.0) return numerator >= 0.0;
      const double t = numerator / denominator;
      if (denominator > 0.0) {
        t1 = std::min(t1, t);
      } else {
        t0 = std::max(t0, t);
      }
      return t0 <= t1;
    };
    if (!clip(-dx, p.x - box.left) || !clip(dx, box.right - p.x) || !clip(-dy, p.y - box.top) ||
        !clip(dy, box.bottom - p.y)) {
      continue;
    }
    const double length = start_[i + 1] - start_[i];
    const double slack = spacing_;
    visit_segment(i, start_[i] + t0 * length - slack, start_[i] + t1 * length + slack, keep);
  }
}

std::vector<PlotPoint> DottedPath::stroked_points() const {
  if (count_ == 0) return {};
  // Ends half a spacing after the last dot, or at the end of the line if that comes sooner. With
  // spacing 3 and 4 dots the limit is 10.5, so a line of length 11.5 is cut at 10.5 and one of
  // length 10 stays whole.
  const double end = std::min(start_.back(), (static_cast<double>(count_) - 0.5) * spacing_);
  std::vector<PlotPoint> points{points_.front()};
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (start_[i] < end) {
      points.push_back(points_[i]);
      continue;
    }
    // The first point at or beyond the end is replaced by the cut point, interpolated within its
    // segment, and the points after it are dropped.
    const double length = start_[i] - start_[i - 1];
    const double t = length > 0.0 ? (end - start_[i - 1]) / length : 0.0;
    const PlotPoint p = points_[i - 1];
    points.push_back({p.x + t * (points_[i].x - p.x), p.y + t * (points_[i].y - p.y)});
    break;
  }
  return points;
}

}  // namespace well
