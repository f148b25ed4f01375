#include "drawing/figure_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "drawing/graphics_handles.h"
#include "tests/figure_fixture.h"

namespace well {
namespace {

using namespace testing;

// A text's halo whitens the red field around its letters, and only where
// halo is asked for; the letters themselves stay in their colour, and a
// halo never covers another text's letters.
TEST(FigurePainter, AHaloClearsTheDrawingAroundTheLettersButNoOtherText) {
  ScratchDir dir;
  const auto white_pixels = [&](bool halo) {
    Figure figure = true_size_figure(6.0, 3.0);
    figure.add_rectangle({0.0, 0.0}, 6.0, 3.0, filled(parse_color("red")));
    const TextStyle style{.size_pt = 30.0, .color = parse_color("blue"), .h_align = HorizontalAlignment::center,
                          .v_align = VerticalAlignment::center, .halo = halo};
    figure.add_text({3.0, 1.5}, "口H", style);
    figure.add_text({3.0, 1.5}, "—", TextStyle{.size_pt = 30.0, .h_align = HorizontalAlignment::center,
                                                .v_align = VerticalAlignment::center, .halo = halo});
    const auto saved = save_and_read(figure, dir);
    int white = 0, dark = 0;
    for (int y = 0; y < saved.image.height; ++y) {
      for (int x = 0; x < saved.image.width; ++x) {
        const Rgb rgb = saved.image.at(x, y);
        if (rgb == kWhite) ++white;
        if (rgb.red < 40 && rgb.green < 40 && rgb.blue < 40) ++dark;
      }
    }
    return std::pair{white, dark};
  };
  const auto [plain_white, plain_dark] = white_pixels(false);
  const auto [halo_white, halo_dark] = white_pixels(true);
  EXPECT_EQ(plain_white, 0);
  EXPECT_GT(halo_white, 500);
  // The dash drawn second keeps its black core though the first text's halo lies under it.
  EXPECT_GT(plain_dark, 100);
  EXPECT_NEAR(halo_dark, plain_dark, plain_dark / 10);
}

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

// One window of the figure painted onto a surface of its own size, as a
// band is: either the chosen items handed over cut to the window, or whole.
std::vector<std::uint32_t> painted_window(const FigurePainter& painter, const PixelBox& window, bool cut) {
  const int width = static_cast<int>(window.width());
  const int height = static_cast<int>(window.height());
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  CairoContext cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
  cairo_paint(cr.get());
  cairo_translate(cr.get(), -window.left, -window.top);
  cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
  if (cut) {
    std::vector<std::uint32_t> chosen;
    for (std::uint32_t i = 0; i < painter.item_count(); ++i) {
      if (reaches(painter.reach(i), window)) chosen.push_back(i);
    }
    painter.paint_window(cr.get(), chosen, window);
  } else {
    painter.paint_all(cr.get());
  }
  cairo_surface_flush(surface.get());
  std::vector<std::uint32_t> pixels;
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    pixels.insert(pixels.end(), row, row + width);
  }
  return pixels;
}

MarkerStyle filling_dot(const Color& color) {
  return MarkerStyle{.size_pt = 1.0, .face_color = color, .edge_color = color, .opacity = 0.6};
}

// Dots in two columns down each wall, rows every 0.1, as a casing filling.
std::vector<PlotPoint> filling_centres(double left_x, double right_x, double top, double bottom) {
  std::vector<PlotPoint> centres;
  for (const auto& [x, out] : {std::pair{left_x, -0.05}, std::pair{right_x, 0.05}}) {
    for (double y = top; y < bottom; y += 0.1) {
      centres.push_back({x, y});
      centres.push_back({x + out, y});
    }
  }
  return centres;
}

// Every window gets exactly the pixels painting every item whole gives:
// translucent lines crossing it again and again, cut to their pieces near
// it, and runs of overlapping translucent dots, batched by layer.
TEST(FigurePainter, AWindowCutToWhatReachesItGetsThePixelsOfTheWholeItems) {
  Figure figure = true_size_figure(4.0, 6.0);
  std::vector<PlotPoint> zigzag;
  for (int i = 0; i <= 40; ++i) zigzag.push_back({i % 2 == 0 ? 0.3 : 3.7, 0.15 * i});
  figure.add_line(zigzag, LineStyle{.color = parse_color("gray"), .width_pt = 3.0, .opacity = 0.5});
  std::vector<PlotPoint> loop;  // down, across and back up: two pieces in most windows
  for (int i = 0; i <= 50; ++i) loop.push_back({1.5, 0.1 * i});
  for (int i = 0; i <= 50; ++i) loop.push_back({2.5, 5.0 - 0.1 * i});
  LineStyle round = LineStyle{.color = parse_color("#228B22"), .width_pt = 1.5, .opacity = 0.7, .round_caps = true};
  figure.add_line(loop, round);
  figure.add_line({{2.0, 0.2}, {2.0, 5.8}}, LineStyle{.color = parse_color("red"), .width_pt = 1.0,
                                                      .opacity = 0.8, .dash = DashStyle::dashed});
  for (PlotPoint at : filling_centres(1.0, 1.3, 0.0, 5.9)) figure.add_marker(at, filling_dot(parse_color("#1F77B4")));
  for (PlotPoint at : filling_centres(1.05, 3.0, 0.05, 5.0)) figure.add_marker(at, filling_dot(parse_color("#FF8C00")));
  // Each dot over the next few.
  for (int i = 0; i < 50; ++i) {
    figure.add_marker({3.2, 0.11 * i}, MarkerStyle{.size_pt = 8.0, .face_color = parse_color("yellow"),
                                                   .edge_color = parse_color("purple"), .edge_width_pt = 2.0,
                                                   .opacity = 0.5});
  }

  const LaidOutFigure laid_out = lay_out(figure);
  const FigurePainter painter(figure, laid_out);
  const double width = laid_out.layout.width_px;
  const PixelBox windows[] = {
      {0.0, 0.0, width, 37.0}, {0.0, 300.0, width, 337.0}, {0.0, 641.0, width, 769.0},
      {100.0, 500.0, 250.0, 600.0},  // a tile of a band
  };
  for (const PixelBox& window : windows) {
    EXPECT_EQ(painted_window(painter, window, true), painted_window(painter, window, false))
        << "window from row " << window.top << ", column " << window.left;
  }
}

// A wall crossing many bands is handed to each band as the few segments
// near it, so the segments painted grow with the wall, not with wall × bands.
TEST(FigurePainter, ALongWallGivesEachBandOnlyTheSegmentsNearIt) {
  const CanvasTransform transform;  // 300 dpi from (0, 0)
  std::vector<PlotPoint> wall;
  for (int i = 0; i <= 600; ++i) wall.push_back({1.0 + 0.01 * (i % 3), 0.1 * i});  // 60 cm, a segment 11.8 px
  const double margin_px = 10.0;
  const double band_rows = 128.0;
  std::size_t painted = 0;
  for (double top = 0.0; top < 60.0 * transform.pixels_per_cm; top += band_rows) {
    const PixelBox band{0.0, top, 1000.0, top + band_rows};
    const std::vector<PointRange> pieces = pieces_near(wall, transform, margin_px, band);
    ASSERT_EQ(pieces.size(), 1u) << "band at row " << top;
    const std::size_t segments = pieces[0].last - pieces[0].first;
    // (128 + 2 × 10) / 11.8: at most 14 segments come near, and one more on each side.
    EXPECT_LE(segments, 16u) << "band at row " << top;
    // The segments that come near the band, and one more on each side so
    // that the joins there stay joins.
    std::size_t first_near = wall.size(), last_near = 0;
    for (std::size_t i = 0; i + 1 < wall.size(); ++i) {
      const double y0 = transform.to_pixels(wall[i]).y, y1 = transform.to_pixels(wall[i + 1]).y;
      if (y1 + margin_px >= band.top && y0 - margin_px < band.bottom) {
        first_near = std::min(first_near, i);
        last_near = i;
      }
    }
    EXPECT_EQ(pieces[0].first, first_near > 0 ? first_near - 1 : 0) << "band at row " << top;
    EXPECT_EQ(pieces[0].last, std::min(last_near + 2, wall.size() - 1)) << "band at row " << top;
    painted += segments;
  }
  EXPECT_LE(painted, 600u * 2) << "each segment goes to about one band, two near a band edge";
  const PixelBox away{0.0, -500.0, 1000.0, -400.0};
  EXPECT_TRUE(pieces_near(wall, transform, margin_px, away).empty());
}

}  // namespace
}  // namespace well

