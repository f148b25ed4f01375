/*
 * Composes whole figures with create_combined_plot from hand-built layouts and wells, then reads
 * back the extent, the drawn items and the console text. The cases follow what decides the
 * figure's size: a straight well takes it from its track and layers, a well with a deviation plan
 * also from its virtual point, and a long lateral or a wide casing note widens the frame. Saving
 * is tested on a figure already composed, including what happens when one of several files fails.
 * Lengths are in centimetres with y growing downwards, and the figure size is converted to inches.
 */
#include "well_structure_plot/combined_plot.h"
#include "well_structure_plot/title_block.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/number_format.h"
#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"
#include "well_structure_plot/notes_and_legend.h"
#include "well_structure_plot/stratigraphy_column.h"

namespace well {
namespace {

using plot_testing::deviation_table;
using testing::dump_items;
using plot_testing::error_of;
using plot_testing::header_of;
using plot_testing::layout_for;
using testing::ScratchDir;

// Half a unit in the fourth decimal place, for expected values written out to four or five places.
constexpr double kTolerance = 5e-5;

// The two-layer well without fluid intervals or casing, with the given
// deviation table and hole sections.
LoadedWell well_with(const DeviationTable& deviation, const std::vector<BoreInterval>& holes = {}) {
  // The layers and depth scale of the shared well stay as they are. A test that replaces the
  // layers must also rebuild depth_scale, or depths are still mapped with the old layers.
  LoadedWell well = plot_testing::two_layer_well();
  well.deviation = deviation;
  well.hole_sections = holes;
  return well;
}

// The optional is empty until compose fills it, so tests dereference it without a check.
struct Composed {
  std::optional<CombinedFigure> combined;
  std::string console;
};

// An error from create_combined_plot passes straight through and the console text is lost with it.
// Tests of failures therefore call create_combined_plot themselves with a console of their own.
Composed compose(const PlotLayout& layout, const LoadedWell& well) {
  Composed run;
  StringConsole console;
  run.combined.emplace(create_combined_plot(layout, well, console));
  run.console = console.text();
  return run;
}

// A straight well's layout, 2500 m deep; its depth scale is the well's.
PlotLayout straight_layout() {
  PlotLayout layout = layout_for(kStraightWell);
  layout.total_depth_m = 2500;
  layout.total_depth_text = "2500";
  return layout;
}

// Compares the first outline point exactly, so the corner must be given as the very value the
// drawing code arrives at. The first match in drawing order wins, and the pointer refers into the
// figure, which must outlive it.
const DrawnShape* shape_with_corner(const Figure& figure, PlotPoint corner) {
  for (const DrawnShape* shape : figure.items_of<DrawnShape>()) {
    if (!shape->outline.empty() && shape->outline[0] == corner) return shape;
  }
  return nullptr;
}

// The left and top edges are fixed for every well here, so they are compared exactly; the right
// and bottom edges are computed and get a small tolerance.
void expect_area(const DisplayedArea& area, double x_max, double y_bottom) {
  EXPECT_EQ(area.x_min, 0.0);
  EXPECT_NEAR(area.x_max, x_max, 1e-9);
  // A clear band above the track titles: the figure starts above them.
  EXPECT_EQ(area.y_top, -kPlainHeaderRiseCm);
  EXPECT_NEAR(area.y_bottom, y_bottom, 1e-9);
}

TEST(CombinedPlot, StraightWellLayoutColumnTitlesAndSaveLines) {
  ScratchDir dir;
  const Composed run = compose(straight_layout(), well_with(DeviationTable()));
  const FigureExtent& extent = run.combined->extent;
  EXPECT_FALSE(extent.virtual_point);
  EXPECT_EQ(extent.track_height_cm, 10.0);
  // The trajectory track starts at 5.123 and is 6 cm wide, which gives 11.123. The margin is a
  // sixtieth of that, 0.18538, and the same sixtieth is added below the 10 cm track.
  EXPECT_NEAR(extent.total_width_cm, 11.123, 1e-12);
  EXPECT_NEAR(extent.right_margin_cm, 0.18538, kTolerance);
  EXPECT_NEAR(extent.width_with_margin_cm, 11.30838, kTolerance);
  const Figure& figure = run.combined->figure;
  EXPECT_NEAR(figure.width_in(), 11.123 * 61 / 60 / 2.54, 1e-9);  // 4.45 in
  EXPECT_NEAR(figure.height_in(), (10.0 * 61 / 60 + kPlainHeaderRiseCm) / 2.54, 1e-9);  // 4.26 in
  expect_area(figure.displayed_area(), extent.width_with_margin_cm, 10.0 + 10.0 / 60);
  EXPECT_EQ(run.console,
            "✓ 成功加载 2 个地层映射数据\n"
            "✓ 直井模式：造斜点设置为总井深 2500m (映射深度: 8.5000cm)\n"
            "✓ 直井模式：不绘制造斜点以下的井筒内容\n");

  // The column first, the titles last.
  EXPECT_EQ(dump_items(figure, 0, 6), dump_items([] {
              // Only the items are compared, so the size of this bare figure has no effect on the
              // result.
              Figure column(1, 1);
              draw_stratigraphy_column(column, layout_for(kStraightWell), plot_testing::two_layer_well().layers);
              return column;
            }()));
  // Titles are centred over their tracks: 2.123 / 2 = 1.0615 for the column and 5.123 + 6 / 2 =
  // 8.123 for the well.
  EXPECT_EQ(dump_items(figure, figure.items().size() - 2),
            "text \"地层\" (1.0615, -0.5000) 12pt bold #000000 center top\n"
            "text \"井身结构\" (8.1230, -0.5000) 12pt bold #000000 center top\n");

  StringConsole console;
  save_combined_plot(*run.combined, {{"out.png", (dir / "out.png").string(), DiagramFormat::png}}, console);
  EXPECT_TRUE(dir.exists("out.png"));
  // The size said is the image written, titles and all, not the tracks'.
  const std::string size_line = testing::image_size_line(dir / "out.png");
  EXPECT_EQ(size_line, "  图形尺寸: 12.327cm × 10.812cm");
  EXPECT_EQ(console.text(), "✓ 组合图已保存到 out.png\n" + size_line + "\n  右侧边距: 0.185cm\n");

  // A file that cannot be written does not stop the next one; its failure
  // comes after, and the size follows the first file written.
  StringConsole second;
  // The parent folder does not exist, so opening the file fails while the other two formats can
  // still be written.
  const std::string unwritable = (dir / "missing_folder" / "out.png").string();
  try {
    save_combined_plot(*run.combined,
                       {{"out.png", unwritable, DiagramFormat::png},
                        {"out.svg", (dir / "out.svg").string(), DiagramFormat::svg},
                        {"out.pdf", (dir / "out.pdf").string(), DiagramFormat::pdf}},
                       second);
    ADD_FAILURE() << "the unwritable PNG was not reported";
  } catch (const WellError& error) {
    // Searching backwards from position 0 makes this a prefix test; the reason that follows the
    // path is left open.
    EXPECT_EQ(std::string(error.what()).rfind("无法写入文件 " + unwritable + ": ", 0), 0u) << error.what();
  }
  EXPECT_TRUE(dir.exists("out.svg"));
  EXPECT_TRUE(dir.exists("out.pdf"));
  // The size and margin lines appear once, after the SVG, and not again after the PDF. The size
  // measured from the earlier PNG is expected here too, so it must not depend on the format.
  EXPECT_EQ(second.text(),
            "✓ 组合图已保存到 out.svg\n" + size_line + "\n  右侧边距: 0.185cm\n✓ 组合图已保存到 out.pdf\n");
}

TEST(CombinedPlot, LayersAreDrawnFromTheTopDownWhateverTheirOrderInTheTable) {
  LoadedWell well = well_with(DeviationTable());
  well.layers = plot_testing::layers_of({header_of(tables::kStratigraphy), "3,丙,2000,3000,1,4.0,6.0,10.0,x",
                                         "1,甲,0,1000,1,2.0,0.0,2.0,x", "2,乙,1000,2000,1,4.0,2.0,6.0,x"});
  // The new layers need their own scale; the one that came with the shared well describes its two
  // layers only.
  well.depth_scale = depth_scale_of(well.layers);
  const Composed run = compose(straight_layout(), well);
  const auto texts = run.combined->figure.items_of<DrawnText>();
  ASSERT_GE(texts.size(), 6u);
  // Each layer draws two texts, its name first, so the names stand at the even places.
  EXPECT_EQ(texts[0]->text, "甲");
  EXPECT_EQ(texts[2]->text, "乙");
  EXPECT_EQ(texts[4]->text, "丙");
  const auto colors = get_layer_colors(3);
  const auto shapes = run.combined->figure.items_of<DrawnShape>();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shapes[i]->style.fill, colors[i]) << "colours go from the top layer down";
  }
}

