/*
 * Finds where a note can stand beside the item it names without covering the drawing or another
 * note. CoveredRows turns lines, outlines, markers and texts into x-ranges per thin row of depth,
 * which makes overlap and distance queries cheap. NotePlacer joins those rows with the boxes of
 * notes already placed: may_stay tests the usual place, nearest_clear_place searches around it,
 * and leader_if_far decides whether a staying note needs a leader. Notes are placed one after
 * another, so each box and leader must be handed to keep_clear and add_leader before the next
 * query, or later notes will not avoid it.
 */
#include "well_structure_plot/note_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "drawing/text_layout.h"

namespace well {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Room kept between a moved note and another note, and between a note and
// the track's left frame line.
constexpr double kNoteGapCm = 0.05;
// A note further than this from its item does not read as its note.
constexpr double kBesideCm = 4.0;
// Another item nearer a note than its own by more than this points the
// note's reader the wrong way.
constexpr double kNearerByCm = 0.05;
// How far up or down a note may move from its usual place.
constexpr double kSearchCm = 2.0;
// With a 2 cm search this makes 40 steps each way from the usual place.
constexpr double kSearchStepCm = 0.05;
// Among clear places, one nearer the item wins over one nearer the usual
// place unless it lies five times as far from that place.
constexpr double kShiftWeight = 0.2;
// What standing on the other side of its item counts as, in centimetres.
constexpr double kOtherSideCm = 1.0;

// Kept boxes are found by buckets of depth this tall, no more of them than
// the rows of the tallest drawable figure.
constexpr double kBucketCm = 1.0;
// Caps the bucket index before it becomes a size, so an extreme or infinite depth cannot ask for
// an unbounded vector.
constexpr double kMaximumBuckets = 1e6;

// The part of a segment within the depths s0 to s1, as an x-range.
std::optional<Span> clipped_to_depths(PlotPoint a, PlotPoint b, double s0, double s1) {
  // A level segment would divide by zero below; it lies in the band with its whole width or not at
  // all.
  if (a.y == b.y) {
    if (a.y < s0 || a.y > s1) return std::nullopt;
    return Span{std::min(a.x, b.x), std::max(a.x, b.x)};
  }
  // Shares of the way from a to b at which the segment meets the two depths, swapped for a segment
  // that rises. From (0, 0) to (4, 2), the depths 0.5 to 1 give shares 0.25 and 0.5, so x runs
  // from 1 to 2.
  double t0 = (s0 - a.y) / (b.y - a.y);
  double t1 = (s1 - a.y) / (b.y - a.y);
  if (t0 > t1) std::swap(t0, t1);
  t0 = std::max(t0, 0.0);
  t1 = std::min(t1, 1.0);
  // Written as a negation so that NaN is rejected along with a segment that misses the band.
  if (!(t0 <= t1)) return std::nullopt;
  const double x0 = a.x + t0 * (b.x - a.x);
  const double x1 = a.x + t1 * (b.x - a.x);
  return Span{std::min(x0, x1), std::max(x0, x1)};
}

void widen(Span& span, const Span& by) {
  span.from = std::min(span.from, by.from);
  span.to = std::max(span.to, by.to);
}

// Returns ranges in ascending order with gaps between them, which the left-to-right walk in
// nearest_clear_place relies on. Ranges that touch are joined: 1–3, 2–5 and 6–7 become 1–5 and
// 6–7.
std::vector<Span> merged(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> result;
  for (const Span& span : spans) {
    if (!result.empty() && span.from <= result.back().to) {
      // The larger end is kept because a range may lie wholly inside the one before it.
      result.back().to = std::max(result.back().to, span.to);
    } else {
      result.push_back(span);
    }
  }
  return result;
}

// The closest points of two ranges on one axis: the middle of their overlap,
// or their facing ends.
std::pair<double, double> closest_on_axis(double a_from, double a_to, double b_from, double b_to) {
  const double from = std::max(a_from, b_from);
  const double to = std::min(a_to, b_to);
  if (from <= to) return {(from + to) / 2.0, (from + to) / 2.0};
  // The first value is on range a and the second on b: 0–2 against 5–6 gives 2 and 5.
  return a_to < b_from ? std::pair{a_to, b_from} : std::pair{a_from, b_to};
}

// Goes round the box in order, so add_outline can treat it as a closed ring.
std::vector<PlotPoint> corners(const TextBox& box) {
  return {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

}  // namespace

TextBox shifted(const TextBox& box, double dx_cm, double dy_cm) {
  return {box.left + dx_cm, box.top + dy_cm, box.right + dx_cm, box.bottom + dy_cm};
}

// Boxes that only touch do not overlap at a gap of 0. With a gap of 0.05, a box ending at 2.00 and
// one starting at 2.04 do.
bool boxes_overlap(const TextBox& a, const TextBox& b, double gap_cm) {
  return a.left < b.right + gap_cm && b.left < a.right + gap_cm && a.top < b.bottom + gap_cm && b.top < a.bottom + gap_cm;
}

TextBox text_box_at(PlotPoint at, const std::string& text, const TextStyle& style) {
  // The layout's box is in points relative to the anchor, with alignment and rotation already
  // applied, so it only needs scaling and moving to `at`.
  const PointBox box = TextLayout(text, style.size_pt, style.weight).anchored_box(style.h_align, style.v_align, style.rotation_deg);
  return {at.x + box.left * kCentimetresPerPoint, at.y + box.top * kCentimetresPerPoint,
          at.x + box.right * kCentimetresPerPoint, at.y + box.bottom * kCentimetresPerPoint};
}

CoveredRows::CoveredRows(double top_cm, double bottom_cm, double grow_cm) : top_cm_(top_cm), grow_cm_(grow_cm) {
  const double rows = std::ceil((bottom_cm - top_cm) / kRowCm);
  // Limited before the cast, since converting a double too large for int is undefined. An empty,
  // reversed or non-finite range still gets one row, so row_of always has a row to return.
  row_count_ = std::isfinite(rows) && rows >= 1.0 ? static_cast<int>(std::min(rows, 1e7)) : 1;
  // The used range starts crossed over, so the first covered row sets both ends.
  first_row_ = row_count_;
  last_row_ = -1;
  rows_.resize(static_cast<std::size_t>(row_count_));
}

// Depths outside the range fall on the first or last row, so code adding shapes must turn away
// those wholly outside beforehand.
int CoveredRows::row_of(double y_cm) const {
  const double row = std::floor((y_cm - top_cm_) / kRowCm);
  return static_cast<int>(std::clamp(row, 0.0, static_cast<double>(row_count_ - 1)));
}

// Keeps each row's ranges sorted and apart, which the binary search needs. Adding 2–4.5 to 1–2,
// 4–5 and 8–9 absorbs the first two and leaves 1–5 and 8–9.
void CoveredRows::cover(int row, Span span) {
  first_row_ = std::min(first_row_, row);
  last_row_ = std::max(last_row_, row);
  std::vector<Span>& spans = rows_[static_cast<std::size_t>(row)];
  auto first = std::lower_bound(spans.begin(), spans.end(), span.from, [](const Span& s, double x) { return s.to < x; });
  auto last = first;
  for (; last != spans.end() && last->from <= span.to; ++last) widen(span, *last);
  spans.insert(spans.erase(first, last), span);
}

// Thickens a shape by `grow_cm` both ways: each row asks `clip` for a band that much taller, then
// widens the answer sideways by the same amount.
template <class Clip>
void CoveredRows::add_shape(double y_min, double y_max, double grow_cm, const Clip& clip) {
  const double bottom = top_cm_ + row_count_ * kRowCm;
  if (!(y_max + grow_cm >= top_cm_ && y_min - grow_cm <= bottom)) return;  // outside, or not a number
  for (int row = row_of(y_min - grow_cm); row <= row_of(y_max + grow_cm); ++row) {
    if (const auto span = clip(row_top(row) - grow_cm, row_top(row) + kRowCm + grow_cm)) {
      cover(row, {span->from - grow_cm, span->to + grow_cm});
    }
  }
}

// Each segment is added alone, so a non-finite point drops only the segments that meet at it and
// the rest of the line still counts.
void CoveredRows::add_line(const std::vector<PlotPoint>& points, double grow_cm) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const PlotPoint a = points[i - 1];
    const PlotPoint b = points[i];
    if (!is_finite(a) || !is_finite(b)) continue;
    add_shape(std::min(a.y, b.y), std::max(a.y, b.y), grow_cm,
              [&](double s0, double s1) { return clipped_to_depths(a, b, s0, s1); });
  }
}

