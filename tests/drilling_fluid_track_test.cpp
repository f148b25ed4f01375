#include "well_structure_plot/drilling_fluid_track.h"

#include <gtest/gtest.h>

#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::csv_line;
using testing::dump_items;
using plot_testing::layout_for;

constexpr double kTolerance = 1e-9;

const std::string kHeader = csv_line({column::kMappedTop_cm, column::kMappedBottom_cm, column::kPorePressure_gcm3,
                                      column::kWindowMin_gcm3, column::kWindowMax_gcm3});

std::vector<FluidInterval> fluid_table(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{kHeader};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return plot_testing::fluid_of(lines);
}

Figure drawn_track(const std::vector<FluidInterval>& sections, double height = 10.0) {
  Figure figure(4.0, 4.0);
  draw_drilling_fluid_design(figure, layout_for(kStraightWell), sections, height);
  return figure;
}

// Frame and scale come first whatever the table holds: 1.0 to 2.2 g/cm³
// across the track from 2.123 to 5.123.
const std::string kFrameAndScale =
    "rectangle (2.1230, 0.0000) (5.1230, 0.0000) (5.1230, 10.0000) (2.1230, 10.0000) fill #FFFFFF edge #000000 1pt\n"
    "text \"1.0\" (2.1230, -0.3000) 8pt #000000 center top\n"
    "line (2.1230, 0.0000) (2.1230, -0.1000) #000000 0.5pt\n"
    "text \"1.3\" (2.8730, -0.3000) 8pt #000000 center top\n"
    "line (2.8730, 0.0000) (2.8730, -0.1000) #000000 0.5pt\n"
    "text \"1.6\" (3.6230, -0.3000) 8pt #000000 center top\n"
    "line (3.6230, 0.0000) (3.6230, -0.1000) #000000 0.5pt\n"
    "text \"1.9\" (4.3730, -0.3000) 8pt #000000 center top\n"
    "line (4.3730, 0.0000) (4.3730, -0.1000) #000000 0.5pt\n"
    "text \"2.2\" (5.1230, -0.3000) 8pt #000000 center top\n"
    "line (5.1230, 0.0000) (5.1230, -0.1000) #000000 0.5pt\n";

TEST(DrillingFluidTrack, NoIntervalsDrawFrameAndScaleAlone) {
  EXPECT_EQ(dump_items(drawn_track({})), kFrameAndScale);
  const Figure bare = drawn_track({}, 7.5);
  EXPECT_EQ(dump_items(bare, 0, 1),
            "rectangle (2.1230, 0.0000) (5.1230, 0.0000) (5.1230, 7.5000) (2.1230, 7.5000) fill #FFFFFF edge "
            "#000000 1pt\n");
  EXPECT_EQ(dump_items(bare, 1), dump_items(drawn_track(fluid_table({})), 1));
}

TEST(DrillingFluidTrack, WorkedSectionPlacesLineBandEdgesAndLabels) {
  const Figure figure = drawn_track(fluid_table({"2.0,4.0,1.05,1.1,1.3"}));
  EXPECT_EQ(dump_items(figure),
            kFrameAndScale +
                "line (2.2480, 2.0000) (2.2480, 4.0000) #FF0000 2pt\n"
                "rectangle (2.3730, 2.0000) (2.8730, 2.0000) (2.8730, 4.0000) (2.3730, 4.0000) fill #ADD8E6 edge "
                "#000000 0pt opacity 0.3\n"
                "line (2.3730, 2.0000) (2.3730, 4.0000) #ADD8E6 1pt\n"
                "line (2.8730, 2.0000) (2.8730, 4.0000) #ADD8E6 1pt\n"
                "text \"1.05\" (2.1480, 3.0000) 8pt bold #FF0000 right center\n"
                "text \"1.1-1.3\" (2.3730, 3.0000) 8pt #000000 left center\n");
}

struct SectionCase {
  std::string row;
  double pore_x, min_x, max_x;
  std::string pore_label, window_label;
};

TEST(DrillingFluidTrack, DensitiesOutsideTheScaleAreNotLimitedAndLabelsUseShortestForm) {
  const SectionCase cases[] = {
      // On the left edge, and 0.25 left of the track over the stratigraphy column.
      {"0,1,1.0,1.2,1.25", 2.123, 2.623, 2.748, "1.0", "1.2-1.25"},
      {"0,1,0.9,1.0,2.2", 1.873, 2.123, 5.123, "0.9", "1.0-2.2"},
      // 0.75 beyond the right edge into the trajectory track.
      {"0,1,1.5,1.9,2.5", 3.373, 4.373, 5.873, "1.5", "1.9-2.5"},
      // A reversed window: negative width, label at the minimum, the band's right edge.
      {"0,1,1.1,1.6,1.3", 2.373, 3.623, 2.873, "1.1", "1.6-1.3"},
  };
  for (const auto& c : cases) {
    const Figure figure = drawn_track(fluid_table({c.row}));
    const auto& items = figure.items();
    ASSERT_EQ(items.size(), 17u) << c.row;
    EXPECT_NEAR(std::get<DrawnLine>(items[11]).points[0].x, c.pore_x, kTolerance) << c.row;
    const auto& band = std::get<DrawnShape>(items[12]);
    EXPECT_NEAR(band.outline[0].x, c.min_x, kTolerance) << c.row;
    EXPECT_NEAR(band.outline[1].x, c.max_x, kTolerance) << c.row;
    EXPECT_NEAR(std::get<DrawnLine>(items[13]).points[0].x, c.min_x, kTolerance) << c.row;
    EXPECT_NEAR(std::get<DrawnLine>(items[14]).points[0].x, c.max_x, kTolerance) << c.row;
    EXPECT_EQ(std::get<DrawnText>(items[15]).text, c.pore_label) << c.row;
    EXPECT_NEAR(std::get<DrawnText>(items[15]).at.x, c.pore_x - 0.1, kTolerance) << c.row;
    EXPECT_EQ(std::get<DrawnText>(items[16]).text, c.window_label) << c.row;
    EXPECT_NEAR(std::get<DrawnText>(items[16]).at.x, c.min_x, kTolerance) << c.row;
  }
}

TEST(DrillingFluidTrack, OverlappingSectionsAreAllDrawnInTableOrder) {
  const Figure figure = drawn_track(fluid_table({"0.0,3.0,1.02,1.05,1.15", "2.0,5.0,1.1,1.12,1.3"}), 6.0);
  const auto bands = figure.items_of<DrawnShape>();
  ASSERT_EQ(bands.size(), 3u);  // the frame and two bands
  EXPECT_NEAR(bands[1]->outline[0].y, 0.0, kTolerance);
  EXPECT_NEAR(bands[2]->outline[0].y, 2.0, kTolerance);
  const auto texts = figure.items_of<DrawnText>();
  ASSERT_EQ(texts.size(), 9u);
  EXPECT_EQ(texts[5]->text, "1.02");
  EXPECT_NEAR(texts[5]->at.y, 1.5, kTolerance);
  EXPECT_EQ(texts[8]->text, "1.12-1.3");
  EXPECT_NEAR(texts[8]->at.y, 3.5, kTolerance);
}

}  // namespace
}  // namespace well
