#include "well_structure_plot/notes_and_legend.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/bore_drawing_fixture.h"
#include "tests/figure_dump.h"
#include "tests/plot_layout_fixture.h"
#include "well_structure_plot/casing_drawing.h"

namespace well {
namespace {

using plot_testing::csv_line;
using testing::dump_items;
using plot_testing::layout_for;
using plot_testing::table_of;

constexpr double kTrackLeft = 5.123;
constexpr double kHeight = 10.0;

const std::string kSectionHeader =
    csv_line({column::kMappedTop_cm, column::kMappedBottom_cm, column::kNote_in, column::kMappedDiameter_cm});

// Sections or strings from "top,bottom,note" rows, drawn without width.
std::vector<BoreInterval> sections(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{kSectionHeader};
  for (const std::string& row : rows) lines.push_back(row + ",0");
  return plot_testing::holes_of(lines);
}
// Out of order on purpose; the two strings hung from the surface keep their file order.
std::vector<BoreInterval> casings() { return sections({"1.0,5.0,9 5/8", "0.0,4.0,20", "0.0,8.0,13 3/8"}); }
std::vector<BoreInterval> holes() { return sections({"2.0,6.0,8 1/2", "0.0,2.0,12 1/4", "6.0,9.0,"}); }

DeviationTable deviation_with_b(const std::string& b_metres) {
  return read_deviation_table(table_of({csv_line({column::kParameterName, column::kValue_m, column::kMappedValue_cm}),
                   csv_line({deviation::kKickoff.name, "1400.0", "4.0"}),
                   csv_line({deviation::kAngle.name, "30.0", "30.0"}),
                   csv_line({deviation::kTargetA.name, "2500.0", "7.0"}),
                   csv_line({deviation::kTargetB.name, b_metres, "9.0"}),
                   csv_line({deviation::kDistanceAB.name, "700.0", "2.0"}),
                   csv_line({deviation::kVerticalDepthA.name, "2300.0", "6.5"}),
                   csv_line({deviation::kRealKickoff.name, "1500.0", "4.5"})},
                  "table.csv"));
}

// A path kicking off at `kickoff` and reaching A at depth `a_y` at 30°
// (R = 2·(a_y − K), A's measured depth K + R·π/6, B 4.0 beyond), drawn from
// the deviated centre line; a straight well's when the two are equal.
PlannedPath path_at(double a_y, double kickoff) {
  if (a_y == kickoff) return testing::straight_geometry(kTrackLeft + 3.0, kickoff);
  return testing::deviated_geometry(kTrackLeft + 3.0, kickoff, 2.0 * (a_y - kickoff), 30.0, 4.0);
}

// Where the notes may stand in these tests: the whole track, 10 deep.
const NoteBounds kWholeTrack{0.0, kHeight, {}};

// The figure's texts as placed texts, and their boxes.
std::vector<TextBox> text_boxes(const Figure& figure) {
  std::vector<TextBox> boxes;
  for (const auto* text : figure.items_of<DrawnText>()) boxes.push_back(text_box({text->at, text->text, text->style}));
  return boxes;
}

bool boxes_overlap(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string note_line(const std::string& text, double x, double y, const Color& color) {
  return fmt::format("text \"{}\" ({:.4f}, {:.4f}) 8pt bold {} left center\n", text, x, y, color.hex());
}
std::string legend_line(const std::string& text, double x, double y, const std::string& color) {
  return fmt::format("text \"{}\" ({:.4f}, {:.4f}) 9pt bold {} right center\n", text, x, y, color);
}

// Where right-aligned legend lines end: at `wanted_x`, or further right so
// that the widest starts 0.1 inside the track's left frame line.
double legend_x_inside_the_track(double wanted_x, const std::vector<std::string>& texts) {
  double widest = 0.0;
  for (const std::string& text : texts) {
    const TextBox box = text_box({{0.0, 0.0}, text, TextStyle{.size_pt = 9.0, .weight = FontWeight::bold}});
    widest = std::max(widest, box.right - box.left);
  }
  return std::max(wanted_x, kTrackLeft + 0.1 + widest);
}

struct PositionCase {
  const char* name;
  PlotLayout layout;
  double hole_x, casing_x, legend_x;
};

TEST(NotesAndLegend, HorizontalPositionsFollowTheWellType) {
  const PositionCase cases[] = {
      {"straight", layout_for(kStraightWell), kTrackLeft + 1.5, kTrackLeft + 4.5, kTrackLeft + 1.5 + 0.5},
      // The hole notes stay where a straight well has them; casing notes and legend follow the drawn centre line.
      {"deviated", layout_for(kDeviatedWell), kTrackLeft + 2.25, kTrackLeft + 6.0, kTrackLeft + 2.0},
      {"horizontal", layout_for(kHorizontalWell, true), kTrackLeft + 2.0, kTrackLeft + 8.0, kTrackLeft + 2.5},
      {"deviated drawn horizontal", layout_for(kDeviatedWell, true), kTrackLeft + 2.0, kTrackLeft + 8.0,
       kTrackLeft + 2.5},
  };
  for (const auto& c : cases) {
    Figure figure(8.0, 5.0);
    draw_hole_and_casing_notes(figure, c.layout, sections({"0.0,2.0,17 1/2"}), sections({"0.0,1.0,13 3/8"}),
                               path_at(6.0, 3.0), kWholeTrack);
    draw_depth_legend(figure, c.layout, deviation_with_b("3200.0"), kHeight);
    // The kickoff line, the widest, would start left of the track: all three move right.
    const double legend_x = legend_x_inside_the_track(c.legend_x, {"B: 3200.0m", "A: 2500.0m", "造斜点: 1500.0m"});
    EXPECT_GT(legend_x, c.legend_x) << c.name;
    EXPECT_EQ(dump_items(figure), note_line("井筒: 17 1/2", c.hole_x, 1.2, parse_color("gray")) +
                                      note_line("套管: 13 3/8", c.casing_x, 0.6, get_casing_colors(1)[0]) +
                                      legend_line("B: 3200.0m", legend_x, 9.5, "#FF0000") +
                                      legend_line("A: 2500.0m", legend_x, 9.2, "#FF0000") +
                                      legend_line("造斜点: 1500.0m", legend_x, 8.9, "#0000FF"))
        << c.name;
  }
}

TEST(NotesAndLegend, HoleNotesInTopOrderWithTheNoteAsWrittenWhereTheSectionIsDrawn) {
  PlotLayout layout = layout_for(kDeviatedWell);
  layout.legend.casing = false;
  Figure figure(8.0, 5.0);
  // K 3.0, A at depth 6.0 (measured 6.1416): 0.6 into a section's depths is
  // the depth of that point of the path, on the arc at 4.4 and beyond A at 7.8.
  draw_hole_and_casing_notes(figure, layout, holes(), casings(), path_at(6.0, 3.0), kWholeTrack);
  EXPECT_EQ(dump_items(figure),
            "text \"井筒: 12 1/4\" (7.3730, 1.2000) 8pt bold #808080 left center\n"
            "text \"井筒: 8 1/2\" (7.3730, 4.3873) 8pt bold #808080 left center\n"
            "text \"井筒: \" (7.3730, 7.4362) 8pt bold #808080 left center\n");
}

struct CasingDepthCase {
  const char* name;
  PlotLayout layout;
  double a_y, kickoff;
  double x;
  double deep_string_y;     // the string from 0 to 8, reaching below A
  double crossing_string_y;  // the string from 1 to 5, 0.6 into it at 3.4
};

TEST(NotesAndLegend, CasingNotesMatchTheStringColoursAndStopAtAOrTheKickoff) {
  const CasingDepthCase cases[] = {
      // 3.4 lies on the arc below K 3.0, drawn at depth 3.3997.
      {"deviated: at A", layout_for(kDeviatedWell), 6.0, 3.0, kTrackLeft + 6.0, 6.0, 3.3997},
      {"horizontal: at the kickoff point", layout_for(kHorizontalWell, true), 6.0, 3.0, kTrackLeft + 8.0, 3.0, 3.3997},
      {"deviated drawn horizontal: at the kickoff point", layout_for(kDeviatedWell, true), 6.0, 3.0,
       kTrackLeft + 8.0, 3.0, 3.3997},
      {"straight: at the mapped total depth", layout_for(kStraightWell), 7.0, 7.0, kTrackLeft + 4.5, 7.0, 3.4},
  };
  const std::vector<Color> palette = get_casing_colors(3);
  for (const auto& c : cases) {
    PlotLayout layout = c.layout;
    layout.legend.hole = false;
    Figure figure(8.0, 5.0);
    draw_hole_and_casing_notes(figure, layout, holes(), casings(), path_at(c.a_y, c.kickoff), kWholeTrack);
    EXPECT_EQ(dump_items(figure), note_line("套管: 20", c.x, 2.4, palette[0]) +
                                      note_line("套管: 13 3/8", c.x, c.deep_string_y, palette[1]) +
                                      note_line("套管: 9 5/8", c.x, c.crossing_string_y, palette[2]))
        << c.name;
  }
}

TEST(NotesAndLegend, MoreThanTwentyCasingsTakeTheCasingDrawingsColours) {
  std::vector<std::string> rows;
  for (int i = 0; i < 21; ++i) rows.push_back(std::to_string(i * 0.4) + "," + std::to_string(i * 0.4 + 0.3) + ",c");
  PlotLayout layout = layout_for(kStraightWell);
  layout.legend.hole = false;
  const std::vector<Color> palette = get_casing_colors(21);
  Figure figure(8.0, 5.0);
  draw_hole_and_casing_notes(figure, layout, sections({}), sections(rows), path_at(20.0, 20.0),
                             NoteBounds{0.0, 20.0, {}});
  const auto texts = figure.items_of<DrawnText>();
  ASSERT_EQ(texts.size(), 21u);
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->style.color, palette[i]) << i;
  EXPECT_NE(palette[0], get_casing_colors(20)[0]) << "beyond twenty strings the palette changes";
}

TEST(NotesAndLegend, EachGroupHasItsSwitch) {
  const struct {
    bool hole, casing;
    std::size_t hole_notes, casing_notes;
  } cases[] = {{true, true, 3, 3}, {false, true, 0, 3}, {true, false, 3, 0}, {false, false, 0, 0}};
  for (const auto& c : cases) {
    PlotLayout layout = layout_for(kStraightWell);
    layout.legend.hole = c.hole;
    layout.legend.casing = c.casing;
    Figure figure(8.0, 5.0);
    draw_hole_and_casing_notes(figure, layout, holes(), casings(), path_at(7.0, 7.0), kWholeTrack);
    std::size_t hole_count = 0, casing_count = 0;
    for (const auto* text : figure.items_of<DrawnText>()) {
      hole_count += text->text.starts_with("井筒: ");
      casing_count += text->text.starts_with("套管: ");
    }
    EXPECT_EQ(hole_count, c.hole_notes) << c.hole << c.casing;
    EXPECT_EQ(casing_count, c.casing_notes) << c.hole << c.casing;
  }
}

TEST(NotesAndLegend, NotesStayInsideTheirBoundsClearOfEachOtherAndOfTheLegend) {
  // A horizontal well kicking off at 3.0 with its lateral at 6.0 (A measured
  // at 7.7124), a track 7.0 deep: four strings reach below A and want the
  // kickoff depth; a hole section set deep in the lateral wants the
  // lateral's depth, where the legend stands; another wants to stand below
  // the track's foot when its depths are taken as drawn depths.
  PlotLayout layout = layout_for(kHorizontalWell, true);
  const PlannedPath geometry = testing::deviated_geometry(kTrackLeft + 4.0, 3.0, 3.0, 90.0, 30.0);
  const std::vector<BoreInterval> strings = sections({"0.0,9.0,a", "0.0,9.5,b", "0.0,10.0,c", "0.0,11.0,d"});
  const std::vector<BoreInterval> hole_sections = sections({"0.0,2.5,17 1/2", "2.5,40.0,8 1/2"});
  const double track_height = 7.0;
  const std::vector<PlacedText> legend = depth_legend_lines(layout, deviation_with_b("3200.0"), track_height);
  Figure figure(20.0, 8.0);
  const auto right = draw_hole_and_casing_notes(figure, layout, hole_sections, strings, geometry,
                                                NoteBounds{0.0, track_height, legend});
  const std::vector<TextBox> boxes = text_boxes(figure);
  ASSERT_EQ(boxes.size(), 6u);
  double widest = 0.0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].top, 0.0) << i;
    EXPECT_LE(boxes[i].bottom, track_height) << i;
    widest = std::max(widest, boxes[i].right);
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes_overlap(boxes[i], boxes[j])) << i << " " << j;
    for (const PlacedText& line : legend) EXPECT_FALSE(boxes_overlap(boxes[i], text_box(line))) << i << " " << line.text;
  }
  EXPECT_EQ(right, widest);
  const auto texts = figure.items_of<DrawnText>();
  // The shallow hole note keeps its place; the deep one stands just above the legend.
  EXPECT_EQ(texts[0]->at.y, 1.5);
  EXPECT_LT(boxes[1].bottom, text_box(legend.back()).top);
  EXPECT_GT(boxes[1].bottom, text_box(legend.back()).top - 0.1);
  // The strings keep their order, the first at the kickoff depth, the others below it.
  EXPECT_EQ(texts[2]->at.y, 3.0);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_GT(texts[i]->at.y, texts[i - 1]->at.y) << i;
}

