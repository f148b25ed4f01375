#pragma once
// Texts of the trajectory track: a note beside each hole section and each
// casing string, and the depth legend of B, A and the kickoff (or
// side-track) point at the foot of the track. Each group has its legend switch.
#include <optional>
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "model/deviation_table.h"
#include "model/mapped_well.h"
#include "well_structure_plot/note_placement.h"
#include "well_structure_plot/plot_layout.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// A text with where and how it is written; a note moved from its usual
// place has a leader line to what it names.
struct PlacedText {
  PlotPoint at;
  std::string text;
  TextStyle style;
  std::optional<Leader> leader = std::nullopt;
};

TextBox text_box(const PlacedText& text);

// The width of a note's leader line.
inline constexpr double kLeaderWidthPt = 0.5;

// Where the notes may stand: between two depths of the track, clear of the
// texts given (the depth legend) and, when given, of what the trajectory
// track drew (then each note stands beside its section or string, in clear
// space, moved there with a leader line when its usual place is not clear).
struct NoteBounds {
  double top_cm = 0.0;
  double bottom_cm = 0.0;
  std::vector<PlacedText> keep_clear;
  const std::vector<DrawnItem>* drawn = nullptr;
};

// "井筒: {note}" in gray left of the centre line and "套管: {note}" in the
// string's colour right of it, in order of mapped top, each at the depth
// where its section or string is drawn: a hole section at the point of 0.6
// of its drawn depth range, a casing string likewise, or, when it reaches
// below A, where the well leaves the vertical (at A, or at the kickoff point
// when the path turns flat), held to the depths the string is drawn over.
// Notes then move apart as little as they must so that none covers another
// or a text to keep clear, and all stay within the bounds; with the track's
// drawing given, a note that would cover it, or stand far from what it
// names, moves to the nearest clear place beside it. Returns the right end
// of the notes' boxes, nothing when no note is written.
std::optional<double> draw_hole_and_casing_notes(Figure& figure, const PlotLayout& layout,
                                                 const std::vector<BoreInterval>& hole_sections,
                                                 const std::vector<BoreInterval>& casing_sections,
                                                 const PlannedPath& geometry, const NoteBounds& bounds);

// The same notes placed but not drawn, so the frame can be sized to hold them.
std::vector<PlacedText> placed_hole_and_casing_notes(const PlotLayout& layout,
                                                     const std::vector<BoreInterval>& hole_sections,
                                                     const std::vector<BoreInterval>& casing_sections,
                                                     const PlannedPath& geometry, const NoteBounds& bounds);
// The right end of the texts' boxes; nothing for no texts.
std::optional<double> right_end(const std::vector<PlacedText>& texts);
// The leader lines first, thin and in each note's colour, then the texts.
void draw_texts(Figure& figure, const std::vector<PlacedText>& texts);

// From `foot_cm` upward (the foot of the track, or higher when the well ends
// far above it), the metre values of the deviation table as written:
// "B: ", "A: " (targetPointsLegend), then "造斜点: " or "侧钻点: "
// (kickoffLegend); a point without a metre value is left out.
std::vector<PlacedText> depth_legend_lines(const PlotLayout& layout, const DeviationTable& deviation, double foot_cm);
void draw_depth_legend(Figure& figure, const PlotLayout& layout, const DeviationTable& deviation, double foot_cm);

}  // namespace well
