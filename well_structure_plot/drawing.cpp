/*
 * Collects rectangles, polygons, lines, markers and texts placed in plot centimetres and turns
 * them into a PNG cut tight around the drawing area and its texts. The adders check styles and
 * append to one item list; nothing is drawn until saving. Saving measures the texts once, derives
 * from them the image size and the centimetre-to-pixel transform, then paints the whole list again
 * for each tile through Cairo and hands finished bands of rows to the PNG writer. Texts and their
 * measured layouts are matched by position in the list, so every walk over them must count alike.
 */
#include "well_structure_plot/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>

#include <cairo.h>

#include "common/errors.h"
#include "well_structure_plot/graphics_handles.h"
#include "well_structure_plot/png_writer.h"

namespace well {
namespace {

// Painting happens in points, because save_png scales the context by kPixelsPerPoint; layouts are
// kept in pixels and converted with this factor. Line widths and marker sizes can then go to Cairo
// unchanged.
constexpr double kPointsPerPixel = kPointsPerInch / kDotsPerInch;
constexpr double kPixelsPerPoint = kDotsPerInch / kPointsPerInch;
constexpr double kStandardDashOn = 3.7;
constexpr double kStandardDashOff = 1.6;

bool is_finite(PlotPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// True for an empty list, so callers test the number of points separately.
bool all_finite(const std::vector<PlotPoint>& points) {
  return std::all_of(points.begin(), points.end(), [](PlotPoint point) { return is_finite(point); });
}

// A NaN would pass through std::clamp unchanged, so any non-finite opacity is taken as fully
// opaque instead.
double clamp_opacity(double opacity) { return std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0; }

void require_size(double width_in, double height_in) {
  if (!(std::isfinite(width_in) && std::isfinite(height_in) && width_in > 0.0 && height_in > 0.0)) {
    throw WellError("图形尺寸无效: 宽度和高度必须为正数");
  }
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

// The smaller of the two ratios wins, so the area fits both ways. A figure of 1000 by 500 px
// showing 20 by 20 cm gets min(50, 25) = 25 px per cm, a box 500 px square, left 250 and top 0.
// The origin is the pixel where plot (0, 0) falls: with x_min = -2 it is 250 + 50 = 300. Both
// ranges must be above zero, as set_displayed_area ensures.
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

// Draws single items with a context whose unit is the point. Dash, cap, join and width stay set in
// the context from one item to the next, so each method sets those it relies on.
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

  // One non-finite corner drops the whole shape. Fill and stroke both preserve the path so that
  // they share one outline, and the edge goes second so its inner half lies over the fill.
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
      // Clears a dash pattern that an earlier stroke may have left in the context.
      cairo_set_dash(cr_, nullptr, 0, 0.0);
      cairo_stroke_preserve(cr_);
    }
    // The preserving calls keep the path, which would otherwise be drawn again with the next item.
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
      // Pattern lengths, like the standard dash, are in line widths; add_line has already refused
      // patterns Cairo cannot use.
      for (double length : style.dash_pattern) dashes.push_back(length * style.width_pt);
    }
    // An empty vector gives a count of zero, which turns dashing off.
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0.0);
    if (style.round_caps) {
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    } else {
      // Square caps lengthen a solid line by half its width at each end. On dashes they would eat
      // the gaps: at 1 pt, 3.7 on and 1.6 off would look like 4.7 and 0.6, hence butt caps there.
      cairo_set_line_cap(cr_, dashes.empty() ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    }
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr_, style.width_pt);
    set_source(cr_, style.color, clamp_opacity(style.opacity));
    cairo_stroke(cr_);
  }

  // Any shape other than a circle is drawn as a diagonal cross, the two diagonals of a square with
  // side size_pt. The cross is all edge, so it ignores face_color and vanishes at zero edge width.
  void marker(const DrawnMarker& marker) {
    const MarkerStyle& style = marker.style;
    if (!is_finite(marker.at) || !(style.size_pt > 0.0)) return;
    const PixelPoint centre = in_points(marker.at);
    const double half = style.size_pt / 2.0;
    const double opacity = clamp_opacity(style.opacity);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
    cairo_set_line_width(cr_, style.edge_width_pt);
    if (style.shape == MarkerShape::circle) {
      // Without a new sub-path, cairo_arc would join any current point to the start of the circle
      // with a straight line.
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
  // Borrowed, like the transform below: both must outlive the painter.
  cairo_t* cr_;
  const CanvasTransform& transform_;
};

}  // namespace

