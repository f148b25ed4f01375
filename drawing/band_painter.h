#pragma once
// Paints a figure's image a band of rows at a time: Cairo surfaces stop at
// 32767 pixels a side, and a tall image must not need the whole of itself in
// memory. Each band is a row of tiles in pixel memory of its own, painted
// with only the items that reach it, so a tall image costs its items once,
// not once per band.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/figure_painter.h"

namespace well {

// Size of the drawing surfaces the image is rendered in.
struct RasterLimits {
  int max_surface_side_px = 32767;                      // Cairo's image surface limit
  std::size_t max_band_bytes = std::size_t{256} << 20;  // memory of one band
  int band_rows = 128;  // short bands: one is painted while the one before is encoded
};

// How the image is cut into bands of whole rows, and each band into tiles
// no wider than a surface may be.
struct BandGrid {
  int width_px = 0;
  int height_px = 0;
  int band_height_px = 1;
  int band_count = 0;
  int tile_width_px = 1;

  int top_of(int band) const { return band * band_height_px; }
  int rows_in(int band) const { return std::min(band_height_px, height_px - top_of(band)); }
};

// For an image of at least one pixel each way.
BandGrid cut_into_bands(int width_px, int height_px, const RasterLimits& limits);

// Per band: the items that reach it, in drawing order.
std::vector<std::vector<std::uint32_t>> items_by_band(const FigurePainter& painter, const BandGrid& grid);

class BandMemory;

// The pixels of one band, white before painting, reused band after band.
class BandCanvas {
 public:
  explicit BandCanvas(const BandGrid& grid);
  ~BandCanvas();
  BandCanvas(const BandCanvas&) = delete;
  BandCanvas& operator=(const BandCanvas&) = delete;

  // False when the memory could not be had.
  bool ok() const { return ok_; }

  // Clears the band to white and paints those of the items that reach each
  // tile; band_top is the band's first row in the image. Cairo's status:
  // anything but CAIRO_STATUS_SUCCESS when it failed.
  cairo_status_t paint(const FigurePainter& painter, const std::vector<std::uint32_t>& items, int band_top);

  // One row of the band as 8-bit RGB, the image's width × 3 bytes, gathered
  // from every tile.
  void copy_row_rgb(int row, std::uint8_t* rgb) const;

 private:
  int tile_width_px_;
  std::vector<std::unique_ptr<BandMemory>> tiles_;
  bool ok_ = true;
};

}  // namespace well