// Unlike a line, an outline with one non-finite point is dropped whole, since its remaining edges
// would not bound it.
void CoveredRows::add_outline(const std::vector<PlotPoint>& outline, double grow_cm) {
  if (outline.empty() || !std::all_of(outline.begin(), outline.end(), [](PlotPoint p) { return is_finite(p); })) return;
  // The x-range an outline covers between two depths is that of its edges
  // there, so each row takes the hull of its edges' pieces.
  const auto [low, high] = std::minmax_element(outline.begin(), outline.end(), [](PlotPoint a, PlotPoint b) { return a.y < b.y; });
  const int first = row_of(low->y - grow_cm);
  // One entry per row from `first` on, each starting reversed so that the first edge piece sets
  // both ends.
  std::vector<Span> hull(static_cast<std::size_t>(row_of(high->y + grow_cm) - first + 1), Span{kInfinity, -kInfinity});
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlotPoint a = outline[i];
    // The remainder joins the last point back to the first, so callers need not repeat it.
    const PlotPoint b = outline[(i + 1) % outline.size()];
    add_edge_rows(a, b, grow_cm, first, hull);
  }
  for (std::size_t i = 0; i < hull.size(); ++i) {
    // An entry still reversed had no edge in its row and is skipped. The sideways growth is added
    // here, once, because add_edge_rows grows only in depth.
    if (hull[i].from <= hull[i].to) cover(first + static_cast<int>(i), {hull[i].from - grow_cm, hull[i].to + grow_cm});
  }
}

