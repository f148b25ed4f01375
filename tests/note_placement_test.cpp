#include "well_structure_plot/note_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace well {
namespace {

constexpr double kRow = 0.05;  // the rows' height

std::vector<PlotPoint> rectangle(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// A hole 2 cm wide drawn straight down from 0 to 10 cm about x = 5.
Outlines vertical_hole() { return {rectangle(4.0, 0.0, 6.0, 10.0)}; }

TEST(CoveredRows, KeepWhatIsDrawnRowByRowGrownByTheRoomAsked) {
  CoveredRows rows(0.0, 10.0, 0.1);
  rows.add_line({{2.0, 1.0}, {2.0, 3.0}}, 0.1);              // a wall
  rows.add_outline(rectangle(4.0, 2.0, 6.0, 4.0), 0.1);      // a hole and all inside it
  rows.add_line({{1.0, 6.0}, {3.0, 8.0}}, 0.0);              // a slanted path
  const std::vector<Span> at_two = rows.covered(2.5, 2.6);
  ASSERT_EQ(at_two.size(), 2u);
  EXPECT_DOUBLE_EQ(at_two[0].from, 1.9);
  EXPECT_DOUBLE_EQ(at_two[0].to, 2.1);
  EXPECT_DOUBLE_EQ(at_two[1].from, 3.9);  // the outline is filled, not two walls
  EXPECT_DOUBLE_EQ(at_two[1].to, 6.1);
  // The slanted line covers, in a row, the x it takes between the row's depths.
  const std::vector<Span> at_seven = rows.covered(7.0, 7.0);
  ASSERT_EQ(at_seven.size(), 1u);
  EXPECT_NEAR(at_seven[0].from, 2.0, 1e-9);
  EXPECT_NEAR(at_seven[0].to, 2.0 + kRow, 1e-9);
  // Spans that meet merge; nothing is kept outside the rows.
  rows.add_line({{2.1, 2.0}, {3.95, 2.0}}, 0.0);
  EXPECT_EQ(rows.covered(2.0, 2.0).size(), 1u);
  rows.add_line({{0.0, -5.0}, {9.0, -5.0}}, 0.0);
  EXPECT_TRUE(rows.covered(0.0, 0.0).empty());

  EXPECT_TRUE(rows.covers({3.0, 2.5, 4.0, 2.7}));
  EXPECT_FALSE(rows.covers({2.2, 2.5, 3.8, 2.7}));
  EXPECT_FALSE(rows.covers({7.0, 0.0, 9.0, 10.0}));
}

TEST(CoveredRows, NearestPointsOfABoxAndWhatIsCovered) {
  CoveredRows rows(0.0, 10.0, 0.0);
  for (const auto& outline : vertical_hole()) rows.add_outline(outline, 0.0);
  const auto beside = rows.nearest_to({1.0, 3.0, 3.5, 3.3}, 2.0);
  ASSERT_TRUE(beside.has_value());
  EXPECT_NEAR(beside->distance_cm, 0.5, 1e-9);
  EXPECT_NEAR(beside->on_box.x, 3.5, 1e-9);
  EXPECT_NEAR(beside->on_cover.x, 4.0, 1e-9);
  EXPECT_NEAR(beside->on_box.y, beside->on_cover.y, 1e-9);  // straight across
  EXPECT_FALSE(rows.nearest_to({8.5, 3.0, 11.0, 3.3}, 2.0).has_value());
}

// A placer over a track from x = 1 with the vertical hole drawn in it.
NotePlacer placer_over_the_hole() {
  CoveredRows drawing(0.0, 10.0, 0.05);
  for (const auto& outline : vertical_hole()) drawing.add_outline(outline, 0.05);
  return NotePlacer(std::move(drawing), 1.0, 0.0, 10.0);
}

TEST(NotePlacer, ANoteStaysWhereItIsClearAndNearItsItem) {
  const NotePlacer placer = placer_over_the_hole();
  EXPECT_TRUE(placer.may_stay({6.5, 3.0, 9.0, 3.3}, vertical_hole()));
  EXPECT_FALSE(placer.may_stay({3.0, 3.0, 5.5, 3.3}, vertical_hole())) << "over the hole";
  EXPECT_FALSE(placer.may_stay({0.5, 3.0, 3.0, 3.3}, vertical_hole())) << "across the track's left frame line";
  EXPECT_FALSE(placer.may_stay({10.5, 3.0, 13.0, 3.3}, vertical_hole())) << "4.5 cm from its hole";
}

TEST(NotePlacer, ANoteOverItsItemMovesToTheNearestClearPlaceOnItsSideWithALeader) {
  NotePlacer placer = placer_over_the_hole();
  const TextBox over_the_wall{3.0, 3.0, 5.0, 3.3};
  const auto left = placer.nearest_clear_place(over_the_wall, vertical_hole(), NoteSide::left);
  ASSERT_TRUE(left.has_value());
  EXPECT_DOUBLE_EQ(left->dy_cm, 0.0);
  EXPECT_NEAR(3.0 + left->dx_cm + 2.0, 4.0 - 0.05, 1e-9) << "its right side a little left of the wall";
  ASSERT_TRUE(left->leader.has_value());
  EXPECT_NEAR(left->leader->to.x, 4.0, 1e-9);
  EXPECT_NEAR(left->leader->from.x, 3.95, 1e-9);

  // A right-hand note goes right of the hole, though the left is as near.
  const auto right = placer.nearest_clear_place(over_the_wall, vertical_hole(), NoteSide::right);
  ASSERT_TRUE(right.has_value());
  EXPECT_NEAR(3.0 + right->dx_cm, 6.05, 1e-9);

  // With the left side taken by another note, the left-hand note moves
  // along the hole, clear of it, rather than to the other side.
  placer.keep_clear({1.05, 2.9, 3.95, 3.4});
  const auto along = placer.nearest_clear_place(over_the_wall, vertical_hole(), NoteSide::left);
  ASSERT_TRUE(along.has_value());
  EXPECT_GE(3.0 + along->dy_cm, 3.4 + 0.05 - 1e-9);
  EXPECT_LE(5.0 + along->dx_cm, 4.0) << "still left of the hole";
}

TEST(NotePlacer, LeadersRunThroughNoNoteAndLaterNotesKeepClearOfThem) {
  NotePlacer placer = placer_over_the_hole();
  // A column of notes kept left of the wall, taller than the search reaches.
  const TextBox small_note{3.2, 0.9, 3.9, 5.4};
  placer.keep_clear(small_note);
  const auto place = placer.nearest_clear_place({3.0, 3.0, 5.0, 3.3}, vertical_hole(), NoteSide::left);
  ASSERT_TRUE(place.has_value() && place->leader.has_value());
  const Leader leader = *place->leader;
  const bool through_the_small_note = std::min(leader.from.y, leader.to.y) < small_note.bottom &&
                                      std::max(leader.from.y, leader.to.y) > small_note.top &&
                                      std::min(leader.from.x, leader.to.x) < small_note.right &&
                                      std::max(leader.from.x, leader.to.x) > small_note.left;
  EXPECT_FALSE(through_the_small_note) << "leader (" << leader.from.x << ", " << leader.from.y << ")";

  // A leader drawn is in the way of the next note like the drawing is.
  placer.add_leader({{2.0, 6.15}, {4.0, 6.15}});
  EXPECT_FALSE(placer.may_stay({1.5, 6.0, 3.5, 6.3}, vertical_hole()));
}

TEST(NotePlacer, NoPlaceWhenNothingNearItsItemIsClear) {
  // The drawing fills the track from its left frame line to 6 cm right of the hole.
  CoveredRows drawing(0.0, 10.0, 0.05);
  drawing.add_outline(rectangle(1.0, 0.0, 12.0, 10.0), 0.05);
  const NotePlacer placer(std::move(drawing), 1.0, 0.0, 10.0);
  EXPECT_FALSE(placer.nearest_clear_place({3.0, 3.0, 5.0, 3.3}, vertical_hole(), NoteSide::left).has_value());
}

}  // namespace
}  // namespace well