namespace well {
namespace {

using namespace testing;

// Two columns of filling dots down a wall, round a bend and along a slant,
// as a casing filling follows its string.
std::vector<std::vector<PlotPoint>> bent_columns(double x) {
  std::vector<std::vector<PlotPoint>> lines;
  for (double offset : {0.0, -0.05}) {
    std::vector<PlotPoint> line{{x + offset, 0.2}, {x + offset, 2.0}};
    for (int i = 1; i <= 16; ++i) {
      const double angle = i / 16.0 * std::numbers::pi / 4.0;
      const double r = 1.5 - offset;
      line.push_back({x + 1.5 - r * std::cos(angle), 2.0 + r * std::sin(angle)});
    }
    line.push_back({line.back().x + 2.0, line.back().y + 2.0});
    lines.push_back(line);
  }
  return lines;
}

// Dotted lines look as their dots painted one by one as markers do, but
// for antialiasing: no channel more than a few levels off, in the saved
// image (painted in bands) and on a vector page (painted as dashes).
TEST(FigurePainter, DottedLinesLookAsTheirDotsPaintedOneByOne) {
  ScratchDir dir;
  const MarkerStyle dot = filling_dot(parse_color("#8B008B"));
  Figure dotted = true_size_figure(5.0, 6.0);
  Figure markers = true_size_figure(5.0, 6.0);
  // A wall with round caps before the dots: a circle marker's edge takes the
  // caps of the line before it, and round ones add nothing to a dot.
  dotted.add_line({{0.5, 0.0}, {0.5, 6.0}}, LineStyle{.width_pt = 1.5, .round_caps = true});
  markers.add_line({{0.5, 0.0}, {0.5, 6.0}}, LineStyle{.width_pt = 1.5, .round_caps = true});
  const auto lines = bent_columns(1.0);
  dotted.add_dotted_lines(lines, 0.1, dot);
  std::size_t count = 0;
  for (const auto& line : lines) {
    for (PlotPoint at : DottedPath(line, 0.1).centres()) {
      markers.add_marker(at, dot);
      ++count;
    }
  }
  ASSERT_GT(count, 100u);
  const PngImage a = save_and_read(dotted, dir, "dotted.png").image;
  const PngImage b = save_and_read(markers, dir, "markers.png").image;
  ASSERT_EQ(a.rgb.size(), b.rgb.size());
  EXPECT_EQ(channels_differing(a, b, 12), 0);
  // Where the dots are, and nowhere else: the ink matches pixel for pixel
  // but for a few levels.
  int inked_a = 0, inked_b = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    inked_a += a.rgb[i] < 250;
    inked_b += b.rgb[i] < 250;
  }
  EXPECT_NEAR(inked_a, inked_b, inked_b / 50);

