#pragma once
// Text measured and painted through Pango at 72 dpi, so every length here is
// in points. The font set-up is made once per process and shared by all texts.
#include <string>
#include <string_view>

#include <cairo.h>
#include <pango/pango.h>

#include "drawing/graphics_handles.h"

namespace well {

enum class HorizontalAlignment { left, center, right };
enum class VerticalAlignment { top, center, bottom, baseline };
enum class FontWeight { normal, bold };

// Preferred fonts; fontconfig supplies Noto Sans CJK for Chinese glyphs
// where none of these is installed.
inline constexpr const char* kFontFamilies = "SimHei, Microsoft YaHei, DejaVu Sans";
// Size every text is laid out at before scaling to its own size.
inline constexpr double kReferenceSizePt = 10.0;

// A box in points; x to the right, y downward.
struct PointBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

struct PointOffset {
  double x = 0.0;
  double y = 0.0;
};

// Sets up the fonts on a second thread while the caller does other work
// (reading the document, writing tables); the first text laid out waits for
// it. Leaving the scope waits too, so the set-up never outlives its owner.
class TextEngineWarmUp {
 public:
  TextEngineWarmUp();
  ~TextEngineWarmUp();
  TextEngineWarmUp(const TextEngineWarmUp&) = delete;
  TextEngineWarmUp& operator=(const TextEngineWarmUp&) = delete;
};

class TextLayout {
 public:
  TextLayout(std::string_view text, double size_pt, FontWeight weight);

  // Box of the text around its pen origin on the baseline, in the text's own
  // frame: horizontally from the pen origin to the ink's right end (or further
  // left where the ink overhangs), vertically the ink united with that of "lp"
  // so that alignment does not jump between texts with and without descenders.
  const PointBox& box_from_pen() const { return box_from_pen_; }

  // Where the pen origin lies relative to the anchor, in the text's own frame.
  PointOffset pen_offset(HorizontalAlignment h_align, VerticalAlignment v_align) const;

  // Axis-aligned box, relative to the anchor, of the aligned text turned
  // counter-clockwise by rotation_deg about its anchor.
  PointBox anchored_box(HorizontalAlignment h_align, VerticalAlignment v_align, double rotation_deg) const;

  // Glyphs no installed font could supply (drawn as boxes).
  int unknown_glyph_count() const;

  // Paints with the source colour already set on cr; cr works in points.
  void paint(cairo_t* cr, double anchor_x_pt, double anchor_y_pt, HorizontalAlignment h_align,
             VerticalAlignment v_align, double rotation_deg) const;
  // Strokes the letters' outlines `width_pt` wide, round-joined, with the
  // source colour already set on cr: the halo under a text.
  void paint_outline(cairo_t* cr, double anchor_x_pt, double anchor_y_pt, HorizontalAlignment h_align,
                     VerticalAlignment v_align, double rotation_deg, double width_pt) const;

 private:
  // Moves cr to the pen origin of the aligned, turned and scaled text.
  void place(cairo_t* cr, double anchor_x_pt, double anchor_y_pt, HorizontalAlignment h_align,
             VerticalAlignment v_align, double rotation_deg) const;
  double scale_ = 0.0;  // own size over the reference size
  GObjectHandle<PangoLayout> layout_;
  double baseline_pt_ = 0.0;
  PointBox box_from_pen_;
};

}  // namespace well
