#pragma once
// Where a figure's items land in its image: every text measured, the image
// cut tight around the displayed area and the text boxes, and the one
// transform from plot centimetres to the image's pixels.
#include <vector>

#include "drawing/coordinates.h"
#include "drawing/text_layout.h"

namespace well {

class Figure;

// Cairo's image surfaces set each glyph at a whole pixel across, so a text's
// ink can end up to half a pixel right of the outline Pango measures; a
// text's box reaches that much further right.
inline constexpr double kGlyphPlacementPx = 0.5;

// The size of an image written, in pixels, and its true size at 300 dpi.
struct ImageSize {
  int width_px = 0;
  int height_px = 0;

  double width_cm() const;
  double height_cm() const;
};

struct ImageLayout {
  int width_px = 0;
  int height_px = 0;
  CanvasTransform transform;
  PixelBox displayed_box;            // the displayed area
  std::vector<PixelBox> text_boxes;  // one per text, in drawing order of the texts

  ImageSize size() const { return {width_px, height_px}; }
};

// A figure's texts measured once, for the image layout and the painting to share.
struct LaidOutFigure {
  std::vector<TextLayout> texts;  // one per text, in drawing order of the texts
  ImageLayout layout;
};

// The saved image covers the displayed area and every text box, no more;
// its size in pixels is the whole part of that extent at 300 dpi, where a
// text's box counts with every pixel column and row it reaches into, so the
// cut to whole pixels never cuts a text. Throws
// WellError "图形尺寸过大: ..." when far-off texts stretch it beyond the
// drawable extent.
LaidOutFigure lay_out(const Figure& figure);

}  // namespace well