TEST(NotesAndLegend, NotesTooManyToStandApartShareTheRoomEvenly) {
  std::vector<std::string> rows;
  for (int i = 0; i < 12; ++i) rows.push_back("0.0,1.0,c" + std::to_string(i));
  PlotLayout layout = layout_for(kStraightWell);
  layout.legend.hole = false;
  Figure figure(8.0, 5.0);
  draw_hole_and_casing_notes(figure, layout, sections({}), sections(rows), path_at(7.0, 7.0), NoteBounds{0.0, 2.0, {}});
  const std::vector<TextBox> boxes = text_boxes(figure);
  ASSERT_EQ(boxes.size(), 12u);
  EXPECT_NEAR(boxes.front().top, 0.0, 1e-9);
  EXPECT_NEAR(boxes.back().bottom, 2.0, 1e-9);
  const auto texts = figure.items_of<DrawnText>();
  for (std::size_t i = 2; i < texts.size(); ++i) {
    EXPECT_NEAR(texts[i]->at.y - texts[i - 1]->at.y, texts[1]->at.y - texts[0]->at.y, 1e-9) << i;
  }
}

struct LegendCase {
  const char* name;
  LegendSwitches legend;
  bool side_tracking;
  std::string b_metres;
  std::vector<std::pair<std::string, std::string>> lines;  // from the bottom up
};

