#pragma once
// Paints a figure's recorded items onto a Cairo context that works in points
// of the figure's image, whatever surface lies beneath (a band of pixels, a
// vector page): filled shapes first, then lines and markers, both cut at the
// displayed area, then texts, each kind in drawing order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <cairo.h>

#include "drawing/dotted_line.h"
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

// Whether an item's reach (see FigurePainter::reach) meets a window of the
// image: the window's left and top edges belong to it, its right and bottom
// edges do not. An empty (NaN) reach meets nothing.
inline bool reaches(const PixelBox& reach, const PixelBox& window) {
  return reach.bottom >= window.top && reach.top < window.bottom && reach.right >= window.left &&
         reach.left < window.right;
}

// The first and last point of one piece of a polyline.
struct PointRange {
  std::size_t first = 0;
  std::size_t last = 0;
};

// The pieces of a polyline a window is painted with: every segment whose
// box, widened by `margin_px`, reaches the window, with the segment before
// and after it; touching pieces are one.
std::vector<PointRange> pieces_near(const std::vector<PlotPoint>& points, const CanvasTransform& transform,
                                    double margin_px, const PixelBox& window);

// A marker of one style rendered once at each of kStampPhases × kStampPhases
// sub-pixel offsets, as its coverage (opacity included) in 8 bits: dotted
// lines are painted by stamping these into a mask and filling the mask with
// the marker's colour once, so that a dot costs a copy of a few bytes, not a
// path for Cairo to fill and stroke.
class MarkerStamps {
 public:
  static constexpr int kStampPhases = 16;

  MarkerStamps(const MarkerStyle& style, InheritedStroke inherited);

  // Whether these are the stamps of that marker.
  bool are_of(const MarkerStyle& style, InheritedStroke inherited) const;

  // Stamps `centre` (image pixels) into an 8-bit mask whose first byte is
  // image pixel (mask_left, mask_top), each pixel covered as by painting the
  // marker over what the mask holds.
  void stamp(PixelPoint centre, std::uint8_t* mask, int stride, int mask_left, int mask_top) const;
  // How far from a marker's pixel its stamp reaches, in whole pixels.
  int reach_px() const { return centre_; }

 private:
  MarkerStyle style_;
  InheritedStroke inherited_;
  int side_ = 1;  // of the square each phase is rendered in, the marker's pixel at centre_
  int centre_ = 0;
  int first_row_ = 0;  // the part of that square some phase covers
  int first_column_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::uint8_t> coverage_;  // per phase, rows_ × columns_
};

// Whether dotted lines of a style are painted with stamps: markers of one
// colour (a circle whose face and edge agree, or an x).
bool paints_with_stamps(const MarkerStyle& style);

class FigurePainter {
 public:
  // Works out once, before anything is painted, where each item can leave
  // ink, which text layout belongs to it, how a circle marker's edge is
  // stroked and how a marker run's dots are found and batched. The figure
  // must stay as it is and, with its layout, outlive the painter.
  FigurePainter(const Figure& figure, const LaidOutFigure& laid_out);

  std::size_t item_count() const { return items_.size(); }

  // Where in the image an item can leave ink, in pixels, generously; an
  // empty (NaN) box for an item painted nowhere.
  const PixelBox& reach(std::size_t item) const { return reach_[item]; }

  // Paints the chosen items (indices into the figure's items, ascending)
  // into a window of the image (pixels), handing Cairo only what reaches
  // it: a solid line's segments near the window with one more on each side
  // (so joins and caps in the window stay as they are), a dotted line's
  // dots near it as stamps. The pixels in the window are those painting
  // every chosen item whole gives.
  void paint_window(cairo_t* cr, const std::vector<std::uint32_t>& chosen, const PixelBox& window) const;
  // Paints the whole figure, every item whole and every marker on its own
  // (a vector page keeps one element per marker).
  void paint_all(cairo_t* cr) const;

 private:
  void paint(cairo_t* cr, const std::vector<std::uint32_t>& chosen, const PixelBox* window) const;

  const std::vector<DrawnItem>& items_;
  const LaidOutFigure& laid_out_;
  std::vector<std::size_t> slot_;  // per item: index among the texts or the dotted lines
  std::vector<InheritedStroke> inherited_;  // per item: for circle markers and dotted lines
  std::vector<PixelBox> reach_;             // per item, image pixels
  struct DottedItem {
    std::vector<DottedPath> lines;
    std::size_t stamps = 0;  // index into stamps_
  };
  std::vector<DottedItem> dotted_;  // per dotted-lines item
  std::vector<MarkerStamps> stamps_;
};

}  // namespace well