  // The same figure as a vector page would be painted: dashes of no length.
  const LaidOutFigure laid_out = lay_out(dotted);
  const FigurePainter painter(dotted, laid_out);
  const LaidOutFigure laid_out_markers = lay_out(markers);
  const FigurePainter marker_painter(markers, laid_out_markers);
  const PixelBox whole{0.0, 0.0, static_cast<double>(laid_out.layout.width_px),
                       static_cast<double>(laid_out.layout.height_px)};
  const auto page = painted_window(painter, whole, false);
  const auto expected = painted_window(marker_painter, whole, false);
  int off = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    for (int shift : {0, 8, 16}) off += std::abs(int((page[i] >> shift) & 0xFF) - int((expected[i] >> shift) & 0xFF)) > 12;
  }
  EXPECT_EQ(off, 0);
}

// Each window gets the pixels painting the whole image as one window gives,
// however the bands and tiles cut through the dots.
TEST(FigurePainter, DottedLinesGiveEveryWindowThePixelsOfTheWholeImage) {
  Figure figure = true_size_figure(5.0, 6.0);
  figure.add_dotted_lines(bent_columns(1.0), 0.1, filling_dot(parse_color("#1F77B4")));
  figure.add_dotted_lines(bent_columns(1.04), 0.1, filling_dot(parse_color("#FF8C00")));
  const LaidOutFigure laid_out = lay_out(figure);
  const FigurePainter painter(figure, laid_out);
  const int width = laid_out.layout.width_px;
  const int height = laid_out.layout.height_px;
  const auto whole = painted_window(painter, {0.0, 0.0, double(width), double(height)}, true);
  const PixelBox windows[] = {{0.0, 0.0, double(width), 37.0}, {0.0, 300.0, double(width), 337.0},
                              {0.0, 541.0, double(width), 669.0}, {100.0, 231.0, 250.0, 300.0}};
  ASSERT_GE(height, 669);
  for (const PixelBox& window : windows) {
    const auto part = painted_window(painter, window, true);
    int differing = 0;
    for (int y = 0; y < int(window.height()); ++y) {
      for (int x = 0; x < int(window.width()); ++x) {
        const std::size_t at = static_cast<std::size_t>((int(window.top) + y) * width + int(window.left) + x);
        differing += part[static_cast<std::size_t>(y * int(window.width()) + x)] != whole[at];
      }
    }
    EXPECT_EQ(differing, 0) << "window from row " << window.top << ", column " << window.left;
  }
}

}  // namespace
}  // namespace well
