/*
 * Checks how a well's trajectory is planned and drawn, comparing text dumps of the figure's items
 * and the console messages with values worked by hand. The tests go through draw_track, which
 * plans the path, draws the frame and then the design, and returns the figure, the plan and the
 * console text together. The expected dumps depend on drawing order: the frame is item 0, the arc
 * item 2 and the kickoff marker item 9. Coordinates are in centimetres with y growing downwards,
 * so a deeper point has a larger y.
 */
#include "well_structure_plot/trajectory_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::deviation_table;
using testing::dump_items;
using plot_testing::layout_for;

constexpr double kTolerance = 5e-5;  // worked values are quoted to four decimals

// One run's results, kept together so that a test can compare what was planned, drawn and said.
struct TrackRun {
  Figure figure{5.0, 5.0};
  // Empty when the table lacks a value the path needs, so tests assert on it before dereferencing.
  std::optional<TrajectoryPlan> plan;
  std::string console;
};

// The track planned and drawn over a deviation table without hole sections
// or casing strings; a straight well maps through the two-layer column.
TrackRun draw_track(const PlotLayout& layout, const DeviationTable& deviation, double height = 10.0) {
  // The two-layer well supplies the layer column; its own deviation table is replaced by the one
  // under test.
  LoadedWell well = plot_testing::two_layer_well();
  well.deviation = deviation;
  TrackRun run;
  StringConsole console;
  // Planning and drawing write to the same console, so the text read at the end holds the planning
  // messages first.
  run.plan = plan_trajectory(layout.trajectory_settings(), well, console);
  // The frame has to be drawn before the design, since the expected item indices count it as item
  // 0.
  draw_trajectory_frame(run.figure, layout, {layout.trajectory_width_cm, height});
  // The plan is handed over even when it is empty; the design then adds nothing and the frame
  // stands alone.
  draw_trajectory_design(run.figure, layout, well, run.plan, console);
  run.console = console.text();
  return run;
}

