/*
 * Records what a drawing is made of and refuses unusable sizes and styles as they arrive, with a
 * WellError to the caller that gave them. Each add call checks its style, then appends one item to
 * a single list, whose order is the drawing order within each kind. Coordinates are stored
 * unchecked; the painter skips items whose points are not finite. Saving and layout read the
 * finished figure and leave it unchanged.
 */
#include "drawing/figure.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/image_layout.h"
#include "drawing/png_export.h"
#include "drawing/vector_export.h"

namespace well {
namespace {

// Infinity passes the sign test and is refused by the extent check instead, whose message can then
// say 无穷大.
void require_size(double width_in, double height_in) {
  if (std::isnan(width_in) || std::isnan(height_in) || !(width_in > 0.0 && height_in > 0.0)) {
    throw WellError("图形尺寸无效: 宽度和高度必须为正数");
  }
  require_drawable_extent(width_in * kCentimetresPerInch, height_in * kCentimetresPerInch);
}

void require_width(double width_pt) {
  if (!(std::isfinite(width_pt) && width_pt >= 0.0)) throw WellError("线宽无效: 必须为非负数");
}

}  // namespace

// From 1e9 cm on, the exponent form keeps a mistyped extent short: 2.5e12 gives "2.50e+12cm". NaN
// also reads 无穷大.
std::string extent_text(double extent_cm) {
  if (!std::isfinite(extent_cm)) return "无穷大";
  return (extent_cm < 1e9 ? format_fixed(extent_cm, 1) : fmt::format("{:.2e}", extent_cm)) + "cm";
}

// Both limits are inclusive, and NaN fails the comparisons. 100 × 2,000 cm has permitted sides but
// is refused for its 200,000 cm². Negative extents pass, so the sign must be checked beforehand.
bool is_drawable_extent(double width_cm, double height_cm) {
  return width_cm <= kMaximumImageSideCm && height_cm <= kMaximumImageSideCm &&
         width_cm * height_cm <= kMaximumImageAreaCm2;
}

std::string oversize_text(double width_cm, double height_cm) {
  return "图形尺寸过大: " + extent_text(width_cm) + " × " + extent_text(height_cm) +
         fmt::format("，超出可绘制的上限（每边不超过 {:.0f}cm，面积不超过 {:.0f}cm²）", kMaximumImageSideCm,
                     kMaximumImageAreaCm2);
}

void require_drawable_extent(double width_cm, double height_cm) {
  if (is_drawable_extent(width_cm, height_cm)) return;
  throw WellError(oversize_text(width_cm, height_cm) + "，请检查深度、距离和直径数据");
}

// The size is checked first, so the area below is finite and not empty: 10 × 20 in shows 25.4 ×
// 50.8 cm.
Figure::Figure(double width_in, double height_in) {
  set_size_inches(width_in, height_in);
  area_ = {0.0, width_in * kCentimetresPerInch, 0.0, height_in * kCentimetresPerInch};
}

// A refused size leaves the old one in place. The displayed area does not follow a new size, so
// resizing alone changes the drawing's scale.
void Figure::set_size_inches(double width_in, double height_in) {
  require_size(width_in, height_in);
  width_in_ = width_in;
  height_in_ = height_in;
}

void Figure::set_displayed_area(double x_min, double x_max, double y_top, double y_bottom) {
  // Infinity needs its own test, as it would pass the comparisons below.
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
  // Cairo puts the whole context into an error state for a negative or all-zero dash array, which
  // would stop later drawing too. Lengths are multiplied by the line width when painted: {4, 2} at
  // 1.5 pt gives 6 pt on, 3 pt off.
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

void Figure::add_dotted_lines(std::vector<std::vector<PlotPoint>> lines, double spacing, const MarkerStyle& style) {
  require_width(style.edge_width_pt);
  // DottedPath would silently yield no dots for such a spacing; throwing here makes the mistake
  // visible.
  if (!(std::isfinite(spacing) && spacing > 0.0)) throw WellError("点距无效: 必须为正数");
  items_.emplace_back(DrawnDottedLines{std::move(lines), spacing, style});
}

void Figure::add_text(PlotPoint at, std::string text, const TextStyle& style) {
  if (!(std::isfinite(style.size_pt) && style.size_pt > 0.0)) throw WellError("字号无效: 必须为正数");
  items_.emplace_back(DrawnText{at, std::move(text), style});
}

// Only items move across: this figure keeps its size, area and title, and coordinates are not
// converted, so both must use the same plane.
void Figure::append(Figure&& other) {
  items_.insert(items_.end(), std::make_move_iterator(other.items_.begin()), std::make_move_iterator(other.items_.end()));
  other.items_.clear();
}

void Figure::give_texts_halos() {
  for (DrawnItem& item : items_) {
    if (auto* text = std::get_if<DrawnText>(&item)) text->style.halo = true;
  }
}

// Laid out afresh on each call, so the result reflects the items and size at that moment.
ImageLayout Figure::image_layout() const { return lay_out(*this).layout; }

void Figure::save_png(const std::string& path) const { write_png(*this, path); }

void Figure::save_png(const std::string& path, const RasterLimits& limits) const { write_png(*this, path, limits); }

ImageSize Figure::save(const std::string& path, DiagramFormat format) const {
  switch (format) {
    case DiagramFormat::png: return write_png(*this, path);
    case DiagramFormat::svg: return write_svg(*this, path);
    case DiagramFormat::pdf: return write_pdf(*this, path);
  }
  // Reached only for a value outside the three formats; no file is written then.
  return {};
}

}  // namespace well
