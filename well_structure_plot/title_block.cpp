/*
 * Adds the report style's heading to a figure that already holds the tracks. dress_for_report
 * first raises the figure's top edge, then fills the gained band with the title block and the
 * fluid key, and last has the halos and the image title set. Depths run downward from 0 at the
 * tracks' tops, so what stands in the band has a negative y.
 */
#include "well_structure_plot/title_block.h"

#include "common/number_format.h"
#include "drawing/coordinates.h"
#include "model/well_type.h"
#include "well_structure_plot/drilling_fluid_track.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

namespace msg = plot_messages;

// The block's frame, and the middle of each of its lines, from the top.
constexpr double kFrameTopCm = -(kReportHeaderRiseCm - kTopMarginCm);
// With the 3.6 cm header and the 0.15 cm margin the frame runs from -3.45 to -1.7, which makes it
// 1.75 cm high; the three line middles below all fall inside it.
constexpr double kFrameBottomCm = -1.7;
constexpr double kFrameInsetCm = 0.1;
constexpr double kNameY = -3.0;
constexpr double kFactsY = -2.45;
constexpr double kScaleNoteY = -2.0;

TextStyle centred(double size_pt, FontWeight weight) {
  return TextStyle{.size_pt = size_pt,
                   .weight = weight,
                   .h_align = HorizontalAlignment::center,
                   .v_align = VerticalAlignment::center};
}

}  // namespace

void raise_top(Figure& figure, double rise_cm) {
  const DisplayedArea area = figure.displayed_area();
  // y_top falls as the edge goes up: a top at 0 raised by 3.6 becomes -3.6. The height grows by
  // the same length in inches; changing only one of the two would stretch the plot.
  figure.set_displayed_area(area.x_min, area.x_max, area.y_top - rise_cm, area.y_bottom);
  figure.set_size_inches(figure.width_in(), figure.height_in() + rise_cm / kCentimetresPerInch);
}

std::string well_name_of(const PlotLayout& layout) {
  return layout.title_well_name.empty() ? std::string(msg::kUnknownWellName) : layout.title_well_name;
}

void draw_title_block(Figure& figure, const PlotLayout& layout) {
  const DisplayedArea area = figure.displayed_area();
  const double x = (area.x_min + area.x_max) / 2.0;
  figure.add_rectangle({area.x_min + kFrameInsetCm, kFrameTopCm}, area.x_max - area.x_min - 2.0 * kFrameInsetCm,
                       kFrameBottomCm - kFrameTopCm, ShapeStyle{.edge_color = colors::black, .edge_width_pt = 1.0});
  figure.add_text({x, kNameY}, well_name_of(layout), centred(14.0, FontWeight::bold));
  figure.add_text({x, kFactsY},
                  msg::title_facts(chinese_well_type(layout.well_type), format_fixed(layout.total_depth_m, 1),
                                   layout.run_date),
                  centred(9.0, FontWeight::normal));
  figure.add_text({x, kScaleNoteY}, msg::kScaleNote, centred(8.0, FontWeight::normal));
}

void dress_for_report(Figure& figure, const PlotLayout& layout, bool with_fracture_pressure) {
  raise_top(figure, kReportHeaderRiseCm);
  draw_title_block(figure, layout);
  draw_drilling_fluid_key(figure, layout, with_fracture_pressure);
  figure.give_texts_halos();
  figure.set_title(well_name_of(layout));
}

}  // namespace well
