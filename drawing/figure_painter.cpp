#include "drawing/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <variant>

#include "drawing/graphics_handles.h"

namespace well {
namespace {

constexpr double kStandardDashOn = 3.7;
constexpr double kStandardDashOff = 1.6;
// Cairo's default: a mitred corner reaches at most this many half line
// widths beyond the outline before it is bevelled.
constexpr double kMiterLimit = 10.0;
// Antialiasing shades at most the pixel beside an edge; kept generous.
constexpr double kAntialiasMarginPx = 2.0;
// A text's halo is this share of its type size wide, half of it beyond the
// letters' outlines: within the quarter of the type size a text's reach
// already allows for.
constexpr double kHaloShare = 0.3;

bool all_finite(const std::vector<PlotPoint>& points) {
  return std::all_of(points.begin(), points.end(), [](PlotPoint point) { return is_finite(point); });
}

double clamp_opacity(double opacity) { return std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0; }

void set_source(cairo_t* cr, Color color, double opacity) {
  cairo_set_source_rgba(cr, color.red_unit(), color.green_unit(), color.blue_unit(), opacity);
}

// Solid lines get square caps, dashed lines butt caps, unless round.
cairo_line_cap_t line_cap(const LineStyle& style) {
  if (style.round_caps) return CAIRO_LINE_CAP_ROUND;
  const bool dashed = style.dash == DashStyle::dashed || (style.dash == DashStyle::pattern && !style.dash_pattern.empty());
  return dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE;
}

bool is_dashed(const LineStyle& style) { return line_cap(style) == CAIRO_LINE_CAP_BUTT && !style.round_caps; }

// How far beyond its points a line's ink can reach: half its width times the
// mitre limit, and antialiasing.
double line_margin_px(const LineStyle& style) {
  const double stroke_pt = std::isfinite(style.width_pt) ? style.width_pt : 0.0;
  return stroke_pt * kMiterLimit / 2.0 * kPixelsPerPoint + kAntialiasMarginPx;
}

// How far from its centre a marker's ink can reach, generously.
double marker_margin_px(const MarkerStyle& style) {
  return (0.75 * style.size_pt + style.edge_width_pt) * kPixelsPerPoint + kAntialiasMarginPx;
}

// A circle is filled and edged; an x is only its two strokes.
bool leaves_ink(const MarkerStyle& style) {
  return style.size_pt > 0.0 && (style.shape == MarkerShape::circle || style.edge_width_pt > 0.0);
}

// Half the side of the square about a marker's centre that holds all its
// ink, in pixels, tightly: a circle's edge with the square caps its open arc
// may get, or an x's strokes; a quarter pixel more for the flattening of the
// arc and the rounding of coordinates.
double ink_half_side_px(const MarkerStyle& style) {
  const double half_pt = style.size_pt / 2.0;
  const double half_edge_pt = style.edge_width_pt / 2.0;
  const double ink_pt =
      style.shape == MarkerShape::circle ? std::hypot(half_pt + half_edge_pt, half_edge_pt) : half_pt + half_edge_pt;
  return ink_pt * kPixelsPerPoint + 0.25;
}

// Shapes, lines and markers in plot centimetres onto a context in points.
class ItemPainter {
 public:
  ItemPainter(cairo_t* cr, const CanvasTransform& transform) : cr_(cr), transform_(transform) {}

  PixelPoint in_points(PlotPoint point) const {
    const PixelPoint px = transform_.to_pixels(point);
    return {px.x * kPointsPerPixel, px.y * kPointsPerPixel};
  }

