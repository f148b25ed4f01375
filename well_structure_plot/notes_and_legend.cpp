#include "well_structure_plot/notes_and_legend.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "common/number_format.h"
#include "drawing/coordinates.h"
#include "drawing/text_layout.h"
#include "model/true_path.h"
#include "well_structure_plot/casing_drawing.h"
#include "well_structure_plot/messages.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

namespace msg = plot_messages;

constexpr Color kGray{0x80, 0x80, 0x80};
constexpr Color kRed{0xFF, 0x00, 0x00};
constexpr Color kBlue{0x00, 0x00, 0xFF};

// Notes sit a little below the middle of what they name.
constexpr double kNoteShare = 0.6;
// Space kept between two notes, and between a note and a text kept clear.
constexpr double kNoteGapCm = 0.05;
// Space kept between the track's left frame line and the depth legend.
constexpr double kLegendInsetCm = 0.1;

TextStyle note_style(const Color& color) {
  return TextStyle{.size_pt = 8.0,
                   .weight = FontWeight::bold,
                   .color = color,
                   .h_align = HorizontalAlignment::left,
                   .v_align = VerticalAlignment::center};
}

// The deviation table's metre value of one parameter; nothing without one.
std::optional<double> legend_depth_of(const DeviationTable& deviation, const DeviationParameter& parameter) {
  const DeviationRow* row = deviation.row_of(parameter);
  return row ? row->value_m : std::nullopt;
}

// The text of one legend line. The plain style writes the depth as the
// table does; the report style gives measured depth, true vertical depth and
// displacement along the path in metres, one decimal each (the measured
// depth alone when the document gives no path).
std::string legend_text(const std::string& point, double md_m, DiagramStyle style,
                        const std::optional<TruePath>& path) {
  if (style == DiagramStyle::plain) return msg::legend_depth(point, deviation_cell(md_m));
  const std::string md = format_fixed(md_m, 1);
  if (!path) return msg::legend_measured_depth(point, md);
  const TrueStation station = path->at(md_m);
  return msg::legend_true_depths(point, md, format_fixed(station.tvd_m, 1), format_fixed(station.displacement_m, 1));
}

// The measured depths a section or string is drawn over; where it lies
// wholly beyond the path's end, that end.
BoreSection drawn_range(const PlannedPath& geometry, const BoreSection& section) {
  const PathStretches stretches = stretches_along_path(geometry, section);
  const auto bottom = stretches.drawn_bottom();
  if (!bottom) {
    const double end = path_end_depth(geometry);
    return {end, end, section.width};
  }
  const double top = stretches.vertical ? stretches.vertical->top
                     : stretches.arc    ? stretches.arc->top
                                        : stretches.straight->top;
  return {top, *bottom, section.width};
}

double drawn_y(const PlannedPath& geometry, double measured_depth) {
  return station_at_measured_depth(geometry, measured_depth).point.y_cm;
}

double note_y(const PlannedPath& geometry, const BoreSection& drawn) {
  return drawn_y(geometry, drawn.top + kNoteShare * (drawn.bottom - drawn.top));
}

// A note, where it would stand if nothing were in its way, and what it
// names as drawn (when the drawing is to be kept clear).
struct Note {
  PlacedText text;
  TextBox box;  // at the wanted place
  Outlines item;
  NoteSide side = NoteSide::left;
};

// What the section or string covers along the path; nothing when the
// drawing is not kept clear.
Outlines item_of(const BoreInterval& interval, const PlannedPath& geometry, bool wanted) {
  if (!wanted) return {};
  return bore_outlines(geometry, bore_section_of(interval));
}

std::vector<Note> hole_notes(const PlotLayout& layout, const std::vector<BoreInterval>& hole_sections,
                             const PlannedPath& geometry, bool with_items) {
  // The hole notes are placed about a centre line that follows the drawn
  // shape, not the well type: an ordinary deviated well keeps its hole notes
  // where a straight well has them.
  const double left = layout.trajectory_left_cm();
  const double centre = left + layout.trajectory_width_cm / (layout.is_horizontal_well ? 3.0 : 2.0);
  const double x = left + (centre - left) / 2.0;
  std::vector<Note> notes;
  for (const BoreInterval& hole : in_drawing_order(hole_sections)) {
    const double y = note_y(geometry, drawn_range(geometry, bore_section_of(hole)));
    notes.push_back({{{x, y}, msg::hole_note(hole.note_in), note_style(kGray)},
                     {},
                     item_of(hole, geometry, with_items),
                     NoteSide::left});
  }
  return notes;
}

