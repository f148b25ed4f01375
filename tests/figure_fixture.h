#pragma once
// Small figures for the drawing engine's tests: true-size figures, plain
// styles, and the saved image read back with its layout.
#include <cmath>
#include <string>

#include "drawing/figure.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"

namespace well::testing {

inline const Rgb kWhite{255, 255, 255};
inline const Rgb kRed{255, 0, 0};
inline const Rgb kBlue{0, 0, 255};
inline const Rgb kGreen{0, 128, 0};

// A figure sized to its displayed area, so one plot centimetre is one centimetre.
inline Figure true_size_figure(double width_cm, double height_cm) {
  Figure figure(width_cm / 2.54, height_cm / 2.54);
  figure.set_displayed_area(0.0, width_cm, 0.0, height_cm);
  return figure;
}

inline ShapeStyle filled(Color fill, double opacity = 1.0) {
  ShapeStyle style;
  style.fill = fill;
  style.edge_width_pt = 0.0;
  style.opacity = opacity;
  return style;
}

inline LineStyle solid(Color color, double width_pt) {
  LineStyle style;
  style.color = color;
  style.width_pt = width_pt;
  return style;
}

// The image pixel under a plot point, moved by a distance in points.
inline Rgb pixel_at(const PngImage& image, const ImageLayout& layout, PlotPoint point, double dx_pt = 0.0,
                    double dy_pt = 0.0) {
  const PixelPoint px = layout.transform.to_pixels(point);
  return image.at(static_cast<int>(std::floor(px.x + dx_pt * kPixelsPerPoint)),
                  static_cast<int>(std::floor(px.y + dy_pt * kPixelsPerPoint)));
}

inline bool is_dark(Rgb rgb) { return rgb.red + rgb.green + rgb.blue < 3 * 128; }

struct SavedFigure {
  ImageLayout layout;
  PngImage image;
};

inline SavedFigure save_and_read(const Figure& figure, const ScratchDir& dir, const std::string& name = "figure.png") {
  const std::string path = (dir / name).string();
  figure.save_png(path);
  return {figure.image_layout(), read_png(path)};
}

// Colour channels of two images of one size that differ by more than the
// tolerance.
inline int channels_differing(const PngImage& a, const PngImage& b, int tolerance) {
  int differing = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    if (std::abs(int(a.rgb[i]) - int(b.rgb[i])) > tolerance) ++differing;
  }
  return differing;
}

}  // namespace well::testing
