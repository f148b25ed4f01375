#pragma once
// The frames a drawing works in: plot centimetres (x to the right, y
// downward, equal scale on both axes), pixels of the saved image at 300 dpi,
// and points (1/72 inch), the unit of line widths, type sizes and of every
// Cairo context the items are painted on.
#include <cmath>

namespace well {

inline constexpr double kDotsPerInch = 300.0;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kCentimetresPerInch = 2.54;
inline constexpr double kPointsPerPixel = kPointsPerInch / kDotsPerInch;
inline constexpr double kPixelsPerPoint = kDotsPerInch / kPointsPerInch;
inline constexpr double kCentimetresPerPoint = kCentimetresPerInch / kPointsPerInch;

// A position in plot centimetres.
struct PlotPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// Nothing is painted at a point that is not finite.
inline bool is_finite(PlotPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

struct PixelPoint {
  double x = 0.0;
  double y = 0.0;
};

struct PixelBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The one mapping from plot centimetres to pixels of the saved image.
struct CanvasTransform {
  double pixels_per_cm = kDotsPerInch / kCentimetresPerInch;
  double origin_x_px = 0.0;  // where plot (0, 0) lies in the image
  double origin_y_px = 0.0;
  PixelPoint to_pixels(PlotPoint point) const {
    return {origin_x_px + point.x * pixels_per_cm, origin_y_px + point.y * pixels_per_cm};
  }
};

}  // namespace well
