/*
 * Lays out short labels at several sizes and weights, then checks the resulting boxes: first as
 * measured from the pen, then as moved to an anchor and rotated. Coordinates grow rightward and
 * downward, so a top edge above the baseline is negative. The tests share no state, as each builds
 * its own layouts.
 */
#include "drawing/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace well {
namespace {

TEST(DrawingText, ChineseLabelsFindAFontForEveryGlyph) {
  for (const std::string text : {"井身结构", "地层", "套管: 13-3/8\"", "造斜点: 1500.0m", "侧钻点"}) {
    for (FontWeight weight : {FontWeight::normal, FontWeight::bold}) {
      TextLayout layout(text, 8.0, weight);
      EXPECT_EQ(layout.unknown_glyph_count(), 0) << text;
      // A count of zero unknown glyphs would also hold for a layout that drew nothing, so the
      // width must be positive too.
      EXPECT_GT(layout.box_from_pen().right, 0.0) << text;
    }
  }
}

TEST(DrawingText, AlignmentPlacesTheBoxAtTheAnchor) {
  TextLayout layout("1500m", 10.0, FontWeight::bold);
  const PointBox& box = layout.box_from_pen();
  ASSERT_LT(box.top, 0.0);  // ink rises above the baseline
  ASSERT_GT(box.bottom, 0.0);  // "lp" reaches below it

  constexpr double kTolerance = 1e-9;
  const auto left_top = layout.anchored_box(HorizontalAlignment::left, VerticalAlignment::top, 0.0);
  EXPECT_NEAR(left_top.left, 0.0, kTolerance);
  EXPECT_NEAR(left_top.top, 0.0, kTolerance);
  const auto right_bottom = layout.anchored_box(HorizontalAlignment::right, VerticalAlignment::bottom, 0.0);
  EXPECT_NEAR(right_bottom.right, 0.0, kTolerance);
  EXPECT_NEAR(right_bottom.bottom, 0.0, kTolerance);
  const auto centred = layout.anchored_box(HorizontalAlignment::center, VerticalAlignment::center, 0.0);
  // Edges are relative to the anchor, so a centred box has opposite edges, such as -2 and 2, that
  // sum to zero.
  EXPECT_NEAR(centred.left + centred.right, 0.0, kTolerance);
  EXPECT_NEAR(centred.top + centred.bottom, 0.0, kTolerance);
  const auto on_baseline = layout.anchored_box(HorizontalAlignment::left, VerticalAlignment::baseline, 0.0);
  EXPECT_NEAR(on_baseline.top, box.top, kTolerance);
  EXPECT_NEAR(on_baseline.bottom, box.bottom, kTolerance);
}

TEST(DrawingText, BoxIsAtLeastAsTallAsLp) {
  // Boxes are held by value because each TextLayout here is a temporary that ends with its
  // statement.
  const PointBox lp = TextLayout("lp", 9.0, FontWeight::normal).box_from_pen();
  const PointBox low = TextLayout("ace", 9.0, FontWeight::normal).box_from_pen();
  EXPECT_DOUBLE_EQ(low.top, lp.top);
  EXPECT_DOUBLE_EQ(low.bottom, lp.bottom);
  const PointBox chinese = TextLayout("井筒", 9.0, FontWeight::normal).box_from_pen();
  // Taller glyphs may extend the box past "lp" either way but never shrink it.
  EXPECT_LE(chinese.top, lp.top);
  EXPECT_GE(chinese.bottom, lp.bottom);
  // Blank text still has a line's height, so it aligns like any other.
  const PointBox blank = TextLayout("", 9.0, FontWeight::normal).box_from_pen();
  EXPECT_DOUBLE_EQ(blank.top, lp.top);
  EXPECT_DOUBLE_EQ(blank.right, 0.0);
}

TEST(DrawingText, RotationTurnsTheBoxCounterClockwise) {
  TextLayout layout("A-B", 12.0, FontWeight::normal);
  const PointBox flat = layout.anchored_box(HorizontalAlignment::left, VerticalAlignment::bottom, 0.0);
  // A quarter turn takes (x, y) to (y, -x): a flat box spanning x 0 to 4 and y -1 to 0 becomes x
  // -1 to 0 and y -4 to 0.
  const PointBox upright = layout.anchored_box(HorizontalAlignment::left, VerticalAlignment::bottom, 90.0);
  // The text now reads upward from the anchor, the tops of its glyphs to the left.
  EXPECT_NEAR(upright.top, -flat.right, 1e-9);
  EXPECT_NEAR(upright.bottom, -flat.left, 1e-9);
  EXPECT_NEAR(upright.left, flat.top, 1e-9);
  EXPECT_NEAR(upright.right, flat.bottom, 1e-9);
}

}  // namespace
}  // namespace well
