#include "drawing/figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <memory>
#include <numbers>
#include <system_error>
#include <utility>

#include <cairo.h>
#include <sys/mman.h>

#include <fmt/format.h>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/graphics_handles.h"
#include "drawing/png_writer.h"

namespace well {
namespace {

constexpr double kPointsPerPixel = kPointsPerInch / kDotsPerInch;
constexpr double kPixelsPerPoint = kDotsPerInch / kPointsPerInch;
constexpr double kStandardDashOn = 3.7;
constexpr double kStandardDashOff = 1.6;
// Cairo's default: a mitred corner reaches at most this many half line
// widths beyond the outline before it is bevelled.
constexpr double kMiterLimit = 10.0;
// Antialiasing shades at most the pixel beside an edge; kept generous.
constexpr double kAntialiasMarginPx = 2.0;

bool is_finite(PlotPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

bool all_finite(const std::vector<PlotPoint>& points) {
  return std::all_of(points.begin(), points.end(), [](PlotPoint point) { return is_finite(point); });
}

double clamp_opacity(double opacity) { return std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0; }

void require_size(double width_in, double height_in) {
  if (std::isnan(width_in) || std::isnan(height_in) || !(width_in > 0.0 && height_in > 0.0)) {
    throw WellError("图形尺寸无效: 宽度和高度必须为正数");
  }
  require_drawable_extent(width_in * kCentimetresPerInch, height_in * kCentimetresPerInch);
}

std::string extent_text(double extent_cm) {
  if (!std::isfinite(extent_cm)) return "无穷大";
  return (extent_cm < 1e9 ? format_fixed(extent_cm, 1) : fmt::format("{:.2e}", extent_cm)) + "cm";
}

void require_width(double width_pt) {
  if (!(std::isfinite(width_pt) && width_pt >= 0.0)) throw WellError("线宽无效: 必须为非负数");
}

void set_source(cairo_t* cr, Color color, double opacity) {
  cairo_set_source_rgba(cr, color.red_unit(), color.green_unit(), color.blue_unit(), opacity);
}

// The drawing area fitted into the whole figure at equal scale, centred,
// before the image is cut tight around what is drawn.
struct FigureFrame {
  PixelBox area_box;
  CanvasTransform transform;  // plot centimetres to pixels of the whole figure
};

FigureFrame fit_area(double width_in, double height_in, const DisplayedArea& area) {
  const double figure_width_px = width_in * kDotsPerInch;
  const double figure_height_px = height_in * kDotsPerInch;
  const double range_x = area.x_max - area.x_min;
  const double range_y = area.y_bottom - area.y_top;
  const double pixels_per_cm = std::min(figure_width_px / range_x, figure_height_px / range_y);
  FigureFrame frame;
  frame.area_box.left = (figure_width_px - range_x * pixels_per_cm) / 2.0;
  frame.area_box.top = (figure_height_px - range_y * pixels_per_cm) / 2.0;
  frame.area_box.right = frame.area_box.left + range_x * pixels_per_cm;
  frame.area_box.bottom = frame.area_box.top + range_y * pixels_per_cm;
  frame.transform.pixels_per_cm = pixels_per_cm;
  frame.transform.origin_x_px = frame.area_box.left - area.x_min * pixels_per_cm;
  frame.transform.origin_y_px = frame.area_box.top - area.y_top * pixels_per_cm;
  return frame;
}

// Whole pixels covered by an extent; rounding noise in the last bits of the
// box arithmetic must not cost a pixel row or column.
int whole_pixels(double extent_px) { return static_cast<int>(std::floor(extent_px + 1e-6)); }

// Solid lines get square caps, dashed lines butt caps, unless round.
cairo_line_cap_t line_cap(const LineStyle& style) {
  if (style.round_caps) return CAIRO_LINE_CAP_ROUND;
  const bool dashed = style.dash == DashStyle::dashed || (style.dash == DashStyle::pattern && !style.dash_pattern.empty());
  return dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE;
}

// The cap and join a circle marker's edge is stroked with: whatever the
// lines and markers before it left set. Recorded per marker, so a band that
// skips the items above it still strokes the circle exactly as the whole
// sequence would.
struct InheritedStroke {
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
};

class Painter {
 public:
  Painter(cairo_t* cr, const CanvasTransform& transform) : cr_(cr), transform_(transform) {}

  void move_or_line(PlotPoint point, bool first) {
    const PixelPoint p = in_points(point);
    if (first) {
      cairo_move_to(cr_, p.x, p.y);
    } else {
      cairo_line_to(cr_, p.x, p.y);
    }
  }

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
  cairo_t* cr_;
  const CanvasTransform& transform_;
};

}  // namespace

void require_drawable_extent(double width_cm, double height_cm) {
  if (width_cm <= kMaximumImageSideCm && height_cm <= kMaximumImageSideCm &&
      width_cm * height_cm <= kMaximumImageAreaCm2) {
    return;
  }
  throw WellError("图形尺寸过大: " + extent_text(width_cm) + " × " + extent_text(height_cm) +
                  fmt::format("，超出可绘制的上限（每边不超过 {:.0f}cm，面积不超过 {:.0f}cm²），请检查深度、距离和直径数据",
                              kMaximumImageSideCm, kMaximumImageAreaCm2));
}

Figure::Figure(double width_in, double height_in) {
  set_size_inches(width_in, height_in);
  area_ = {0.0, width_in * kCentimetresPerInch, 0.0, height_in * kCentimetresPerInch};
}

void Figure::set_size_inches(double width_in, double height_in) {
  require_size(width_in, height_in);
  width_in_ = width_in;
  height_in_ = height_in;
}

void Figure::set_displayed_area(double x_min, double x_max, double y_top, double y_bottom) {
  const bool finite = std::isfinite(x_min) && std::isfinite(x_max) && std::isfinite(y_top) && std::isfinite(y_bottom);
  if (!finite || !(x_max > x_min) || !(y_bottom > y_top)) {
    throw WellError("显示区域无效: 范围必须为有限值且上限大于下限");
  }
  area_ = {x_min, x_max, y_top, y_bottom};
}

void Figure::add_rectangle(PlotPoint corner, double width, double height, const ShapeStyle& style) {
  require_width(style.edge_width_pt);
  items_.emplace_back(DrawnShape{ShapeKind::rectangle,
                                 {corner,
                                  {corner.x + width, corner.y},
                                  {corner.x + width, corner.y + height},
                                  {corner.x, corner.y + height}},
                                 style});
}

void Figure::add_polygon(std::vector<PlotPoint> corners, const ShapeStyle& style) {
  require_width(style.edge_width_pt);
  items_.emplace_back(DrawnShape{ShapeKind::polygon, std::move(corners), style});
}

void Figure::add_line(std::vector<PlotPoint> points, const LineStyle& style) {
  require_width(style.width_pt);
  if (style.dash == DashStyle::pattern) {
    const auto& pattern = style.dash_pattern;
    const bool valid = !pattern.empty() &&
                       std::all_of(pattern.begin(), pattern.end(), [](double v) { return std::isfinite(v) && v >= 0.0; }) &&
                       std::any_of(pattern.begin(), pattern.end(), [](double v) { return v > 0.0; });
    if (!valid) throw WellError("虚线样式无效: 线段长度必须为非负数且不全为零");
  }
  items_.emplace_back(DrawnLine{std::move(points), style});
}

void Figure::add_marker(PlotPoint at, const MarkerStyle& style) {
  require_width(style.edge_width_pt);
  items_.emplace_back(DrawnMarker{at, style});
}

void Figure::add_text(PlotPoint at, std::string text, const TextStyle& style) {
  if (!(std::isfinite(style.size_pt) && style.size_pt > 0.0)) throw WellError("字号无效: 必须为正数");
  items_.emplace_back(DrawnText{at, std::move(text), style});
}

std::vector<TextLayout> Figure::lay_out_texts() const {
  std::vector<TextLayout> texts;
  for (const DrawnText* text : items_of<DrawnText>()) {
    texts.emplace_back(text->text, text->style.size_pt, text->style.weight);
  }
  return texts;
}

ImageLayout Figure::image_layout() const { return image_layout(lay_out_texts()); }

ImageLayout Figure::image_layout(const std::vector<TextLayout>& texts) const {
  const FigureFrame frame = fit_area(width_in_, height_in_, area_);
  PixelBox tight = frame.area_box;
  std::vector<PixelBox> text_boxes;
  std::size_t index = 0;
  for (const DrawnText* text : items_of<DrawnText>()) {
    const TextLayout& laid_out = texts[index++];
    if (!is_finite(text->at)) {
      text_boxes.push_back({NAN, NAN, NAN, NAN});
      continue;
    }
    const PixelPoint anchor = frame.transform.to_pixels(text->at);
    const PointBox box = laid_out.anchored_box(text->style.h_align, text->style.v_align, text->style.rotation_deg);
    const PixelBox in_pixels{anchor.x + box.left * kPixelsPerPoint, anchor.y + box.top * kPixelsPerPoint,
                             anchor.x + box.right * kPixelsPerPoint, anchor.y + box.bottom * kPixelsPerPoint};
    tight.left = std::min(tight.left, in_pixels.left);
    tight.top = std::min(tight.top, in_pixels.top);
    tight.right = std::max(tight.right, in_pixels.right);
    tight.bottom = std::max(tight.bottom, in_pixels.bottom);
    text_boxes.push_back(in_pixels);
  }

  // Texts are never cut, so a far-off label can stretch the image past the
  // figure itself.
  const double cm_per_pixel = kCentimetresPerInch / kDotsPerInch;
  require_drawable_extent(tight.width() * cm_per_pixel, tight.height() * cm_per_pixel);

  ImageLayout layout;
  layout.width_px = whole_pixels(tight.width());
  layout.height_px = whole_pixels(tight.height());
  layout.transform = frame.transform;
  layout.transform.origin_x_px -= tight.left;
  layout.transform.origin_y_px -= tight.top;
  layout.displayed_box = {frame.area_box.left - tight.left, frame.area_box.top - tight.top,
                          frame.area_box.right - tight.left, frame.area_box.bottom - tight.top};
  for (PixelBox& box : text_boxes) {
    box = {box.left - tight.left, box.top - tight.top, box.right - tight.left, box.bottom - tight.top};
  }
  layout.text_boxes = std::move(text_boxes);
  return layout;
}

namespace {

PixelBox widened(PixelBox box, double margin_px) {
  return {box.left - margin_px, box.top - margin_px, box.right + margin_px, box.bottom + margin_px};
}

// Nothing is painted for an item with a point that is not finite; its box
// stays empty (NaN) and meets no band.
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

// Everything the painter needs to know about the recorded items before the
// first band: where each can leave ink, which band rows it touches, which
// text layout belongs to it and how a circle marker's edge is stroked.
struct PaintPlan {
  std::vector<PixelBox> reach;                 // per item, image pixels
  std::vector<std::size_t> text_slot;          // per item: index among the texts
  std::vector<InheritedStroke> inherited;      // per item: for circle markers
  std::vector<std::vector<std::uint32_t>> bands;  // per band: items that reach it, in drawing order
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

PaintPlan plan_painting(const std::vector<DrawnItem>& items, const ImageLayout& layout, int band_height,
                        int band_count) {
  PaintPlan plan;
  plan.reach.reserve(items.size());
  plan.text_slot.assign(items.size(), 0);
  plan.inherited.assign(items.size(), InheritedStroke{});
  plan.bands.resize(static_cast<std::size_t>(band_count));
  // Each band starts with a fresh context, and the shapes before the lines
  // only ever set a mitre join, Cairo's default.
  InheritedStroke stroke;
  std::size_t texts = 0;
  const PixelBox no_text{NAN, NAN, NAN, NAN};
  const double height = layout.height_px;
  const double width = layout.width_px;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawnItem& item = items[i];
    PixelBox text_box = no_text;
    if (std::holds_alternative<DrawnText>(item)) {
      plan.text_slot[i] = texts;
      text_box = layout.text_boxes[texts++];
    }
    if (std::holds_alternative<DrawnLine>(item) || std::holds_alternative<DrawnMarker>(item)) {
      plan.inherited[i] = stroke;
      stroke = after(item, stroke);
    }
    const PixelBox reach = reach_of(item, layout.transform, text_box);
    plan.reach.push_back(reach);
    // Outside the image (or nowhere at all): no band paints it.
    if (!(reach.bottom >= 0.0 && reach.top < height && reach.right >= 0.0 && reach.left < width)) continue;
    const int first = static_cast<int>(std::max(reach.top, 0.0)) / band_height;
    const int last = static_cast<int>(std::min(reach.bottom, height - 1.0)) / band_height;
    for (int band = first; band <= last; ++band) {
      plan.bands[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(i));
    }
  }
  return plan;
}

// Paints the items of one band that reach the columns [left, right) of the
// image, kind by kind; cr works in points of the whole image.
void paint_band(cairo_t* cr, const std::vector<DrawnItem>& items, const ImageLayout& layout,
                const std::vector<TextLayout>& texts, const PaintPlan& plan, const std::vector<std::uint32_t>& band,
                double left, double right) {
  std::vector<std::uint32_t> here;
  here.reserve(band.size());
  for (std::uint32_t i : band) {
    if (plan.reach[i].right >= left && plan.reach[i].left < right) here.push_back(i);
  }

  Painter painter(cr, layout.transform);
  cairo_save(cr);
  const PixelBox& area = layout.displayed_box;
  cairo_rectangle(cr, area.left * kPointsPerPixel, area.top * kPointsPerPixel, area.width() * kPointsPerPixel,
                  area.height() * kPointsPerPixel);
  cairo_clip(cr);
  for (std::uint32_t i : here) {
    if (const auto* shape = std::get_if<DrawnShape>(&items[i])) painter.shape(*shape);
  }
  for (std::uint32_t i : here) {
    if (const auto* line = std::get_if<DrawnLine>(&items[i])) painter.line(*line);
    if (const auto* marker = std::get_if<DrawnMarker>(&items[i])) painter.marker(*marker, plan.inherited[i]);
  }
  cairo_restore(cr);

  for (std::uint32_t i : here) {
    const auto* text = std::get_if<DrawnText>(&items[i]);
    if (text == nullptr || !is_finite(text->at)) continue;
    const PixelPoint anchor = painter.in_points(text->at);
    set_source(cr, text->style.color, 1.0);
    texts[plan.text_slot[i]].paint(cr, anchor.x, anchor.y, text->style.h_align, text->style.v_align,
                                   text->style.rotation_deg);
  }
}

// Pixel memory of one band, white. Mapped with its pages populated in one
// call: faulting them in one at a time on first touch costs more than
// painting the band.
class BandMemory {
 public:
  BandMemory(int width_px, int height_px)
      : width_px_(width_px),
        stride_(cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width_px)),
        bytes_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_px)) {
    void* mapped = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) return;
    data_ = static_cast<unsigned char*>(mapped);
    surface_.reset(cairo_image_surface_create_for_data(data_, CAIRO_FORMAT_RGB24, width_px, height_px, stride_));
  }
  ~BandMemory() {
    surface_.reset();
    if (data_ != nullptr) munmap(data_, bytes_);
  }
  BandMemory(const BandMemory&) = delete;
  BandMemory& operator=(const BandMemory&) = delete;

  bool ok() const { return surface_ && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const { return width_px_; }
  const unsigned char* row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  // White in every channel; Cairo ignores the unused fourth byte of RGB24.
  void clear_to_white() {
    cairo_surface_flush(surface_.get());
    std::memset(data_, 0xFF, bytes_);
    cairo_surface_mark_dirty(surface_.get());
  }

 private:
  int width_px_;
  int stride_;
  std::size_t bytes_;
  unsigned char* data_ = nullptr;
  CairoSurface surface_;
};

}  // namespace