// The edge must belong to the outline `hull` was sized for; its rows then lie within that range
// and `row - first` stays in bounds.
void CoveredRows::add_edge_rows(PlotPoint a, PlotPoint b, double grow_cm, int first, std::vector<Span>& hull) const {
  const double bottom = top_cm_ + row_count_ * kRowCm;
  if (!(std::max(a.y, b.y) + grow_cm >= top_cm_ && std::min(a.y, b.y) - grow_cm <= bottom)) return;
  for (int row = row_of(std::min(a.y, b.y) - grow_cm); row <= row_of(std::max(a.y, b.y) + grow_cm); ++row) {
    if (const auto span = clipped_to_depths(a, b, row_top(row) - grow_cm, row_top(row) + kRowCm + grow_cm)) {
      widen(hull[static_cast<std::size_t>(row - first)], *span);
    }
  }
}

void CoveredRows::add_items(const std::vector<DrawnItem>& items) {
  for (const DrawnItem& item : items) {
    if (const auto* line = std::get_if<DrawnLine>(&item)) {
      // Half the stroke width is added to the clearance because points run along the middle of the
      // line.
      add_line(line->points, grow_cm_ + line->style.width_pt / 2.0 * kCentimetresPerPoint);
    } else if (const auto* shape = std::get_if<DrawnShape>(&item)) {
      add_outline(shape->outline, grow_cm_ + shape->style.edge_width_pt / 2.0 * kCentimetresPerPoint);
    } else if (const auto* marker = std::get_if<DrawnMarker>(&item)) {
      // A marker counts as a square whatever its shape, with half its edge outside: size 6 and
      // edge 1 reach 3.5 points from the centre.
      const double half = (marker->style.size_pt + marker->style.edge_width_pt) / 2.0 * kCentimetresPerPoint;
      const PlotPoint at = marker->at;
      add_outline(corners({at.x - half, at.y - half, at.x + half, at.y + half}), grow_cm_);
    } else if (const auto* text = std::get_if<DrawnText>(&item)) {
      add_outline(corners(text_box_at(text->at, text->text, text->style)), grow_cm_);
    }
    // Dotted lines (a string's filling) lie within the outlines of the
    // holes and strings, which are added on their own.
  }
}

std::vector<Span> CoveredRows::covered(double top_cm, double bottom_cm) const {
  std::vector<Span> spans;
  if (empty()) return spans;
  // Both ends are narrowed to the rows in use; if none of those are wanted, first passes last and
  // the result is empty.
  const int first = std::max(row_of(top_cm), first_row_);
  const int last = std::min(row_of(bottom_cm), last_row_);
  for (int row = first; row <= last; ++row) {
    const auto& in_row = rows_[static_cast<std::size_t>(row)];
    spans.insert(spans.end(), in_row.begin(), in_row.end());
  }
  return merged(std::move(spans));
}