// The size is checked first, so a bad one throws before the area is derived. The default area
// equals the figure's own size in centimetres, with plot (0, 0) at its top left corner.
Figure::Figure(double width_in, double height_in) {
  set_size_inches(width_in, height_in);
  area_ = {0.0, width_in * kCentimetresPerInch, 0.0, height_in * kCentimetresPerInch};
}

// Leaves the displayed area alone; the next layout fits the same area into the new size.
void Figure::set_size_inches(double width_in, double height_in) {
  require_size(width_in, height_in);
  width_in_ = width_in;
  height_in_ = height_in;
}

// Depth grows downwards, so y_bottom must exceed y_top. The strict comparisons also keep fit_area
// from dividing by zero, and a refused area leaves the previous one in place.
void Figure::set_displayed_area(double x_min, double x_max, double y_top, double y_bottom) {
  const bool finite = std::isfinite(x_min) && std::isfinite(x_max) && std::isfinite(y_top) && std::isfinite(y_bottom);
  if (!finite || !(x_max > x_min) || !(y_bottom > y_top)) {
    throw WellError("显示区域无效: 范围必须为有限值且上限大于下限");
  }
  area_ = {x_min, x_max, y_top, y_bottom};
}

// Only the edge width is checked here. Corners run round the outline without repeating the first,
// since the painter closes the path; non-finite coordinates are stored and skipped when painting.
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
    // Cairo puts a context into an error state for a negative or all-zero dash list, which would
    // surface only while saving. Single zeros pass: {0, 2} is accepted, {0, 0} is not.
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

// Gives one entry per text, even for texts with a non-finite position, because image_layout and
// paint find a text's entry by counting.
std::vector<TextLayout> Figure::lay_out_texts() const {
  std::vector<TextLayout> texts;
  for (const DrawnText* text : items_of<DrawnText>()) {
    texts.emplace_back(text->text, text->style.size_pt, text->style.weight);
  }
  return texts;
}

ImageLayout Figure::image_layout() const { return image_layout(lay_out_texts()); }

