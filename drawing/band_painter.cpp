/*
 * Renders an image as horizontal bands, each a row of Cairo surfaces side by side. cut_into_bands
 * fixes the grid, items_by_band lists for each band the items that touch it, and BandCanvas paints
 * one band from its list and then gives out its rows as RGB. The same tiles serve band after band,
 * so the rows of one must be copied before the next paint clears them.
 */
#include "drawing/band_painter.h"

#include <algorithm>
#include <cstring>

#include <cairo.h>
#include <sys/mman.h>

#include "drawing/graphics_handles.h"

namespace well {

// Pixel memory of one tile, white. Mapped with its pages populated in one
// call: faulting them in one at a time on first touch costs more than
// painting the band.
class BandMemory {
 public:
  // When the mapping fails, data_ and surface_ stay null and ok() reports false; the other methods
  // need a memory that is ok. bytes_ is computed from stride_, so stride_ has to stay declared
  // before it.
  BandMemory(int width_px, int height_px)
      : width_px_(width_px),
        height_px_(height_px),
        stride_(cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width_px)),
        bytes_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_px)) {
    void* mapped = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) return;
    data_ = static_cast<unsigned char*>(mapped);
    surface_.reset(cairo_image_surface_create_for_data(data_, CAIRO_FORMAT_RGB24, width_px, height_px, stride_));
  }
  ~BandMemory() {
    // The surface only borrows the pixels, so it has to go before they are unmapped.
    surface_.reset();
    if (data_ != nullptr) munmap(data_, bytes_);
  }
  BandMemory(const BandMemory&) = delete;
  BandMemory& operator=(const BandMemory&) = delete;

  bool ok() const { return surface_ && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const { return width_px_; }
  int height() const { return height_px_; }
  const unsigned char* row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  // White in every channel; Cairo ignores the unused fourth byte of RGB24.
  void clear_to_white() {
    // Cairo asks for a flush before its pixels are written directly and for a dirty mark
    // afterwards; otherwise it may work from stale contents.
    cairo_surface_flush(surface_.get());
    std::memset(data_, 0xFF, bytes_);
    cairo_surface_mark_dirty(surface_.get());
  }

 private:
  int width_px_;
  int height_px_;
  int stride_;
  std::size_t bytes_;
  unsigned char* data_ = nullptr;
  CairoSurface surface_;
};

BandGrid cut_into_bands(int width_px, int height_px, const RasterLimits& limits) {
  BandGrid grid;
  grid.width_px = width_px;
  grid.height_px = height_px;
  const int side = std::max(1, limits.max_surface_side_px);
  grid.tile_width_px = std::min(width_px, side);
  const std::size_t row_bytes = static_cast<std::size_t>(grid.tile_width_px) * 4;
  // At least one row is allowed even when the byte limit is smaller than a row. A tile 10000
  // pixels wide takes 40000 bytes a row, so 256 MiB would hold 6710 rows and the default of 128
  // band rows decides instead.
  const int rows_by_memory = static_cast<int>(std::clamp<std::size_t>(limits.max_band_bytes / row_bytes, 1, side));
  // Bands are short so that painting one overlaps with encoding the one before.
  grid.band_height_px = std::min({height_px, side, rows_by_memory, std::max(1, limits.band_rows)});
  // Division rounded up: 300 rows in bands of 128 give 299 / 128 + 1 = 3 bands, the last with 44
  // rows.
  grid.band_count = (height_px - 1) / grid.band_height_px + 1;
  return grid;
}

std::vector<std::vector<std::uint32_t>> items_by_band(const FigurePainter& painter, const BandGrid& grid) {
  std::vector<std::vector<std::uint32_t>> bands(static_cast<std::size_t>(grid.band_count));
  const double height = grid.height_px;
  const double width = grid.width_px;
  // Items are visited in index order, so each band's list comes out in drawing order without
  // sorting.
  for (std::size_t i = 0; i < painter.item_count(); ++i) {
    const PixelBox& reach = painter.reach(i);
    // Outside the image (or nowhere at all): no band paints it.
    if (!reaches(reach, {0.0, 0.0, width, height})) continue;
    // The reach is cut to the image before the division, which keeps both band numbers inside the
    // grid. With bands of 128 rows in a taller image, an item from −5 to 130 goes into bands 0 and
    // 1.
    const int first = static_cast<int>(std::max(reach.top, 0.0)) / grid.band_height_px;
    const int last = static_cast<int>(std::min(reach.bottom, height - 1.0)) / grid.band_height_px;
    for (int band = first; band <= last; ++band) {
      bands[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(i));
    }
  }
  return bands;
}

BandCanvas::BandCanvas(const BandGrid& grid) : tile_width_px_(grid.tile_width_px) {
  for (int tile_left = 0; tile_left < grid.width_px; tile_left += tile_width_px_) {
    // The last tile takes the columns left over: an image 70000 wide with tiles of 32767 gets
    // widths 32767, 32767 and 4466.
    const int columns = std::min(tile_width_px_, grid.width_px - tile_left);
    tiles_.push_back(std::make_unique<BandMemory>(columns, grid.band_height_px));
    if (!tiles_.back()->ok()) {
      ok_ = false;
      return;
    }
  }
}

BandCanvas::~BandCanvas() = default;

cairo_status_t BandCanvas::paint(const FigurePainter& painter, const std::vector<std::uint32_t>& items,
                                 int band_top) {
  std::vector<std::uint32_t> here;
  for (std::size_t tile = 0; tile < tiles_.size(); ++tile) {
    BandMemory& memory = *tiles_[tile];
    const int tile_left = static_cast<int>(tile) * tile_width_px_;
    const double left = tile_left;
    const double right = tile_left + memory.width();
    const PixelBox window{left, static_cast<double>(band_top), right, static_cast<double>(band_top + memory.height())};
    here.clear();
    // The band's list is narrowed once more to this tile, keeping its order, so later items still
    // cover earlier ones.
    for (std::uint32_t i : items) {
      if (reaches(painter.reach(i), window)) here.push_back(i);
    }
    memory.clear_to_white();
    CairoContext cr(cairo_create(memory.surface()));
    // The painter works in points of the whole image.
    cairo_translate(cr.get(), -tile_left, -band_top);
    // Cairo applies the transform set last to the coordinates first: points become pixels, and the
    // shift above then counts in whole pixels. In the other order the shift would be multiplied by
    // 300/72 as well.
    cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
    painter.paint_window(cr.get(), here, window);
    if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) return status;
    // Finishes pending drawing, because copy_row_rgb reads the pixel memory without going through
    // Cairo.
    cairo_surface_flush(memory.surface());
  }
  return CAIRO_STATUS_SUCCESS;
}

// The row counts from the top of the band, not of the image. Tiles are stored from left to right,
// so their pixels join into one unbroken image row.
void BandCanvas::copy_row_rgb(int row, std::uint8_t* rgb) const {
  for (const auto& tile : tiles_) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(tile->row(row));
    for (int column = 0; column < tile->width(); ++column) {
      const std::uint32_t pixel = source[column];  // 0x00RRGGBB in native order
      *rgb++ = static_cast<std::uint8_t>(pixel >> 16);
      *rgb++ = static_cast<std::uint8_t>(pixel >> 8);
      *rgb++ = static_cast<std::uint8_t>(pixel);
    }
  }
}

}  // namespace well