// A box that only touches a range sideways is not covered. In depth, any row the box reaches
// counts in full.
bool CoveredRows::covers(const TextBox& box) const {
  if (empty()) return false;
  for (int row = std::max(row_of(box.top), first_row_); row <= std::min(row_of(box.bottom), last_row_); ++row) {
    for (const Span& span : rows_[static_cast<std::size_t>(row)]) {
      if (span.from < box.right && box.left < span.to) return true;
    }
  }
  return false;
}

// Measures to each range as a rectangle one row tall and returns the facing points, from which a
// leader can be drawn. Nothing within reach gives no value; equal distances keep the one found
// first, from the top.
std::optional<CoveredRows::Nearest> CoveredRows::nearest_to(const TextBox& box, double reach_cm) const {
  std::optional<Nearest> nearest;
  if (empty()) return nearest;
  const int first = std::max(row_of(box.top - reach_cm), first_row_);
  const int last = std::min(row_of(box.bottom + reach_cm), last_row_);
  for (int row = first; row <= last; ++row) {
    const double top = row_top(row);
    for (const Span& span : rows_[static_cast<std::size_t>(row)]) {
      const auto [box_x, cover_x] = closest_on_axis(box.left, box.right, span.from, span.to);
      const auto [box_y, cover_y] = closest_on_axis(box.top, box.bottom, top, top + kRowCm);
      const double distance = std::hypot(box_x - cover_x, box_y - cover_y);
      if (distance <= reach_cm && (!nearest || distance < nearest->distance_cm)) {
        nearest = Nearest{distance, {box_x, box_y}, {cover_x, cover_y}};
      }
    }
  }
  return nearest;
}

NotePlacer::NotePlacer(CoveredRows drawing, double left_cm, double top_cm, double bottom_cm)
    : drawing_(std::move(drawing)), left_cm_(left_cm), top_cm_(top_cm), bottom_cm_(bottom_cm) {
  // bucket_of runs here while the vector is still empty, so only the fixed cap applies; a track
  // from 0 to 30 cm gets 31 buckets.
  kept_buckets_.resize(bucket_of(bottom_cm_) + 1);
}

// Depths beyond the ends share the end buckets. Storing and looking up both go through here, so
// such boxes are still found.
std::size_t NotePlacer::bucket_of(double y_cm) const {
  const double bucket = std::floor((y_cm - top_cm_) / kBucketCm);
  const double last = kept_buckets_.empty() ? kMaximumBuckets : static_cast<double>(kept_buckets_.size() - 1);
  return static_cast<std::size_t>(std::clamp(std::isnan(bucket) ? 0.0 : bucket, 0.0, last));
}

// A box spanning several buckets may be visited more than once, and one merely near may be visited
// too. Visitors must therefore test the box themselves and tolerate repeats.
template <class Visit>
void NotePlacer::for_kept_near(double top_cm, double bottom_cm, const Visit& visit) const {
  const std::size_t first = bucket_of(top_cm - kNoteGapCm);
  const std::size_t last = bucket_of(bottom_cm + kNoteGapCm);
  for (std::size_t bucket = first; bucket <= last; ++bucket) {
    for (const std::size_t i : kept_buckets_[bucket]) visit(kept_clear_[i]);
  }
}

void NotePlacer::keep_clear(const TextBox& box) {
  const std::size_t first = bucket_of(box.top - kNoteGapCm);
  const std::size_t last = bucket_of(box.bottom + kNoteGapCm);
  // The index stored is the one the box is about to take, so this has to come before the
  // push_back.
  for (std::size_t bucket = first; bucket <= last; ++bucket) kept_buckets_[bucket].push_back(kept_clear_.size());
  kept_clear_.push_back(box);
}

// The leader becomes part of the drawing, with the same clearance, so later notes keep off it as
// off any other line.
void NotePlacer::add_leader(const Leader& leader) { drawing_.add_line({leader.from, leader.to}, drawing_.grow_cm()); }