std::vector<Note> casing_notes(const PlotLayout& layout, const std::vector<BoreInterval>& casing_sections,
                               const PlannedPath& geometry, bool with_items) {
  const double centre = layout.centre_line_x_cm();
  const double x = centre + (layout.tracks_width_cm() - centre) / 2.0;
  const std::vector<BoreInterval> casings = in_drawing_order(casing_sections);
  // The same order and colours as the casing drawing, so each note wears
  // the colour of its string.
  const std::vector<Color> casing_colors = get_casing_colors(casings.size());
  std::vector<Note> notes;
  for (std::size_t row = 0; row < casings.size(); ++row) {
    const BoreSection string = bore_section_of(casings[row]);
    const BoreSection drawn = drawn_range(geometry, string);
    double y = note_y(geometry, drawn);
    // A string reaching below A is labelled where the well leaves the
    // vertical: at A, or at the kickoff point when the path turns flat;
    // always within the depths the string is drawn over.
    if (string.bottom > geometry.depths.a_cm) {
      const double leaves_vertical = layout.is_horizontal_well ? geometry.kickoff.y_cm : geometry.a.y_cm;
      const double y_top = drawn_y(geometry, drawn.top);
      const double y_bottom = drawn_y(geometry, drawn.bottom);
      y = std::clamp(leaves_vertical, std::min(y_top, y_bottom), std::max(y_top, y_bottom));
    }
    notes.push_back({{{x, y}, msg::casing_note(casings[row].note_in, casings[row].cementTop_m), note_style(casing_colors[row])},
                     {},
                     item_of(casings[row], geometry, with_items),
                     NoteSide::right});
  }
  return notes;
}

bool overlap(double a_from, double a_to, double b_from, double b_to) { return a_from < b_to && b_from < a_to; }

// Notes of one column stacked from the top: each as near its wanted depth as
// the notes above it and the column's limits allow. When they cannot all fit
// without touching, they share the room evenly.
void stack(std::vector<Note*>& column, double top_limit, double bottom_limit) {
  std::stable_sort(column.begin(), column.end(), [](const Note* a, const Note* b) { return a->text.at.y < b->text.at.y; });
  const auto half = [](const Note* note) { return (note->box.bottom - note->box.top) / 2.0; };
  // Centre of the box relative to the anchor (the box is centred on it for
  // vertically centred notes, but need not be).
  const auto lift = [&](const Note* note) { return (note->box.top + note->box.bottom) / 2.0 - note->text.at.y; };
  std::vector<double> wanted;
  for (const Note* note : column) wanted.push_back(note->text.at.y + lift(note));
  std::vector<double> centres = wanted;
  for (std::size_t i = 0; i < column.size(); ++i) {
    double lowest = bottom_limit - half(column[i]);
    double highest = top_limit + half(column[i]);
    centres[i] = std::clamp(centres[i], highest, std::max(highest, lowest));
    if (i > 0) centres[i] = std::max(centres[i], centres[i - 1] + half(column[i - 1]) + kNoteGapCm + half(column[i]));
  }
  for (std::size_t i = column.size(); i-- > 0;) {
    double lowest = bottom_limit - half(column[i]);
    if (i + 1 < column.size()) {
      lowest = std::min(lowest, centres[i + 1] - half(column[i + 1]) - kNoteGapCm - half(column[i]));
    }
    centres[i] = std::min(centres[i], lowest);
  }
  if (!column.empty() && centres.front() - half(column.front()) < top_limit) {
    // Too many to fit apart: spread them evenly over the room.
    const double first = top_limit + half(column.front());
    const double last = std::max(first, bottom_limit - half(column.back()));
    for (std::size_t i = 0; i < column.size(); ++i) {
      const double share = column.size() == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(column.size() - 1);
      centres[i] = first + share * (last - first);
    }
  }
  // A note that keeps its place keeps its anchor exactly.
  for (std::size_t i = 0; i < column.size(); ++i) {
    if (centres[i] == wanted[i]) continue;
    const double shift = centres[i] - wanted[i];
    column[i]->text.at.y += shift;
    column[i]->box = shifted(column[i]->box, 0.0, shift);
  }
}