// K 5.0, 30°, A at 9.0, B at 11.0, A vertical 8.0, real kickoff 4.5, A–B 2.0.
DeviationTable worked_deviation() { return deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"); }

// One worked well: its layout, the expected texts, and the circle from which the arc points are
// recomputed independently of the dump.
struct WorkedTrack {
  const char* label;
  PlotLayout layout;
  // Compared as a prefix only, so messages after these lines are not checked.
  std::string console;
  std::string items;  // frame, path, targets and kickoff point
  // The auxiliary circle's centre lies level with the kickoff point and one radius to its right:
  // 8.1230 + 6.0 = 14.1230 for the deviated well.
  PlotPoint centre;
  double radius;
  double angle_rad;
};

// Both wells share one table. At 30°, A lies at x = 14.1230 - 6 × cos 30° = 8.9268, B is 2.0 cm
// further along the tangent at (+1.0, +1.7321), and the line runs another 0.2 cm past B. The blue
// kickoff marker sits at the real kickoff 4.5, while the path itself bends at K, 5.0.
TEST(TrajectoryTrack, DrawsFramePathAndTargetsOfDeviatedAndHorizontalWells) {
  const double pi = std::numbers::pi;
  const WorkedTrack tracks[] = {
      {"deviated 30°", layout_for(kDeviatedWell),
       "✓ 辅助圆半径 R = (8.0000 - 5.0000) / sin(30.0°) = 6.0000cm\n"
       "✓ 辅助圆圆心坐标 = (14.1230, 5.0000)cm\n"
       "✓ A点坐标 = (8.9268, 8.0000)cm\n",
       "rectangle (5.1230, 0.0000) (14.1230, 0.0000) (14.1230, 10.5000) (5.1230, 10.5000) fill #FFFFFF edge "
       "#000000 1pt\n"
       "line (8.1230, 0.0000) (8.1230, 5.0000) #FF0000 2pt dashed\n"
       "line 20 points (8.1230, 5.0000) to (8.9268, 8.0000) #FF0000 2pt dashed\n"
       "line (8.9268, 8.0000) (9.9268, 9.7321) #FF0000 2pt dashed\n"
       "line (9.9268, 9.7321) (10.0268, 9.9053) #FF0000 2pt dashed\n"
       "circle (8.9268, 8.0000) 6pt #FF0000 edge #FF0000 1pt\n"
       "text \"A\" (9.0268, 8.0000) 8pt bold #000000 left center\n"
       "circle (9.9268, 9.7321) 6pt #FF0000 edge #FF0000 1pt\n"
       "text \"B\" (10.0268, 9.7321) 8pt bold #000000 left center\n"
       "circle (8.1230, 4.5000) 4pt #0000FF edge #0000FF 1pt\n",
       {14.123, 5.0}, 6.0, pi / 6},
      // A well drawn as horizontal bends to 90° whatever its table angle.
      {"horizontal", layout_for(kHorizontalWell, true),
       "✓ 辅助圆半径 R = (8.0000 - 5.0000) / sin(90.0°) = 3.0000cm\n"
       "✓ 辅助圆圆心坐标 = (12.1230, 5.0000)cm\n"
       "✓ A点坐标 = (12.1230, 8.0000)cm\n",
       "rectangle (5.1230, 0.0000) (17.1230, 0.0000) (17.1230, 10.5000) (5.1230, 10.5000) fill #FFFFFF edge "
       "#000000 1pt\n"
       "line (9.1230, 0.0000) (9.1230, 5.0000) #FF0000 2pt dashed\n"
       "line 20 points (9.1230, 5.0000) to (12.1230, 8.0000) #FF0000 2pt dashed\n"
       "line (12.1230, 8.0000) (14.1230, 8.0000) #FF0000 2pt dashed\n"
       "line (14.1230, 8.0000) (14.3230, 8.0000) #FF0000 2pt dashed\n"
       "circle (12.1230, 8.0000) 6pt #FF0000 edge #FF0000 1pt\n"
       "text \"A\" (12.2230, 8.0000) 8pt bold #000000 left center\n"
       "circle (14.1230, 8.0000) 6pt #FF0000 edge #FF0000 1pt\n"
       "text \"B\" (14.2230, 8.0000) 8pt bold #000000 left center\n"
       "circle (9.1230, 4.5000) 4pt #0000FF edge #0000FF 1pt\n",
       {12.123, 5.0}, 3.0, pi / 2},
  };
  for (const auto& t : tracks) {
    SCOPED_TRACE(t.label);
    // The height of 10.5 shows up as the bottom edge of the frame in both expected dumps.
    const TrackRun run = draw_track(t.layout, worked_deviation(), 10.5);
    // Stops here when there is no plan, because the next line dereferences it.
    ASSERT_TRUE(run.plan);
    EXPECT_EQ(run.plan->path.kickoff.y_cm, 5.0);
    EXPECT_TRUE(run.console.starts_with(t.console)) << run.console;
    // Ten items from index 0: the frame, four path pieces, the two targets with their labels, and
    // the kickoff marker.
    EXPECT_EQ(dump_items(run.figure, 0, 10), t.items);

    // The arc leaves the kickoff point straight down and ends at A; every
    // point lies on the auxiliary circle at evenly spaced angles.
    const auto& arc = std::get<DrawnLine>(run.figure.items()[2]);
    // Fatal on a mismatch, since the angles below divide by 19, the number of steps between 20
    // points.
    ASSERT_EQ(arc.points.size(), 20u);
    for (std::size_t i = 0; i < arc.points.size(); ++i) {
      // At i = 0 the angle is π, the circle's leftmost point and so the kickoff point; at i = 19
      // it is π - θ, which is A. For 30° that is 150°, giving (14.123 - 5.1962, 5.0 + 3.0) =
      // (8.9268, 8.0).
      const double phi = pi - t.angle_rad * static_cast<double>(i) / 19.0;
      EXPECT_NEAR(arc.points[i].x, t.centre.x + t.radius * std::cos(phi), kTolerance) << "arc point " << i;
      EXPECT_NEAR(arc.points[i].y, t.centre.y + t.radius * std::sin(phi), kTolerance) << "arc point " << i;
    }
  }
}

TEST(TrajectoryTrack, SideTrackPointIsAnOrangeCircleUnderABlackCrossAndAbsentWithoutItsDepth) {
  PlotLayout layout = layout_for(kDeviatedWell);
  layout.is_side_tracking = true;
  const TrackRun marked = draw_track(layout, worked_deviation());
  // Items 9 and 10, right after the B label: the circle takes the place of the blue kickoff
  // marker, and the cross comes second so that it lies on top.
  EXPECT_EQ(dump_items(marked.figure, 9, 2),
            "circle (8.1230, 4.5000) 4pt #FFA500 edge #FFA500 1pt\n"
            "x (8.1230, 4.5000) 6pt edge #000000 1pt\n");

  // Only the real kickoff depth is missing here. The path is still drawn, because it bends at K
  // and not at that depth.
  const TrackRun unmarked = draw_track(layout, deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "null", "2.0"));
  EXPECT_EQ(unmarked.figure.items_of<DrawnMarker>().size(), 2u) << "only A and B";
}