// Looks only at kept boxes: a leader may cross the drawing's own lines but not the text of another
// note.
bool NotePlacer::crosses_kept(const Leader& leader) const {
  bool crosses = false;
  for_kept_near(std::min(leader.from.y, leader.to.y), std::max(leader.from.y, leader.to.y), [&](const TextBox& kept) {
    const auto span = clipped_to_depths(leader.from, leader.to, kept.top, kept.bottom);
    crosses = crosses || (span && span->from < kept.right && kept.left < span->to);
  });
  return crosses;
}

// There is no limit on the right. A usual place may stand right against a kept note, whereas a
// moved one is held kNoteGapCm away by blocked().
bool NotePlacer::is_clear(const TextBox& box) const {
  if (box.left < left_cm_ || box.top < top_cm_ || box.bottom > bottom_cm_ || drawing_.covers(box)) return false;
  bool clear = true;
  for_kept_near(box.top, box.bottom, [&](const TextBox& kept) { clear = clear && !boxes_overlap(box, kept, 0.0); });
  return clear;
}

std::vector<Span> NotePlacer::blocked(double top_cm, double bottom_cm) const {
  std::vector<Span> spans = drawing_.covered(top_cm, bottom_cm);
  // Unbounded sideways, so the overlap test below compares depths alone.
  const TextBox band{-kInfinity, top_cm, kInfinity, bottom_cm};
  for_kept_near(top_cm, bottom_cm, [&](const TextBox& kept) {
    if (boxes_overlap(band, kept, kNoteGapCm)) spans.push_back({kept.left - kNoteGapCm, kept.right + kNoteGapCm});
  });
  return merged(std::move(spans));
}

// Covers just the depths where the item could still be within kBesideCm of a box moved by up to
// `search_cm`. Nothing is grown, so distances are to the item itself and not to its clearance.
CoveredRows NotePlacer::item_rows(const TextBox& box, const Outlines& item, double search_cm) const {
  CoveredRows rows(box.top - search_cm - kBesideCm, box.bottom + search_cm + kBesideCm, 0.0);
  for (const auto& outline : item) rows.add_outline(outline, 0.0);
  return rows;
}

// A note without an item needs only a clear place; any other must also be near enough to read as
// its note.
bool NotePlacer::may_stay(const TextBox& box, const Outlines& item) const {
  if (!is_clear(box)) return false;
  return item.empty() || item_rows(box, item, 0.0).nearest_to(box, kBesideCm).has_value();
}

// Keeps a pointer to the outlines, so they must outlive the result. leader_if_far also recognises
// a note's own item by that address.
NamedItem named_item(const Outlines& outlines) {
  NamedItem named{&outlines, {kInfinity, kInfinity, -kInfinity, -kInfinity}};
  for (const auto& outline : outlines) {
    for (const PlotPoint& p : outline) {
      named.bounds = {std::min(named.bounds.left, p.x), std::min(named.bounds.top, p.y),
                      std::max(named.bounds.right, p.x), std::max(named.bounds.bottom, p.y)};
    }
  }
  return named;
}

namespace {

// How far apart two boxes are: 0 when they overlap.
double gap_between(const TextBox& a, const TextBox& b) {
  // Each axis gives the gap between facing sides, or 0 where the boxes overlap on it: 3 across and
  // 4 down are 5 apart.
  const double across = std::max({0.0, a.left - b.right, b.left - a.right});
  const double down = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
  return std::hypot(across, down);
}

}  // namespace

std::optional<Leader> NotePlacer::leader_if_far(const TextBox& box, const Outlines& item,
                                                const std::vector<NamedItem>& items) const {
  if (item.empty()) return std::nullopt;
  const auto nearest = item_rows(box, item, 0.0).nearest_to(box, kBesideCm);
  if (!nearest) return std::nullopt;
  // Another item counts as nearer only beyond this slack, so near-equal distances do not call for
  // a leader.
  const double nearer_than = nearest->distance_cm - kNearerByCm;
  const bool another_nearer = std::any_of(items.begin(), items.end(), [&](const NamedItem& other) {
    // An item whose box lies no nearer cannot hold a nearer point.
    if (other.outlines == &item || other.outlines->empty() || !(gap_between(other.bounds, box) < nearer_than)) {
      return false;
    }
    // The reach stops at the note's own distance, as anything farther could not change the answer.
    const auto theirs = item_rows(box, *other.outlines, 0.0).nearest_to(box, nearest->distance_cm);
    return theirs && theirs->distance_cm < nearer_than;
  });
  // A leader is wanted for either reason alone: the note is far from its item, or it is close but
  // another item is closer.
  if (nearest->distance_cm <= kLeaderBeyondCm && !another_nearer) return std::nullopt;
  const Leader leader{nearest->on_box, nearest->on_cover};
  if (crosses_kept(leader)) return std::nullopt;
  return leader;
}