// One job at a time on a thread of its own: the encoder works through a band
// while the next one is painted. The thread is started before it is needed,
// as starting it costs about as much as painting a band.
class BackgroundWorker {
 public:
  BackgroundWorker() : thread_([this] { serve(); }) {}
  ~BackgroundWorker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Waits for the job before, then hands this one over.
  void start(std::function<void()> job) {
    wait();
    {
      const std::lock_guard lock(mutex_);
      job_ = std::move(job);
    }
    changed_.notify_all();
  }

  // Waits until no job is left and rethrows what the last one threw.
  void wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return job_ || stopping_; });
      if (!job_) return;
      lock.unlock();
      std::exception_ptr error;
      try {
        job_();
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      job_ = nullptr;
      error_ = error;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  std::exception_ptr error_;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts once the rest is ready
};

void Figure::save_png(const std::string& path) const { save_png(path, RasterLimits{}); }

void Figure::save_png(const std::string& path, const RasterLimits& limits) const {
  std::optional<BackgroundWorker> encoder;
  try {
    encoder.emplace();
  } catch (const std::system_error&) {
    // No thread to spare: every band is encoded right after it is painted.
  }
  const std::vector<TextLayout> texts = lay_out_texts();
  const ImageLayout layout = image_layout(texts);
  const int width = layout.width_px;
  const int height = layout.height_px;
  if (width <= 0 || height <= 0) throw WellError("无法保存图像 " + path + ": 图像尺寸为空");

  // One band at a time: Cairo surfaces stop at 32767 pixels a side, and a
  // deep well must not need the whole image in memory. Bands are short so
  // that painting one overlaps with encoding the one before.
  const int side = std::max(1, limits.max_surface_side_px);
  const int tile_width = std::min(width, side);
  const std::size_t row_bytes = static_cast<std::size_t>(tile_width) * 4;
  const int rows_by_memory = static_cast<int>(std::clamp<std::size_t>(limits.max_band_bytes / row_bytes, 1, side));
  const int band_height = std::min({height, side, rows_by_memory, std::max(1, limits.band_rows)});
  const int band_count = (height - 1) / band_height + 1;

  // Each band paints only the items that reach it, so a tall well costs
  // its items once, not once per band.
  const PaintPlan plan = plan_painting(items_, layout, band_height, band_count);

  // Two sets of surfaces, one column of tiles each: one is painted while the
  // encoder reads the other. Memory once touched stays in use instead of
  // being handed back and faulted in again for the next band.
  std::array<std::vector<std::unique_ptr<BandMemory>>, 2> surfaces;
  for (auto& set : surfaces) {
    for (int tile_left = 0; tile_left < width; tile_left += tile_width) {
      const int columns = std::min(tile_width, width - tile_left);
      set.push_back(std::make_unique<BandMemory>(columns, band_height));
      if (!set.back()->ok()) throw WellError("无法保存图像 " + path + ": 无法分配绘图内存");
    }
    if (band_count == 1) break;
  }

  PngWriter writer(path, width, height);
  std::vector<std::uint8_t> row_rgb(static_cast<std::size_t>(width) * 3);
  // Rows go to the encoder one at a time, gathered from every tile.
  const auto encode = [&writer, &row_rgb](const std::vector<std::unique_ptr<BandMemory>>& tiles, int rows) {
    for (int row = 0; row < rows; ++row) {
      std::uint8_t* target = row_rgb.data();
      for (const auto& tile : tiles) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(tile->row(row));
        for (int column = 0; column < tile->width(); ++column) {
          const std::uint32_t pixel = source[column];  // 0x00RRGGBB in native order
          *target++ = static_cast<std::uint8_t>(pixel >> 16);
          *target++ = static_cast<std::uint8_t>(pixel >> 8);
          *target++ = static_cast<std::uint8_t>(pixel);
        }
      }
      writer.write_rows(row_rgb.data(), 1);
    }
  };
  // Leaving early (a failed paint) must not free what the encoder still reads.
  struct StopEncoder {
    std::optional<BackgroundWorker>& worker;
    ~StopEncoder() { worker.reset(); }
  } stop_encoder{encoder};

  for (int band = 0; band < band_count; ++band) {
    const int band_top = band * band_height;
    const int rows = std::min(band_height, height - band_top);
    const auto& tiles = surfaces[static_cast<std::size_t>(band % 2)];
    for (const auto& memory : tiles) {
      const int tile_left = static_cast<int>(&memory - tiles.data()) * tile_width;
      memory->clear_to_white();
      cairo_surface_t* surface = memory->surface();
      CairoContext cr(cairo_create(surface));
      cairo_translate(cr.get(), -tile_left, -band_top);
      cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
      paint_band(cr.get(), items_, layout, texts, plan, plan.bands[static_cast<std::size_t>(band)], tile_left,
                 tile_left + memory->width());
      if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw WellError("无法保存图像 " + path + ": 绘图失败");
      }
      cairo_surface_flush(surface);
    }
    if (encoder) {
      encoder->start([&encode, &tiles, rows] { encode(tiles, rows); });  // rethrows a failed write
    } else {
      encode(tiles, rows);
    }
  }
  if (encoder) encoder->wait();
  writer.finish();
}

}  // namespace well