  void shape(const DrawnShape& shape) {
    if (shape.outline.size() < 2 || !all_finite(shape.outline)) return;
    for (std::size_t i = 0; i < shape.outline.size(); ++i) move_or_line(shape.outline[i], i == 0);
    cairo_close_path(cr_);
    const double opacity = clamp_opacity(shape.style.opacity);
    if (shape.style.fill) {
      set_source(cr_, *shape.style.fill, opacity);
      cairo_fill_preserve(cr_);
    }
    if (shape.style.edge_width_pt > 0.0) {
      set_source(cr_, shape.style.edge_color, opacity);
      cairo_set_line_width(cr_, shape.style.edge_width_pt);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
      cairo_set_dash(cr_, nullptr, 0, 0.0);
      cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
  }

  // A solid line painted into a window is handed over as the pieces of it
  // that reach the window (see add_pieces_near); a dashed one whole, as its
  // dashes run on from its start.
  void line(const DrawnLine& line, const PixelBox* window) {
    const LineStyle& style = line.style;
    if (line.points.size() < 2 || style.width_pt <= 0.0 || !all_finite(line.points)) return;
    if (window != nullptr && !is_dashed(style)) {
      add_pieces_near(line.points, line_margin_px(style), *window);
    } else {
      for (std::size_t i = 0; i < line.points.size(); ++i) move_or_line(line.points[i], i == 0);
    }
    std::vector<double> dashes;
    if (style.dash == DashStyle::dashed) {
      dashes = {kStandardDashOn * style.width_pt, kStandardDashOff * style.width_pt};
    } else if (style.dash == DashStyle::pattern) {
      for (double length : style.dash_pattern) dashes.push_back(length * style.width_pt);
    }
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0.0);
    cairo_set_line_cap(cr_, line_cap(style));
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr_, style.width_pt);
    set_source(cr_, style.color, clamp_opacity(style.opacity));
    cairo_stroke(cr_);
  }

  void marker(const DrawnMarker& marker, InheritedStroke inherited) {
    if (!is_finite(marker.at) || !leaves_ink(marker.style)) return;
    add_marker_outline(marker.style, marker.at);
    paint_markers(marker.style, inherited);
  }

  // The whole run, one marker after another, as that many single markers.
  void each_marker(const DrawnMarkerRun& run, InheritedStroke inherited) {
    for (PlotPoint at : run.centres) marker({at, run.style}, inherited);
  }

  // The dots of a run that reach the window, one path per layer.
  void marker_batches(const DrawnMarkerRun& run, const MarkerRunIndex& index, InheritedStroke inherited,
                      const PixelBox& window) {
    const std::vector<LayeredDot> chosen = dots_near(run, index, transform_, window);
    for (std::size_t first = 0; first < chosen.size();) {
      std::size_t end = first;
      for (; end < chosen.size() && chosen[end].layer == chosen[first].layer; ++end) {
        add_marker_outline(run.style, run.centres[chosen[end].dot]);
      }
      paint_markers(run.style, inherited);
      first = end;
    }
  }

 private:
  PixelPoint pixel(PlotPoint point) const { return transform_.to_pixels(point); }

  // One marker's outline as a new part of the current path.
  void add_marker_outline(const MarkerStyle& style, PlotPoint at) {
    const PixelPoint centre = in_points(at);
    const double half = style.size_pt / 2.0;
    if (style.shape == MarkerShape::circle) {
      cairo_new_sub_path(cr_);
      cairo_arc(cr_, centre.x, centre.y, half, 0.0, 2.0 * std::numbers::pi);
      return;
    }
    cairo_move_to(cr_, centre.x - half, centre.y - half);
    cairo_line_to(cr_, centre.x + half, centre.y + half);
    cairo_move_to(cr_, centre.x - half, centre.y + half);
    cairo_line_to(cr_, centre.x + half, centre.y - half);
  }

  // Paints the outlines in the current path as markers of `style` (a circle
  // filled, then edged), then clears the path.
  void paint_markers(const MarkerStyle& style, InheritedStroke inherited) {
    const double opacity = clamp_opacity(style.opacity);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
    cairo_set_line_width(cr_, style.edge_width_pt);
    if (style.shape == MarkerShape::circle) {
      cairo_set_line_cap(cr_, inherited.cap);
      cairo_set_line_join(cr_, inherited.join);
      set_source(cr_, style.face_color, opacity);
      cairo_fill_preserve(cr_);
      if (style.edge_width_pt > 0.0) {
        set_source(cr_, style.edge_color, opacity);
        cairo_stroke_preserve(cr_);
      }
      cairo_new_path(cr_);
      return;
    }
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    set_source(cr_, style.edge_color, opacity);
    cairo_stroke(cr_);
  }

  void add_pieces_near(const std::vector<PlotPoint>& points, double margin_px, const PixelBox& window) {
    for (const PointRange& piece : pieces_near(points, transform_, margin_px, window)) {
      for (std::size_t i = piece.first; i <= piece.last; ++i) move_or_line(points[i], i == piece.first);
    }
  }

