#include <array>

#include "common/number_format.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

const std::string kTopColumn = "映射顶部_cm";
const std::string kBottomColumn = "映射底部_cm";
const std::string kPorePressureColumn = "孔隙压力_gcm3";
const std::string kWindowMinColumn = "泥浆密度窗口最小值_gcm3";
const std::string kWindowMaxColumn = "泥浆密度窗口最大值_gcm3";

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

}  // namespace

void StratigraphyPlotter::draw_drilling_fluid_design(Figure& ax, const PlotTable& drilling_fluid,
                                                     double track_height_cm) const {
  const double x0 = layer_width_cm;
  const double width = drilling_fluid_width_cm;
  const auto density_x = [&](double density) { return x0 + (density - kScaleMinDensity) / kScaleDensitySpan * width; };

  ax.add_rectangle({x0, 0.0}, width, track_height_cm,
                   ShapeStyle{.fill = colors::white, .edge_color = colors::black, .edge_width_pt = 1.0, .opacity = 1.0});

  for (const double mark : kScaleMarks) {
    const double x = density_x(mark);
    ax.add_text({x, -0.3}, format_fixed(mark, 1),
                TextStyle{.size_pt = 8.0, .h_align = HorizontalAlignment::center, .v_align = VerticalAlignment::top});
    ax.add_line({{x, 0.0}, {x, -0.1}}, solid_line(colors::black, 0.5));
  }

  if (drilling_fluid.empty()) return;
  drilling_fluid.require_columns({kTopColumn, kBottomColumn, kPorePressureColumn, kWindowMinColumn, kWindowMaxColumn});

  for (std::size_t row = 0; row < drilling_fluid.row_count(); ++row) {
    const double top = drilling_fluid.number(row, kTopColumn);
    const double bottom = drilling_fluid.number(row, kBottomColumn);
    const double pore_pressure = drilling_fluid.number(row, kPorePressureColumn);
    const double window_min = drilling_fluid.number(row, kWindowMinColumn);
    const double window_max = drilling_fluid.number(row, kWindowMaxColumn);
    const double middle = (top + bottom) / 2.0;
    const double pore_x = density_x(pore_pressure);
    const double min_x = density_x(window_min);
    const double max_x = density_x(window_max);

    ax.add_line({{pore_x, top}, {pore_x, bottom}}, solid_line(kRed, 2.0));
    ax.add_rectangle({min_x, top}, max_x - min_x, bottom - top,
                     ShapeStyle{.fill = kLightBlue, .edge_width_pt = 0.0, .opacity = 0.3});
    ax.add_line({{min_x, top}, {min_x, bottom}}, solid_line(kLightBlue, 1.0));
    ax.add_line({{max_x, top}, {max_x, bottom}}, solid_line(kLightBlue, 1.0));

    ax.add_text({pore_x - 0.1, middle}, format_shortest(pore_pressure),
                TextStyle{.size_pt = 8.0,
                          .weight = FontWeight::bold,
                          .color = kRed,
                          .h_align = HorizontalAlignment::right,
                          .v_align = VerticalAlignment::center});
    ax.add_text({min_x, middle}, format_shortest(window_min) + "-" + format_shortest(window_max),
                TextStyle{.size_pt = 8.0,
                          .weight = FontWeight::normal,
                          .color = colors::black,
                          .h_align = HorizontalAlignment::left,
                          .v_align = VerticalAlignment::center});
  }
}

}  // namespace well
