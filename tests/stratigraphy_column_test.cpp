/*
 * Draws layers onto a fresh figure and checks the recorded drawing items rather than pixels.
 * Layers come from fixture tables, pass through the column drawing, and are read back either as a
 * full text dump or as the list of texts. Invalid bottom depths have to surface as an error
 * message, and the layer palette is checked by itself for counts on both sides of its table's
 * length.
 */
#include "well_structure_plot/stratigraphy_column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/number_format.h"
#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"
#include "drawing/palettes.h"

namespace well {
namespace {

using testing::dump_items;
using plot_testing::error_of;
using plot_testing::header_of;
using plot_testing::layout_for;

// Returns a new figure on each call, so what a test reads back belongs to one column alone. An
// error thrown while drawing passes through to the caller, which the invalid-depth test relies on.
Figure drawn_column(const std::vector<MappedLayer>& layers) {
  Figure figure(5.0, 5.0);
  draw_stratigraphy_column(figure, layout_for(kStraightWell), layers);
  return figure;
}

TEST(StratigraphyColumn, EachLayerIsARectangleWithItsNameInTheMiddleAndItsBottomDepthToTheLeft) {
  // The dump fixes drawing order as well as geometry: rectangle, name, depth, layer by layer. The
  // name sits at half the width, 2.1230 / 2 = 1.0615, and at mid-height, (4 + 10) / 2 = 7 for the
  // lower layer.
  EXPECT_EQ(dump_items(drawn_column(plot_testing::two_layer_well().layers)),
            "rectangle (0.0000, 0.0000) (2.1230, 0.0000) (2.1230, 4.0000) (0.0000, 4.0000) fill #F5F5DC edge #000000 "
            "1pt opacity 0.8\n"
            "text \"上层\" (1.0615, 2.0000) 8pt bold #000000 center center\n"
            "text \"1000m\" (-0.1000, 4.0000) 7pt bold #000000 right center\n"
            "rectangle (0.0000, 4.0000) (2.1230, 4.0000) (2.1230, 10.0000) (0.0000, 10.0000) fill #DEB887 edge "
            "#000000 1pt opacity 0.8\n"
            "text \"下层\" (1.0615, 7.0000) 10pt bold #000000 center center\n"
            "text \"3000m\" (-0.1000, 10.0000) 7pt bold #000000 right center\n");
}

TEST(StratigraphyColumn, NameSizeFollowsThicknessAndDepthsAreRoundedHalfToEven) {
  struct Layer {
    double top, thickness;
    std::string bottom_m;
    double name_size;
    std::string label;
  };
  // Name sizes fit twice the thickness held between 6 and 10 pt: 0.4 gives 6, 3.5 gives 7, 5.0
  // gives 10. Ties go to the even metre, so 1234.5 becomes 1234 but 1235.5 becomes 1236, and -0.4
  // must print as 0 without a minus sign.
  const Layer layers[] = {
      {0.0, 0.4, "1234.5", 6.0, "1234m"}, {0.4, 0.5, "1235.5", 6.0, "1236m"}, {0.9, 3.0, "1500.0", 6.0, "1500m"},
      {3.9, 3.5, "2.5", 7.0, "2m"},       {7.4, 4.0, "3.5", 8.0, "4m"},       {11.4, 5.0, "-0.4", 10.0, "0m"},
  };
  std::vector<std::string> lines = {header_of(tables::kStratigraphy)};
  for (const auto& l : layers) {
    // The bottom depth is also part of the name, which ties every drawn name to its row.
    lines.push_back("1,L" + l.bottom_m + ",0," + l.bottom_m + ",1," + format_shortest(l.thickness) + "," +
                    format_shortest(l.top) + "," + format_shortest(l.top + l.thickness) + ",x");
  }
  const Figure figure = drawn_column(plot_testing::layers_of(lines));
  const auto texts = figure.items_of<DrawnText>();
  // Two texts per layer, the name at the even index and the depth label at the odd one.
  ASSERT_EQ(texts.size(), 2 * std::size(layers));
  for (std::size_t i = 0; i < std::size(layers); ++i) {
    EXPECT_EQ(texts[2 * i]->text, "L" + layers[i].bottom_m);
    EXPECT_EQ(texts[2 * i]->style.size_pt, layers[i].name_size) << "thickness " << layers[i].thickness;
    EXPECT_EQ(texts[2 * i + 1]->text, layers[i].label) << layers[i].bottom_m;
  }
}

TEST(StratigraphyColumn, ABottomDepthThatIsNoNumberEndsThePlot) {
  const std::pair<double, std::string> depths[] = {
      {std::numeric_limits<double>::infinity(), "地层底部深度无效: inf"},
      {-std::numeric_limits<double>::infinity(), "地层底部深度无效: -inf"},
      {std::nan(""), "地层底部深度无效: nan"},
  };
  for (const auto& [depth, message] : depths) {
    // The depth is overwritten after loading, so the check exercised is the drawing's own and not
    // the table reader's. The first layer stays valid.
    std::vector<MappedLayer> layers = plot_testing::two_layer_well().layers;
    layers[1].bottomDepth_m = depth;
    EXPECT_EQ(error_of([&] { drawn_column(layers); }), message);
  }
}

TEST(StratigraphyColumn, LayerColoursFromTheTableUpToTwentyThenSpreadOverSet3) {
  const char* table[] = {"#F5F5DC", "#DEB887", "#D2B48C", "#BC8F8F", "#F4A460", "#CD853F", "#D2691E",
                         "#A0522D", "#8B4513", "#696969", "#778899", "#708090", "#2F4F4F", "#B0C4DE",
                         "#87CEEB", "#87CEFA", "#ADD8E6", "#E0FFFF", "#F0FFFF", "#F8F8FF"};
  const auto twenty = get_layer_colors(20);
  ASSERT_EQ(twenty.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(twenty[i], parse_color(table[i])) << i;
  EXPECT_EQ(get_layer_colors(3), (std::vector<Color>{twenty[0], twenty[1], twenty[2]}));
  EXPECT_TRUE(get_layer_colors(0).empty());

  // Layer i of 21 takes Set3 colour ⌊i / 21 · 12⌋.
  const std::size_t set3_index[] = {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9, 10, 10, 11};
  // One layer past the table moves the whole list to Set3, the first twenty included. Layer 7
  // lands exactly on a step, 7 / 21 · 12 = 4, so a result rounded slightly low would show up here.
  const auto twenty_one = get_layer_colors(21);
  ASSERT_EQ(twenty_one.size(), 21u);
  for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(twenty_one[i], parse_color(kColorBrewerSet3[set3_index[i]])) << i;
}

}  // namespace
}  // namespace well