  void move_or_line(PlotPoint point, bool first) {
    const PixelPoint p = in_points(point);
    if (first) {
      cairo_move_to(cr_, p.x, p.y);
    } else {
      cairo_line_to(cr_, p.x, p.y);
    }
  }

  cairo_t* cr_;
  const CanvasTransform& transform_;
};

// The stroke state the lines-and-markers pass leaves after an item, as the
// painter's calls set it.
InheritedStroke after(const DrawnItem& item, InheritedStroke state) {
  if (const auto* line = std::get_if<DrawnLine>(&item)) {
    const LineStyle& style = line->style;
    if (line->points.size() < 2 || style.width_pt <= 0.0 || !all_finite(line->points)) return state;
    return {line_cap(style), CAIRO_LINE_JOIN_ROUND};
  }
  if (const auto* marker = std::get_if<DrawnMarker>(&item)) {
    const MarkerStyle& style = marker->style;
    if (style.shape == MarkerShape::x_mark && is_finite(marker->at) && leaves_ink(style)) {
      state.cap = CAIRO_LINE_CAP_BUTT;
    }
  }
  if (const auto* run = std::get_if<DrawnMarkerRun>(&item)) {
    const MarkerStyle& style = run->style;
    if (style.shape == MarkerShape::x_mark && leaves_ink(style) &&
        std::any_of(run->centres.begin(), run->centres.end(), [](PlotPoint at) { return is_finite(at); })) {
      state.cap = CAIRO_LINE_CAP_BUTT;
    }
  }
  return state;
}

PixelBox widened(PixelBox box, double margin_px) {
  return {box.left - margin_px, box.top - margin_px, box.right + margin_px, box.bottom + margin_px};
}

// Nothing is painted for an item with a point that is not finite; its box
// stays empty (NaN) and meets no part of the image.
PixelBox points_box(const std::vector<PlotPoint>& points, const CanvasTransform& transform) {
  PixelBox box{NAN, NAN, NAN, NAN};
  if (points.empty() || !all_finite(points)) return box;
  const PixelPoint first = transform.to_pixels(points.front());
  box = {first.x, first.y, first.x, first.y};
  for (PlotPoint point : points) {
    const PixelPoint p = transform.to_pixels(point);
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

// Where in the image an item can leave ink: its geometry widened by what a
// stroke, a mitred corner, a cap or antialiasing adds, generously.
PixelBox reach_of(const DrawnItem& item, const CanvasTransform& transform, const PixelBox& text_box) {
  if (const auto* shape = std::get_if<DrawnShape>(&item)) {
    const double stroke_pt = std::isfinite(shape->style.edge_width_pt) ? shape->style.edge_width_pt : 0.0;
    return widened(points_box(shape->outline, transform),
                   stroke_pt * kMiterLimit / 2.0 * kPixelsPerPoint + kAntialiasMarginPx);
  }
  if (const auto* line = std::get_if<DrawnLine>(&item)) {
    return widened(points_box(line->points, transform), line_margin_px(line->style));
  }
  if (const auto* marker = std::get_if<DrawnMarker>(&item)) {
    if (!is_finite(marker->at)) return {NAN, NAN, NAN, NAN};
    const PixelPoint centre = transform.to_pixels(marker->at);
    return widened({centre.x, centre.y, centre.x, centre.y}, marker_margin_px(marker->style));
  }
  if (const auto* run = std::get_if<DrawnMarkerRun>(&item)) {
    // The box of the finite centres: a dot that is not finite is skipped.
    PixelBox box{NAN, NAN, NAN, NAN};
    for (PlotPoint at : run->centres) {
      if (!is_finite(at)) continue;
      const PixelPoint p = transform.to_pixels(at);
      box = std::isnan(box.left) ? PixelBox{p.x, p.y, p.x, p.y}
                                 : PixelBox{std::min(box.left, p.x), std::min(box.top, p.y),
                                            std::max(box.right, p.x), std::max(box.bottom, p.y)};
    }
    return widened(box, marker_margin_px(run->style));
  }
  const auto& text = std::get<DrawnText>(item);
  // The measured ink box, plus a quarter of the type size for the
  // difference between measuring at 72 dpi and rendering at 300.
  return widened(text_box, 0.25 * text.style.size_pt * kPixelsPerPoint + kAntialiasMarginPx);
}

}  // namespace

// A dot is one layer above the highest earlier dot whose ink square comes
// within a pixel of its own. Such dots lie within `near` rows of each other,
// so each stretch is searched only there.
MarkerRunIndex index_marker_run(const DrawnMarkerRun& run, const CanvasTransform& transform) {
  MarkerRunIndex index;
  const std::vector<PlotPoint>& centres = run.centres;
  index.layer.assign(centres.size(), 0);
  if (!leaves_ink(run.style)) return index;
  const auto at = [&](std::uint32_t dot) { return transform.to_pixels(centres[dot]); };
  const auto count = static_cast<std::uint32_t>(centres.size());
  for (std::uint32_t first = 0; first < count;) {
    if (!is_finite(centres[first])) {
      ++first;
      continue;
    }
    std::uint32_t end = first + 1;
    while (end < count && is_finite(centres[end]) && at(end).y >= at(end - 1).y) ++end;
    index.stretches.push_back({first, end});
    first = end;
  }

  const double near = 2.0 * ink_half_side_px(run.style) + 1.0;
  for (std::size_t s = 0; s < index.stretches.size(); ++s) {
    for (std::uint32_t dot = index.stretches[s].first; dot < index.stretches[s].end; ++dot) {
      const PixelPoint centre = at(dot);
      std::uint32_t layer = 0;
      const auto meet = [&](std::uint32_t other) {
        if (std::abs(at(other).x - centre.x) < near) layer = std::max(layer, index.layer[other] + 1);
      };
      // Earlier dots of this stretch, back to `near` rows above.
      for (std::uint32_t other = dot; other-- > index.stretches[s].first && centre.y - at(other).y < near;) {
        meet(other);
      }
      // Earlier stretches, within `near` rows either way.
      for (std::size_t t = 0; t < s; ++t) {
        std::uint32_t other = index.stretches[t].first;
        for (std::uint32_t after = index.stretches[t].end; other < after;) {
          const std::uint32_t middle = other + (after - other) / 2;
          if (at(middle).y <= centre.y - near) {
            other = middle + 1;
          } else {
            after = middle;
          }
        }
        for (; other < index.stretches[t].end && at(other).y < centre.y + near; ++other) meet(other);
      }
      index.layer[dot] = layer;
    }
  }
  return index;
}


std::vector<PointRange> pieces_near(const std::vector<PlotPoint>& points, const CanvasTransform& transform,
                                    double margin_px, const PixelBox& window) {
  std::vector<PointRange> pieces;
  if (points.size() < 2) return pieces;
  const std::size_t segments = points.size() - 1;
  std::vector<bool> hit(segments);
  PixelPoint from = transform.to_pixels(points[0]);
  for (std::size_t i = 0; i < segments; ++i) {
    const PixelPoint to = transform.to_pixels(points[i + 1]);
    const PixelBox box{std::min(from.x, to.x) - margin_px, std::min(from.y, to.y) - margin_px,
                       std::max(from.x, to.x) + margin_px, std::max(from.y, to.y) + margin_px};
    hit[i] = reaches(box, window);
    from = to;
  }
  const auto kept = [&](std::size_t i) { return hit[i] || (i > 0 && hit[i - 1]) || (i + 1 < segments && hit[i + 1]); };
  for (std::size_t first = 0; first < segments;) {
    if (!kept(first)) {
      ++first;
      continue;
    }
    std::size_t last = first;  // last kept segment of this piece
    while (last + 1 < segments && kept(last + 1)) ++last;
    pieces.push_back({first, last + 1});
    first = last + 1;
  }
  return pieces;
}

std::vector<LayeredDot> dots_near(const DrawnMarkerRun& run, const MarkerRunIndex& index,
                                  const CanvasTransform& transform, const PixelBox& window) {
  const double margin = marker_margin_px(run.style);
  const auto at = [&](std::uint32_t dot) { return transform.to_pixels(run.centres[dot]); };
  std::vector<LayeredDot> chosen;
  for (const MarkerRunIndex::Stretch& stretch : index.stretches) {
    // The first dot of the stretch low enough to reach the window.
    std::uint32_t dot = stretch.first;
    for (std::uint32_t after = stretch.end; dot < after;) {
      const std::uint32_t middle = dot + (after - dot) / 2;
      if (at(middle).y + margin < window.top) {
        dot = middle + 1;
      } else {
        after = middle;
      }
    }
    for (; dot < stretch.end; ++dot) {
      const PixelPoint centre = at(dot);
      if (centre.y - margin >= window.bottom) break;
      if (centre.x + margin >= window.left && centre.x - margin < window.right) {
        chosen.push_back({index.layer[dot], dot});
      }
    }
  }
  std::sort(chosen.begin(), chosen.end(),
            [](const LayeredDot& a, const LayeredDot& b) { return a.layer != b.layer ? a.layer < b.layer : a.dot < b.dot; });
  return chosen;
}

FigurePainter::FigurePainter(const Figure& figure, const LaidOutFigure& laid_out)
    : items_(figure.items()), laid_out_(laid_out) {
  slot_.assign(items_.size(), 0);
  inherited_.assign(items_.size(), InheritedStroke{});
  reach_.reserve(items_.size());
  // Painting starts on a fresh context, and the shapes before the lines
  // only ever set a mitre join, Cairo's default.
  InheritedStroke stroke;
  std::size_t texts = 0;
  const ImageLayout& layout = laid_out_.layout;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawnItem& item = items_[i];
    PixelBox text_box{NAN, NAN, NAN, NAN};
    if (std::holds_alternative<DrawnText>(item)) {
      slot_[i] = texts;
      text_box = layout.text_boxes[texts++];
    }
    if (const auto* run = std::get_if<DrawnMarkerRun>(&item)) {
      slot_[i] = runs_.size();
      runs_.push_back(index_marker_run(*run, layout.transform));
    }
    if (!std::holds_alternative<DrawnShape>(item) && !std::holds_alternative<DrawnText>(item)) {
      inherited_[i] = stroke;
      stroke = after(item, stroke);
    }
    reach_.push_back(reach_of(item, layout.transform, text_box));
  }
}

void FigurePainter::paint(cairo_t* cr, const std::vector<std::uint32_t>& chosen, const PixelBox* window) const {
  const ImageLayout& layout = laid_out_.layout;
  ItemPainter painter(cr, layout.transform);
  {
    const CairoStateGuard clip_scope(cr);
    const PixelBox& area = layout.displayed_box;
    cairo_rectangle(cr, area.left * kPointsPerPixel, area.top * kPointsPerPixel, area.width() * kPointsPerPixel,
                    area.height() * kPointsPerPixel);
    cairo_clip(cr);
    for (std::uint32_t i : chosen) {
      if (const auto* shape = std::get_if<DrawnShape>(&items_[i])) painter.shape(*shape);
    }
    for (std::uint32_t i : chosen) {
      const DrawnItem& item = items_[i];
      if (const auto* line = std::get_if<DrawnLine>(&item)) painter.line(*line, window);
      if (const auto* marker = std::get_if<DrawnMarker>(&item)) painter.marker(*marker, inherited_[i]);
      if (const auto* run = std::get_if<DrawnMarkerRun>(&item)) {
        if (window != nullptr) {
          painter.marker_batches(*run, runs_[slot_[i]], inherited_[i], *window);
        } else {
          painter.each_marker(*run, inherited_[i]);
        }
      }
    }
  }

  // Every halo before any letter: a halo covers lines, never another text.
  for (const bool halos : {true, false}) {
    for (std::uint32_t i : chosen) {
      const auto* text = std::get_if<DrawnText>(&items_[i]);
      if (text == nullptr || !is_finite(text->at) || (halos && !text->style.halo)) continue;
      const PixelPoint anchor = painter.in_points(text->at);
      const TextLayout& laid_out = laid_out_.texts[slot_[i]];
      const TextStyle& style = text->style;
      if (halos) {
        set_source(cr, colors::white, 1.0);
        laid_out.paint_outline(cr, anchor.x, anchor.y, style.h_align, style.v_align, style.rotation_deg,
                               kHaloShare * style.size_pt);
      } else {
        set_source(cr, style.color, 1.0);
        laid_out.paint(cr, anchor.x, anchor.y, style.h_align, style.v_align, style.rotation_deg);
      }
    }
  }
}

void FigurePainter::paint_window(cairo_t* cr, const std::vector<std::uint32_t>& chosen, const PixelBox& window) const {
  paint(cr, chosen, &window);
}

void FigurePainter::paint_all(cairo_t* cr) const {
  std::vector<std::uint32_t> every(items_.size());
  std::iota(every.begin(), every.end(), 0u);
  paint(cr, every, nullptr);
}

}  // namespace well
