#include "well_structure_plot/drilling_fluid_track.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/number_format.h"
#include "model/well_decisions.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

// The track spans 1.0 to 2.2 g/cm³ left to right unless a value needs more;
// it widens by whole steps of 0.1.
constexpr double kScaleMinDensity = 1.0;
constexpr double kScaleMaxDensity = 2.2;
constexpr double kScaleStep = 0.1;
// The scale is cut into this many equal steps, the first whose marks need
// no more than two decimals (a step a whole number of 0.05): both ends
// marked, five marks where they can be.
constexpr int kMarkDivisions[] = {4, 3, 5, 2};
constexpr double kMarkGrain = 0.05;

constexpr Color kRed{0xFF, 0x00, 0x00};
constexpr Color kLightBlue{0xAD, 0xD8, 0xE6};
constexpr Color kFractureNavy{0x00, 0x00, 0x80};
constexpr double kFractureWidthPt = 1.5;
// The fracture pressure's label stands this far below the interval's middle,
// clear of the window's label there.
constexpr double kFractureLabelDropCm = 0.35;

LineStyle solid_line(const Color& color, double width_pt) {
  LineStyle style;
  style.color = color;
  style.width_pt = width_pt;
  return style;
}

// The pore pressure line, and the mud window's band and its two edges: the
// track and its key draw them alike.
void draw_pore_pressure(Figure& figure, double x, double top, double bottom) {
  figure.add_line({{x, top}, {x, bottom}}, solid_line(kRed, 2.0));
}
void draw_fracture_pressure(Figure& figure, PlotPoint from, PlotPoint to) {
  LineStyle style = solid_line(kFractureNavy, kFractureWidthPt);
  style.dash = DashStyle::dashed;
  figure.add_line({from, to}, style);
}
void draw_window(Figure& figure, double min_x, double max_x, double top, double bottom) {
  figure.add_rectangle({min_x, top}, max_x - min_x, bottom - top,
                       ShapeStyle{.fill = kLightBlue, .edge_width_pt = 0.0, .opacity = 0.3});
  figure.add_line({{min_x, top}, {min_x, bottom}}, solid_line(kLightBlue, 1.0));
  figure.add_line({{max_x, top}, {max_x, bottom}}, solid_line(kLightBlue, 1.0));
}

// The key's rows, from the top: where each sample's middle lies.
constexpr double kPoreKeyY = -1.35;
constexpr double kWindowKeyY = -1.0;
constexpr double kKeySampleLeftCm = 0.2;
constexpr double kKeySampleWidthCm = 0.5;
constexpr double kKeySampleHalfHeightCm = 0.12;
constexpr double kKeyTextGapCm = 0.15;
// The caption's foot stands clear of the scale's numbers below it.
constexpr double kCaptionFootY = -0.55;
// The fracture pressure's sample stands right of the pore pressure's key.
constexpr double kFractureKeyLeftCm = 1.95;
constexpr double kFractureKeySampleWidthCm = 0.35;

// The densities of an interval that are drawn: those a fluid can have.
std::vector<double> drawn_densities(const FluidInterval& interval) {
  std::vector<double> values;
  for (double value : {interval.porePressure_gcm3, interval.window_min_gcm3, interval.window_max_gcm3}) {
    if (is_possible_density(value)) values.push_back(value);
  }
  if (const auto& fracture = interval.fracturePressure_gcm3; fracture && is_possible_density(*fracture)) {
    values.push_back(*fracture);
  }
  return values;
}

TextStyle label_style(const Color& color, FontWeight weight, HorizontalAlignment h_align) {
  return TextStyle{.size_pt = 8.0, .weight = weight, .color = color, .h_align = h_align,
                   .v_align = VerticalAlignment::center};
}

// One interval's lines, band and labels; a density no fluid can have is left out.
void draw_interval(Figure& figure, const FluidInterval& interval, const std::function<double(double)>& density_x) {
  const double top = interval.mapped_top_cm;
  const double bottom = interval.mapped_bottom_cm;
  const double middle = (top + bottom) / 2.0;
  const double pore_pressure = interval.porePressure_gcm3;
  const double window_min = interval.window_min_gcm3;
  const double window_max = interval.window_max_gcm3;
  const bool pore_drawn = is_possible_density(pore_pressure);
  const bool window_drawn = is_possible_density(window_min) && is_possible_density(window_max);
  if (pore_drawn) draw_pore_pressure(figure, density_x(pore_pressure), top, bottom);
  if (window_drawn) draw_window(figure, density_x(window_min), density_x(window_max), top, bottom);
  const auto& fracture = interval.fracturePressure_gcm3;
  const bool fracture_drawn = fracture && is_possible_density(*fracture);
  if (fracture_drawn) draw_fracture_pressure(figure, {density_x(*fracture), top}, {density_x(*fracture), bottom});
  if (pore_drawn) {
    figure.add_text({density_x(pore_pressure) - 0.1, middle}, format_shortest(pore_pressure),
                    label_style(kRed, FontWeight::bold, HorizontalAlignment::right));
  }
  if (window_drawn) {
    figure.add_text({density_x(window_min), middle}, format_shortest(window_min) + "-" + format_shortest(window_max),
                    label_style(colors::black, FontWeight::normal, HorizontalAlignment::left));
  }
  if (fracture_drawn) {
    figure.add_text({density_x(*fracture) - 0.1, middle + kFractureLabelDropCm}, format_shortest(*fracture),
                    label_style(kFractureNavy, FontWeight::bold, HorizontalAlignment::right));
  }
}

}  // namespace