// Notes in columns: those whose boxes share a stretch across stand in one
// column. A column that shares a stretch across with a text to keep clear
// ends above that text.
void place(std::vector<Note>& notes, const NoteBounds& bounds) {
  std::vector<std::size_t> order(notes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return notes[a].box.left < notes[b].box.left; });
  std::vector<TextBox> keep_clear;
  for (const PlacedText& text : bounds.keep_clear) keep_clear.push_back(text_box(text));
  std::size_t first = 0;
  while (first < order.size()) {
    double right = notes[order[first]].box.right;
    std::size_t end = first + 1;
    while (end < order.size() && notes[order[end]].box.left < right) right = std::max(right, notes[order[end++]].box.right);
    const double left = notes[order[first]].box.left;
    double bottom_limit = bounds.bottom_cm;
    for (const TextBox& clear : keep_clear) {
      if (overlap(left, right, clear.left, clear.right)) bottom_limit = std::min(bottom_limit, clear.top - kNoteGapCm);
    }
    std::vector<Note*> column;
    for (std::size_t i = first; i < end; ++i) column.push_back(&notes[order[i]]);
    stack(column, bounds.top_cm, std::max(bounds.top_cm, bottom_limit));
    first = end;
  }
}

// Room kept between a note and anything the track drew.
constexpr double kClearanceCm = 0.05;

// What the trajectory track drew, the holes and strings with all inside
// their walls.
CoveredRows covered_by_the_drawing(const NoteBounds& bounds, const PlannedPath& geometry,
                                   const std::vector<BoreInterval>& hole_sections,
                                   const std::vector<BoreInterval>& casing_sections) {
  CoveredRows drawing(bounds.top_cm, bounds.bottom_cm, kClearanceCm);
  drawing.add_items(*bounds.drawn);
  for (const auto* bores : {&hole_sections, &casing_sections}) {
    for (const BoreSection& section : bore_sections(*bores)) {
      for (const auto& outline : bore_outlines(geometry, section)) drawing.add_outline(outline, kClearanceCm);
    }
  }
  return drawing;
}

// Notes whose place covers the drawing, or lies far from what they name,
// move to the nearest clear place beside it, one after another in order,
// each keeping clear of those placed before; a note with no clear place
// near stays where it was.
void keep_clear_of_the_drawing(std::vector<Note>& notes, CoveredRows drawing, const PlotLayout& layout,
                               const NoteBounds& bounds) {
  NotePlacer placer(std::move(drawing), layout.trajectory_left_cm(), bounds.top_cm, bounds.bottom_cm);
  for (const PlacedText& text : bounds.keep_clear) placer.keep_clear(text_box(text));
  std::vector<Note*> to_move;
  std::vector<Note*> staying;
  for (Note& note : notes) {
    if (placer.may_stay(note.box, note.item)) {
      placer.keep_clear(note.box);
      staying.push_back(&note);
    } else {
      to_move.push_back(&note);
    }
  }
  // A note that stays far from its item, or nearer another of its kind
  // (on its side of the well), points to it.
  std::vector<NamedItem> items_left;
  std::vector<NamedItem> items_right;
  for (const Note& note : notes) (note.side == NoteSide::left ? items_left : items_right).push_back(named_item(note.item));
  for (Note* note : staying) {
    note->text.leader =
        placer.leader_if_far(note->box, note->item, note->side == NoteSide::left ? items_left : items_right);
    if (note->text.leader) placer.add_leader(*note->text.leader);
  }
  for (Note* note : to_move) {
    if (const auto place = placer.nearest_clear_place(note->box, note->item, note->side)) {
      note->text.at = {note->text.at.x + place->dx_cm, note->text.at.y + place->dy_cm};
      note->box = shifted(note->box, place->dx_cm, place->dy_cm);
      note->text.leader = place->leader;
      if (place->leader) placer.add_leader(*place->leader);
    }
    placer.keep_clear(note->box);
  }
}

// The legend's lines moved right together, as little as needed, so that the
// longest starts inside the track rather than across its left frame line.
void keep_inside_the_track(std::vector<PlacedText>& lines, double track_left_cm) {
  double leftmost = track_left_cm + kLegendInsetCm;
  for (const PlacedText& line : lines) leftmost = std::min(leftmost, text_box(line).left);
  const double shift = track_left_cm + kLegendInsetCm - leftmost;
  for (PlacedText& line : lines) line.at.x += shift;
}

}  // namespace

TextBox text_box(const PlacedText& text) { return text_box_at(text.at, text.text, text.style); }

