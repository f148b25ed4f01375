#include "drawing/text_layout.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <pango/pangocairo.h>

#include "common/errors.h"
#include "common/process_setup.h"

namespace well {
namespace {

struct LayoutIterRelease {
  void operator()(PangoLayoutIter* iter) const { pango_layout_iter_free(iter); }
};

std::string family_of(PangoFont* font) {
  const FontDescription description(pango_font_describe(font));
  const char* family = pango_font_description_get_family(description.get());
  return family != nullptr ? family : "";
}

// Address space one weight's fonts take when they are set up: a Chinese
// font file (about 20 MB) is mapped by FreeType and again by HarfBuzz, with
// a Latin font and fontconfig's and Pango's data beside.
constexpr std::size_t kFontSetUpBytes = std::size_t{48} << 20;

// Vertical ink extent relative to the baseline, y downward.
struct InkSpan {
  double top = 0.0;
  double bottom = 0.0;
};

// Font map and context live for the whole process: fontconfig's set-up is
// the slow part of text layout and must not be repeated per label. Each
// weight has an engine of its own, so that both can be set up at once on two
// threads. Every text is laid out at one reference size and scaled to its
// own: with unhinted metrics the result is the same, and fontconfig matches
// each weight once instead of once for every size in a drawing.
class TextEngine {
 public:
  explicit TextEngine(FontWeight weight) {
    // Fontconfig and Pango crash rather than fail when memory runs out
    // while they load a font: they are entered only with room for it.
    if (!address_space_available(kFontSetUpBytes)) throw WellError("内存不足，无法加载字体");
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
    font_.reset(pango_font_description_from_string(kFontFamilies));
    pango_font_description_set_size(font_.get(), static_cast<gint>(std::lround(kReferenceSizePt * PANGO_SCALE)));
    pango_font_description_set_weight(font_.get(), weight == FontWeight::bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  }

  GObjectHandle<PangoLayout> make_layout(std::string_view text) {
    GObjectHandle<PangoLayout> layout(pango_layout_new(context_.get()));
    pango_layout_set_font_description(layout.get(), font_.get());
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

  // Throws WellError when a font the laid-out text uses could not be made
  // (its memory could not be had): Pango would go on with empty metrics and
  // draw the glyphs as boxes, a wrong picture. Each usable font is checked once.
  void check_fonts(PangoLayout* layout) {
    const std::unique_ptr<PangoLayoutIter, LayoutIterRelease> runs(pango_layout_get_iter(layout));
    do {
      const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs.get());
      PangoFont* font = run != nullptr ? run->item->analysis.font : nullptr;
      // No font at all (none installed) shows as unknown glyphs, not as a failure here.
      if (font == nullptr || std::any_of(usable_fonts_.begin(), usable_fonts_.end(),
                                         [font](const auto& usable) { return usable.get() == font; })) {
        continue;
      }
      cairo_scaled_font_t* scaled =
          PANGO_IS_CAIRO_FONT(font) ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
      if (scaled == nullptr || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
        throw WellError("内存不足，无法加载字体 " + family_of(font));
      }
      // Held while listed, so its address names no other font.
      usable_fonts_.emplace_back(PANGO_FONT(g_object_ref(font)));
    } while (pango_layout_iter_next_run(runs.get()));
  }

  // Ink span of "lp" at the reference size, the least height of a text box.
  InkSpan reference_span() {
    if (!reference_span_) {
      auto layout = make_layout("lp");
      PangoRectangle ink;
      pango_layout_get_extents(layout.get(), &ink, nullptr);
      const double baseline = pango_layout_get_baseline(layout.get());
      reference_span_ = InkSpan{(ink.y - baseline) / PANGO_SCALE, (ink.y + ink.height - baseline) / PANGO_SCALE};
    }
    return *reference_span_;
  }

 private:
  GObjectHandle<PangoFontMap> font_map_;
  GObjectHandle<PangoContext> context_;
  FontDescription font_;
  std::optional<InkSpan> reference_span_;
  std::vector<GObjectHandle<PangoFont>> usable_fonts_;
};

// Each made on first use, so that the two can be made at once.
TextEngine& engine_instance(FontWeight weight) {
  if (weight == FontWeight::bold) {
    static TextEngine bold(FontWeight::bold);
    return bold;
  }
  static TextEngine normal(FontWeight::normal);
  return normal;
}

// Warm-ups run only before the first text, each on its own engine; once the
// main thread has joined them it is the only one to use Pango.
std::mutex warm_up_mutex;
std::vector<std::thread> warm_up_threads;
std::atomic<bool> engines_ready = false;

void join_warm_ups() {
  const std::lock_guard lock(warm_up_mutex);
  for (std::thread& thread : warm_up_threads) thread.join();
  warm_up_threads.clear();
  engines_ready = true;
}

TextEngine& text_engine(FontWeight weight) {
  if (!engines_ready) join_warm_ups();
  return engine_instance(weight);
}

// Turns an offset of the text's own frame counter-clockwise on a y-down page.
PointOffset rotate(PointOffset offset, double rotation_deg) {
  const double angle = rotation_deg * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {offset.x * c + offset.y * s, -offset.x * s + offset.y * c};
}

}  // namespace

TextLayout::TextLayout(std::string_view text, double size_pt, FontWeight weight)
    : scale_(std::isfinite(size_pt) && size_pt > 0.0 ? size_pt / kReferenceSizePt : 0.0) {
  TextEngine& engine = text_engine(weight);
  layout_ = engine.make_layout(text);
  baseline_pt_ = scale_ * pango_layout_get_baseline(layout_.get()) / PANGO_SCALE;

  PangoRectangle ink;
  pango_layout_get_extents(layout_.get(), &ink, nullptr);
  engine.check_fonts(layout_.get());
  const InkSpan reference = engine.reference_span();
  const double reference_top = scale_ * reference.top;
  const double reference_bottom = scale_ * reference.bottom;
  if (ink.width > 0 && ink.height > 0 && scale_ > 0.0) {
    const double ink_left = scale_ * ink.x / PANGO_SCALE;
    const double ink_right = scale_ * (ink.x + ink.width) / PANGO_SCALE;
    const double ink_top = scale_ * ink.y / PANGO_SCALE - baseline_pt_;
    const double ink_bottom = scale_ * (ink.y + ink.height) / PANGO_SCALE - baseline_pt_;
    box_from_pen_ = {std::min(0.0, ink_left), std::min(ink_top, reference_top), ink_right,
                     std::max(ink_bottom, reference_bottom)};
  } else {
    // Blank text: no width, but it still aligns like a line of text.
    box_from_pen_ = {0.0, reference_top, 0.0, reference_bottom};
  }
}

TextEngineWarmUp::TextEngineWarmUp() {
  const std::lock_guard lock(warm_up_mutex);
  if (engines_ready || !warm_up_threads.empty()) return;
  // The faces drawings use most: Latin and Chinese in bold, and Latin in the
  // normal weight.
  struct Sample {
    FontWeight weight;
    const char* text;
  };
  // Under an address-space limit two weights set up at once can take the
  // room each would have had alone: the main thread sets them up in turn.
  if (address_space_limited()) return;
  for (const Sample sample : {Sample{FontWeight::bold, "井深 0.5m"}, Sample{FontWeight::normal, "0.5"}}) {
    try {
      warm_up_threads.emplace_back([sample] {
        try {
          TextEngine& engine = engine_instance(sample.weight);
          pango_layout_get_baseline(engine.make_layout(sample.text).get());
          engine.reference_span();
        } catch (...) {
          // Met again, and reported, where the first text of this weight is laid out.
        }
      });
    } catch (const std::system_error&) {
      // No thread to spare: this weight is set up on first use.
    }
  }
}

TextEngineWarmUp::~TextEngineWarmUp() { join_warm_ups(); }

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

void TextLayout::place(cairo_t* cr, double anchor_x_pt, double anchor_y_pt, HorizontalAlignment h_align,
                       VerticalAlignment v_align, double rotation_deg) const {
  const PointOffset pen = pen_offset(h_align, v_align);
  cairo_translate(cr, anchor_x_pt, anchor_y_pt);
  if (rotation_deg != 0.0) cairo_rotate(cr, -rotation_deg * std::numbers::pi / 180.0);
  // Pango places a layout by its top-left corner; the pen sits on the baseline.
  cairo_translate(cr, pen.x, pen.y - baseline_pt_);
  cairo_scale(cr, scale_, scale_);
  cairo_move_to(cr, 0.0, 0.0);
}

void TextLayout::paint(cairo_t* cr, double anchor_x_pt, double anchor_y_pt, HorizontalAlignment h_align,
                       VerticalAlignment v_align, double rotation_deg) const {
  if (scale_ <= 0.0) return;
  const CairoStateGuard placed(cr);
  place(cr, anchor_x_pt, anchor_y_pt, h_align, v_align, rotation_deg);
  pango_cairo_show_layout(cr, layout_.get());
}

void TextLayout::paint_outline(cairo_t* cr, double anchor_x_pt, double anchor_y_pt, HorizontalAlignment h_align,
                               VerticalAlignment v_align, double rotation_deg, double width_pt) const {
  if (scale_ <= 0.0 || !(width_pt > 0.0)) return;
  const CairoStateGuard placed(cr);
  place(cr, anchor_x_pt, anchor_y_pt, h_align, v_align, rotation_deg);
  pango_cairo_layout_path(cr, layout_.get());
  // The path is in the layout's reference size: the width is scaled with it.
  cairo_set_line_width(cr, width_pt / scale_);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_dash(cr, nullptr, 0, 0.0);
  cairo_stroke(cr);
}

}  // namespace well