DensityScale density_scale_of(const std::vector<FluidInterval>& intervals) {
  DensityScale scale{kScaleMinDensity, kScaleMaxDensity, {}};
  for (const FluidInterval& interval : intervals) {
    for (double value : drawn_densities(interval)) {
      // Whole steps of 0.1 out from the usual ends, rounded so 2.3 stays 2.3.
      scale.min_gcm3 = std::min(scale.min_gcm3, std::floor(value / kScaleStep + 1e-9) * kScaleStep);
      scale.max_gcm3 = std::max(scale.max_gcm3, std::ceil(value / kScaleStep - 1e-9) * kScaleStep);
    }
  }
  scale.min_gcm3 = round_half_even(scale.min_gcm3, 1);
  scale.max_gcm3 = round_half_even(scale.max_gcm3, 1);
  const double span = round_half_even(scale.max_gcm3 - scale.min_gcm3, 1);
  for (int divisions : kMarkDivisions) {
    const double grains = span / divisions / kMarkGrain;
    if (std::fabs(grains - std::round(grains)) > 1e-6) continue;
    for (int k = 0; k <= divisions; ++k) {
      scale.marks.push_back(round_half_even(scale.min_gcm3 + span * k / divisions, 2));
    }
    break;
  }
  return scale;
}

bool gives_fracture_pressure(const std::vector<FluidInterval>& intervals) {
  return std::any_of(intervals.begin(), intervals.end(),
                     [](const FluidInterval& interval) { return interval.fracturePressure_gcm3.has_value(); });
}

void draw_drilling_fluid_design(Figure& figure, const PlotLayout& layout, const std::vector<FluidInterval>& intervals,
                                double track_height_cm) {
  const double x0 = layout.drilling_fluid_left_cm();
  const double width = layout.drilling_fluid_width_cm;
  const DensityScale scale = density_scale_of(intervals);
  const double span = round_half_even(scale.max_gcm3 - scale.min_gcm3, 1);
  const auto density_x = [&](double density) { return x0 + (density - scale.min_gcm3) / span * width; };

  figure.add_rectangle(
      {x0, 0.0}, width, track_height_cm,
      ShapeStyle{.fill = colors::white, .edge_color = colors::black, .edge_width_pt = 1.0, .opacity = 1.0});

  for (const double mark : scale.marks) {
    const double x = density_x(mark);
    figure.add_text(
        {x, -0.3}, format_rounded(mark, 2),
        TextStyle{.size_pt = 8.0, .h_align = HorizontalAlignment::center, .v_align = VerticalAlignment::top});
    figure.add_line({{x, 0.0}, {x, -0.1}}, solid_line(colors::black, 0.5));
  }

  for (const FluidInterval& interval : intervals) draw_interval(figure, interval, density_x);
}

void draw_drilling_fluid_key(Figure& figure, const PlotLayout& layout, bool with_fracture_pressure) {
  const double x0 = layout.drilling_fluid_left_cm();
  figure.add_text({x0 + layout.drilling_fluid_width_cm / 2.0, kCaptionFootY}, plot_messages::kDrillingFluidCaption,
                  TextStyle{.size_pt = 8.0,
                            .weight = FontWeight::bold,
                            .h_align = HorizontalAlignment::center,
                            .v_align = VerticalAlignment::bottom});
  const double left = x0 + kKeySampleLeftCm;
  const double right = left + kKeySampleWidthCm;
  // The pore pressure sample lies across, as a short stretch of the line.
  figure.add_line({{left, kPoreKeyY}, {right, kPoreKeyY}}, solid_line(kRed, 2.0));
  draw_window(figure, left, right, kWindowKeyY - kKeySampleHalfHeightCm, kWindowKeyY + kKeySampleHalfHeightCm);
  const TextStyle key_text{.size_pt = 7.0, .h_align = HorizontalAlignment::left, .v_align = VerticalAlignment::center};
  figure.add_text({right + kKeyTextGapCm, kPoreKeyY}, plot_messages::kPorePressureKey, key_text);
  figure.add_text({right + kKeyTextGapCm, kWindowKeyY}, plot_messages::kMudWindowKey, key_text);
  if (!with_fracture_pressure) return;
  const double fracture_left = x0 + kFractureKeyLeftCm;
  const double fracture_right = fracture_left + kFractureKeySampleWidthCm;
  draw_fracture_pressure(figure, {fracture_left, kPoreKeyY}, {fracture_right, kPoreKeyY});
  figure.add_text({fracture_right + kKeyTextGapCm, kPoreKeyY}, plot_messages::kFracturePressureKey, key_text);
}

}  // namespace well
