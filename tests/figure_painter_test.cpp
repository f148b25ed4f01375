#include "drawing/figure_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "drawing/graphics_handles.h"
#include "tests/figure_fixture.h"

namespace well {
namespace {

using namespace testing;

TEST(FigurePainter, ShapesLinesAndMarkersLandWhereTheGeometryPutsThem) {
  ScratchDir dir;
  Figure figure = true_size_figure(6.0, 4.0);
  // A line drawn before the rectangle still lies over it, and a text drawn
  // first lies over both.
  figure.add_text({3.0, 0.6}, "lp", TextStyle{.size_pt = 30.0, .color = parse_color("blue"),
                                               .h_align = HorizontalAlignment::center,
                                               .v_align = VerticalAlignment::center});
  figure.add_line({{0.5, 1.5}, {5.5, 1.5}}, solid(parse_color("blue"), 3.0));
  figure.add_rectangle({1.0, 0.2}, 4.0, 2.0, filled(parse_color("red")));
  figure.add_marker({1.0, 3.0}, MarkerStyle{.size_pt = 20.0, .face_color = parse_color("green"),
                                            .edge_color = parse_color("green")});
  figure.add_marker({4.0, 3.0}, MarkerStyle{.shape = MarkerShape::x_mark, .size_pt = 20.0,
                                            .edge_color = parse_color("blue"), .edge_width_pt = 2.0});
  const auto saved = save_and_read(figure, dir);
  const auto& [layout, image] = saved;

  EXPECT_EQ(pixel_at(image, layout, {2.0, 0.5}), kRed);
  EXPECT_EQ(pixel_at(image, layout, {0.5, 0.1}), kWhite);
  EXPECT_EQ(pixel_at(image, layout, {5.2, 1.0}), kWhite);
  EXPECT_EQ(pixel_at(image, layout, {2.0, 1.5}), kBlue);  // the line over the fill
  EXPECT_EQ(pixel_at(image, layout, {0.7, 1.5}), kBlue);
  EXPECT_EQ(pixel_at(image, layout, {2.0, 1.5}, 0.0, 2.5), kRed);  // beyond the line's half width
  // Solid lines end in square caps, half a width beyond the end point.
  EXPECT_EQ(pixel_at(image, layout, {0.5, 1.5}, -1.2, 0.0), kBlue);
  EXPECT_EQ(pixel_at(image, layout, {0.5, 1.5}, -1.8, 0.0), kWhite);

  // The text's ink, centred on its anchor, covers the red fill.
  int blue_in_text = 0;
  const PixelBox& text_box = layout.text_boxes.at(0);
  for (int y = static_cast<int>(text_box.top); y < static_cast<int>(text_box.bottom); ++y) {
    for (int x = static_cast<int>(text_box.left); x < static_cast<int>(text_box.right); ++x) {
      if (image.at(x, y) == kBlue) ++blue_in_text;
    }
  }
  EXPECT_GT(blue_in_text, 500);
  const PixelPoint anchor = layout.transform.to_pixels({3.0, 0.6});
  EXPECT_NEAR((text_box.left + text_box.right - kGlyphPlacementPx) / 2.0, anchor.x, 1e-6);
  EXPECT_NEAR((text_box.top + text_box.bottom) / 2.0, anchor.y, 1e-6);

  // Circle of diameter 20 pt; x of a 20 pt square with arms through its corners.
  EXPECT_EQ(pixel_at(image, layout, {1.0, 3.0}), kGreen);
  EXPECT_EQ(pixel_at(image, layout, {1.0, 3.0}, 8.5, 0.0), kGreen);
  EXPECT_EQ(pixel_at(image, layout, {1.0, 3.0}, 12.0, 0.0), kWhite);
  EXPECT_EQ(pixel_at(image, layout, {4.0, 3.0}), kBlue);
  EXPECT_EQ(pixel_at(image, layout, {4.0, 3.0}, 6.0, 6.0), kBlue);
  EXPECT_EQ(pixel_at(image, layout, {4.0, 3.0}, -6.0, 6.0), kBlue);
  EXPECT_EQ(pixel_at(image, layout, {4.0, 3.0}, 6.0, 0.0), kWhite);
  EXPECT_EQ(pixel_at(image, layout, {4.0, 3.0}, 12.0, 12.0), kWhite);  // butt caps end at the corners
}

TEST(FigurePainter, DashesScaleWithTheLineWidth) {
  ScratchDir dir;
  Figure figure = true_size_figure(6.0, 2.0);
  LineStyle standard = solid(parse_color("red"), 2.0);
  standard.dash = DashStyle::dashed;  // 7.4 pt on, 3.2 pt off
  figure.add_line({{0.5, 0.5}, {5.5, 0.5}}, standard);
  LineStyle pattern = solid(parse_color("black"), 1.2);
  pattern.dash = DashStyle::pattern;
  pattern.dash_pattern = {6.0, 4.0};  // 7.2 pt on, 4.8 pt off
  figure.add_line({{0.5, 1.5}, {5.5, 1.5}}, pattern);
  const auto saved = save_and_read(figure, dir);
  const auto& [layout, image] = saved;

  const PlotPoint red_start{0.5, 0.5};
  EXPECT_EQ(pixel_at(image, layout, red_start, 3.7, 0.0), kRed);
  EXPECT_EQ(pixel_at(image, layout, red_start, 9.0, 0.0), kWhite);
  EXPECT_EQ(pixel_at(image, layout, red_start, 14.0, 0.0), kRed);
  EXPECT_EQ(pixel_at(image, layout, red_start, -1.0, 0.0), kWhite);  // butt cap at the start
  const PlotPoint black_start{0.5, 1.5};
  EXPECT_TRUE(is_dark(pixel_at(image, layout, black_start, 3.6, 0.0)));
  EXPECT_EQ(pixel_at(image, layout, black_start, 9.6, 0.0), kWhite);
  EXPECT_TRUE(is_dark(pixel_at(image, layout, black_start, 15.6, 0.0)));
}

TEST(FigurePainter, OpacityAppliesToFillAndOutlineSeparately) {
  ScratchDir dir;
  Figure figure = true_size_figure(4.0, 4.0);
  ShapeStyle style = filled(parse_color("blue"), 0.5);
  style.edge_color = parse_color("blue");
  style.edge_width_pt = 12.0;
  figure.add_rectangle({1.0, 1.0}, 2.0, 2.0, style);
  figure.add_rectangle({0.2, 3.5}, 3.6, 0.3, filled(parse_color("lightblue"), 0.3));
  const auto saved = save_and_read(figure, dir);
  const auto& [layout, image] = saved;

  auto near = [](Rgb actual, Rgb expected) {
    return std::abs(actual.red - expected.red) <= 2 && std::abs(actual.green - expected.green) <= 2 &&
           std::abs(actual.blue - expected.blue) <= 2;
  };
  const Rgb half_blue{128, 128, 255};
  const Rgb quarter_white{64, 64, 255};  // outline laid over the fill: two blends
  EXPECT_TRUE(near(pixel_at(image, layout, {2.0, 2.0}), half_blue));
  EXPECT_TRUE(near(pixel_at(image, layout, {1.0, 2.0}, 3.0, 0.0), quarter_white));
  EXPECT_TRUE(near(pixel_at(image, layout, {1.0, 2.0}, -3.0, 0.0), half_blue));
  // A band of light blue at 0.3 over white, without outline.
  const Rgb band{static_cast<int>(std::lround(255 - 0.3 * (255 - 0xAD))),
                 static_cast<int>(std::lround(255 - 0.3 * (255 - 0xD8))),
                 static_cast<int>(std::lround(255 - 0.3 * (255 - 0xE6)))};
  EXPECT_TRUE(near(pixel_at(image, layout, {2.0, 3.65}), band));
  EXPECT_TRUE(near(pixel_at(image, layout, {0.2, 3.65}, 0.7, 0.0), band));  // no dark edge
}

TEST(FigurePainter, PaintedInkMatchesTheMeasuredAlignment) {
  ScratchDir dir;
  Figure figure = true_size_figure(6.0, 3.0);
  figure.add_text({1.0, 1.0}, "lp", TextStyle{.size_pt = 40.0, .v_align = VerticalAlignment::top});
  figure.add_text({5.0, 2.5}, "lp", TextStyle{.size_pt = 40.0, .h_align = HorizontalAlignment::right,
                                               .v_align = VerticalAlignment::bottom});
  const auto saved = save_and_read(figure, dir);
  const auto& [layout, image] = saved;

  auto ink_extent = [&](int x_from, int x_to) {
    PixelBox ink{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < image.height; ++y) {
      for (int x = x_from; x < x_to; ++x) {
        if (image.at(x, y) == kWhite) continue;
        ink = {std::min(ink.left, double(x)), std::min(ink.top, double(y)), std::max(ink.right, x + 1.0),
               std::max(ink.bottom, y + 1.0)};
      }
    }
    return ink;
  };
  const int middle = static_cast<int>(layout.transform.to_pixels({3.0, 0.0}).x);
  const PixelBox top_left = ink_extent(0, middle);
  const PixelBox bottom_right = ink_extent(middle, image.width);
  const PixelPoint first_anchor = layout.transform.to_pixels({1.0, 1.0});
  const PixelPoint second_anchor = layout.transform.to_pixels({5.0, 2.5});
  EXPECT_NEAR(top_left.top, first_anchor.y, 1.5);  // the "l" reaches the top of the box
  EXPECT_GE(top_left.left, first_anchor.x - 1.0);
  EXPECT_NEAR(bottom_right.bottom, second_anchor.y, 1.5);  // the "p" reaches the bottom
  EXPECT_NEAR(bottom_right.right, second_anchor.x, 1.5);
}

// The saved image is painted in bands of 128 rows; one call paints the same
// figure onto a single context, as a vector page would be painted.
TEST(FigurePainter, OneCallPaintsTheWholeFigureAsTheSavedImageShowsIt) {
  ScratchDir dir;
  Figure figure = true_size_figure(4.0, 5.0);
  figure.add_rectangle({-0.5, 0.3}, 3.0, 2.0, ShapeStyle{.fill = parse_color("#DEB887"), .opacity = 0.8});
  figure.add_line({{0.5, 1.0}, {3.5, 4.5}}, LineStyle{.color = parse_color("gray"), .width_pt = 2.0});
  figure.add_marker({2.0, 4.0}, MarkerStyle{.size_pt = 10.0, .face_color = colors::white,
                                            .edge_color = parse_color("blue"), .edge_width_pt = 3.0});
  figure.add_text({-0.1, 2.0}, "2500m", TextStyle{.size_pt = 7.0, .weight = FontWeight::bold,
                                                  .h_align = HorizontalAlignment::right,
                                                  .v_align = VerticalAlignment::center});
  figure.add_text({2.0, 4.6}, "井", TextStyle{.size_pt = 12.0, .rotation_deg = 90.0});
  const PngImage saved = save_and_read(figure, dir).image;

  const LaidOutFigure laid_out = lay_out(figure);
  const ImageLayout& layout = laid_out.layout;
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width_px, layout.height_px));
  CairoContext cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
  FigurePainter(figure, laid_out).paint_all(cr.get());
  ASSERT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(surface.get());

  PngImage whole;
  whole.width = layout.width_px;
  whole.height = layout.height_px;
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  for (int y = 0; y < whole.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < whole.width; ++x) {
      whole.rgb.push_back(static_cast<std::uint8_t>(row[x] >> 16));
      whole.rgb.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      whole.rgb.push_back(static_cast<std::uint8_t>(row[x]));
    }
  }
  ASSERT_EQ(saved.width, whole.width);
  ASSERT_EQ(saved.height, whole.height);
  EXPECT_EQ(pixel_at(whole, layout, {0.5, 2.0}), pixel_at(saved, layout, {0.5, 2.0}));  // the fill, inside
  EXPECT_EQ(pixel_at(whole, layout, {-0.05, 2.2}), kWhite);  // and cut outside the area
  // Strokes cut at a band's edge may shade their antialiased rim a few
  // levels differently; anything misplaced differs by far more.
  EXPECT_EQ(channels_differing(saved, whole, 8), 0);
}

}  // namespace
}  // namespace well
