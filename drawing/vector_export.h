#pragma once
// A figure saved as SVG or PDF: the same recorded items, image layout,
// layering and clipping as its PNG, painted onto a vector page of the PNG's
// extent at true size. PDF texts stay text, in subsets of their fonts; SVG
// texts become glyph outlines, so the file needs no fonts to show.
#include <string>

#include "drawing/image_layout.h"

namespace well {

class Figure;

// A vector page in points (1/72 inch), so that one plot centimetre is one
// centimetre on paper.
struct PageSize {
  double width_pt = 0.0;
  double height_pt = 0.0;
  double width_cm() const;
  double height_cm() const;
};

// The extent of the PNG the same layout gives, in points.
PageSize page_size(const ImageLayout& layout);

// Common PDF viewers refuse a page longer than 200 inches (508 cm) a side.
inline constexpr double kMaximumPdfPageSidePt = 14400.0;

// SVG 1.1 with width and height in centimetres and a viewBox in points;
// returns the size of the image, as a PNG of it would have.
// Throws WellError naming the file and the reason when the image is empty,
// painting fails or the file cannot be written; a file is only ever
// replaced whole.
ImageSize write_svg(const Figure& figure, const std::string& path);

// As write_svg; a page side beyond kMaximumPdfPageSidePt is refused before
// any file is touched, with WellError "PDF 页面过大: ...".
ImageSize write_pdf(const Figure& figure, const std::string& path);

}  // namespace well
