#include "common/errors.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

const std::string kTopColumn = "映射顶部_cm";
const std::string kBottomColumn = "映射底部_cm";
const std::string kNoteColumn = "备注_in";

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
std::optional<std::string> legend_depth_text(const PlotTable& deviation, const std::string& parameter) {
  const auto row = deviation.find_row(kParameterNameColumn, parameter);
  if (!row) return std::nullopt;
  const std::string& cell = deviation.text(*row, kMetreValueColumn);
  if (is_missing_cell(cell)) return std::nullopt;
  return cell;
}

}  // namespace

void StratigraphyPlotter::draw_hole_and_casing_notes(Figure& ax, const PlotTable& hole_sections,
                                                     const PlotTable& casing_sections, double /*track_height_cm*/,
                                                     double a_y, double kickoff_depth) const {
  const double track_left = layer_width_cm + drilling_fluid_width_cm;
  const double track_width = trajectory_width_cm;
  // The notes are placed about a centre line that follows the well type,
  // not always the drawn centre line: an ordinary deviated well keeps its
  // hole notes where a straight well has them.
  const double hole_centre = track_left + (is_horizontal_well ? track_width / 3.0 : track_width / 2.0);
  const double casing_centre =
      track_left + (is_horizontal_well || well_type == kDeviatedWell ? track_width / 3.0 : track_width / 2.0);
  const double hole_note_x = track_left + (hole_centre - track_left) / 2.0;
  const double casing_note_x = casing_centre + (track_left + track_width - casing_centre) / 2.0;

  if (legend_switch(kHoleLegend) && !hole_sections.empty()) {
    hole_sections.require_columns({kTopColumn, kBottomColumn, kNoteColumn});
    const PlotTable holes = hole_sections.sorted_by(kTopColumn);
    for (std::size_t row = 0; row < holes.row_count(); ++row) {
      const double top = holes.number(row, kTopColumn);
      const double bottom = holes.number(row, kBottomColumn);
      ax.add_text({hole_note_x, note_depth(top, bottom)}, "井筒: " + holes.text(row, kNoteColumn),
                  note_style(kGray));
    }
  }

  if (legend_switch(kCasingLegend) && !casing_sections.empty()) {
    casing_sections.require_columns({kTopColumn, kBottomColumn, kNoteColumn});
    const PlotTable casings = casing_sections.sorted_by(kTopColumn);
    // The same order and colours as the casing drawing, so each note wears
    // the colour of its string.
    const std::vector<Color> casing_colors = get_casing_colors(casings.row_count());
    if (casing_colors.size() < casings.row_count()) throw WellError("套管颜色数量少于套管数量，无法标注套管");
    for (std::size_t row = 0; row < casings.row_count(); ++row) {
      const double top = casings.number(row, kTopColumn);
      const double bottom = casings.number(row, kBottomColumn);
      // A string reaching below A is labelled where the well leaves the
      // vertical: at A, or at the kickoff point when the path turns flat.
      double y = note_depth(top, bottom);
      if (bottom > a_y) y = is_horizontal_well ? kickoff_depth : a_y;
      ax.add_text({casing_note_x, y}, "套管: " + casings.text(row, kNoteColumn), note_style(casing_colors[row]));
    }
  }
}

void StratigraphyPlotter::draw_depth_legend(Figure& ax, const PlotTable& deviation, double track_height_cm) const {
  if (deviation.empty()) return;
  deviation.require_columns({kParameterNameColumn, kMetreValueColumn});

  const double track_left = layer_width_cm + drilling_fluid_width_cm;
  const double track_width = trajectory_width_cm;
  const double centre =
      track_left + (is_horizontal_well || well_type == kDeviatedWell ? track_width / 3.0 : track_width / 2.0);
  const double legend_x = track_left + (centre - track_left) / 2.0 + 0.5;

  double y = track_height_cm - 0.5;
  const auto write_line = [&](const std::string& text, const Color& color) {
    ax.add_text({legend_x, y}, text,
                TextStyle{.size_pt = 9.0,
                          .weight = FontWeight::bold,
                          .color = color,
                          .h_align = HorizontalAlignment::right,
                          .v_align = VerticalAlignment::center});
    y -= 0.3;
  };

  if (legend_switch(kTargetPointsLegend)) {
    if (const auto b_depth = legend_depth_text(deviation, "目标点B深度")) write_line("B: " + *b_depth + "m", kRed);
    if (const auto a_depth = legend_depth_text(deviation, "目标点A深度")) write_line("A: " + *a_depth + "m", kRed);
  }
  if (legend_switch(kKickoffLegend)) {
    if (const auto kickoff = legend_depth_text(deviation, "真实造斜点深度")) {
      if (is_side_tracking) {
        write_line("侧钻点: " + *kickoff + "m", colors::black);
      } else {
        write_line("造斜点: " + *kickoff + "m", kBlue);
      }
    }
  }
}

}  // namespace well
