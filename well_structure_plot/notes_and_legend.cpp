#include "well_structure_plot/notes_and_legend.h"

#include <optional>
#include <string>
#include <vector>

#include "well_structure_plot/casing_drawing.h"

namespace well {
namespace {

constexpr Color kGray{0x80, 0x80, 0x80};
constexpr Color kRed{0xFF, 0x00, 0x00};
constexpr Color kBlue{0x00, 0x00, 0xFF};

// Notes sit a little below the middle of their section.
double note_depth(double top, double bottom) { return top + 0.6 * (bottom - top); }

TextStyle note_style(const Color& color) {
  return TextStyle{.size_pt = 8.0,
                   .weight = FontWeight::bold,
                   .color = color,
                   .h_align = HorizontalAlignment::left,
                   .v_align = VerticalAlignment::center};
}

// The deviation table's metre value of one parameter as the file writes it;
// nothing for an empty or null cell.
std::optional<std::string> legend_depth_text(const PlotTable& deviation, const DeviationParameter& parameter) {
  const auto row = deviation.find_row(column::kParameterName, parameter.name);
  if (!row) return std::nullopt;
  const std::string& cell = deviation.text(*row, column::kValue_m);
  if (is_missing_cell(cell)) return std::nullopt;
  return cell;
}

void draw_hole_notes(Figure& figure, const PlotLayout& layout, const PlotTable& hole_sections) {
  // The hole notes are placed about a centre line that follows the drawn
  // shape, not the well type: an ordinary deviated well keeps its hole notes
  // where a straight well has them.
  const double left = layout.trajectory_left_cm();
  const double centre = left + layout.trajectory_width_cm / (layout.is_horizontal_well ? 3.0 : 2.0);
  const double x = left + (centre - left) / 2.0;
  hole_sections.require_columns({column::kMappedTop_cm, column::kMappedBottom_cm, column::kNote_in});
  const PlotTable holes = hole_sections.sorted_by(column::kMappedTop_cm);
  for (std::size_t row = 0; row < holes.row_count(); ++row) {
    const double top = holes.number(row, column::kMappedTop_cm);
    const double bottom = holes.number(row, column::kMappedBottom_cm);
    figure.add_text({x, note_depth(top, bottom)}, "井筒: " + holes.text(row, column::kNote_in), note_style(kGray));
  }
}

void draw_casing_notes(Figure& figure, const PlotLayout& layout, const PlotTable& casing_sections,
                       const TrajectoryGeometry& geometry) {
  const double centre = layout.centre_line_x_cm();
  const double x = centre + (layout.tracks_width_cm() - centre) / 2.0;
  casing_sections.require_columns({column::kMappedTop_cm, column::kMappedBottom_cm, column::kNote_in});
  const PlotTable casings = casing_sections.sorted_by(column::kMappedTop_cm);
  // The same order and colours as the casing drawing, so each note wears
  // the colour of its string.
  const std::vector<Color> casing_colors = get_casing_colors(casings.row_count());
  for (std::size_t row = 0; row < casings.row_count(); ++row) {
    const double top = casings.number(row, column::kMappedTop_cm);
    const double bottom = casings.number(row, column::kMappedBottom_cm);
    // A string reaching below A is labelled where the well leaves the
    // vertical: at A, or at the kickoff point when the path turns flat.
    double y = note_depth(top, bottom);
    if (bottom > geometry.a_y) y = layout.is_horizontal_well ? geometry.kickoff_depth : geometry.a_y;
    figure.add_text({x, y}, "套管: " + casings.text(row, column::kNote_in), note_style(casing_colors[row]));
  }
}

}  // namespace

void draw_hole_and_casing_notes(Figure& figure, const PlotLayout& layout, const PlotTable& hole_sections,
                                const PlotTable& casing_sections, const TrajectoryGeometry& geometry) {
  if (layout.legend.hole && !hole_sections.empty()) draw_hole_notes(figure, layout, hole_sections);
  if (layout.legend.casing && !casing_sections.empty()) draw_casing_notes(figure, layout, casing_sections, geometry);
}

void draw_depth_legend(Figure& figure, const PlotLayout& layout, const PlotTable& deviation, double track_height_cm) {
  if (deviation.empty()) return;
  deviation.require_columns({column::kParameterName, column::kValue_m});

  const double left = layout.trajectory_left_cm();
  const double x = left + (layout.centre_line_x_cm() - left) / 2.0 + 0.5;
  double y = track_height_cm - 0.5;
  const auto write_line = [&](const std::string& text, const Color& color) {
    figure.add_text({x, y}, text,
                    TextStyle{.size_pt = 9.0,
                              .weight = FontWeight::bold,
                              .color = color,
                              .h_align = HorizontalAlignment::right,
                              .v_align = VerticalAlignment::center});
    y -= 0.3;
  };

  if (layout.legend.target_points) {
    if (const auto b = legend_depth_text(deviation, deviation::kTargetB)) write_line("B: " + *b + "m", kRed);
    if (const auto a = legend_depth_text(deviation, deviation::kTargetA)) write_line("A: " + *a + "m", kRed);
  }
  if (layout.legend.kickoff) {
    if (const auto kickoff = legend_depth_text(deviation, deviation::kRealKickoff)) {
      if (layout.is_side_tracking) {
        write_line("侧钻点: " + *kickoff + "m", colors::black);
      } else {
        write_line("造斜点: " + *kickoff + "m", kBlue);
      }
    }
  }
}

}  // namespace well
