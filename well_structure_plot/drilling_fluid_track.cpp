#include "well_structure_plot/drilling_fluid_track.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/number_format.h"
#include "model/well_decisions.h"
#include "well_structure_plot/fluid_labels.h"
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

// The scale's marks: a short tick up from the top frame line, its number
// standing on a hair's gap above the tick, clear of the frame and the tick.
constexpr double kMarkTickCm = 0.1;
constexpr double kMarkNumberGapCm = 0.02;
constexpr Color kRed{0xFF, 0x00, 0x00};
constexpr Color kLightBlue{0xAD, 0xD8, 0xE6};
constexpr Color kFractureNavy{0x00, 0x00, 0x80};
constexpr double kFractureWidthPt = 1.5;
// The fracture pressure's label stands this far below the interval's middle,
// clear of the window's label there.
constexpr double kFractureLabelDropCm = 0.35;
// A label standing beyond its interval points back with a line this wide.
constexpr double kLabelLeaderWidthPt = 0.5;
// An empty track says so near its top, in grey.
constexpr double kNoDataLabelY = 0.3;
constexpr Color kNoDataGray{0x80, 0x80, 0x80};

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

using DensityX = std::function<double(double)>;

// An interval's lines and labels at their usual places, a density no fluid
// can have left out: the pore pressure's line with its value left of it, the
// window's edges with its range from its left edge, the fracture pressure's
// line with its value left of it, below the window's.
void add_ink(const FluidInterval& interval, std::size_t index, const DensityX& density_x,
             std::vector<FluidLine>& lines, std::vector<FluidLabel>& labels) {
  const double top = interval.mapped_top_cm;
  const double bottom = interval.mapped_bottom_cm;
  const double middle = (top + bottom) / 2.0;
  const auto add = [&](FluidInk ink, std::vector<double> xs, std::string text, PlotPoint at, TextStyle style) {
    for (double x : xs) lines.push_back({x, std::min(top, bottom), std::max(top, bottom), {index, ink}});
    labels.push_back({std::move(text), at, style, {index, ink}, std::min(top, bottom), std::max(top, bottom), xs.front()});
  };
  const double pore = interval.porePressure_gcm3;
  if (is_possible_density(pore)) {
    add(FluidInk::pore_pressure, {density_x(pore)}, format_shortest(pore), {density_x(pore) - 0.1, middle},
        label_style(kRed, FontWeight::bold, HorizontalAlignment::right));
  }
  const double min = interval.window_min_gcm3;
  const double max = interval.window_max_gcm3;
  if (is_possible_density(min) && is_possible_density(max)) {
    add(FluidInk::window, {density_x(min), density_x(max)}, format_shortest(min) + "-" + format_shortest(max),
        {density_x(min), middle}, label_style(colors::black, FontWeight::normal, HorizontalAlignment::left));
  }
  if (const auto& fracture = interval.fracturePressure_gcm3; fracture && is_possible_density(*fracture)) {
    add(FluidInk::fracture_pressure, {density_x(*fracture)}, format_shortest(*fracture),
        {density_x(*fracture) - 0.1, middle + kFractureLabelDropCm},
        label_style(kFractureNavy, FontWeight::bold, HorizontalAlignment::right));
  }
}

// One interval's lines and band, as add_ink found them.
void draw_lines(Figure& figure, const FluidInterval& interval, const DensityX& density_x) {
  const double top = interval.mapped_top_cm;
  const double bottom = interval.mapped_bottom_cm;
  if (is_possible_density(interval.porePressure_gcm3)) {
    draw_pore_pressure(figure, density_x(interval.porePressure_gcm3), top, bottom);
  }
  if (is_possible_density(interval.window_min_gcm3) && is_possible_density(interval.window_max_gcm3)) {
    draw_window(figure, density_x(interval.window_min_gcm3), density_x(interval.window_max_gcm3), top, bottom);
  }
  if (const auto& fracture = interval.fracturePressure_gcm3; fracture && is_possible_density(*fracture)) {
    draw_fracture_pressure(figure, {density_x(*fracture), top}, {density_x(*fracture), bottom});
  }
}

}  // namespace

double DensityScale::span_gcm3() const { return round_half_even(max_gcm3 - min_gcm3, 1); }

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
  const double span = scale.span_gcm3();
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
  const double span = scale.span_gcm3();
  const auto density_x = [&](double density) { return x0 + (density - scale.min_gcm3) / span * width; };

  figure.add_rectangle(
      {x0, 0.0}, width, track_height_cm,
      ShapeStyle{.fill = colors::white, .edge_color = colors::black, .edge_width_pt = 1.0, .opacity = 1.0});

  for (const double mark : scale.marks) {
    const double x = density_x(mark);
    figure.add_text(
        {x, -kMarkTickCm - kMarkNumberGapCm}, format_rounded(mark, 2),
        TextStyle{.size_pt = 8.0, .h_align = HorizontalAlignment::center, .v_align = VerticalAlignment::bottom});
    figure.add_line({{x, 0.0}, {x, -kMarkTickCm}}, solid_line(colors::black, 0.5));
  }

  std::vector<FluidLine> lines;
  std::vector<FluidLabel> labels;
  for (std::size_t i = 0; i < intervals.size(); ++i) add_ink(intervals[i], i, density_x, lines, labels);
  labels = placed_fluid_labels(std::move(labels), lines, x0, x0 + width, track_height_cm);
  // Each interval's lines, then its labels, as the track has always drawn them.
  std::size_t next = 0;
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    draw_lines(figure, intervals[i], density_x);
    for (; next < labels.size() && labels[next].owner.interval == i; ++next) {
      const FluidLabel& label = labels[next];
      if (label.leader) {
        figure.add_line({label.leader->first, label.leader->second}, solid_line(label.style.color, kLabelLeaderWidthPt));
      }
      figure.add_text(label.at, label.text, label.style);
    }
  }
  if (intervals.empty()) {
    figure.add_text({x0 + width / 2.0, kNoDataLabelY}, plot_messages::kNoDrillingFluidData,
                    TextStyle{.size_pt = 8.0, .color = kNoDataGray, .h_align = HorizontalAlignment::center,
                              .v_align = VerticalAlignment::top});
  }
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