TEST(NotesAndLegend, DepthLegendStacksTheLinesThatHaveValuesAndAreSwitchedOn) {
  const LegendSwitches all;
  const LegendCase cases[] = {
      {"all", all, false, "3200.0",
       {{"B: 3200.0m", "#FF0000"}, {"A: 2500.0m", "#FF0000"}, {"造斜点: 1500.0m", "#0000FF"}}},
      {"side-tracked", all, true, "3200.0",
       {{"B: 3200.0m", "#FF0000"}, {"A: 2500.0m", "#FF0000"}, {"侧钻点: 1500.0m", "#000000"}}},
      {"B empty moves the others down", all, false, "", {{"A: 2500.0m", "#FF0000"}, {"造斜点: 1500.0m", "#0000FF"}}},
      {"B null in capitals", all, false, "NULL", {{"A: 2500.0m", "#FF0000"}, {"造斜点: 1500.0m", "#0000FF"}}},
      {"B null with blanks", all, false, " null ", {{"A: 2500.0m", "#FF0000"}, {"造斜点: 1500.0m", "#0000FF"}}},
      {"targets off", {.target_points = false}, false, "3200.0", {{"造斜点: 1500.0m", "#0000FF"}}},
      {"kickoff off", {.kickoff = false}, true, "3200.0", {{"B: 3200.0m", "#FF0000"}, {"A: 2500.0m", "#FF0000"}}},
      {"both off", {.kickoff = false, .target_points = false}, false, "3200.0", {}},
  };
  for (const auto& c : cases) {
    PlotLayout layout = layout_for(kDeviatedWell);
    layout.legend = c.legend;
    layout.is_side_tracking = c.side_tracking;
    Figure figure(8.0, 5.0);
    draw_depth_legend(figure, layout, deviation_with_b(c.b_metres), kHeight);
    std::string expected;
    double y = kHeight - 0.5;
    std::vector<std::string> texts;
    for (const auto& line : c.lines) texts.push_back(line.first);
    const double x = legend_x_inside_the_track(kTrackLeft + 2.0, texts);
    for (const auto& [text, color] : c.lines) {
      expected += legend_line(text, x, y, color);
      y -= 0.3;
    }
    EXPECT_EQ(dump_items(figure), expected) << c.name;
  }
}

TEST(NotesAndLegend, StraightWellsEmptyDeviationTableHasNoLegend) {
  Figure figure(8.0, 5.0);
  draw_depth_legend(figure, layout_for(kStraightWell), DeviationTable(), kHeight);
  EXPECT_TRUE(figure.items().empty());
}

}  // namespace
}  // namespace well
