#include "well_structure_plot/drilling_fluid_track.h"

#include <gtest/gtest.h>

#include "tests/figure_dump.h"
#include "well_structure_plot/note_placement.h"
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
    "text \"1.0\" (2.1230, -0.1200) 8pt #000000 center bottom\n"
    "line (2.1230, 0.0000) (2.1230, -0.1000) #000000 0.5pt\n"
    "text \"1.3\" (2.8730, -0.1200) 8pt #000000 center bottom\n"
    "line (2.8730, 0.0000) (2.8730, -0.1000) #000000 0.5pt\n"
    "text \"1.6\" (3.6230, -0.1200) 8pt #000000 center bottom\n"
    "line (3.6230, 0.0000) (3.6230, -0.1000) #000000 0.5pt\n"
    "text \"1.9\" (4.3730, -0.1200) 8pt #000000 center bottom\n"
    "line (4.3730, 0.0000) (4.3730, -0.1000) #000000 0.5pt\n"
    "text \"2.2\" (5.1230, -0.1200) 8pt #000000 center bottom\n"
    "line (5.1230, 0.0000) (5.1230, -0.1000) #000000 0.5pt\n";

TEST(DrillingFluidTrack, NoIntervalsDrawFrameScaleAndAWordThatThereIsNoData) {
  EXPECT_EQ(dump_items(drawn_track({})),
            kFrameAndScale + "text \"无钻井液数据\" (3.6230, 0.3000) 8pt #808080 center top\n");
  const Figure bare = drawn_track({}, 7.5);
  EXPECT_EQ(dump_items(bare, 0, 1),
            "rectangle (2.1230, 0.0000) (5.1230, 0.0000) (5.1230, 7.5000) (2.1230, 7.5000) fill #FFFFFF edge "
            "#000000 1pt\n");
  EXPECT_EQ(dump_items(bare, 1), dump_items(drawn_track(fluid_table({})), 1));
  // The scale's numbers stand wholly above their ticks, so neither a tick nor
  // the top frame line runs through a number.
  for (const DrawnText* number : bare.items_of<DrawnText>()) {
    if (number->at.y > 0.0) continue;
    EXPECT_LT(text_box_at(number->at, number->text, number->style).bottom, -0.1) << number->text;
  }
}

// Labels whose usual places are clear keep them: the pore pressure's value
// left of its line, the window's range from its left edge.
TEST(DrillingFluidTrack, WorkedSectionPlacesLineBandEdgesAndLabels) {
  const Figure figure = drawn_track(fluid_table({"2.0,4.0,1.35,1.4,1.6"}));
  EXPECT_EQ(dump_items(figure),
            kFrameAndScale +
                "line (2.9980, 2.0000) (2.9980, 4.0000) #FF0000 2pt\n"
                "rectangle (3.1230, 2.0000) (3.6230, 2.0000) (3.6230, 4.0000) (3.1230, 4.0000) fill #ADD8E6 edge "
                "#000000 0pt opacity 0.3\n"
                "line (3.1230, 2.0000) (3.1230, 4.0000) #ADD8E6 1pt\n"
                "line (3.6230, 2.0000) (3.6230, 4.0000) #ADD8E6 1pt\n"
                "text \"1.35\" (2.8980, 3.0000) 8pt bold #FF0000 right center\n"
                "text \"1.4-1.6\" (3.1230, 3.0000) 8pt #000000 left center\n");
}

// A pore pressure near the left edge has no room left of its line, nor
// between its line and the window: its value stands right of the window, in
// its row, and the window's range moves along the interval to make room.
TEST(DrillingFluidTrack, ALabelWithoutRoomMovesInsideTheTrack) {
  const Figure figure = drawn_track(fluid_table({"2.0,4.0,1.05,1.1,1.3"}));
  const auto texts = figure.items_of<DrawnText>();
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(dump_items(figure, 15),
            "text \"1.05\" (2.9730, 3.0000) 8pt bold #FF0000 left center\n"
            "text \"1.1-1.3\" (2.3730, 2.6000) 8pt #000000 left center\n");
}

