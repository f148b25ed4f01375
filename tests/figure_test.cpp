#include "drawing/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/errors.h"
#include "png_read_back.h"
#include "test_support.h"

namespace well {
namespace {

using testing::PngImage;
using testing::read_png;
using testing::Rgb;
using testing::ScratchDir;

constexpr double kPixelsPerPoint = 300.0 / 72.0;
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kGreen{0, 128, 0};

// A figure sized to its displayed area, so one plot centimetre is one centimetre.
Figure true_size_figure(double width_cm, double height_cm) {
  Figure figure(width_cm / 2.54, height_cm / 2.54);
  figure.set_displayed_area(0.0, width_cm, 0.0, height_cm);
  return figure;
}

ShapeStyle filled(Color fill, double opacity = 1.0) {
  ShapeStyle style;
  style.fill = fill;
  style.edge_width_pt = 0.0;
  style.opacity = opacity;
  return style;
}

LineStyle solid(Color color, double width_pt) {
  LineStyle style;
  style.color = color;
  style.width_pt = width_pt;
  return style;
}

// The image pixel under a plot point, moved by a distance in points.
Rgb pixel_at(const PngImage& image, const ImageLayout& layout, PlotPoint point, double dx_pt = 0.0,
             double dy_pt = 0.0) {
  const PixelPoint px = layout.transform.to_pixels(point);
  return image.at(static_cast<int>(std::floor(px.x + dx_pt * kPixelsPerPoint)),
                  static_cast<int>(std::floor(px.y + dy_pt * kPixelsPerPoint)));
}

bool is_dark(Rgb rgb) { return rgb.red + rgb.green + rgb.blue < 3 * 128; }

struct SavedFigure {
  ImageLayout layout;
  PngImage image;
};

SavedFigure save_and_read(const Figure& figure, const ScratchDir& dir, const std::string& name = "figure.png") {
  const std::string path = (dir / name).string();
  figure.save_png(path);
  return {figure.image_layout(), read_png(path)};
}

TEST(DrawingFigure, RecordsEveryItemInDrawingOrder) {
  Figure figure = true_size_figure(10.0, 10.0);
  figure.add_text({1.0, 2.0}, "地层", TextStyle{.size_pt = 12.0, .weight = FontWeight::bold});
  figure.add_rectangle({2.123, 0.0}, 3.0, 10.0, ShapeStyle{.fill = colors::white});
  LineStyle dashed = solid(parse_color("red"), 2.0);
  dashed.dash = DashStyle::dashed;
  figure.add_line({{8.123, 0.0}, {8.123, 5.0}}, dashed);
  figure.add_marker({8.0, 6.0}, MarkerStyle{.shape = MarkerShape::x_mark, .size_pt = 6.0});
  figure.add_polygon({{1, 2}, {0.9, 2}, {1, 1.9}}, ShapeStyle{.fill = parse_color("#228B22"), .edge_width_pt = 0.5});

  const auto& items = figure.items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(std::get<DrawnText>(items[0]).text, "地层");
  EXPECT_EQ(std::get<DrawnText>(items[0]).style.weight, FontWeight::bold);
  const auto& frame = std::get<DrawnShape>(items[1]);
  EXPECT_EQ(frame.kind, ShapeKind::rectangle);
  EXPECT_EQ(frame.outline, (std::vector<PlotPoint>{{2.123, 0.0}, {5.123, 0.0}, {5.123, 10.0}, {2.123, 10.0}}));
  EXPECT_EQ(std::get<DrawnLine>(items[2]).points, (std::vector<PlotPoint>{{8.123, 0.0}, {8.123, 5.0}}));
  EXPECT_EQ(std::get<DrawnLine>(items[2]).style.dash, DashStyle::dashed);
  EXPECT_EQ(std::get<DrawnMarker>(items[3]).style.shape, MarkerShape::x_mark);
  EXPECT_EQ(std::get<DrawnShape>(items[4]).kind, ShapeKind::polygon);
  EXPECT_EQ(figure.items_of<DrawnShape>().size(), 2u);
}

TEST(DrawingFigure, RejectsUnusableSizesAndStyles) {
  EXPECT_THROW(Figure(0.0, 1.0), WellError);
  Figure figure(1.0, 1.0);
  EXPECT_THROW(figure.set_size_inches(1.0, -2.0), WellError);
  EXPECT_THROW(figure.set_displayed_area(0.0, 1.0, 2.0, 2.0), WellError);
  EXPECT_THROW(figure.set_displayed_area(0.0, NAN, 0.0, 1.0), WellError);
  EXPECT_THROW(figure.add_line({{0, 0}, {1, 1}}, LineStyle{.dash = DashStyle::pattern, .dash_pattern = {0, 0}}),
               WellError);
  EXPECT_THROW(figure.add_text({0, 0}, "A", TextStyle{.size_pt = 0.0}), WellError);
}

TEST(DrawingFigure, ImageSizeIsTheWholePartOfInchesTimes300At300Dpi) {
  ScratchDir dir;
  struct Case {
    double width_cm, height_cm;
  };
  // 11.30838 × 10.1667 cm is a straight well's diagram; 2.54 cm is exactly 300 px.
  for (const Case& c : {Case{11.30838, 10.0 + 10.0 / 60}, Case{2.54, 5.08}, Case{1.0, 7.3}}) {
    const auto saved = save_and_read(true_size_figure(c.width_cm, c.height_cm), dir);
    ASSERT_TRUE(saved.image.read_ok);
    EXPECT_EQ(saved.image.width, static_cast<int>(std::floor(c.width_cm / 2.54 * 300.0))) << c.width_cm;
    EXPECT_EQ(saved.image.height, static_cast<int>(std::floor(c.height_cm / 2.54 * 300.0))) << c.height_cm;
    EXPECT_NEAR(saved.layout.transform.pixels_per_cm, 300.0 / 2.54, 1e-9);
    EXPECT_TRUE(saved.image.has_phys);
    EXPECT_EQ(saved.image.phys_x, 11811u);
    EXPECT_EQ(saved.image.phys_y, 11811u);
    EXPECT_EQ(saved.image.phys_unit, PNG_RESOLUTION_METER);
  }

  // Resizing the figure is what counts, and a displayed area of another
  // shape is fitted at equal scale: the image holds that area alone.
  Figure resized(1.0, 1.0);
  resized.set_size_inches(4.0, 2.0);
  resized.set_displayed_area(0.0, 2.0, 0.0, 2.0);
  const auto saved = save_and_read(resized, dir);
  EXPECT_EQ(saved.image.width, 600);
  EXPECT_EQ(saved.image.height, 600);
  EXPECT_DOUBLE_EQ(saved.layout.transform.pixels_per_cm, 300.0);
}

TEST(DrawingFigure, ShapesLinesAndMarkersLandWhereTheGeometryPutsThem) {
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
  EXPECT_NEAR((text_box.left + text_box.right) / 2.0, anchor.x, 1e-6);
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

TEST(DrawingFigure, DashesScaleWithTheLineWidth) {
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

TEST(DrawingFigure, OpacityAppliesToFillAndOutlineSeparately) {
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

TEST(DrawingFigure, TextsWidenTheImageWhileShapesAreCutAtTheDisplayedArea) {
  ScratchDir dir;
  Figure figure = true_size_figure(4.0, 3.0);
  // A depth label ending 0.1 left of the area, a title above it.
  figure.add_text({-0.1, 1.0}, "1500m", TextStyle{.size_pt = 7.0, .weight = FontWeight::bold,
                                                  .h_align = HorizontalAlignment::right,
                                                  .v_align = VerticalAlignment::center});
  figure.add_text({2.0, -0.5}, "井身结构", TextStyle{.size_pt = 12.0, .weight = FontWeight::bold,
                                                     .h_align = HorizontalAlignment::center,
                                                     .v_align = VerticalAlignment::top});
  // Shapes and lines reaching beyond the area on every side.
  figure.add_rectangle({-1.0, -1.0}, 2.0, 3.0, filled(parse_color("red")));
  figure.add_line({{3.0, -1.0}, {3.0, 2.0}}, solid(parse_color("blue"), 4.0));
  const auto saved = save_and_read(figure, dir);
  const auto& [layout, image] = saved;

  const PixelBox& label = layout.text_boxes.at(0);
  const PixelBox& title = layout.text_boxes.at(1);
  EXPECT_NEAR(label.left, 0.0, 1e-6);  // the label is the leftmost thing drawn
  EXPECT_NEAR(title.top, layout.transform.to_pixels({0.0, -0.5}).y, 1e-6);  // the title hangs from y
  EXPECT_NEAR(layout.displayed_box.top - title.top, 0.5 * 300 / 2.54, 1e-6);
  EXPECT_NEAR(label.right, layout.transform.to_pixels({-0.1, 0.0}).x, 1e-6);
  EXPECT_GT(layout.displayed_box.left, 0.0);
  EXPECT_GT(layout.displayed_box.top, 0.0);
  EXPECT_EQ(image.width, static_cast<int>(std::floor(layout.displayed_box.right)));
  EXPECT_EQ(image.height, static_cast<int>(std::floor(layout.displayed_box.bottom)));
  EXPECT_DOUBLE_EQ(layout.transform.pixels_per_cm, 300.0 / 2.54);

  // Inside the area the shapes show; outside it they are cut away.
  EXPECT_EQ(pixel_at(image, layout, {0.5, 0.5}), kRed);
  EXPECT_EQ(pixel_at(image, layout, {-0.05, 1.5}), kWhite);
  EXPECT_EQ(pixel_at(image, layout, {0.5, -0.1}), kWhite);
  EXPECT_EQ(pixel_at(image, layout, {3.0, 1.0}), kBlue);
  EXPECT_EQ(pixel_at(image, layout, {3.0, -0.1}), kWhite);

  // Both texts are painted, outside the area.
  auto has_dark_pixel = [&](const PixelBox& box) {
    for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y) {
      for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x) {
        if (is_dark(image.at(x, y))) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(has_dark_pixel(label));
  EXPECT_TRUE(has_dark_pixel(title));
}

TEST(DrawingFigure, PaintedInkMatchesTheMeasuredAlignment) {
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

TEST(DrawingFigure, FailedSaveNamesTheFileAndTheReason) {
  ScratchDir dir;
  Figure figure = true_size_figure(2.0, 2.0);
  const std::string path = (dir / "missing" / "well_structure_plot.png").string();
  try {
    figure.save_png(path);
    FAIL() << "expected a WellError";
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()), "无法写入文件 " + path + ": 文件或目录不存在");
  }
}

// A 300 cm deep, 1 cm wide figure is 35433 pixels tall, beyond one surface.
TEST(DrawingBands, TallFigureRendersInBandsIntoOnePng) {
  ScratchDir dir;
  Figure figure = true_size_figure(1.0, 300.0);
  figure.add_rectangle({0.0, 0.0}, 1.0, 100.0, filled(parse_color("red")));
  figure.add_rectangle({0.0, 270.0}, 1.0, 15.0, filled(parse_color("blue")));  // across the band edge
  figure.add_line({{0.0, 299.0}, {1.0, 299.0}}, solid(parse_color("green"), 4.0));
  figure.add_text({0.5, 150.0}, "井", TextStyle{.size_pt = 20.0, .h_align = HorizontalAlignment::center,
                                                .v_align = VerticalAlignment::center});
  const auto saved = save_and_read(figure, dir);
  const auto& [layout, image] = saved;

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
  const int text_row = static_cast<int>(layout.transform.to_pixels({0.0, 150.0}).y);
  for (int y = text_row - 30; y < text_row + 30; ++y) {
    for (int x = 0; x < image.width; ++x) text_painted = text_painted || is_dark(image.at(x, y));
  }
  EXPECT_TRUE(text_painted);
}

TEST(DrawingBands, SmallBandsAndTilesGiveTheSameImageAsOneSurface) {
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
  figure.save_png(banded_path, RasterLimits{.max_surface_side_px = 97});
  // Strokes cut at a tile's edge may shade their anti-aliased rim a few
  // levels differently; anything misplaced differs by far more.
  const PngImage whole = read_png(whole_path);
  const PngImage banded = read_png(banded_path);
  ASSERT_TRUE(whole.read_ok && banded.read_ok);
  EXPECT_EQ(banded.width, whole.width);
  EXPECT_EQ(banded.height, whole.height);
  int differing = 0;
  for (std::size_t i = 0; i < whole.rgb.size(); ++i) {
    if (std::abs(int(whole.rgb[i]) - int(banded.rgb[i])) > 8) ++differing;
  }
  EXPECT_EQ(differing, 0);
}

TEST(DrawingBands, EachBandPaintsOnlyItsItemsYetStrokesMarkersAsTheWholeImage) {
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
  const ImageLayout layout = figure.image_layout();
  figure.save_png(banded_path,
                  RasterLimits{.max_band_bytes = static_cast<std::size_t>(layout.width_px) * 4 * kBandRows});
  const PngImage whole = read_png(whole_path);
  const PngImage banded = read_png(banded_path);
  ASSERT_TRUE(whole.read_ok && banded.read_ok);
  ASSERT_EQ(banded.height, whole.height);
  // The band holding the circle, away from any band edge, must match exactly.
  const int circle_row = static_cast<int>(layout.transform.to_pixels({1.5, 4.5}).y);
  const int band_top = circle_row / kBandRows * kBandRows;
  int differing = 0;
  for (int y = band_top; y < std::min(band_top + kBandRows, whole.height); ++y) {
    for (int x = 0; x < whole.width; ++x) differing += whole.at(x, y) == banded.at(x, y) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace well
