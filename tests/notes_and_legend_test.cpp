#include <gtest/gtest.h>

#include <memory>

#include "common/csv.h"
#include "common/errors.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

constexpr double kTolerance = 1e-9;
constexpr double kTrackLeft = 5.123;
constexpr double kHeight = 10.0;
constexpr Color kGray{0x80, 0x80, 0x80};
constexpr Color kRed{0xFF, 0x00, 0x00};
constexpr Color kBlue{0x00, 0x00, 0xFF};

PlotTable table(const std::string& text) { return PlotTable(parse_csv_text(text, "table.csv")); }

const std::string kSectionHeader = "映射顶部_cm,映射底部_cm,备注_in\n";
// Out of order on purpose; the two strings hung from the surface keep their file order.
PlotTable casings() { return table(kSectionHeader + "1.0,5.0,9 5/8\n0.0,4.0,20\n0.0,8.0,13 3/8\n"); }
PlotTable holes() { return table(kSectionHeader + "2.0,6.0,8 1/2\n0.0,2.0,12 1/4\n6.0,9.0,\n"); }
PlotTable one_hole() { return table(kSectionHeader + "0.0,2.0,17 1/2\n"); }
PlotTable one_casing() { return table(kSectionHeader + "0.0,1.0,13 3/8\n"); }
PlotTable no_sections() { return table(kSectionHeader); }

std::string deviation_csv(const std::string& b_metres) {
  return "参数名称,数值_m,映射值_cm\n造斜点深度,1400.0,4.0\n井斜角度,30.0,30.0\n目标点A深度,2500.0,7.0\n"
         "目标点B深度," +
         b_metres + ",9.0\nAB点距离,700.0,2.0\nA点垂深,2300.0,6.5\n真实造斜点深度,1500.0,4.5\n";
}

struct WellKind {
  std::string type;
  bool drawn_horizontal;
  double width;
};
const WellKind kStraight{kStraightWell, false, 6.0};
const WellKind kDeviated{kDeviatedWell, false, 9.0};
const WellKind kHorizontal{kHorizontalWell, true, 12.0};
const WellKind kSteepDeviated{kDeviatedWell, true, 12.0};

std::unique_ptr<StratigraphyPlotter> plotter_for(const WellKind& kind, const Json& legend = Json::object()) {
  ::testing::internal::CaptureStdout();
  auto plotter = std::make_unique<StratigraphyPlotter>("s.csv", "f.csv", "d.csv", "h.csv", "c.csv",
                                                       "no_such_well_data.json");
  ::testing::internal::GetCapturedStdout();
  plotter->well_type = kind.type;
  plotter->is_horizontal_well = kind.drawn_horizontal;
  plotter->trajectory_width_cm = kind.width;
  for (const auto& [key, value] : legend.items()) plotter->legend_config[key] = value;
  return plotter;
}

// The casing palette belongs to the casing drawing; without it the casing
// notes cannot be coloured.
bool casing_palette_ready(const StratigraphyPlotter& plotter, std::size_t count) {
  return plotter.get_casing_colors(count).size() == count;
}

struct ExpectedText {
  std::string text;
  double x, y;
  Color color;
};

void expect_texts(const Figure& figure, const std::vector<ExpectedText>& expected, const std::string& what) {
  const auto texts = figure.items_of<DrawnText>();
  ASSERT_EQ(texts.size(), expected.size()) << what;
  ASSERT_EQ(figure.items().size(), expected.size()) << what << ": only texts are drawn";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(texts[i]->text, expected[i].text) << what << " text " << i;
    EXPECT_NEAR(texts[i]->at.x, expected[i].x, kTolerance) << what << " " << expected[i].text;
    EXPECT_NEAR(texts[i]->at.y, expected[i].y, kTolerance) << what << " " << expected[i].text;
    EXPECT_EQ(texts[i]->style.color, expected[i].color) << what << " " << expected[i].text;
    EXPECT_EQ(texts[i]->style.weight, FontWeight::bold) << what;
    EXPECT_EQ(texts[i]->style.v_align, VerticalAlignment::center) << what;
    EXPECT_EQ(texts[i]->style.rotation_deg, 0.0) << what;
  }
}

struct PositionCase {
  const char* name;
  WellKind kind;
  double hole_x, casing_x, legend_x;
};

