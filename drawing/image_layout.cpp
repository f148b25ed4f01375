#include "drawing/image_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/errors.h"
#include "common/text.h"
#include "drawing/figure.h"

namespace well {
namespace {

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

// Rounding noise in the last bits of the box arithmetic must neither cost
// nor add a pixel row or column.
constexpr double kPixelNoise = 1e-6;

// Whole pixels covered by an extent.
int whole_pixels(double extent_px) { return static_cast<int>(std::floor(extent_px + kPixelNoise)); }

std::vector<TextLayout> lay_out_texts(const Figure& figure) {
  std::vector<TextLayout> texts;
  for (const DrawnText* text : figure.items_of<DrawnText>()) {
    texts.emplace_back(text->text, text->style.size_pt, text->style.weight);
  }
  return texts;
}

// A text's box in pixels of the whole figure; empty (NaN) for an anchor
// that is not finite, which nothing paints.
PixelBox text_box(const DrawnText& text, const TextLayout& laid_out, const CanvasTransform& transform) {
  if (!is_finite(text.at)) return {NAN, NAN, NAN, NAN};
  const PixelPoint anchor = transform.to_pixels(text.at);
  const PointBox box = laid_out.anchored_box(text.style.h_align, text.style.v_align, text.style.rotation_deg);
  return {anchor.x + box.left * kPixelsPerPoint, anchor.y + box.top * kPixelsPerPoint,
          anchor.x + box.right * kPixelsPerPoint + kGlyphPlacementPx, anchor.y + box.bottom * kPixelsPerPoint};
}

// The box in a frame whose origin lies at (left, top) of this one.
PixelBox measured_from(const PixelBox& box, double left, double top) {
  return {box.left - left, box.top - top, box.right - left, box.bottom - top};
}

// The text whose box is the widest or the tallest: its extent and its first 20 characters.
struct WidestText {
  double extent_px = 0.0;
  std::string start;
};
WidestText widest_text(const Figure& figure, const std::vector<PixelBox>& boxes) {
  const std::vector<const DrawnText*> texts = figure.items_of<DrawnText>();
  WidestText widest;
  for (std::size_t i = 0; i < texts.size() && i < boxes.size(); ++i) {
    const double reach = std::max(boxes[i].width(), boxes[i].height());
    if (!std::isfinite(reach) || reach <= widest.extent_px) continue;
    widest.extent_px = reach;
    const std::string& text = texts[i]->text;
    widest.start = utf8_prefix(text, 20) + (utf8_prefix(text, 20).size() < text.size() ? "…" : "");
  }
  return widest;
}

ImageLayout image_layout(const Figure& figure, const std::vector<TextLayout>& texts) {
  const FigureFrame frame = fit_area(figure.width_in(), figure.height_in(), figure.displayed_area());
  PixelBox tight = frame.area_box;
  std::vector<PixelBox> text_boxes;
  std::size_t index = 0;
  for (const DrawnText* text : figure.items_of<DrawnText>()) {
    const PixelBox box = text_box(*text, texts[index++], frame.transform);
    text_boxes.push_back(box);
    if (!is_finite(text->at)) continue;
    tight.left = std::min(tight.left, box.left);
    tight.top = std::min(tight.top, box.top);
  }
  // The image starts at the leftmost and topmost edge; it holds every pixel
  // column and row a text's ink reaches into, whole, so that cutting the
  // image to whole pixels never cuts a text.
  for (const PixelBox& box : text_boxes) {
    if (std::isnan(box.right) || std::isnan(box.bottom)) continue;  // a text painted nowhere
    tight.right = std::max(tight.right, tight.left + std::ceil(box.right - tight.left - kPixelNoise));
    tight.bottom = std::max(tight.bottom, tight.top + std::ceil(box.bottom - tight.top - kPixelNoise));
  }

  // Texts are never cut, so a far-off or far too long label can stretch the
  // image past the figure itself: then it is the text that is named.
  const double cm_per_pixel = kCentimetresPerInch / kDotsPerInch;
  const double width_cm = tight.width() * cm_per_pixel;
  const double height_cm = tight.height() * cm_per_pixel;
  if (!is_drawable_extent(width_cm, height_cm)) {
    const WidestText widest = widest_text(figure, text_boxes);
    if (widest.extent_px * cm_per_pixel > kMaximumImageSideCm) {
      throw WellError(oversize_text(width_cm, height_cm) + "，超出的是文字“" + widest.start + "”，请缩短它");
    }
  }
  require_drawable_extent(width_cm, height_cm);

  ImageLayout layout;
  layout.width_px = whole_pixels(tight.width());
  layout.height_px = whole_pixels(tight.height());
  layout.transform = frame.transform;
  layout.transform.origin_x_px -= tight.left;
  layout.transform.origin_y_px -= tight.top;
  layout.displayed_box = measured_from(frame.area_box, tight.left, tight.top);
  for (PixelBox& box : text_boxes) box = measured_from(box, tight.left, tight.top);
  layout.text_boxes = std::move(text_boxes);
  return layout;
}

}  // namespace

double ImageSize::width_cm() const { return width_px / kDotsPerInch * kCentimetresPerInch; }
double ImageSize::height_cm() const { return height_px / kDotsPerInch * kCentimetresPerInch; }

LaidOutFigure lay_out(const Figure& figure) {
  LaidOutFigure laid_out;
  laid_out.texts = lay_out_texts(figure);
  laid_out.layout = image_layout(figure, laid_out.texts);
  return laid_out;
}

}  // namespace well
