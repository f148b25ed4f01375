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

// One marker's outline, centred on a point in points, as a new part of the
// current path.
void add_marker_outline(cairo_t* cr, const MarkerStyle& style, PixelPoint centre) {
  const double half = style.size_pt / 2.0;
  if (style.shape == MarkerShape::circle) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, half, 0.0, 2.0 * std::numbers::pi);
    return;
  }
  cairo_move_to(cr, centre.x - half, centre.y - half);
  cairo_line_to(cr, centre.x + half, centre.y + half);
  cairo_move_to(cr, centre.x - half, centre.y + half);
  cairo_line_to(cr, centre.x + half, centre.y - half);
}

// Paints the outlines in the current path as markers of `style` (a circle
// filled, then edged), then clears the path.
void paint_markers(cairo_t* cr, const MarkerStyle& style, InheritedStroke inherited) {
  const double opacity = clamp_opacity(style.opacity);
  cairo_set_dash(cr, nullptr, 0, 0.0);
  cairo_set_line_width(cr, style.edge_width_pt);
  if (style.shape == MarkerShape::circle) {
    cairo_set_line_cap(cr, inherited.cap);
    cairo_set_line_join(cr, inherited.join);
    set_source(cr, style.face_color, opacity);
    cairo_fill_preserve(cr);
    if (style.edge_width_pt > 0.0) {
      set_source(cr, style.edge_color, opacity);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
    return;
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  set_source(cr, style.edge_color, opacity);
  cairo_stroke(cr);
}

// The colour a marker painted with stamps is filled in.
Color stamp_color(const MarkerStyle& style) {
  return style.shape == MarkerShape::circle ? style.face_color : style.edge_color;
}

// A circle's dots on a vector page are dashes of no length with round caps:
// the face a stroke as wide as the dot, the edge one as wide as the dot and
// its edge, which is a disc when the edge is at least as wide as the dot.
bool strokes_as_dashes(const MarkerStyle& style) {
  return style.shape == MarkerShape::circle && (style.edge_width_pt == 0.0 || style.edge_width_pt >= style.size_pt);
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

  // The dots of the lines near a window, stamped into masks and each mask
  // filled once in the markers' colour: neighbouring lines (a wall's two
  // columns) share a mask, lines far apart get one each, so a mask holds
  // little but dots. Markers of two colours are painted one by one.
  void dots_in_window(const DrawnDottedLines& item, const std::vector<DottedPath>& lines, const MarkerStamps& stamps,
                      InheritedStroke inherited, const PixelBox& window) {
    const double margin_px = stamps.reach_px() + 1.0;
    const PlotBox box{(window.left - margin_px - transform_.origin_x_px) / transform_.pixels_per_cm,
                      (window.top - margin_px - transform_.origin_y_px) / transform_.pixels_per_cm,
                      (window.right + margin_px - transform_.origin_x_px) / transform_.pixels_per_cm,
                      (window.bottom + margin_px - transform_.origin_y_px) / transform_.pixels_per_cm};
    const bool stamped = paints_with_stamps(item.style);
    dots_.clear();
    PixelBox group{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const DottedPath& line : lines) {
      centres_.clear();
      line.centres_in(box, centres_);
      if (centres_.empty()) continue;
      if (!stamped) {
        for (PlotPoint at : centres_) marker({at, item.style}, inherited);
        continue;
      }
      PixelBox part{INFINITY, INFINITY, -INFINITY, -INFINITY};
      for (PlotPoint centre : centres_) part = grown(part, pixel(centre));
      const double apart = 2.0 * margin_px;
      const bool near = part.left <= group.right + apart && group.left <= part.right + apart &&
                        part.top <= group.bottom + apart && group.top <= part.bottom + apart;
      if (!dots_.empty() && !near) {
        stamp_and_fill(group, stamps, stamp_color(item.style));
        dots_.clear();
        group = {INFINITY, INFINITY, -INFINITY, -INFINITY};
      }
      for (PlotPoint centre : centres_) dots_.push_back(pixel(centre));
      group = {std::min(group.left, part.left), std::min(group.top, part.top), std::max(group.right, part.right),
               std::max(group.bottom, part.bottom)};
    }
    if (!dots_.empty()) stamp_and_fill(group, stamps, stamp_color(item.style));
  }

  // Every dot of every line: dashes along each line where they draw the
  // dots exactly, so a vector page keeps a few strokes, not a circle per dot.
  void all_dots(const DrawnDottedLines& item, const std::vector<DottedPath>& lines, InheritedStroke inherited) {
    for (const DottedPath& line : lines) {
      if (line.count() == 0) continue;
      if (!strokes_as_dashes(item.style)) {
        for (PlotPoint at : line.centres()) marker({at, item.style}, inherited);
        continue;
      }
      const std::vector<PlotPoint> points = line.stroked_points();
      const double spacing_pt = line.spacing() * transform_.pixels_per_cm * kPointsPerPixel;
      const double dashes[] = {0.0, spacing_pt};
      const double opacity = clamp_opacity(item.style.opacity);
      cairo_set_dash(cr_, dashes, 2, 0.0);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      for (std::size_t i = 0; i < points.size(); ++i) move_or_line(points[i], i == 0);
      cairo_set_line_width(cr_, item.style.size_pt);
      set_source(cr_, item.style.face_color, opacity);
      if (item.style.edge_width_pt > 0.0) {
        cairo_stroke_preserve(cr_);
        cairo_set_line_width(cr_, item.style.size_pt + item.style.edge_width_pt);
        set_source(cr_, item.style.edge_color, opacity);
      }
      cairo_stroke(cr_);
      cairo_set_dash(cr_, nullptr, 0, 0.0);
    }
  }

 private:
  static PixelBox grown(PixelBox box, PixelPoint p) {
    return {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
  }

  // Stamps the gathered dots, whose centres lie in `bounds`, into one 8-bit
  // mask over their pixels and fills it.
  void stamp_and_fill(const PixelBox& bounds, const MarkerStamps& stamps, const Color& color) {
    const int reach = stamps.reach_px() + 2;  // a stamp rounded up to the next pixel included
    const int left = static_cast<int>(std::floor(bounds.left)) - reach;
    const int top = static_cast<int>(std::floor(bounds.top)) - reach;
    const int width = static_cast<int>(std::floor(bounds.right)) + reach + 1 - left;
    const int height = static_cast<int>(std::floor(bounds.bottom)) + reach + 1 - top;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    mask_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    for (PixelPoint p : dots_) stamps.stamp(p, mask_.data(), stride, left, top);

    CairoSurface mask(cairo_image_surface_create_for_data(mask_.data(), CAIRO_FORMAT_A8, width, height, stride));
    const CairoStateGuard scope(cr_);
    // Whole device pixels, so the mask lands pixel on pixel, unfiltered.
    double origin_x = 0.0;
    double origin_y = 0.0;
    cairo_user_to_device(cr_, &origin_x, &origin_y);
    cairo_identity_matrix(cr_);
    set_source(cr_, color, 1.0);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask.get());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t placed;
    cairo_matrix_init_translate(&placed, -(left + std::round(origin_x)), -(top + std::round(origin_y)));
    cairo_pattern_set_matrix(pattern, &placed);
    cairo_mask(cr_, pattern);
    cairo_pattern_destroy(pattern);
  }

  PixelPoint pixel(PlotPoint point) const { return transform_.to_pixels(point); }

  void add_marker_outline(const MarkerStyle& style, PlotPoint at) { well::add_marker_outline(cr_, style, in_points(at)); }
  void paint_markers(const MarkerStyle& style, InheritedStroke inherited) { well::paint_markers(cr_, style, inherited); }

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
  // Scratch memory, reused window after window.
  std::vector<PlotPoint> centres_;
  std::vector<PixelPoint> dots_;
  std::vector<std::uint8_t> mask_;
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
  if (const auto* dotted = std::get_if<DrawnDottedLines>(&item)) {
    const MarkerStyle& style = dotted->style;
    const bool any_dot = std::any_of(dotted->lines.begin(), dotted->lines.end(),
                                     [&](const auto& line) { return DottedPath(line, dotted->spacing).count() > 0; });
    if (style.shape == MarkerShape::x_mark && leaves_ink(style) && any_dot) state.cap = CAIRO_LINE_CAP_BUTT;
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
  if (const auto* dotted = std::get_if<DrawnDottedLines>(&item)) {
    // The box of the lines that have dots.
    PixelBox box{NAN, NAN, NAN, NAN};
    for (const std::vector<PlotPoint>& line : dotted->lines) {
      if (DottedPath(line, dotted->spacing).count() == 0) continue;
      const PixelBox part = points_box(line, transform);
      box = std::isnan(box.left) ? part
                                 : PixelBox{std::min(box.left, part.left), std::min(box.top, part.top),
                                            std::max(box.right, part.right), std::max(box.bottom, part.bottom)};
    }
    return widened(box, marker_margin_px(dotted->style));
  }
  const auto& text = std::get<DrawnText>(item);
  // The measured ink box, plus a quarter of the type size for the
  // difference between measuring at 72 dpi and rendering at 300.
  return widened(text_box, 0.25 * text.style.size_pt * kPixelsPerPoint + kAntialiasMarginPx);
}

}  // namespace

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

bool paints_with_stamps(const MarkerStyle& style) {
  return style.shape == MarkerShape::x_mark || style.edge_width_pt == 0.0 || style.face_color == style.edge_color;
}

MarkerStamps::MarkerStamps(const MarkerStyle& style, InheritedStroke inherited)
    : style_(style), inherited_(inherited) {
  centre_ = static_cast<int>(std::ceil(ink_half_side_px(style))) + 1;
  side_ = 2 * centre_ + 2;
  constexpr int kPhases = kStampPhases * kStampPhases;
  // Every phase's stamp one below another on one surface, in black at the
  // marker's opacity: its alpha is the coverage.
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, side_, side_ * kPhases));
  {
    CairoContext cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
    MarkerStyle black = style;
    black.face_color = colors::black;
    black.edge_color = colors::black;
    for (int phase = 0; phase < kPhases; ++phase) {
      const double x = centre_ + static_cast<double>(phase % kStampPhases) / kStampPhases;
      const double y = side_ * phase + centre_ + static_cast<double>(phase / kStampPhases) / kStampPhases;
      add_marker_outline(cr.get(), black, {x * kPointsPerPixel, y * kPointsPerPixel});
      paint_markers(cr.get(), black, inherited);
    }
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  if (data == nullptr) return;  // no memory: the dots are left out, as Cairo would leave them
  // Only the rows and columns some phase covers are kept.
  int first_row = side_, last_row = -1, first_column = side_, last_column = -1;
  for (int row = 0; row < side_ * kPhases; ++row) {
    for (int column = 0; column < side_; ++column) {
      if (data[static_cast<std::ptrdiff_t>(row) * stride + column] == 0) continue;
      first_row = std::min(first_row, row % side_);
      last_row = std::max(last_row, row % side_);
      first_column = std::min(first_column, column);
      last_column = std::max(last_column, column);
    }
  }
  if (last_row < 0) return;  // no ink at all
  first_row_ = first_row;
  first_column_ = first_column;
  rows_ = last_row + 1 - first_row;
  columns_ = last_column + 1 - first_column;
  coverage_.reserve(static_cast<std::size_t>(rows_) * columns_ * kPhases);
  for (int phase = 0; phase < kPhases; ++phase) {
    for (int row = first_row; row <= last_row; ++row) {
      const unsigned char* from = data + static_cast<std::ptrdiff_t>(phase * side_ + row) * stride + first_column;
      coverage_.insert(coverage_.end(), from, from + columns_);
    }
  }
}

bool MarkerStamps::are_of(const MarkerStyle& style, InheritedStroke inherited) const {
  return style.shape == style_.shape && style.size_pt == style_.size_pt && style.edge_width_pt == style_.edge_width_pt &&
         style.opacity == style_.opacity && inherited.cap == inherited_.cap && inherited.join == inherited_.join;
}

void MarkerStamps::stamp(PixelPoint centre, std::uint8_t* mask, int stride, int mask_left, int mask_top) const {
  const double floor_x = std::floor(centre.x);
  const double floor_y = std::floor(centre.y);
  auto phase_x = static_cast<int>(std::lround((centre.x - floor_x) * kStampPhases));
  auto phase_y = static_cast<int>(std::lround((centre.y - floor_y) * kStampPhases));
  int x = static_cast<int>(floor_x) - centre_ - mask_left;
  int y = static_cast<int>(floor_y) - centre_ - mask_top;
  if (phase_x == kStampPhases) {
    phase_x = 0;
    ++x;
  }
  if (phase_y == kStampPhases) {
    phase_y = 0;
    ++y;
  }
  if (coverage_.empty()) return;
  const std::uint8_t* from =
      coverage_.data() + static_cast<std::size_t>(phase_y * kStampPhases + phase_x) * rows_ * columns_;
  for (int row = 0; row < rows_; ++row) {
    std::uint8_t* to = mask + static_cast<std::ptrdiff_t>(y + first_row_ + row) * stride + x + first_column_;
    for (int column = 0; column < columns_; ++column) {
      // This dot over what the mask holds: a + b − a·b, most often over nothing.
      const unsigned below = to[column];
      const unsigned over = from[row * columns_ + column];
      if (below == 0u) {
        to[column] = static_cast<std::uint8_t>(over);
        continue;
      }
      to[column] = static_cast<std::uint8_t>(below + (over * (255u - below) + 127u) / 255u);
    }
  }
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
    if (!std::holds_alternative<DrawnShape>(item) && !std::holds_alternative<DrawnText>(item)) {
      inherited_[i] = stroke;
      stroke = after(item, stroke);
    }
    if (const auto* dotted = std::get_if<DrawnDottedLines>(&item)) {
      slot_[i] = dotted_.size();
      DottedItem prepared;
      for (const std::vector<PlotPoint>& line : dotted->lines) prepared.lines.emplace_back(line, dotted->spacing);
      const auto same = std::find_if(stamps_.begin(), stamps_.end(), [&](const MarkerStamps& stamps) {
        return stamps.are_of(dotted->style, inherited_[i]);
      });
      prepared.stamps = static_cast<std::size_t>(same - stamps_.begin());
      if (same == stamps_.end() && leaves_ink(dotted->style)) stamps_.emplace_back(dotted->style, inherited_[i]);
      dotted_.push_back(std::move(prepared));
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
      if (const auto* dotted = std::get_if<DrawnDottedLines>(&item)) {
        const DottedItem& prepared = dotted_[slot_[i]];
        if (!leaves_ink(dotted->style)) continue;
        if (window != nullptr) {
          painter.dots_in_window(*dotted, prepared.lines, stamps_[prepared.stamps], inherited_[i], *window);
        } else {
          painter.all_dots(*dotted, prepared.lines, inherited_[i]);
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