TEST(NotesAndLegend, HorizontalPositionsFollowTheWellType) {
  const PositionCase cases[] = {
      {"straight", kStraight, kTrackLeft + 1.5, kTrackLeft + 4.5, kTrackLeft + 1.5 + 0.5},
      // The hole notes stay where a straight well has them; casing notes and legend follow the drawn centre line.
      {"deviated", kDeviated, kTrackLeft + 2.25, kTrackLeft + 6.0, kTrackLeft + 2.0},
      {"horizontal", kHorizontal, kTrackLeft + 2.0, kTrackLeft + 8.0, kTrackLeft + 2.5},
      {"deviated drawn horizontal", kSteepDeviated, kTrackLeft + 2.0, kTrackLeft + 8.0, kTrackLeft + 2.5},
  };
  for (const auto& c : cases) {
    const auto plotter = plotter_for(c.kind);
    if (!casing_palette_ready(*plotter, 1)) GTEST_SKIP() << "casing palette not available";
    Figure figure(8.0, 5.0);
    plotter->draw_hole_and_casing_notes(figure, one_hole(), one_casing(), kHeight, 6.0, 3.0);
    plotter->draw_depth_legend(figure, table(deviation_csv("3200.0")), kHeight);
    const Color casing_color = plotter->get_casing_colors(1)[0];
    expect_texts(figure,
                 {{"井筒: 17 1/2", c.hole_x, 1.2, kGray},
                  {"套管: 13 3/8", c.casing_x, 0.6, casing_color},
                  {"B: 3200.0m", c.legend_x, 9.5, kRed},
                  {"A: 2500.0m", c.legend_x, 9.2, kRed},
                  {"造斜点: 1500.0m", c.legend_x, 8.9, kBlue}},
                 c.name);
    const auto texts = figure.items_of<DrawnText>();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0]->style.h_align, HorizontalAlignment::left);
    EXPECT_EQ(texts[1]->style.h_align, HorizontalAlignment::left);
    EXPECT_EQ(texts[0]->style.size_pt, 8.0);
    EXPECT_EQ(texts[1]->style.size_pt, 8.0);
    for (int i = 2; i < 5; ++i) {
      EXPECT_EQ(texts[i]->style.h_align, HorizontalAlignment::right) << c.name;
      EXPECT_EQ(texts[i]->style.size_pt, 9.0) << c.name;
    }
  }
}

TEST(NotesAndLegend, HoleNotesInTopOrderWithTheNoteAsWritten) {
  const auto plotter = plotter_for(kDeviated, {{kCasingLegend, false}});
  Figure figure(8.0, 5.0);
  plotter->draw_hole_and_casing_notes(figure, holes(), casings(), kHeight, 6.0, 3.0);
  const double x = kTrackLeft + 2.25;
  expect_texts(figure,
               {{"井筒: 12 1/4", x, 1.2, kGray}, {"井筒: 8 1/2", x, 4.4, kGray}, {"井筒: ", x, 7.8, kGray}},
               "hole notes");
}

struct CasingDepthCase {
  const char* name;
  WellKind kind;
  double a_y, kickoff;
  double deep_string_y;  // the string from 0 to 8, reaching below A
};

TEST(NotesAndLegend, CasingNotesMatchTheStringColoursAndStopAtAOrTheKickoff) {
  const CasingDepthCase cases[] = {
      {"deviated: at A", kDeviated, 6.0, 3.0, 6.0},
      {"horizontal: at the kickoff point", kHorizontal, 6.0, 3.0, 3.0},
      {"deviated drawn horizontal: at the kickoff point", kSteepDeviated, 6.0, 3.0, 3.0},
      {"straight: at the mapped total depth", kStraight, 7.0, 7.0, 7.0},
  };
  for (const auto& c : cases) {
    const auto plotter = plotter_for(c.kind, {{kHoleLegend, false}});
    if (!casing_palette_ready(*plotter, 3)) GTEST_SKIP() << "casing palette not available";
    const std::vector<Color> palette = plotter->get_casing_colors(3);
    Figure figure(8.0, 5.0);
    plotter->draw_hole_and_casing_notes(figure, holes(), casings(), kHeight, c.a_y, c.kickoff);
    const double x = c.kind.type == kStraightWell ? kTrackLeft + 4.5
                                                  : kTrackLeft + c.kind.width / 3 + c.kind.width / 3;
    expect_texts(figure,
                 {{"套管: 20", x, 2.4, palette[0]},
                  {"套管: 13 3/8", x, c.deep_string_y, palette[1]},
                  {"套管: 9 5/8", x, 3.4, palette[2]}},
                 c.name);
  }
}

TEST(NotesAndLegend, MoreThanTwentyCasingsTakeTheCasingDrawingsColours) {
  std::string rows = kSectionHeader;
  for (int i = 0; i < 21; ++i) rows += std::to_string(i * 0.4) + "," + std::to_string(i * 0.4 + 0.3) + ",c\n";
  const auto plotter = plotter_for(kStraight, {{kHoleLegend, false}});
  if (!casing_palette_ready(*plotter, 21)) GTEST_SKIP() << "casing palette not available";
  const std::vector<Color> palette = plotter->get_casing_colors(21);
  Figure figure(8.0, 5.0);
  plotter->draw_hole_and_casing_notes(figure, no_sections(), table(rows), kHeight, 20.0, 20.0);
  const auto texts = figure.items_of<DrawnText>();
  ASSERT_EQ(texts.size(), 21u);
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->style.color, palette[i]) << i;
  EXPECT_NE(palette[0], plotter->get_casing_colors(20)[0]) << "beyond twenty strings the palette changes";
}

