#include "well_structure_plot/drilling_fluid_track.h"

#include <array>

#include "common/number_format.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

// The track spans 1.0 to 2.2 g/cm³ left to right; densities outside that
// range are drawn where the scale puts them, beyond the track's edges.
constexpr double kScaleMinDensity = 1.0;
constexpr double kScaleDensitySpan = 1.2;
constexpr std::array<double, 5> kScaleMarks = {1.0, 1.3, 1.6, 1.9, 2.2};

constexpr Color kRed{0xFF, 0x00, 0x00};
constexpr Color kLightBlue{0xAD, 0xD8, 0xE6};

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

}  // namespace

void draw_drilling_fluid_design(Figure& figure, const PlotLayout& layout, const std::vector<FluidInterval>& intervals,
                                double track_height_cm) {
  const double x0 = layout.drilling_fluid_left_cm();
  const double width = layout.drilling_fluid_width_cm;
  const auto density_x = [&](double density) { return x0 + (density - kScaleMinDensity) / kScaleDensitySpan * width; };

  figure.add_rectangle(
      {x0, 0.0}, width, track_height_cm,
      ShapeStyle{.fill = colors::white, .edge_color = colors::black, .edge_width_pt = 1.0, .opacity = 1.0});

  for (const double mark : kScaleMarks) {
    const double x = density_x(mark);
    figure.add_text(
        {x, -0.3}, format_fixed(mark, 1),
        TextStyle{.size_pt = 8.0, .h_align = HorizontalAlignment::center, .v_align = VerticalAlignment::top});
    figure.add_line({{x, 0.0}, {x, -0.1}}, solid_line(colors::black, 0.5));
  }

  for (const FluidInterval& interval : intervals) {
    const double top = interval.mapped_top_cm;
    const double bottom = interval.mapped_bottom_cm;
    const double pore_pressure = interval.porePressure_gcm3;
    const double window_min = interval.window_min_gcm3;
    const double window_max = interval.window_max_gcm3;
    const double middle = (top + bottom) / 2.0;
    const double pore_x = density_x(pore_pressure);
    const double min_x = density_x(window_min);
    const double max_x = density_x(window_max);

    draw_pore_pressure(figure, pore_x, top, bottom);
    draw_window(figure, min_x, max_x, top, bottom);

    figure.add_text({pore_x - 0.1, middle}, format_shortest(pore_pressure),
                    TextStyle{.size_pt = 8.0,
                              .weight = FontWeight::bold,
                              .color = kRed,
                              .h_align = HorizontalAlignment::right,
                              .v_align = VerticalAlignment::center});
    figure.add_text({min_x, middle}, format_shortest(window_min) + "-" + format_shortest(window_max),
                    TextStyle{.size_pt = 8.0,
                              .weight = FontWeight::normal,
                              .color = colors::black,
                              .h_align = HorizontalAlignment::left,
                              .v_align = VerticalAlignment::center});
  }
}

void draw_drilling_fluid_key(Figure& figure, const PlotLayout& layout) {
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
}

}  // namespace well
