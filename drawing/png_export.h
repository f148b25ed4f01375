#pragma once
// A figure saved as a PNG at 300 dpi on white: painted band by band while a
// second thread encodes the band before.
#include <string>

#include "drawing/band_painter.h"
#include "drawing/figure.h"
#include "drawing/image_layout.h"

namespace well {

// Throws WellError naming the file and the reason when the image is empty,
// its memory cannot be had, painting fails or the file cannot be written;
// no partial file is left behind.
// Returns the size of the image written.
ImageSize write_png(const Figure& figure, const std::string& path, const RasterLimits& limits = {});

}  // namespace well
