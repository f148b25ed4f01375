#include "drawing/image_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/errors.h"
#include "tests/figure_fixture.h"

namespace well {
namespace {

using namespace testing;

TEST(ImageLayout, ImageSizeIsTheWholePartOfInchesTimes300At300Dpi) {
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

TEST(ImageLayout, TextsWidenTheImageWhileShapesAreCutAtTheDisplayedArea) {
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
  EXPECT_NEAR(label.right, layout.transform.to_pixels({-0.1, 0.0}).x + kGlyphPlacementPx, 1e-6);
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

// A text reaching past the displayed area's right edge sets the image's
// right edge. Saved with the area just wide enough and again with room to
// spare, the two images agree pixel for pixel where they overlap, and the
// roomy one has no ink beyond the tight one's last column: cutting the
// image to whole pixels never cuts the text, wherever its end falls within
// a pixel.
TEST(ImageLayout, ATextSettingTheRightEdgeKeepsEveryPixelOfItsInk) {
  ScratchDir dir;
  const TextStyle note{.size_pt = 8.0, .weight = FontWeight::bold, .color = parse_color("#228B22"),
                       .h_align = HorizontalAlignment::left, .v_align = VerticalAlignment::center};
  for (const std::string text : {"套管: 13-3/8\"表层套管", "B: 3200.0m"}) {
    for (int step = 0; step < 12; ++step) {
      const double x = 1.0 + step * 0.0007;  // a twelfth of a pixel apart
      const auto save = [&](double area_width_cm) {
        Figure figure = true_size_figure(area_width_cm, 1.0);
        figure.add_text({x, 0.5}, text, note);
        return save_and_read(figure, dir);
      };
      const SavedFigure tight = save(2.0);
      const SavedFigure roomy = save(6.0);
      const std::string where = text + " at x " + std::to_string(x);
      ASSERT_GT(tight.image.width, static_cast<int>(2.0 / 2.54 * 300)) << where << ": the text sets the edge";
      ASSERT_EQ(tight.image.height, roomy.image.height) << where;
      for (int row = 0; row < roomy.image.height; ++row) {
        for (int column = 0; column < roomy.image.width; ++column) {
          if (column < tight.image.width) {
            ASSERT_EQ(tight.image.at(column, row), roomy.image.at(column, row)) << where << " column " << column;
          } else {
            ASSERT_EQ(roomy.image.at(column, row), kWhite) << where << ": ink cut at column " << column;
          }
        }
      }
    }
  }
}

TEST(ImageLayout, EachTextBoxIsItsMeasuredBoxAtItsAnchor) {
  Figure figure = true_size_figure(2.0, 2.0);
  figure.add_text({1.0, 1.0}, "A", TextStyle{});
  figure.add_text({NAN, 1.0}, "far off", TextStyle{.size_pt = 40.0});
  figure.add_text({1.0, 0.5}, "B", TextStyle{.size_pt = 8.0, .weight = FontWeight::bold});
  const LaidOutFigure laid_out = lay_out(figure);
  ASSERT_EQ(laid_out.texts.size(), 3u);
  ASSERT_EQ(laid_out.layout.text_boxes.size(), 3u);
  EXPECT_TRUE(std::isnan(laid_out.layout.text_boxes[1].left));
  // A text box is the measured box of its own layout, at its anchor, and
  // reaches half a pixel further right, where Cairo may set the last glyph.
  const PointBox measured = laid_out.texts[2].anchored_box(HorizontalAlignment::left, VerticalAlignment::baseline, 0.0);
  const PixelBox& placed = laid_out.layout.text_boxes[2];
  EXPECT_NEAR(placed.width(), (measured.right - measured.left) * kPixelsPerPoint + kGlyphPlacementPx, 1e-9);
  EXPECT_NEAR(placed.left, laid_out.layout.transform.to_pixels({1.0, 0.5}).x + measured.left * kPixelsPerPoint, 1e-9);
  // Neither text leaves the area, so the image is the area: 2 cm, 236 pixels.
  EXPECT_EQ(laid_out.layout.width_px, 236);
  EXPECT_EQ(laid_out.layout.height_px, 236);
}

TEST(ImageLayout, FarOffTextBeyondTheDrawableExtentIsRefused) {
  Figure figure = true_size_figure(2.0, 2.0);
  figure.add_text({6000.0, 1.0}, "A", TextStyle{});
  try {
    lay_out(figure);
    FAIL() << "expected a WellError";
  } catch (const WellError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("图形尺寸过大: 6000.")) << message;
    EXPECT_TRUE(message.ends_with("cm，超出可绘制的上限（每边不超过 5000cm，面积不超过 150000cm²），请检查深度、距离和直径数据"))
        << message;
  }
  // A text too long for any image is named: shortening it is the mend.
  Figure titled = true_size_figure(2.0, 2.0);
  titled.add_text({1.0, 1.0}, std::string("井名") + std::string(15000, 'W'), TextStyle{.size_pt = 14.0});
  try {
    lay_out(titled);
    FAIL() << "expected a WellError";
  } catch (const WellError& error) {
    EXPECT_TRUE(std::string(error.what()).ends_with("，超出的是文字“井名WWWWWWWWWWWWWWWWWW…”，请缩短它")) << error.what();
  }
}

}  // namespace
}  // namespace well
