#include <gtest/gtest.h>

#include <memory>

#include "common/csv.h"
#include "common/errors.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

constexpr double kTolerance = 1e-9;
constexpr Color kRed{0xFF, 0x00, 0x00};
constexpr Color kLightBlue{0xAD, 0xD8, 0xE6};

const std::string kHeader = "映射顶部_cm,映射底部_cm,孔隙压力_gcm3,泥浆密度窗口最小值_gcm3,泥浆密度窗口最大值_gcm3\n";

PlotTable fluid_table(const std::string& rows) { return PlotTable(parse_csv_text(kHeader + rows, "fluid.csv")); }

std::unique_ptr<StratigraphyPlotter> quiet_plotter() {
  ::testing::internal::CaptureStdout();
  auto plotter = std::make_unique<StratigraphyPlotter>("s.csv", "f.csv", "d.csv", "h.csv", "c.csv",
                                                       "no_such_well_data.json");
  ::testing::internal::GetCapturedStdout();
  return plotter;
}

void expect_points(const std::vector<PlotPoint>& actual, const std::vector<PlotPoint>& expected,
                   const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, kTolerance) << what << " point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, kTolerance) << what << " point " << i;
  }
}

// Frame and scale come first whatever the table holds.
void expect_frame_and_scale(const Figure& figure, double height) {
  const auto& items = figure.items();
  ASSERT_GE(items.size(), 11u);
  const auto& frame = std::get<DrawnShape>(items[0]);
  expect_points(frame.outline, {{2.123, 0.0}, {5.123, 0.0}, {5.123, height}, {2.123, height}}, "frame");
  ASSERT_TRUE(frame.style.fill.has_value());
  EXPECT_EQ(*frame.style.fill, colors::white);
  EXPECT_EQ(frame.style.edge_color, colors::black);
  EXPECT_EQ(frame.style.edge_width_pt, 1.0);
  EXPECT_EQ(frame.style.opacity, 1.0);

  const char* labels[] = {"1.0", "1.3", "1.6", "1.9", "2.2"};
  const double offsets[] = {0.0, 0.75, 1.5, 2.25, 3.0};
  for (int i = 0; i < 5; ++i) {
    const double x = 2.123 + offsets[i];
    const auto& label = std::get<DrawnText>(items[1 + 2 * i]);
    EXPECT_EQ(label.text, labels[i]);
    EXPECT_NEAR(label.at.x, x, kTolerance) << labels[i];
    EXPECT_NEAR(label.at.y, -0.3, kTolerance);
    EXPECT_EQ(label.style.size_pt, 8.0);
    EXPECT_EQ(label.style.h_align, HorizontalAlignment::center);
    EXPECT_EQ(label.style.v_align, VerticalAlignment::top);
    EXPECT_EQ(label.style.color, colors::black);
    EXPECT_EQ(label.style.weight, FontWeight::normal);

    const auto& tick = std::get<DrawnLine>(items[2 + 2 * i]);
    expect_points(tick.points, {{x, 0.0}, {x, -0.1}}, std::string("tick ") + labels[i]);
    EXPECT_EQ(tick.style.color, colors::black);
    EXPECT_EQ(tick.style.width_pt, 0.5);
    EXPECT_EQ(tick.style.dash, DashStyle::solid);
  }
}

TEST(DrillingFluidTrack, EmptyTableDrawsFrameAndScaleAlone) {
  const auto plotter = quiet_plotter();
  Figure figure(4.0, 4.0);
  plotter->draw_drilling_fluid_design(figure, fluid_table(""), 10.0);
  expect_frame_and_scale(figure, 10.0);
  EXPECT_EQ(figure.items().size(), 11u);

  // A header-only table lacking the columns draws the same: nothing is read from it.
  Figure bare(4.0, 4.0);
  plotter->draw_drilling_fluid_design(bare, PlotTable(parse_csv_text("映射顶部_cm\n")), 7.5);
  expect_frame_and_scale(bare, 7.5);
  EXPECT_EQ(bare.items().size(), 11u);
}