// The scale holds every value a fluid can have: 1.0 to 2.2 g/cm³ when they
// fit, else widened in 0.1 steps, marked at both ends and equal steps.
TEST(DrillingFluidTrack, TheScaleWidensToHoldEveryPossibleValue) {
  const struct {
    const char* row;
    double min, max;
    std::vector<double> marks;
  } cases[] = {
      {"0,1,1.0,1.2,1.25", 1.0, 2.2, {1.0, 1.3, 1.6, 1.9, 2.2}},
      {"0,1,0.85,1.0,1.1", 0.8, 2.2, {0.8, 1.15, 1.5, 1.85, 2.2}},
      {"0,1,1.5,1.9,2.3", 1.0, 2.3, {1.0, 1.65, 2.3}},
      {"0,1,1.5,1.9,2.5", 1.0, 2.5, {1.0, 1.5, 2.0, 2.5}},
      {"0,1,0.5,0.6,3.0", 0.5, 3.0, {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}},
      // No fluid is 30 g/cm³ or 0.3: the check names them, the track leaves them out.
      {"0,1,30,1.2,1.3", 1.0, 2.2, {1.0, 1.3, 1.6, 1.9, 2.2}},
      {"0,1,0.3,1.2,1.3", 1.0, 2.2, {1.0, 1.3, 1.6, 1.9, 2.2}},
  };
  for (const auto& c : cases) {
    const DensityScale scale = density_scale_of(fluid_table({c.row}));
    EXPECT_DOUBLE_EQ(scale.min_gcm3, c.min) << c.row;
    EXPECT_DOUBLE_EQ(scale.max_gcm3, c.max) << c.row;
    EXPECT_EQ(scale.marks, c.marks) << c.row;
  }
}

struct SectionCase {
  std::string row;
  double pore_x, min_x, max_x;
  std::string pore_label, window_label;
};

// The track runs from 2.123 to 5.123; every value lands inside it.
TEST(DrillingFluidTrack, EveryValueIsDrawnInsideTheTrackAndLabelsUseShortestForm) {
  const SectionCase cases[] = {
      {"0,1,1.0,1.2,1.25", 2.123, 2.623, 2.748, "1.0", "1.2-1.25"},
      // 0.9 to 2.2: 1.3 g/cm³ across 3 cm.
      {"0,1,0.9,1.0,2.2", 2.123, 2.123 + 3.0 * 0.1 / 1.3, 5.123, "0.9", "1.0-2.2"},
      // 1.0 to 2.5: 1.5 g/cm³ across 3 cm.
      {"0,1,1.5,1.9,2.5", 3.123, 3.923, 5.123, "1.5", "1.9-2.5"},
      // A reversed window: negative width, label at the minimum, the band's right edge.
      {"0,1,1.1,1.6,1.3", 2.373, 3.623, 2.873, "1.1", "1.6-1.3"},
  };
  for (const auto& c : cases) {
    const Figure figure = drawn_track(fluid_table({c.row}));
    const auto lines = figure.items_of<DrawnLine>();
    const auto shapes = figure.items_of<DrawnShape>();
    const auto texts = figure.items_of<DrawnText>();
    const std::size_t marks = density_scale_of(fluid_table({c.row})).marks.size();
    ASSERT_EQ(lines.size(), marks + 3) << c.row;
    ASSERT_EQ(shapes.size(), 2u) << c.row;
    ASSERT_EQ(texts.size(), marks + 2) << c.row;
    EXPECT_NEAR(lines[marks]->points[0].x, c.pore_x, kTolerance) << c.row;
    EXPECT_NEAR(shapes[1]->outline[0].x, c.min_x, kTolerance) << c.row;
    EXPECT_NEAR(shapes[1]->outline[1].x, c.max_x, kTolerance) << c.row;
    EXPECT_NEAR(lines[marks + 1]->points[0].x, c.min_x, kTolerance) << c.row;
    EXPECT_NEAR(lines[marks + 2]->points[0].x, c.max_x, kTolerance) << c.row;
    EXPECT_EQ(texts[marks]->text, c.pore_label) << c.row;
    EXPECT_EQ(texts[marks + 1]->text, c.window_label) << c.row;
    for (const DrawnText* label : {texts[marks], texts[marks + 1]}) {
      const TextBox box = text_box_at(label->at, label->text, label->style);
      EXPECT_GE(box.left, 2.123) << c.row << " " << label->text;
      EXPECT_LE(box.right, 5.123) << c.row << " " << label->text;
    }
  }
}

