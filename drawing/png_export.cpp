#include "drawing/png_export.h"

#include <array>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "common/errors.h"
#include "drawing/background_worker.h"
#include "drawing/figure_painter.h"
#include "drawing/graphics_handles.h"
#include "drawing/image_layout.h"
#include "drawing/png_writer.h"

namespace well {

ImageSize write_png(const Figure& figure, const std::string& path, const RasterLimits& limits) {
  // Started first: starting a thread costs about as much as painting a band.
  std::optional<BackgroundWorker> encoder;
  try {
    encoder.emplace();
  } catch (const std::system_error&) {
    // No thread to spare: every band is encoded right after it is painted.
  }
  const LaidOutFigure laid_out = lay_out(figure);
  const int width = laid_out.layout.width_px;
  const int height = laid_out.layout.height_px;
  if (width <= 0 || height <= 0) throw WellError("无法保存图像 " + path + ": 图像尺寸为空");

  const BandGrid grid = cut_into_bands(width, height, limits);
  const FigurePainter painter(figure, laid_out);
  const std::vector<std::vector<std::uint32_t>> bands = items_by_band(painter, grid);

  // Two band canvases: one is painted while the encoder reads the other.
  // Memory once touched stays in use instead of being handed back and
  // faulted in again for the next band.
  std::array<std::optional<BandCanvas>, 2> canvases;
  for (auto& canvas : canvases) {
    if (!canvas.emplace(grid).ok()) throw WellError("无法保存图像 " + path + ": 无法分配绘图内存");
    if (grid.band_count == 1) break;
  }

  PngWriter writer(path, width, height, kPixelsPerMetreAt300Dpi, figure.title());
  std::vector<std::uint8_t> row_rgb(static_cast<std::size_t>(width) * 3);
  // Rows go to the encoder one at a time.
  const auto encode = [&writer, &row_rgb](const BandCanvas& canvas, int rows) {
    for (int row = 0; row < rows; ++row) {
      canvas.copy_row_rgb(row, row_rgb.data());
      writer.write_rows(row_rgb.data(), 1);
    }
  };
  // Leaving early (a failed paint) must not free what the encoder still reads.
  struct StopEncoder {
    std::optional<BackgroundWorker>& worker;
    ~StopEncoder() { worker.reset(); }
  } stop_encoder{encoder};

  for (int band = 0; band < grid.band_count; ++band) {
    BandCanvas& canvas = *canvases[static_cast<std::size_t>(band % 2)];
    const cairo_status_t painted = canvas.paint(painter, bands[static_cast<std::size_t>(band)], grid.top_of(band));
    if (painted != CAIRO_STATUS_SUCCESS) throw WellError("无法保存图像 " + path + ": " + painting_failure(painted));
    const int rows = grid.rows_in(band);
    if (encoder) {
      encoder->start([&encode, &canvas, rows] { encode(canvas, rows); });  // rethrows a failed write
    } else {
      encode(canvas, rows);
    }
  }
  if (encoder) encoder->wait();
  writer.finish();
  return laid_out.layout.size();
}

}  // namespace well
