#pragma once
// Paints a figure's recorded items onto a Cairo context that works in points
// of the figure's image, whatever surface lies beneath (a band of pixels, a
// vector page): filled shapes first, then lines and markers, both cut at the
// displayed area, then texts, each kind in drawing order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <cairo.h>

#include "drawing/figure.h"
#include "drawing/image_layout.h"

namespace well {

// The cap and join a circle marker's edge is stroked with: whatever the
// lines and markers before it left set. Recorded per marker, so that painting
// only some of the items still strokes the circle exactly as the whole
// sequence would.
struct InheritedStroke {
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
};

class FigurePainter {
 public:
  // Works out once, before anything is painted, where each item can leave
  // ink, which text layout belongs to it and how a circle marker's edge is
  // stroked. The figure must stay as it is and, with its layout, outlive
  // the painter.
  FigurePainter(const Figure& figure, const LaidOutFigure& laid_out);

  std::size_t item_count() const { return items_.size(); }

  // Where in the image an item can leave ink, in pixels, generously; an
  // empty (NaN) box for an item painted nowhere.
  const PixelBox& reach(std::size_t item) const { return reach_[item]; }

  // Paints the chosen items (indices into the figure's items, ascending).
  void paint(cairo_t* cr, const std::vector<std::uint32_t>& chosen) const;
  // Paints the whole figure.
  void paint_all(cairo_t* cr) const;

 private:
  const std::vector<DrawnItem>& items_;
  const LaidOutFigure& laid_out_;
  std::vector<std::size_t> text_slot_;       // per item: index among the texts
  std::vector<InheritedStroke> inherited_;  // per item: for circle markers
  std::vector<PixelBox> reach_;             // per item, image pixels
};

}  // namespace well
