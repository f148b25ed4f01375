/*
 * Checks the cutting of an image into bands at two levels. The first test runs the arithmetic of
 * cut_into_bands alone, with no drawing. The others build a figure, save it as a PNG, read the
 * file back and judge its pixels, either against colours expected at known rows or against a
 * second save of the same figure under tighter RasterLimits. Expected pixel positions follow from
 * the figure's size in centimetres at about 118.11 pixels per cm.
 */
#include "drawing/band_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "tests/figure_fixture.h"

namespace well {
namespace {

using namespace testing;

TEST(BandPainter, BandsStayWithinTheSurfaceSideTheMemoryAndTheBandRows) {
  struct Case {
    const char* what;
    int width_px, height_px;
    RasterLimits limits;
    int band_height, band_count, tile_width;
  };
  // Band counts round up: 1000 rows in bands of 97 give 11. A 1000 pixel row takes 4000 bytes at 4
  // bytes a pixel, so a budget of 4000 * 30 allows 30 rows even though 1000 were asked for, and 34
  // bands. A budget of 1 byte can't hold even one row, yet the band height must stay at 1, or the
  // image could not be cut at all.
  const Case cases[] = {
      {"short bands by default", 1335, 1200, {}, 128, 10, 1335},
      {"one band for a short image", 300, 90, {}, 90, 1, 300},
      {"band rows as asked", 100, 1000, {.band_rows = 300}, 300, 4, 100},
      {"surface side caps bands and tiles", 250, 1000, {.max_surface_side_px = 97}, 97, 11, 97},
      {"memory caps the rows", 1000, 1000, {.max_band_bytes = 4000 * 30, .band_rows = 1000}, 30, 34, 1000},
      {"at least one row", 1000, 10, {.max_band_bytes = 1}, 1, 10, 1000},
  };
  for (const Case& c : cases) {
    const BandGrid grid = cut_into_bands(c.width_px, c.height_px, c.limits);
    EXPECT_EQ(grid.band_height_px, c.band_height) << c.what;
    EXPECT_EQ(grid.band_count, c.band_count) << c.what;
    EXPECT_EQ(grid.tile_width_px, c.tile_width) << c.what;
    // In the first case the last band is number 9: it starts at row 9 * 128 = 1152 and holds the
    // 48 rows left, not a full 128.
    const int last = grid.band_count - 1;
    EXPECT_EQ(grid.top_of(last) + grid.rows_in(last), c.height_px) << c.what;  // the last band ends the image
  }
}

// A 300 cm deep, 1 cm wide figure is 35433 pixels tall, beyond one surface.
TEST(BandPainter, TallFigureRendersInBandsIntoOnePng) {
  ScratchDir dir;
  Figure figure = true_size_figure(1.0, 300.0);
  // 100 cm comes to 11811.02 pixels, so row 11810 is still red and row 11815 is clear of the edge.
  figure.add_rectangle({0.0, 0.0}, 1.0, 100.0, filled(parse_color("red")));
  // Spans roughly rows 31890 to 33661, so it has to be painted in both bands; a gap or shift at
  // the seam would show at rows 32766 and 32767.
  figure.add_rectangle({0.0, 270.0}, 1.0, 15.0, filled(parse_color("blue")));  // across the band edge
  figure.add_line({{0.0, 299.0}, {1.0, 299.0}}, solid(parse_color("green"), 4.0));
  figure.add_text({0.5, 150.0}, "井", TextStyle{.size_pt = 20.0, .h_align = HorizontalAlignment::center,
                                                .v_align = VerticalAlignment::center});
  const auto saved = save_and_read(figure, dir);
  const auto& [layout, image] = saved;

  // Stops the test here if the PNG could not be read, since the pixel checks below need a decoded
  // image.
  ASSERT_TRUE(saved.image.read_ok);
  EXPECT_EQ(image.width, 118);
  EXPECT_EQ(image.height, 35433);
  EXPECT_EQ(image.at(59, 0), kRed);
  EXPECT_EQ(image.at(59, 11810), kRed);
  EXPECT_EQ(image.at(59, 11815), kWhite);
  EXPECT_EQ(image.at(59, 32766), kBlue);  // last row of the first band
  EXPECT_EQ(image.at(59, 32767), kBlue);  // first row of the second
  EXPECT_EQ(pixel_at(image, layout, {0.5, 299.0}), kGreen);
  EXPECT_EQ(pixel_at(image, layout, {0.5, 298.0}), kWhite);
  EXPECT_EQ(image.at(59, 35432), kWhite);
  bool text_painted = false;
  // 150 cm falls near row 17716, far from the rectangles and the line, so dark pixels there can
  // come only from the text. The scan takes 60 full rows because the exact place of the ink
  // depends on the font.
  const int text_row = static_cast<int>(layout.transform.to_pixels({0.0, 150.0}).y);
  for (int y = text_row - 30; y < text_row + 30; ++y) {
    for (int x = 0; x < image.width; ++x) text_painted = text_painted || is_dark(image.at(x, y));
  }
  EXPECT_TRUE(text_painted);
}

TEST(BandPainter, SmallBandsAndTilesGiveTheSameImageAsOneSurface) {
  ScratchDir dir;
  Figure figure = true_size_figure(5.0, 4.0);
  figure.add_rectangle({0.3, 0.3}, 3.0, 2.0, ShapeStyle{.fill = parse_color("#DEB887"), .opacity = 0.8});
  LineStyle arc = solid(parse_color("gray"), 1.0);
  arc.round_caps = true;
  figure.add_line({{1.0, 1.0}, {2.0, 1.3}, {2.7, 2.0}, {3.0, 3.5}}, arc);
  figure.add_marker({4.0, 1.0}, MarkerStyle{.size_pt = 6.0, .face_color = parse_color("red")});
  figure.add_text({-0.1, 2.0}, "2500m", TextStyle{.size_pt = 7.0, .weight = FontWeight::bold,
                                                  .h_align = HorizontalAlignment::right,
                                                  .v_align = VerticalAlignment::center});
  figure.add_text({2.5, 3.0}, "套管: 9-5/8\"", TextStyle{.size_pt = 8.0, .color = parse_color("#8B008B"),
                                                         .rotation_deg = 30.0});
  const std::string whole_path = (dir / "whole.png").string();
  const std::string banded_path = (dir / "banded.png").string();
  figure.save_png(whole_path);
  // The cap applies to both directions, so this image, about 472 rows high, is cut into 5 bands,
  // and each band into tiles at most 97 pixels wide. Items therefore cross seams both ways.
  figure.save_png(banded_path, RasterLimits{.max_surface_side_px = 97});
  // Strokes cut at a tile's edge may shade their anti-aliased rim a few
  // levels differently; anything misplaced differs by far more.
  const PngImage whole = read_png(whole_path);
  const PngImage banded = read_png(banded_path);
  ASSERT_TRUE(whole.read_ok && banded.read_ok);
  EXPECT_EQ(banded.width, whole.width);
  EXPECT_EQ(banded.height, whole.height);
  EXPECT_EQ(channels_differing(whole, banded, 8), 0);
}

TEST(BandPainter, EachBandPaintsOnlyItsItemsYetStrokesMarkersAsTheWholeImage) {
  ScratchDir dir;
  Figure figure = true_size_figure(3.0, 6.0);
  // The square-capped line lies in the top band only; the circle below it
  // strokes its edge with the cap the line left set, band or no band.
  figure.add_line({{0.5, 0.5}, {2.5, 0.5}}, solid(parse_color("gray"), 2.0));
  figure.add_marker({1.5, 4.5}, MarkerStyle{.size_pt = 10.0,
                                            .face_color = parse_color("white"),
                                            .edge_color = parse_color("blue"),
                                            .edge_width_pt = 4.0});
  figure.add_text({1.5, 5.5}, "B", TextStyle{.size_pt = 8.0});
  const std::string whole_path = (dir / "whole.png").string();
  const std::string banded_path = (dir / "banded.png").string();
  figure.save_png(whole_path);
  constexpr int kBandRows = 100;
  // Taken after the last item is added, so that the width used for the byte budget and the
  // transform used for the circle's row describe the figure as saved.
  const ImageLayout layout = figure.image_layout();
  // Width * 4 * 100 bytes is exactly 100 rows, which the band_top arithmetic below relies on.
  figure.save_png(banded_path,
                  RasterLimits{.max_band_bytes = static_cast<std::size_t>(layout.width_px) * 4 * kBandRows});
  const PngImage whole = read_png(whole_path);
  const PngImage banded = read_png(banded_path);
  ASSERT_TRUE(whole.read_ok && banded.read_ok);
  ASSERT_EQ(banded.height, whole.height);
  // The band holding the circle, away from any band edge, must match exactly.
  const int circle_row = static_cast<int>(layout.transform.to_pixels({1.5, 4.5}).y);
  // Integer division rounds down to the band's first row: 4.5 cm is row 531, and 531 / 100 * 100
  // gives 500.
  const int band_top = circle_row / kBandRows * kBandRows;
  int differing = 0;
  // The min keeps the loop inside the image should the circle's band be a short last one.
  for (int y = band_top; y < std::min(band_top + kBandRows, whole.height); ++y) {
    for (int x = 0; x < whole.width; ++x) differing += whole.at(x, y) == banded.at(x, y) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace well
