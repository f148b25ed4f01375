#include "well_structure_plot/fluid_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "well_structure_plot/note_placement.h"

namespace well {
namespace {

// A track from 2 to 5 cm across, 10 cm deep.
constexpr double kLeft = 2.0;
constexpr double kRight = 5.0;
constexpr double kHeight = 10.0;

TextStyle label_style(HorizontalAlignment align) {
  return TextStyle{.size_pt = 8.0, .weight = FontWeight::bold, .h_align = align,
                   .v_align = VerticalAlignment::center};
}

// One interval from `top` to `bottom`: a pore line at `pore_x` labelled left
// of it, a window from `min_x` to `max_x` labelled from its left edge.
void add_interval(std::size_t index, double top, double bottom, double pore_x, double min_x, double max_x,
                  std::vector<FluidLine>& lines, std::vector<FluidLabel>& labels) {
  lines.push_back({pore_x, top, bottom, {index, FluidInk::pore_pressure}});
  lines.push_back({min_x, top, bottom, {index, FluidInk::window}});
  lines.push_back({max_x, top, bottom, {index, FluidInk::window}});
  const double middle = (top + bottom) / 2.0;
  labels.push_back({"1.25", {pore_x - 0.1, middle}, label_style(HorizontalAlignment::right),
                    {index, FluidInk::pore_pressure}, top, bottom});
  labels.push_back({"1.30-1.45", {min_x, middle}, label_style(HorizontalAlignment::left), {index, FluidInk::window},
                    top, bottom});
}

// Every label inside the track, clear of every other label and of every
// line but its own.
void expect_clear(const std::vector<FluidLabel>& placed, const std::vector<FluidLine>& lines,
                  const std::string& label) {
  std::vector<TextBox> boxes;
  for (const FluidLabel& text : placed) boxes.push_back(text_box_at(text.at, text.text, text.style));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TextBox& box = boxes[i];
    EXPECT_GE(box.left, kLeft) << label << ": " << placed[i].text;
    EXPECT_LE(box.right, kRight) << label << ": " << placed[i].text;
    for (std::size_t j = 0; j < i; ++j) {
      const TextBox& other = boxes[j];
      EXPECT_FALSE(box.left < other.right && other.left < box.right && box.top < other.bottom && other.top < box.bottom)
          << label << ": " << placed[i].text << " over " << placed[j].text;
    }
    for (const FluidLine& line : lines) {
      if (line.owner == placed[i].owner) continue;
      EXPECT_FALSE(line.x_cm > box.left && line.x_cm < box.right && line.top_cm < box.bottom && line.bottom_cm > box.top)
          << label << ": " << placed[i].text << " across the line at " << line.x_cm;
    }
  }
}

TEST(FluidLabels, ClearLabelsKeepTheirPlaces) {
  std::vector<FluidLine> lines;
  std::vector<FluidLabel> labels;
  add_interval(0, 2.0, 4.0, 3.0, 3.2, 3.6, lines, labels);
  const std::vector<FluidLabel> placed = placed_fluid_labels(labels, lines, kLeft, kRight, kHeight);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(placed[i].at.x, labels[i].at.x);
    EXPECT_EQ(placed[i].at.y, labels[i].at.y);
    EXPECT_EQ(placed[i].style.size_pt, 8.0);
  }
}

TEST(FluidLabels, CrowdedLabelsMoveInsideTheTrackClearOfEachOther) {
  const struct {
    const char* label;
    double pore_x, min_x, max_x;
  } cases[] = {
      {"pore pressure at the left edge", 2.05, 2.2, 2.5},
      {"a high-pressure window at the right edge", 4.3, 4.5, 4.95},
      {"pore pressure above the window's minimum", 3.6, 3.4, 3.7},
      {"everything within a millimetre", 3.0, 3.05, 3.1},
  };
  for (const auto& c : cases) {
    std::vector<FluidLine> lines;
    std::vector<FluidLabel> labels;
    add_interval(0, 2.0, 3.0, c.pore_x, c.min_x, c.max_x, lines, labels);
    // A thin interval just below, crowding the same place.
    add_interval(1, 3.0, 3.4, c.pore_x, c.min_x, c.max_x, lines, labels);
    expect_clear(placed_fluid_labels(labels, lines, kLeft, kRight, kHeight), lines, c.label);
  }
}

// A thin interval crowded across its whole width: at the smallest size its
// label stands above or below it, clear, with a leader back to its line.
TEST(FluidLabels, ALabelBeyondItsIntervalHasALeaderToItsLine) {
  std::vector<FluidLine> lines;
  // Another interval's lines fill the crowded one's depths across the track.
  for (double x = 2.05; x < 5.0; x += 0.2) lines.push_back({x, 4.9, 5.1, {9, FluidInk::window}});
  lines.push_back({3.0, 4.9, 5.1, {0, FluidInk::pore_pressure}});
  std::vector<FluidLabel> labels{{"1.25", {2.9, 5.0}, label_style(HorizontalAlignment::right),
                                  {0, FluidInk::pore_pressure}, 4.9, 5.1, 3.0}};
  const std::vector<FluidLabel> placed = placed_fluid_labels(labels, lines, kLeft, kRight, kHeight);
  ASSERT_EQ(placed.size(), 1u);
  ASSERT_TRUE(placed[0].leader);
  EXPECT_EQ(placed[0].style.size_pt, kSmallestFluidLabelPt);
  const TextBox box = text_box_at(placed[0].at, placed[0].text, placed[0].style);
  EXPECT_TRUE(box.bottom <= 4.9 || box.top >= 5.1) << "beyond its interval";
  EXPECT_EQ(placed[0].leader->second.x, 3.0) << "to its own line";
  EXPECT_TRUE(placed[0].leader->second.y == 4.9 || placed[0].leader->second.y == 5.1);
  expect_clear(placed, lines, "beyond the interval");
}

// No place anywhere: the label stays at its usual place, pulled inside the
// track, at its size; it is never left out.
TEST(FluidLabels, ALabelWithNoClearPlaceStaysInsideTheTrack) {
  std::vector<FluidLine> lines;
  for (double x = 2.05; x < 5.0; x += 0.05) lines.push_back({x, 0.0, kHeight, {9, FluidInk::window}});
  std::vector<FluidLabel> labels{{"1.25", {2.05, 5.0}, label_style(HorizontalAlignment::right),
                                  {0, FluidInk::pore_pressure}, 4.0, 6.0}};
  const std::vector<FluidLabel> placed = placed_fluid_labels(labels, lines, kLeft, kRight, kHeight);
  ASSERT_EQ(placed.size(), 1u);
  const TextBox box = text_box_at(placed[0].at, placed[0].text, placed[0].style);
  EXPECT_NEAR(box.left, kLeft + kFluidLabelClearanceCm, 1e-9);
  EXPECT_EQ(placed[0].at.y, 5.0);
  EXPECT_EQ(placed[0].style.size_pt, 8.0);
}

}  // namespace
}  // namespace well