// `texts` must come from lay_out_texts for the same items. The cut starts from the drawing area
// and grows only for texts, as everything else is clipped to that area. With the area's left at
// 250 px and a text reaching to 200, the cut starts at 200: the area then lies at 50, and the
// transform's origin moves left by 200.
ImageLayout Figure::image_layout(const std::vector<TextLayout>& texts) const {
  const FigureFrame frame = fit_area(width_in_, height_in_, area_);
  PixelBox tight = frame.area_box;
  std::vector<PixelBox> text_boxes;
  std::size_t index = 0;
  for (const DrawnText* text : items_of<DrawnText>()) {
    const TextLayout& laid_out = texts[index++];
    if (!is_finite(text->at)) {
      // A placeholder keeps text_boxes in step with the texts; it does not touch the cut, and the
      // shift below leaves it NaN.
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

  ImageLayout layout;
  // A partial last pixel is dropped: 120.7 gives 120, while 119.9999999 also gives 120.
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

// Expects a context already scaled to points. Shapes go first, so one added late cannot cover an
// earlier line or marker; within each pass the order of adding decides what lies on top.
void Figure::paint(cairo_t* cr, const ImageLayout& layout, const std::vector<TextLayout>& texts) const {
  Painter painter(cr, layout.transform);
  cairo_save(cr);
  const PixelBox& area = layout.displayed_box;
  cairo_rectangle(cr, area.left * kPointsPerPixel, area.top * kPointsPerPixel, area.width() * kPointsPerPixel,
                  area.height() * kPointsPerPixel);
  cairo_clip(cr);
  for (const DrawnItem& item : items_) {
    if (const auto* shape = std::get_if<DrawnShape>(&item)) painter.shape(*shape);
  }
  for (const DrawnItem& item : items_) {
    if (const auto* line = std::get_if<DrawnLine>(&item)) painter.line(*line);
    if (const auto* marker = std::get_if<DrawnMarker>(&item)) painter.marker(*marker);
  }
  // Lifts the clip before the texts, which may stand outside the drawing area, and undoes the
  // painter's line settings.
  cairo_restore(cr);

  std::size_t index = 0;
  for (const DrawnItem& item : items_) {
    const auto* text = std::get_if<DrawnText>(&item);
    if (text == nullptr) continue;
    // The index must advance before the position test, or a skipped text would shift the layouts
    // of all later ones.
    const TextLayout& laid_out = texts[index++];
    if (!is_finite(text->at)) continue;
    const PixelPoint anchor = painter.in_points(text->at);
    set_source(cr, text->style.color, 1.0);
    laid_out.paint(cr, anchor.x, anchor.y, text->style.h_align, text->style.v_align, text->style.rotation_deg);
  }
}

void Figure::save_png(const std::string& path) const { save_png(path, RasterLimits{}); }

void Figure::save_png(const std::string& path, const RasterLimits& limits) const {
  // Measured once, then used for both the layout and every tile, so the sizes match what is
  // painted.
  const std::vector<TextLayout> texts = lay_out_texts();
  const ImageLayout layout = image_layout(texts);
  const int width = layout.width_px;
  const int height = layout.height_px;
  if (width <= 0 || height <= 0) throw WellError("无法保存图像 " + path + ": 图像尺寸为空");

  // One band at a time: Cairo surfaces stop at 32767 pixels a side, and a
  // deep well must not need the whole image in memory.
  const int side = std::max(1, limits.max_surface_side_px);
  const int tile_width = std::min(width, side);
  const std::size_t row_bytes = static_cast<std::size_t>(tile_width) * 4;
  // A tile 1000 px wide takes 4000 bytes a row, so a limit of 1,000,000 bytes gives 250 rows, and
  // an image 600 px high goes out in bands of 250, 250 and 100. The lower bound of 1 keeps the
  // band loop advancing when the limit is below one row.
  const int rows_by_memory = static_cast<int>(std::clamp<std::size_t>(limits.max_band_bytes / row_bytes, 1, side));
  const int band_height = std::min({height, side, rows_by_memory});

  PngWriter writer(path, width, height);
  // Holds the full image width at three bytes a pixel, whatever the tile width, and is reused by
  // each band; a shorter last band fills only its first rows.
  std::vector<std::uint8_t> band_rgb(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(band_height));
  for (int band_top = 0; band_top < height; band_top += band_height) {
    const int rows = std::min(band_height, height - band_top);
    for (int tile_left = 0; tile_left < width; tile_left += tile_width) {
      const int columns = std::min(tile_width, width - tile_left);
      CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns, rows));
      if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw WellError("无法保存图像 " + path + ": 无法分配绘图内存");
      }
      CairoContext cr(cairo_create(surface.get()));
      // A new surface starts out zeroed, which is black in this format.
      cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
      cairo_paint(cr.get());
      // The shift must precede the scale so that it counts in pixels; after it, the offsets would
      // be multiplied by kPixelsPerPoint and the tiles would not meet.
      cairo_translate(cr.get(), -tile_left, -band_top);
      cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
      paint(cr.get(), layout, texts);
      // Cairo errors stick to the context, so one check after painting catches a failure in any
      // earlier call.
      if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw WellError("无法保存图像 " + path + ": 绘图失败");
      }
      // Pending drawing must reach the pixel memory before it is read directly.
      cairo_surface_flush(surface.get());

      const unsigned char* data = cairo_image_surface_get_data(surface.get());
      // Rows may be padded, so the step between them comes from Cairo and not from the column
      // count.
      const int stride = cairo_image_surface_get_stride(surface.get());
      for (int row = 0; row < rows; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        std::uint8_t* target =
            band_rgb.data() + (static_cast<std::size_t>(row) * width + static_cast<std::size_t>(tile_left)) * 3;
        for (int column = 0; column < columns; ++column) {
          const std::uint32_t pixel = source[column];  // 0x00RRGGBB in native order
          *target++ = static_cast<std::uint8_t>(pixel >> 16);
          *target++ = static_cast<std::uint8_t>(pixel >> 8);
          *target++ = static_cast<std::uint8_t>(pixel);
        }
      }
    }
    // Runs once all tiles of the band are in place, so the writer receives complete rows from top
    // to bottom.
    writer.write_rows(band_rgb.data(), rows);
  }
  writer.finish();
}

}  // namespace well
