// The least any run that draws a diagram must do, to set the pipeline's
// times against: start a process, set up the fonts, lay out one label and
// encode a PNG of a given pixel size through the diagram's own PNG writer
// (same filters, same compression level).
//
//   well_structure_floor WIDTH_PX HEIGHT_PX OUTPUT.png
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "drawing/png_writer.h"
#include "drawing/text_layout.h"

namespace {

int positive(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end && value > 0 ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc == 4 ? positive(argv[1]) : 0;
  const int height = argc == 4 ? positive(argv[2]) : 0;
  if (width == 0 || height == 0) {
    std::cerr << "usage: well_structure_floor WIDTH_PX HEIGHT_PX OUTPUT.png\n";
    return 2;
  }
  try {
    // A Chinese title in bold: loads the fallback CJK face like the diagram does.
    const well::TextLayout label("井身结构", 12.0, well::FontWeight::bold);
    if (label.box_from_pen().right <= 0.0) {
      std::cerr << "label has no width\n";
      return 1;
    }
    // A white page, streamed in bands the way the diagram is.
    constexpr int kBandRows = 256;
    const std::vector<std::uint8_t> band(static_cast<std::size_t>(width) * 3 * kBandRows, 255);
    well::PngWriter writer(argv[3], width, height);
    for (int top = 0; top < height; top += kBandRows) writer.write_rows(band.data(), std::min(kBandRows, height - top));
    writer.finish();
  } catch (const std::exception& error) {
    std::cerr << well::error_text(error) << '\n';
    return 1;
  }
  return 0;
}
