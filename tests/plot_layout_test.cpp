/*
 * Checks the widths and positions that a layout works out from the well type and from whether the
 * well is drawn as horizontal, and the settings it passes on for the trajectory. The layouts come
 * from layout_for, which sets the trajectory width by the same rule the first test checks alone.
 */
#include "well_structure_plot/plot_layout.h"

#include <gtest/gtest.h>

#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::layout_for;

TEST(PlotLayout, TrajectoryTrackWidthFollowsHowTheWellIsDrawn) {
  EXPECT_EQ(trajectory_track_width_cm(kStraightWell, false), 6.0);
  EXPECT_EQ(trajectory_track_width_cm(kDeviatedWell, false), 9.0);
  EXPECT_EQ(trajectory_track_width_cm(kDeviatedWell, true), 12.0);
  EXPECT_EQ(trajectory_track_width_cm(kHorizontalWell, true), 12.0);
}

// The trajectory starts at 2.123 + 3.0 = 5.123 cm, and its own width completes the total: 5.123 +
// 6.0 = 11.123. The centre line lies 3 cm into that track, or 4 cm when drawn as horizontal. Sums
// of doubles need the small tolerance.
TEST(PlotLayout, TracksLieSideBySideAndTheCentreLineFollowsTheWellType) {
  const struct {
    PlotLayout layout;
    double tracks_width, centre_line_x;
  } cases[] = {
      {layout_for(kStraightWell), 11.123, 5.123 + 3.0},
      {layout_for(kDeviatedWell), 14.123, 5.123 + 3.0},
      {layout_for(kDeviatedWell, true), 17.123, 5.123 + 4.0},
      {layout_for(kHorizontalWell, true), 17.123, 5.123 + 4.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.layout.drilling_fluid_left_cm(), 2.123);
    EXPECT_EQ(c.layout.trajectory_left_cm(), 5.123);
    EXPECT_NEAR(c.layout.tracks_width_cm(), c.tracks_width, 1e-12) << c.layout.well_type;
    EXPECT_NEAR(c.layout.centre_line_x_cm(), c.centre_line_x, 1e-12) << c.layout.well_type;
  }
}

TEST(PlotLayout, TrajectorySettingsCarryTheLayoutsWidthsTypeAndDepth) {
  PlotLayout layout = layout_for(kDeviatedWell, true);
  layout.total_depth_m = 3200.5;
  const TrajectorySettings settings = layout.trajectory_settings();
  EXPECT_EQ(settings.layer_width_cm, 2.123);
  EXPECT_EQ(settings.drilling_fluid_width_cm, 3.0);
  EXPECT_EQ(settings.trajectory_width_cm, 12.0);
  EXPECT_EQ(settings.well_type, kDeviatedWell);
  EXPECT_TRUE(settings.is_horizontal_well);
  EXPECT_EQ(settings.total_depth_m, 3200.5);
}

}  // namespace
}  // namespace well