TEST(CombinedPlot, VirtualPointBelowBWidensAndDeepensTheFigure) {
  // The hole widths are 1.0 and 0.4, and the smaller one sets how far the virtual point is moved
  // from B.
  const std::vector<BoreInterval> holes = plot_testing::holes_of(
      {header_of(tables::kHoleSections), "1,0,1,1,1,a,0.0,4.0,1.0,x", "2,0,1,1,1,b,4.0,9.0,0.4,x"});
  const Composed run = compose(layout_for(kDeviatedWell),
                               well_with(deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"), holes));
  const FigureExtent& extent = run.combined->extent;
  // B ≈ (9.9268, 9.7321) moved right and down by half the smallest hole (0.4).
  ASSERT_TRUE(extent.virtual_point);
  // The vertical part runs at 5.123 + 9 / 3 = 8.123 and the radius is (8 - 5) / sin 30° = 6, so A
  // lies at x = 8.123 + 6 × (1 - cos 30°) = 8.9268. Two centimetres more at 30° reach B, and 0.2
  // added to each coordinate gives the virtual point.
  EXPECT_NEAR(extent.virtual_point->x, 10.1268, kTolerance);
  EXPECT_NEAR(extent.virtual_point->y, 9.9321, kTolerance);
  // The bottom frame line lies 0.5 below the virtual point, 9.9321 + 0.5, because that is deeper
  // than the 10 cm of layers.
  EXPECT_NEAR(extent.track_height_cm, 10.4321, kTolerance);
  EXPECT_NEAR(extent.total_width_cm, 14.123, 1e-12);
  EXPECT_NEAR(extent.width_with_margin_cm, 14.123 * 61 / 60, 1e-9);

  const Figure& figure = run.combined->figure;
  const double shown_height = extent.track_height_cm * 61 / 60;
  expect_area(figure.displayed_area(), extent.width_with_margin_cm, shown_height);
  EXPECT_NEAR(figure.width_in(), extent.width_with_margin_cm / 2.54, 1e-9);
  EXPECT_NEAR(figure.height_in(), (shown_height + kPlainHeaderRiseCm) / 2.54, 1e-9);
  const DrawnShape* frame = shape_with_corner(figure, {5.123, 0.0});
  ASSERT_NE(frame, nullptr);
  EXPECT_NEAR(frame->outline[2].y, extent.track_height_cm, 1e-12);

  // The virtual point is reported before anything else, as the track height and figure size depend
  // on it.
  EXPECT_TRUE(run.console.starts_with("✓ 提前计算虚拟点坐标: (10.1268, 9.9321)cm\n")) << run.console;
  EXPECT_TRUE(run.console.ends_with("✓ 根据虚拟点调整显示区域:\n"
                                    "  虚拟点坐标: (10.1268, 9.9321)cm\n"
                                    "  下框线Y坐标: 10.4321cm\n"
                                    "  显示区域: X[0, 14.3584]cm, Y[0, 10.4321]cm\n"
                                    "✓ 图形尺寸已调整: 5.65英寸 × 4.18英寸\n"
                                    "  下框线位于虚拟点下方 0.5000cm，显示区域刚好显示完下框线\n"))
      << run.console;
}

TEST(CombinedPlot, HorizontalWellReachingPastTheTrackWidensItsFrameAndShowsTheWholeColumn) {
  // R = 3, A = (12.123, 8), B = (19.123, 8), E = (19.823, 8): 2.7 cm right of
  // the 12 cm track; the column goes down to 10, below the lateral.
  const Composed run = compose(layout_for(kHorizontalWell, true),
                               well_with(deviation_table("5.0", "90.0", "9.0", "16.0", "8.0", "null", "7.0")));
  const FigureExtent& extent = run.combined->extent;
  ASSERT_TRUE(extent.virtual_point);
  // Without hole sections there is no half width to add, so the virtual point is B itself.
  EXPECT_NEAR(extent.virtual_point->x, 19.123, 1e-9);
  // The frame reaches past E by a hanger's side and half a centimetre (no bores here).
  EXPECT_NEAR(extent.trajectory_frame_width_cm, 19.823 + 0.15 + 0.5 - 5.123, 1e-9);
  // The width is the virtual point's x and a tenth more, 21.0353, which still takes in the widened
  // frame ending at 20.473.
  EXPECT_NEAR(extent.total_width_cm, 19.123 + 1.9123, 1e-9);
  EXPECT_NEAR(extent.width_with_margin_cm, 21.0353 * 61 / 60, 1e-9);
  EXPECT_EQ(extent.track_height_cm, 10.0) << "the deepest layer lies below vy + 0.5";

  const Figure& figure = run.combined->figure;
  expect_area(figure.displayed_area(), extent.width_with_margin_cm, 10.0 * 61 / 60);
  EXPECT_NEAR(figure.width_in(), extent.width_with_margin_cm / 2.54, 1e-9);
  EXPECT_NEAR(figure.height_in(), (10.0 * 61 / 60 + kPlainHeaderRiseCm) / 2.54, 1e-9);
  const DrawnShape* frame = shape_with_corner(figure, {5.123, 0.0});
  ASSERT_NE(frame, nullptr);
  // The third outline point is the corner opposite the first, so it gives the frame's right and
  // bottom edges: 5.123 + 15.35 = 20.473.
  EXPECT_NEAR(frame->outline[2].x, 20.473, 1e-9);
  EXPECT_EQ(frame->outline[2].y, 10.0);
  EXPECT_NE(run.console.find("  显示区域: X[0, 21.3859]cm, Y[0, 10.0000]cm\n"
                             "✓ 图形尺寸已调整: 8.42英寸 × 4.00英寸\n"),
            std::string::npos)
      << run.console;
  // The path keeps its place: the vertical part a third into the 12 cm track.
  const auto lines = figure.items_of<DrawnLine>();
  // The path is recognised by its style alone, dashed and 2 pt wide. Another line in that style
  // drawn earlier would be picked up instead.
  const auto path = std::find_if(lines.begin(), lines.end(), [](const DrawnLine* line) {
    return line->style.dash == DashStyle::dashed && line->style.width_pt == 2.0;
  });
  ASSERT_NE(path, lines.end());
  // 5.123 + 12 / 3 = 9.123: the path is placed by the nominal track width, not by the widened
  // frame of 15.35 cm.
  EXPECT_NEAR((*path)->points.front().x, 9.123, 1e-12);
  const auto texts = figure.items_of<DrawnText>();
  EXPECT_NEAR(texts.back()->at.x, 5.123 + 15.35 / 2.0, 1e-9) << "title over the middle of the frame";
}

TEST(CombinedPlot, AWellThatFitsKeepsItsTrackAndAStraightWellsNotesWidenTheFrame) {
  // The worked deviated well fits its 9 cm track: the frame stays 9 cm.
  const Composed deviated =
      compose(layout_for(kDeviatedWell), well_with(deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0")));
  // Compared exactly, since a frame that needs no widening must keep its nominal width untouched.
  EXPECT_EQ(deviated.combined->extent.trajectory_frame_width_cm, 9.0);

  // A casing note running past the straight well's track: the frame widens
  // to hold it with 0.2 to spare, and the figure with the frame, at true scale.
  LoadedWell well = well_with(DeviationTable());
  well.casing_sections = plot_testing::casings_of(
      {header_of(tables::kCasingSections), "1,0,1,1,1,13-3/8\"表层套管 (J55 68 lb/ft),0.0,2.0,1.6985,x"});
  const Composed straight = compose(straight_layout(), well);
  const Figure& figure = straight.combined->figure;
  const auto texts = figure.items_of<DrawnText>();
  const auto note = std::find_if(texts.begin(), texts.end(), [](const DrawnText* t) { return t->text.starts_with("套管"); });
  ASSERT_NE(note, texts.end());
  // The box is measured from the note as drawn, so the expected width follows the font metrics and
  // is not a fixed number.
  const TextBox box = text_box({(*note)->at, (*note)->text, (*note)->style});
  const FigureExtent& extent = straight.combined->extent;
  // This guards the premise: if the note fitted inside the track, the checks on widening would
  // prove nothing.
  EXPECT_GT(box.right, 5.123 + 6.0) << "the note runs past the 6 cm track";
  EXPECT_NEAR(extent.trajectory_frame_width_cm, box.right + 0.2 - 5.123, 1e-9);
  // Here the note's right edge plus 0.2 takes the place of the nominal 11.123 as the figure's
  // width, and the sixtieth of margin is added on top.
  EXPECT_NEAR(extent.width_with_margin_cm, (box.right + 0.2) * 61 / 60, 1e-9);
  expect_area(figure.displayed_area(), extent.width_with_margin_cm, 10.0 + 10.0 / 60);
  EXPECT_NEAR(figure.width_in(), extent.width_with_margin_cm / 2.54, 1e-9);
  // Only the start of the message is matched, because the width it goes on to state depends on the
  // measured text.
  EXPECT_NE(straight.console.find("✓ 井身结构绘图区加宽为 "), std::string::npos) << straight.console;
}

TEST(CombinedPlot, MissingDeviationValueOrLayersEndThePlot) {
  const PlotLayout layout = layout_for(kDeviatedWell);
  StringConsole console;
  EXPECT_EQ(error_of([&] {
              create_combined_plot(layout,
                                   well_with(deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "null")),
                                   console);
            }),
            "井眼轨迹数据不完整");
  // No virtual point without a complete plan; the failure is the plot's to say.
  EXPECT_EQ(console.text(), "");

  // The deviation plan is complete this time, so the plot gets past that check and the error can
  // come only from the missing layers.
  LoadedWell no_layers = well_with(deviation_table("5.0", "30.0", "9.0", "11.0", "8.0", "4.5", "2.0"));
  no_layers.layers.clear();
  EXPECT_EQ(error_of([&] { create_combined_plot(layout, no_layers, console); }), "地层数据为空，无法确定图形高度");
}

}  // namespace
}  // namespace well
