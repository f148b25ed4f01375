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

  void line(const DrawnLine& line) {
    const LineStyle& style = line.style;
    if (line.points.size() < 2 || style.width_pt <= 0.0 || !all_finite(line.points)) return;
    for (std::size_t i = 0; i < line.points.size(); ++i) move_or_line(line.points[i], i == 0);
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
    const MarkerStyle& style = marker.style;
    if (!is_finite(marker.at) || !(style.size_pt > 0.0)) return;
    const PixelPoint centre = in_points(marker.at);
    const double half = style.size_pt / 2.0;
    const double opacity = clamp_opacity(style.opacity);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
    cairo_set_line_width(cr_, style.edge_width_pt);
    if (style.shape == MarkerShape::circle) {
      cairo_set_line_cap(cr_, inherited.cap);
      cairo_set_line_join(cr_, inherited.join);
      cairo_new_sub_path(cr_);
      cairo_arc(cr_, centre.x, centre.y, half, 0.0, 2.0 * std::numbers::pi);
      set_source(cr_, style.face_color, opacity);
      cairo_fill_preserve(cr_);
      if (style.edge_width_pt > 0.0) {
        set_source(cr_, style.edge_color, opacity);
        cairo_stroke_preserve(cr_);
      }
      cairo_new_path(cr_);
      return;
    }
    if (!(style.edge_width_pt > 0.0)) return;
    cairo_move_to(cr_, centre.x - half, centre.y - half);
    cairo_line_to(cr_, centre.x + half, centre.y + half);
    cairo_move_to(cr_, centre.x - half, centre.y + half);
    cairo_line_to(cr_, centre.x + half, centre.y - half);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    set_source(cr_, style.edge_color, opacity);
    cairo_stroke(cr_);
  }

 private:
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
    if (style.shape == MarkerShape::x_mark && is_finite(marker->at) && style.size_pt > 0.0 &&
        style.edge_width_pt > 0.0) {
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
    const double stroke_pt = std::isfinite(line->style.width_pt) ? line->style.width_pt : 0.0;
    return widened(points_box(line->points, transform),
                   stroke_pt * kMiterLimit / 2.0 * kPixelsPerPoint + kAntialiasMarginPx);
  }
  if (const auto* marker = std::get_if<DrawnMarker>(&item)) {
    if (!is_finite(marker->at)) return {NAN, NAN, NAN, NAN};
    const PixelPoint centre = transform.to_pixels(marker->at);
    const double reach_pt = 0.75 * marker->style.size_pt + marker->style.edge_width_pt;
    return widened({centre.x, centre.y, centre.x, centre.y}, reach_pt * kPixelsPerPoint + kAntialiasMarginPx);
  }
  const auto& text = std::get<DrawnText>(item);
  // The measured ink box, plus a quarter of the type size for the
  // difference between measuring at 72 dpi and rendering at 300.
  return widened(text_box, 0.25 * text.style.size_pt * kPixelsPerPoint + kAntialiasMarginPx);
}

}  // namespace

FigurePainter::FigurePainter(const Figure& figure, const LaidOutFigure& laid_out)
    : items_(figure.items()), laid_out_(laid_out) {
  text_slot_.assign(items_.size(), 0);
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
      text_slot_[i] = texts;
      text_box = layout.text_boxes[texts++];
    }
    if (std::holds_alternative<DrawnLine>(item) || std::holds_alternative<DrawnMarker>(item)) {
      inherited_[i] = stroke;
      stroke = after(item, stroke);
    }
    reach_.push_back(reach_of(item, layout.transform, text_box));
  }
}

void FigurePainter::paint(cairo_t* cr, const std::vector<std::uint32_t>& chosen) const {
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
      if (const auto* line = std::get_if<DrawnLine>(&items_[i])) painter.line(*line);
      if (const auto* marker = std::get_if<DrawnMarker>(&items_[i])) painter.marker(*marker, inherited_[i]);
    }
  }

  for (std::uint32_t i : chosen) {
    const auto* text = std::get_if<DrawnText>(&items_[i]);
    if (text == nullptr || !is_finite(text->at)) continue;
    const PixelPoint anchor = painter.in_points(text->at);
    set_source(cr, text->style.color, 1.0);
    laid_out_.texts[text_slot_[i]].paint(cr, anchor.x, anchor.y, text->style.h_align, text->style.v_align,
                                         text->style.rotation_deg);
  }
}

void FigurePainter::paint_all(cairo_t* cr) const {
  std::vector<std::uint32_t> every(items_.size());
  std::iota(every.begin(), every.end(), 0u);
  paint(cr, every);
}

}  // namespace well