TEST(DrillingFluidTrack, WorkedSectionPlacesLineBandEdgesAndLabels) {
  const auto plotter = quiet_plotter();
  Figure figure(4.0, 4.0);
  plotter->draw_drilling_fluid_design(figure, fluid_table("2.0,4.0,1.05,1.1,1.3\n"), 10.0);
  expect_frame_and_scale(figure, 10.0);
  const auto& items = figure.items();
  ASSERT_EQ(items.size(), 17u);

  const auto& pore_line = std::get<DrawnLine>(items[11]);
  expect_points(pore_line.points, {{2.248, 2.0}, {2.248, 4.0}}, "pore pressure line");
  EXPECT_EQ(pore_line.style.color, kRed);
  EXPECT_EQ(pore_line.style.width_pt, 2.0);
  EXPECT_EQ(pore_line.style.dash, DashStyle::solid);

  const auto& band = std::get<DrawnShape>(items[12]);
  expect_points(band.outline, {{2.373, 2.0}, {2.873, 2.0}, {2.873, 4.0}, {2.373, 4.0}}, "window band");
  ASSERT_TRUE(band.style.fill.has_value());
  EXPECT_EQ(*band.style.fill, kLightBlue);
  EXPECT_EQ(band.style.edge_width_pt, 0.0);
  EXPECT_EQ(band.style.opacity, 0.3);

  const double edge_x[] = {2.373, 2.873};
  for (int i = 0; i < 2; ++i) {
    const auto& edge = std::get<DrawnLine>(items[13 + i]);
    expect_points(edge.points, {{edge_x[i], 2.0}, {edge_x[i], 4.0}}, "window edge");
    EXPECT_EQ(edge.style.color, kLightBlue);
    EXPECT_EQ(edge.style.width_pt, 1.0);
    EXPECT_EQ(edge.style.dash, DashStyle::solid);
    EXPECT_EQ(edge.style.opacity, 1.0);
  }

  const auto& pore_label = std::get<DrawnText>(items[15]);
  EXPECT_EQ(pore_label.text, "1.05");
  EXPECT_NEAR(pore_label.at.x, 2.148, kTolerance);
  EXPECT_NEAR(pore_label.at.y, 3.0, kTolerance);
  EXPECT_EQ(pore_label.style.h_align, HorizontalAlignment::right);
  EXPECT_EQ(pore_label.style.v_align, VerticalAlignment::center);
  EXPECT_EQ(pore_label.style.size_pt, 8.0);
  EXPECT_EQ(pore_label.style.color, kRed);
  EXPECT_EQ(pore_label.style.weight, FontWeight::bold);

  const auto& window_label = std::get<DrawnText>(items[16]);
  EXPECT_EQ(window_label.text, "1.1-1.3");
  EXPECT_NEAR(window_label.at.x, 2.373, kTolerance);
  EXPECT_NEAR(window_label.at.y, 3.0, kTolerance);
  EXPECT_EQ(window_label.style.h_align, HorizontalAlignment::left);
  EXPECT_EQ(window_label.style.v_align, VerticalAlignment::center);
  EXPECT_EQ(window_label.style.size_pt, 8.0);
  EXPECT_EQ(window_label.style.color, colors::black);
  EXPECT_EQ(window_label.style.weight, FontWeight::normal);
}

struct SectionCase {
  std::string row;
  double pore_x, min_x, max_x;
  std::string pore_label, window_label;
};

TEST(DrillingFluidTrack, DensitiesOutsideTheScaleAreNotLimitedAndLabelsUseShortestForm) {
  const SectionCase cases[] = {
      // On the left edge, and 0.25 left of the track over the stratigraphy column.
      {"0,1,1.0,1.2,1.25\n", 2.123, 2.623, 2.748, "1.0", "1.2-1.25"},
      {"0,1,0.9,1.0,2.2\n", 1.873, 2.123, 5.123, "0.9", "1.0-2.2"},
      // 0.75 beyond the right edge into the trajectory track.
      {"0,1,1.5,1.9,2.5\n", 3.373, 4.373, 5.873, "1.5", "1.9-2.5"},
      // A reversed window: negative width, label at the minimum, the band's right edge.
      {"0,1,1.1,1.6,1.3\n", 2.373, 3.623, 2.873, "1.1", "1.6-1.3"},
  };
  const auto plotter = quiet_plotter();
  for (const auto& c : cases) {
    Figure figure(4.0, 4.0);
    plotter->draw_drilling_fluid_design(figure, fluid_table(c.row), 10.0);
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
  const auto plotter = quiet_plotter();
  Figure figure(4.0, 4.0);
  plotter->draw_drilling_fluid_design(figure, fluid_table("0.0,3.0,1.02,1.05,1.15\n2.0,5.0,1.1,1.12,1.3\n"), 6.0);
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

TEST(DrillingFluidTrack, MissingColumnOrNonNumberCellIsAWellError) {
  const auto plotter = quiet_plotter();
  const PlotTable broken[] = {
      PlotTable(parse_csv_text("映射顶部_cm,映射底部_cm,孔隙压力_gcm3,泥浆密度窗口最小值_gcm3\n0,1,1.1,1.2\n")),
      fluid_table("0,1,abc,1.2,1.3\n"),
      fluid_table("0,,1.1,1.2,1.3\n"),
  };
  for (const auto& table : broken) {
    Figure figure(4.0, 4.0);
    EXPECT_THROW(plotter->draw_drilling_fluid_design(figure, table, 10.0), WellError);
  }
}

}  // namespace
}  // namespace well
