#include "well_structure_plot/text_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

#include <pango/pangocairo.h>

namespace well {
namespace {

// Vertical ink extent relative to the baseline, y downward.
struct InkSpan {
  double top = 0.0;
  double bottom = 0.0;
};

// Font map and context live for the whole process: fontconfig's set-up is
// the slow part of text layout and must not be repeated per label.
class TextEngine {
 public:
  TextEngine() {
    font_map_.reset(pango_cairo_font_map_new());
    // Sizes are given in points and the layer works in points.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(font_map_.get()), 72.0);
    context_.reset(pango_font_map_create_context(font_map_.get()));
    // Unhinted metrics and unrounded glyph positions keep measured boxes
    // independent of the output scale, so the band renderer and the
    // bounding-box computation see the same geometry.
    CairoFontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_.get(), options.get());
    pango_context_set_round_glyph_positions(context_.get(), FALSE);
    // The labels are Simplified Chinese: prefer the SC forms of CJK fallbacks.
    pango_context_set_language(context_.get(), pango_language_from_string("zh-cn"));
  }

  GObjectHandle<PangoLayout> make_layout(std::string_view text, double size_pt, FontWeight weight) {
    GObjectHandle<PangoLayout> layout(pango_layout_new(context_.get()));
    FontDescription font(pango_font_description_from_string(kFontFamilies));
    pango_font_description_set_size(font.get(), static_cast<gint>(std::lround(size_pt * PANGO_SCALE)));
    pango_font_description_set_weight(font.get(),
                                      weight == FontWeight::bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font.get());
    // A label from a hand-edited table can hold bytes that are not UTF-8
    // (a file saved as GBK); Pango would warn on the console and drop the
    // whole label, so each bad byte is shown as U+FFFD instead.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
      pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    } else {
      gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
      pango_layout_set_text(layout.get(), valid, -1);
      g_free(valid);
    }
    return layout;
  }

  // Ink span of "lp" at a size and weight, the least height of a text box.
  InkSpan reference_span(double size_pt, FontWeight weight) {
    auto key = std::make_pair(size_pt, weight);
    auto found = reference_spans_.find(key);
    if (found != reference_spans_.end()) return found->second;
    auto layout = make_layout("lp", size_pt, weight);
    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    const double baseline = pango_layout_get_baseline(layout.get());
    InkSpan span{(ink.y - baseline) / PANGO_SCALE, (ink.y + ink.height - baseline) / PANGO_SCALE};
    reference_spans_.emplace(key, span);
    return span;
  }

 private:
  GObjectHandle<PangoFontMap> font_map_;
  GObjectHandle<PangoContext> context_;
  std::map<std::pair<double, FontWeight>, InkSpan> reference_spans_;
};

TextEngine& text_engine() {
  static TextEngine engine;
  return engine;
}

// Turns an offset of the text's own frame counter-clockwise on a y-down page.
PointOffset rotate(PointOffset offset, double rotation_deg) {
  const double angle = rotation_deg * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {offset.x * c + offset.y * s, -offset.x * s + offset.y * c};
}

}  // namespace

TextLayout::TextLayout(std::string_view text, double size_pt, FontWeight weight) {
  TextEngine& engine = text_engine();
  layout_ = engine.make_layout(text, size_pt, weight);
  baseline_pt_ = static_cast<double>(pango_layout_get_baseline(layout_.get())) / PANGO_SCALE;

  PangoRectangle ink;
  pango_layout_get_extents(layout_.get(), &ink, nullptr);
  const InkSpan reference = engine.reference_span(size_pt, weight);
  if (ink.width > 0 && ink.height > 0) {
    const double ink_left = static_cast<double>(ink.x) / PANGO_SCALE;
    const double ink_right = static_cast<double>(ink.x + ink.width) / PANGO_SCALE;
    const double ink_top = static_cast<double>(ink.y) / PANGO_SCALE - baseline_pt_;
    const double ink_bottom = static_cast<double>(ink.y + ink.height) / PANGO_SCALE - baseline_pt_;
    box_from_pen_ = {std::min(0.0, ink_left), std::min(ink_top, reference.top), ink_right,
                     std::max(ink_bottom, reference.bottom)};
  } else {
    // Blank text: no width, but it still aligns like a line of text.
    box_from_pen_ = {0.0, reference.top, 0.0, reference.bottom};
  }
}

PointOffset TextLayout::pen_offset(HorizontalAlignment h_align, VerticalAlignment v_align) const {
  PointOffset pen;
  switch (h_align) {
    case HorizontalAlignment::left: pen.x = 0.0; break;
    case HorizontalAlignment::center: pen.x = -box_from_pen_.right / 2.0; break;
    case HorizontalAlignment::right: pen.x = -box_from_pen_.right; break;
  }
  switch (v_align) {
    case VerticalAlignment::top: pen.y = -box_from_pen_.top; break;
    case VerticalAlignment::center: pen.y = -(box_from_pen_.top + box_from_pen_.bottom) / 2.0; break;
    case VerticalAlignment::bottom: pen.y = -box_from_pen_.bottom; break;
    case VerticalAlignment::baseline: pen.y = 0.0; break;
  }
  return pen;
}

PointBox TextLayout::anchored_box(HorizontalAlignment h_align, VerticalAlignment v_align,
                                  double rotation_deg) const {
  const PointOffset pen = pen_offset(h_align, v_align);
  const PointOffset corners[4] = {
      {pen.x + box_from_pen_.left, pen.y + box_from_pen_.top},
      {pen.x + box_from_pen_.right, pen.y + box_from_pen_.top},
      {pen.x + box_from_pen_.right, pen.y + box_from_pen_.bottom},
      {pen.x + box_from_pen_.left, pen.y + box_from_pen_.bottom},
  };
  PointOffset first = rotate(corners[0], rotation_deg);
  PointBox box{first.x, first.y, first.x, first.y};
  for (const PointOffset& corner : corners) {
    const PointOffset turned = rotate(corner, rotation_deg);
    box.left = std::min(box.left, turned.x);
    box.right = std::max(box.right, turned.x);
    box.top = std::min(box.top, turned.y);
    box.bottom = std::max(box.bottom, turned.y);
  }
  return box;
}

int TextLayout::unknown_glyph_count() const { return pango_layout_get_unknown_glyphs_count(layout_.get()); }

void TextLayout::paint(cairo_t* cr, double anchor_x_pt, double anchor_y_pt, HorizontalAlignment h_align,
                       VerticalAlignment v_align, double rotation_deg) const {
  const PointOffset pen = pen_offset(h_align, v_align);
  cairo_save(cr);
  cairo_translate(cr, anchor_x_pt, anchor_y_pt);
  if (rotation_deg != 0.0) cairo_rotate(cr, -rotation_deg * std::numbers::pi / 180.0);
  // Pango places a layout by its top-left corner; the pen sits on the baseline.
  cairo_move_to(cr, pen.x, pen.y - baseline_pt_);
  pango_cairo_show_layout(cr, layout_.get());
  cairo_restore(cr);
}

}  // namespace well
