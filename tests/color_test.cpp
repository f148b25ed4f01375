/*
 * Checks that colour text is turned into exact RGB values or refused with an error quoting it,
 * that the built-in palettes hold nothing the parser refuses, and that delta_e measures distance
 * in CIELAB. The palette and distance tests go through parse_color, so a fault there shows up in
 * them too.
 */
#include "drawing/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/errors.h"
#include "drawing/palettes.h"

namespace well {
namespace {

TEST(DrawingColor, ParsesHexAndCssNames) {
  struct Case {
    std::string text;
    Color expected;
  };
  // Letter case does not matter in hex digits or in names. The name green is the CSS one, half as
  // bright as #00FF00.
  const Case cases[] = {
      {"#F5F5DC", {0xF5, 0xF5, 0xDC}}, {"#8b4513", {0x8B, 0x45, 0x13}}, {"gray", {0x80, 0x80, 0x80}},
      {"lightblue", {0xAD, 0xD8, 0xE6}}, {"orange", {0xFF, 0xA5, 0x00}}, {"red", {0xFF, 0, 0}},
      {"blue", {0, 0, 0xFF}},           {"Black", {0, 0, 0}},            {"white", {0xFF, 0xFF, 0xFF}},
      {"green", {0, 0x80, 0}},          {"purple", {0x80, 0, 0x80}},     {"brown", {0xA5, 0x2A, 0x2A}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_color(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(parse_color("#0a0B0c").hex(), "#0A0B0C");
}

TEST(DrawingColor, RejectsUnknownTextWithItsName) {
  // The whole text must match: five or seven digits, a stray G, or a known name with one letter
  // too many are all refused.
  for (const std::string text : {"#12345G", "#12345", "", "lightbluee", "#1234567"}) {
    try {
      parse_color(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), "无法识别的颜色: " + text);
    }
  }
}

TEST(DrawingColor, PaletteEntriesAreValidColours) {
  for (auto text : kEarthTonePalette) EXPECT_NO_THROW(parse_color(text)) << text;
  for (auto text : kBrightPalette) EXPECT_NO_THROW(parse_color(text)) << text;
  for (auto text : kDistinctPalette) EXPECT_NO_THROW(parse_color(text)) << text;
  for (auto text : kColorBrewerSet3) EXPECT_NO_THROW(parse_color(text)) << text;
  for (auto text : kColorBrewerSet2) EXPECT_NO_THROW(parse_color(text)) << text;
  // Fixed entries catch a reordered or shortened table, which the parsing loops above would let
  // through.
  EXPECT_EQ(parse_color(kColorBrewerSet3[11]), (Color{0xFF, 0xED, 0x6F}));
  EXPECT_EQ(parse_color(kColorBrewerSet2[7]), (Color{0xB3, 0xB3, 0xB3}));
}

// CIE 1976 differences against published CIELAB values: white to black is
// L* 100; pure red is (53.24, 80.09, 67.20), green (87.73, −86.18, 83.18).
TEST(Color, DeltaEIsTheDistanceInCielab) {
  EXPECT_NEAR(delta_e(colors::white, colors::black), 100.0, 0.01);
  // The expected distance is about 170.56; the tolerance allows for published values rounded to
  // two decimals.
  EXPECT_NEAR(delta_e(parse_color("#FF0000"), parse_color("#00FF00")),
              std::hypot(87.73 - 53.24, -86.18 - 80.09, 83.18 - 67.20), 0.05);
  EXPECT_EQ(delta_e(parse_color("#228B22"), parse_color("#228B22")), 0.0);
}

}  // namespace
}  // namespace well