// Without the vertical depth of A the radius comes from its measured depth,
// (9 - 5) / 3.1415, and the console says so.
TEST(TrajectoryTrack, FallbackRadiusIsSaid) {
  // The centre follows from the fallback radius: 8.1230 + 1.2733 = 9.3963.
  const TrackRun fallback =
      draw_track(layout_for(kDeviatedWell), deviation_table("5.0", "30.0", "9.0", "11.0", "null", "4.5", "2.0"));
  EXPECT_TRUE(fallback.console.starts_with("⚠️  未找到A点垂深，使用降级方法计算半径: 1.2733cm\n"
                                           "✓ 辅助圆圆心坐标 = (9.3963, 5.0000)cm\n"))
      << fallback.console;
  // A missing vertical depth of A still yields a plan, unlike the missing A–B length in the next
  // test.
  ASSERT_TRUE(fallback.plan);
  EXPECT_FALSE(fallback.plan->path.radius_from_vertical_depth);
}

// Without the A–B length there is no plan at all, so no part of the path is drawn, not even the
// vertical line down to K.
TEST(TrajectoryTrack, IncompleteDeviationDataLeaveTheFrameAlone) {
  const TrackRun run =
      draw_track(layout_for(kDeviatedWell), deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "null"));
  EXPECT_FALSE(run.plan);
  EXPECT_EQ(run.console, "");  // the plot says why, once
  // Dumps the whole figure with no range, so one stray item would fail the comparison.
  EXPECT_EQ(dump_items(run.figure),
            "rectangle (5.1230, 0.0000) (14.1230, 0.0000) (14.1230, 10.0000) (5.1230, 10.0000) fill #FFFFFF edge "
            "#000000 1pt\n");
}

TEST(TrajectoryTrack, StraightWellRunsDownToItsMappedTotalDepthOnly) {
  PlotLayout layout = layout_for(kStraightWell);
  // The number and its text are set together, so that the depth mapped and the depth quoted in the
  // message agree.
  layout.total_depth_m = 2000;
  layout.total_depth_text = "2000";

  // A straight well never reads its deviation table: it has no rows here.
  const TrackRun run = draw_track(layout, DeviationTable());
  ASSERT_TRUE(run.plan);
  // Kickoff and A both fall on the mapped total depth, which leaves no length for an arc between
  // them.
  EXPECT_EQ(run.plan->path.kickoff.y_cm, 7.0);
  EXPECT_EQ(run.plan->path.a.y_cm, 7.0);
  EXPECT_EQ(run.console,
            "✓ 成功加载 2 个地层映射数据\n"
            "✓ 直井模式：造斜点设置为总井深 2000m (映射深度: 7.0000cm)\n"
            "✓ 直井模式：不绘制造斜点以下的井筒内容\n");
  // Frame and the vertical part alone: no arc, no straight section, no markers.
  EXPECT_EQ(dump_items(run.figure),
            "rectangle (5.1230, 0.0000) (11.1230, 0.0000) (11.1230, 10.0000) (5.1230, 10.0000) fill #FFFFFF edge "
            "#000000 1pt\n"
            "line (8.1230, 0.0000) (8.1230, 7.0000) #FF0000 2pt dashed\n");

  // A well 500 m shallower ends 1.5 cm higher, at 5.5 instead of 7.0, and the message keeps the
  // decimal of the text "1500.0".
  layout.total_depth_m = 1500.0;
  layout.total_depth_text = "1500.0";
  EXPECT_NE(draw_track(layout, DeviationTable()).console.find("总井深 1500.0m (映射深度: 5.5000cm)"), std::string::npos);
}

}  // namespace
}  // namespace well