std::vector<PlacedText> placed_hole_and_casing_notes(const PlotLayout& layout,
                                                     const std::vector<BoreInterval>& hole_sections,
                                                     const std::vector<BoreInterval>& casing_sections,
                                                     const PlannedPath& geometry, const NoteBounds& bounds) {
  const bool keep_drawing_clear = bounds.drawn != nullptr;
  std::vector<Note> notes;
  if (layout.legend.hole && !hole_sections.empty()) notes = hole_notes(layout, hole_sections, geometry, keep_drawing_clear);
  if (layout.legend.casing && !casing_sections.empty()) {
    for (Note& note : casing_notes(layout, casing_sections, geometry, keep_drawing_clear)) notes.push_back(std::move(note));
  }
  for (Note& note : notes) note.box = text_box(note.text);
  place(notes, bounds);
  if (keep_drawing_clear && !notes.empty()) {
    keep_clear_of_the_drawing(notes, covered_by_the_drawing(bounds, geometry, hole_sections, casing_sections), layout,
                              bounds);
  }
  std::vector<PlacedText> placed;
  placed.reserve(notes.size());
  for (Note& note : notes) placed.push_back(std::move(note.text));
  return placed;
}

std::optional<double> right_end(const std::vector<PlacedText>& texts) {
  std::optional<double> right;
  for (const PlacedText& text : texts) {
    const double box_right = text_box(text).right;
    right = std::max(right.value_or(box_right), box_right);
  }
  return right;
}

void draw_texts(Figure& figure, const std::vector<PlacedText>& texts) {
  for (const PlacedText& text : texts) {
    if (text.leader) {
      figure.add_line({text.leader->from, text.leader->to}, LineStyle{.color = text.style.color, .width_pt = kLeaderWidthPt});
    }
  }
  for (const PlacedText& text : texts) figure.add_text(text.at, text.text, text.style);
}

std::optional<double> draw_hole_and_casing_notes(Figure& figure, const PlotLayout& layout,
                                                 const std::vector<BoreInterval>& hole_sections,
                                                 const std::vector<BoreInterval>& casing_sections,
                                                 const PlannedPath& geometry, const NoteBounds& bounds) {
  const std::vector<PlacedText> notes =
      placed_hole_and_casing_notes(layout, hole_sections, casing_sections, geometry, bounds);
  draw_texts(figure, notes);
  return right_end(notes);
}

std::vector<PlacedText> depth_legend_lines(const PlotLayout& layout, const DeviationTable& deviation, double foot_cm) {
  std::vector<PlacedText> lines;
  if (deviation.rows.empty()) return lines;

  const double left = layout.trajectory_left_cm();
  const double x = left + (layout.centre_line_x_cm() - left) / 2.0 + 0.5;
  double y = foot_cm - 0.5;
  const auto add_line = [&](const std::string& text, const Color& color) {
    lines.push_back({{x, y},
                     text,
                     TextStyle{.size_pt = 9.0,
                               .weight = FontWeight::bold,
                               .color = color,
                               .h_align = HorizontalAlignment::right,
                               .v_align = VerticalAlignment::center}});
    y -= 0.3;
  };

  const std::optional<TruePath> path = layout.style == DiagramStyle::report ? layout.true_path : std::nullopt;
  const auto text = [&](const std::string& point, double md_m) {
    return legend_text(point, md_m, layout.style, path);
  };
  if (layout.legend.target_points) {
    if (const auto b = legend_depth_of(deviation, deviation::kTargetB)) add_line(text("B", *b), kRed);
    if (const auto a = legend_depth_of(deviation, deviation::kTargetA)) add_line(text("A", *a), kRed);
  }
  if (layout.legend.kickoff) {
    if (const auto kickoff = legend_depth_of(deviation, deviation::kRealKickoff)) {
      if (layout.is_side_tracking) {
        add_line(text(msg::kSideTrackingPoint, *kickoff), colors::black);
      } else {
        add_line(text(msg::kKickoffPoint, *kickoff), kBlue);
      }
    }
  }
  keep_inside_the_track(lines, left);
  return lines;
}

void draw_depth_legend(Figure& figure, const PlotLayout& layout, const DeviationTable& deviation, double foot_cm) {
  for (const PlacedText& line : depth_legend_lines(layout, deviation, foot_cm)) {
    figure.add_text(line.at, line.text, line.style);
  }
}

}  // namespace well