TEST(DrillingFluidTrack, AnImpossibleValueIsLeftOutAndTheRestDrawn) {
  const Figure figure = drawn_track(fluid_table({"2.0,4.0,30,1.1,1.3"}));
  EXPECT_EQ(dump_items(figure),
            kFrameAndScale +
                "rectangle (2.3730, 2.0000) (2.8730, 2.0000) (2.8730, 4.0000) (2.3730, 4.0000) fill #ADD8E6 edge "
                "#000000 0pt opacity 0.3\n"
                "line (2.3730, 2.0000) (2.3730, 4.0000) #ADD8E6 1pt\n"
                "line (2.8730, 2.0000) (2.8730, 4.0000) #ADD8E6 1pt\n"
                "text \"1.1-1.3\" (2.3730, 3.0000) 8pt #000000 left center\n");
}

// The fracture pressure: a dashed navy line at its density, its value in
// its colour left of the line, below the window's label; past 2.2 the
// scale widens to it.
TEST(DrillingFluidTrack, TheFracturePressureIsDrawnAsItsOwnLine) {
  std::vector<FluidInterval> intervals = fluid_table({"2.0,4.0,1.35,1.4,1.6"});
  intervals[0].fracturePressure_gcm3 = 1.9;
  const Figure figure = drawn_track(intervals);
  EXPECT_EQ(dump_items(figure, 11),
            "line (2.9980, 2.0000) (2.9980, 4.0000) #FF0000 2pt\n"
            "rectangle (3.1230, 2.0000) (3.6230, 2.0000) (3.6230, 4.0000) (3.1230, 4.0000) fill #ADD8E6 edge "
            "#000000 0pt opacity 0.3\n"
            "line (3.1230, 2.0000) (3.1230, 4.0000) #ADD8E6 1pt\n"
            "line (3.6230, 2.0000) (3.6230, 4.0000) #ADD8E6 1pt\n"
            "line (4.3730, 2.0000) (4.3730, 4.0000) #000080 1.5pt dashed\n"
            "text \"1.35\" (2.8980, 3.0000) 8pt bold #FF0000 right center\n"
            "text \"1.4-1.6\" (3.1230, 3.0000) 8pt #000000 left center\n"
            "text \"1.9\" (4.2730, 3.3500) 8pt bold #000080 right center\n");
  intervals[0].fracturePressure_gcm3 = 2.45;
  EXPECT_DOUBLE_EQ(density_scale_of(intervals).max_gcm3, 2.5);
  const Figure widened = drawn_track(intervals);
  const auto lines = widened.items_of<DrawnLine>();
  EXPECT_NEAR(lines.back()->points[0].x, 2.123 + 3.0 * 1.45 / 1.5, kTolerance);
}

// The report style's key gains the fracture pressure's sample and name
// beside the pore pressure's, only when some interval gives one.
TEST(DrillingFluidTrack, TheKeyNamesTheFracturePressureWhenGiven) {
  Figure plain(4.0, 4.0);
  draw_drilling_fluid_key(plain, layout_for(kStraightWell), false);
  Figure with_fracture(4.0, 4.0);
  draw_drilling_fluid_key(with_fracture, layout_for(kStraightWell), true);
  EXPECT_EQ(dump_items(with_fracture, 0, plain.items().size()), dump_items(plain));
  EXPECT_EQ(dump_items(with_fracture, plain.items().size()),
            "line (4.0730, -1.3500) (4.4230, -1.3500) #000080 1.5pt dashed\n"
            "text \"破裂压力\" (4.5730, -1.3500) 7pt #000000 left center\n");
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
  EXPECT_EQ(texts[6]->text, "1.05-1.15");
  EXPECT_EQ(texts[7]->text, "1.1");
  EXPECT_EQ(texts[8]->text, "1.12-1.3");
}

}  // namespace
}  // namespace well