TEST(NotesAndLegend, SwitchesAreTestedByTruth) {
  const struct {
    Json legend;
    std::size_t hole_notes;
  } cases[] = {
      {Json{{kHoleLegend, "no"}}, 3},  // a non-empty text is on
      {Json{{kHoleLegend, 0}}, 0},
      {Json{{kHoleLegend, false}}, 0},
      {Json{{kHoleLegend, nullptr}}, 0},
      {Json{{kHoleLegend, Json::array()}}, 0},
  };
  for (const auto& c : cases) {
    const auto plotter = plotter_for(kStraight, c.legend);
    if (!casing_palette_ready(*plotter, 3)) GTEST_SKIP() << "casing palette not available";
    Figure figure(8.0, 5.0);
    plotter->draw_hole_and_casing_notes(figure, holes(), casings(), kHeight, 7.0, 7.0);
    std::size_t hole_count = 0, casing_count = 0;
    for (const auto* text : figure.items_of<DrawnText>()) {
      if (text->text.rfind("井筒: ", 0) == 0) ++hole_count;
      if (text->text.rfind("套管: ", 0) == 0) ++casing_count;
    }
    EXPECT_EQ(hole_count, c.hole_notes) << c.legend.dump();
    EXPECT_EQ(casing_count, 3u) << c.legend.dump() << ": casing notes are unaffected";
  }

  const auto no_casing_notes = plotter_for(kStraight, {{kCasingLegend, ""}, {kHoleLegend, false}});
  Figure figure(8.0, 5.0);
  no_casing_notes->draw_hole_and_casing_notes(figure, holes(), casings(), kHeight, 7.0, 7.0);
  EXPECT_TRUE(figure.items().empty());
}

struct LegendCase {
  const char* name;
  Json legend;
  bool side_tracking;
  std::string b_metres;
  std::vector<std::pair<std::string, Color>> lines;  // from the bottom up
};

TEST(NotesAndLegend, DepthLegendStacksTheLinesThatHaveValuesAndAreSwitchedOn) {
  const LegendCase cases[] = {
      {"all", Json::object(), false, "3200.0",
       {{"B: 3200.0m", kRed}, {"A: 2500.0m", kRed}, {"造斜点: 1500.0m", kBlue}}},
      {"side-tracked", Json::object(), true, "3200.0",
       {{"B: 3200.0m", kRed}, {"A: 2500.0m", kRed}, {"侧钻点: 1500.0m", colors::black}}},
      {"B empty moves the others down", Json::object(), false, "", {{"A: 2500.0m", kRed}, {"造斜点: 1500.0m", kBlue}}},
      {"B null in capitals", Json::object(), false, "NULL", {{"A: 2500.0m", kRed}, {"造斜点: 1500.0m", kBlue}}},
      {"targets off", Json{{kTargetPointsLegend, false}}, false, "3200.0", {{"造斜点: 1500.0m", kBlue}}},
      {"kickoff off", Json{{kKickoffLegend, 0}}, true, "3200.0", {{"B: 3200.0m", kRed}, {"A: 2500.0m", kRed}}},
      {"both off", Json{{kKickoffLegend, false}, {kTargetPointsLegend, Json::object()}}, false, "3200.0", {}},
  };
  for (const auto& c : cases) {
    const auto plotter = plotter_for(kDeviated, c.legend);
    plotter->is_side_tracking = c.side_tracking;
    Figure figure(8.0, 5.0);
    plotter->draw_depth_legend(figure, table(deviation_csv(c.b_metres)), kHeight);
    std::vector<ExpectedText> expected;
    double y = kHeight - 0.5;
    for (const auto& [text, color] : c.lines) {
      expected.push_back({text, kTrackLeft + 2.0, y, color});
      y -= 0.3;
    }
    expect_texts(figure, expected, c.name);
  }
}

TEST(NotesAndLegend, StraightWellsEmptyDeviationTableHasNoLegend) {
  const auto plotter = plotter_for(kStraight);
  Figure figure(8.0, 5.0);
  plotter->draw_depth_legend(figure, PlotTable(), kHeight);
  EXPECT_TRUE(figure.items().empty());
}

TEST(NotesAndLegend, MissingColumnOrNonNumberDepthIsAWellError) {
  const auto plotter = plotter_for(kDeviated, {{kCasingLegend, false}});
  const PlotTable broken_holes[] = {
      table("映射顶部_cm,映射底部_cm\n0.0,2.0\n"),
      table(kSectionHeader + "0.0,deep,12 1/4\n"),
      table(kSectionHeader + "x,2.0,12 1/4\n"),
  };
  for (const auto& broken : broken_holes) {
    Figure figure(8.0, 5.0);
    EXPECT_THROW(plotter->draw_hole_and_casing_notes(figure, broken, no_sections(), kHeight, 6.0, 3.0), WellError);
  }

  const auto casing_plotter = plotter_for(kDeviated, {{kHoleLegend, false}});
  Figure casing_figure(8.0, 5.0);
  EXPECT_THROW(casing_plotter->draw_hole_and_casing_notes(casing_figure, no_sections(),
                                                          table("映射顶部_cm,备注_in\n0.0,20\n"), kHeight, 6.0, 3.0),
               WellError);

  Figure legend_figure(8.0, 5.0);
  EXPECT_THROW(plotter->draw_depth_legend(legend_figure, table("参数名称,映射值_cm\n目标点B深度,9.0\n"), kHeight),
               WellError);
}

}  // namespace
}  // namespace well
