/*
 * Draws the layer column on a figure: each mapped layer becomes an outlined, filled rectangle with
 * its name centred inside and its bottom depth beside its lower edge. Colours are chosen for the
 * whole set first, then the layers are drawn in the order given. Positions and heights come from
 * the mapped centimetres, while the printed depth comes from the layer's own metres, so the two
 * need not be in proportion.
 */
#include "well_structure_plot/stratigraphy_column.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/palettes.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

// Earth tones for the shallow layers, greys and blues further down; a column
// with more layers than this takes the qualitative palette instead.
constexpr const auto& kLayerColors = kEarthTonePalette;

constexpr double kLayerOpacity = 0.8;
constexpr double kDepthLabelOffsetCm = 0.1;

// Thin layers keep a legible minimum; thick ones stop growing at 10 pt.
double layer_name_size_pt(double thickness_cm) {
  // Size changes only between 3 and 5 cm: 4 cm gives 8 pt, 1 cm is raised to 6 and 7 cm held at
  // 10.
  if (thickness_cm > 0.5) return std::clamp(2.0 * thickness_cm, 6.0, 10.0);
  return 6.0;
}

// Whole metres, halves to the even neighbour ("1234.5" -> "1234m").
std::string depth_label(double depth_m) {
  if (!std::isfinite(depth_m)) throw WellError(plot_messages::invalid_layer_bottom(format_shortest(depth_m)));
  double whole = round_half_even(depth_m, 0);
  // A depth of -0.3 rounds to negative zero, which compares equal to 0.0; the assignment drops its
  // sign.
  if (whole == 0.0) whole = 0.0;  // no "-0m" for a depth just above the surface
  return fmt::format("{:.0f}m", whole);
}

}  // namespace

std::vector<Color> get_layer_colors(std::size_t layer_count) {
  std::vector<Color> chosen;
  chosen.reserve(layer_count);
  if (layer_count <= std::size(kLayerColors)) {
    for (std::size_t i = 0; i < layer_count; ++i) chosen.push_back(parse_color(kLayerColors[i]));
    return chosen;
  }
  const double palette_size = static_cast<double>(kColorBrewerSet3.size());
  for (std::size_t i = 0; i < layer_count; ++i) {
    const double share = static_cast<double>(i) / static_cast<double>(layer_count);
    // Neighbours can share a colour: with 12 colours and 24 layers, layers 4 and 5 give 2.0 and
    // 2.5, both index 2.
    const auto index = static_cast<std::size_t>(std::floor(share * palette_size));
    chosen.push_back(parse_color(kColorBrewerSet3[std::min(index, kColorBrewerSet3.size() - 1)]));
  }
  return chosen;
}

void draw_stratigraphy_column(Figure& figure, const PlotLayout& layout, const std::vector<MappedLayer>& layers) {
  const double width = layout.layer_width_cm;
  // One colour per layer, so colors[i] below stays in range.
  const std::vector<Color> colors = get_layer_colors(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const double top = layers[i].mapped_top_cm;
    const double thickness = layers[i].mapped_thickness_cm;
    figure.add_rectangle(
        {0.0, top}, width, thickness,
        ShapeStyle{.fill = colors[i], .edge_color = colors::black, .edge_width_pt = 1.0, .opacity = kLayerOpacity});
    figure.add_text({width / 2.0, top + thickness / 2.0}, layers[i].name,
                    TextStyle{.size_pt = layer_name_size_pt(thickness),
                              .weight = FontWeight::bold,
                              .h_align = HorizontalAlignment::center,
                              .v_align = VerticalAlignment::center});
    // A non-finite depth throws here, after this layer's rectangle and name are already in the
    // figure.
    figure.add_text({-kDepthLabelOffsetCm, top + thickness}, depth_label(layers[i].bottomDepth_m),
                    TextStyle{.size_pt = 7.0,
                              .weight = FontWeight::bold,
                              .color = colors::black,
                              .h_align = HorizontalAlignment::right,
                              .v_align = VerticalAlignment::center});
  }
}

}  // namespace well