std::optional<NotePlace> NotePlacer::nearest_clear_place(const TextBox& box, const Outlines& item, NoteSide side) const {
  const CoveredRows near_item = item_rows(box, item, kSearchCm);
  if (near_item.empty()) return std::nullopt;
  const double width = box.right - box.left;
  // A note standing past either end of its item reads as the note of what
  // is drawn there: that counts as far as it reaches past.
  double item_top = kInfinity;
  double item_bottom = -kInfinity;
  for (const auto& outline : item) {
    for (const PlotPoint& p : outline) {
      item_top = std::min(item_top, p.y);
      item_bottom = std::max(item_bottom, p.y);
    }
  }
  // The middle's depth at the usual place; each candidate adds its own shift to it.
  const double middle_offset = (box.top + box.bottom) / 2.0;
  std::optional<NotePlace> best;
  double best_cost = kInfinity;
  const auto consider = [&](double left, double dy) {
    const TextBox candidate = shifted(box, left - box.left, dy);
    // Beyond kBesideCm the note would no longer read as its item's, so the place is dropped
    // whatever its cost.
    const auto nearest = near_item.nearest_to(candidate, kBesideCm);
    if (!nearest) return;
    // Which side of its item a note stands on is where its middle lies.
    const double middle_x = (candidate.left + candidate.right) / 2.0;
    const bool other_side = side == NoteSide::left ? middle_x > nearest->on_cover.x : middle_x < nearest->on_cover.x;
    const double middle = middle_offset + dy;
    // Counts in full centimetres, not at the shift's lower weight: for an item from 10 to 20, a
    // middle at 21.5 costs 1.5.
    const double past_ends = std::max({0.0, item_top - middle, middle - item_bottom});
    // At 0.5 cm from the item, moved 0.4 down and 1 across, a place costs 0.5 + 0.2 × 1.4 = 0.78,
    // or 1.78 on the other side.
    const double cost = nearest->distance_cm + kShiftWeight * (std::abs(dy) + std::abs(left - box.left)) +
                        (other_side ? kOtherSideCm : 0.0) + past_ends;
    // Equal costs keep the earlier place. Testing this first spares the leader check for places
    // that cannot win.
    if (cost >= best_cost) return;
    const Leader leader{nearest->on_box, nearest->on_cover};
    if (crosses_kept(leader)) return;
    best_cost = cost;
    best = NotePlace{left - box.left, dy, leader};
  };
  const int steps = static_cast<int>(kSearchCm / kSearchStepCm);
  for (int step = 0; step <= steps; ++step) {
    const double shift = step * kSearchStepCm;
    // No place at this shift or beyond can cost less than the shift's own share, so the search can
    // end: a best cost of 0.2 stops it at 1 cm.
    if (kShiftWeight * shift >= best_cost) break;
    for (const double dy : {shift, -shift}) {
      if (box.top + dy < top_cm_ || box.bottom + dy > bottom_cm_ || (step == 0 && dy < 0.0)) continue;
      // The free stretches where the box's left side may stand, and in
      // each the places nearest the usual one and the walls about it.
      double free_from = left_cm_ + kNoteGapCm;
      for (const Span& span : blocked(box.top + dy, box.bottom + dy)) {
        // The left side may go only as far as leaves the whole width before the range. With free
        // space from 0.05, a range starting at 3 and a width of 2, it may stand from 0.05 to 1.
        const double free_to = span.from - width;
        if (free_from <= free_to) {
          for (const double left : {free_from, free_to, std::clamp(box.left, free_from, free_to)}) consider(left, dy);
        }
        // The maximum matters for a range ending left of the track's edge, which must not pull the
        // free space back outside.
        free_from = std::max(free_from, span.to);
      }
      // Right of the last range the space is open, so only its start and the place nearest the
      // usual one are tried.
      for (const double left : {free_from, std::max(box.left, free_from)}) consider(left, dy);
    }
  }
  return best;
}

}  // namespace well
