#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>

#include <fmt/format.h>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/palettes.h"
#include "report/markdown_report_generator.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

// Earth tones for the shallow layers, greys and blues further down; a column
// with more layers than this takes the qualitative palette instead.
constexpr const auto& kLayerColors = kEarthTonePalette;

constexpr double kLayerOpacity = 0.8;
constexpr double kDepthLabelOffsetCm = 0.1;
constexpr double kTitleRiseCm = 0.5;
// Room kept below the virtual point so the lower frame line shows in full.
constexpr double kVirtualPointClearanceCm = 0.5;
// Every extent is widened by a sixtieth so lines on the border are not cut.
constexpr double kBorderShare = 60.0;

const std::string kTopColumn = "映射顶部_cm";
const std::string kBottomColumn = "映射底部_cm";
const std::string kThicknessColumn = "映射厚度_cm";
const std::string kNameColumn = "地层名称";
const std::string kBottomDepthColumn = "底部深度_m";

std::string four(double value) { return format_fixed(value, 4); }
std::string point_text(PlotPoint p) { return "(" + four(p.x) + ", " + four(p.y) + ")cm"; }

// Thin layers keep a legible minimum; thick ones stop growing at 10 pt.
double layer_name_size_pt(double thickness_cm) {
  if (thickness_cm > 0.5) return std::clamp(2.0 * thickness_cm, 6.0, 10.0);
  return 6.0;
}

// Whole metres, halves to the even neighbour ("1234.5" -> "1234m").
std::string depth_label(double depth_m) {
  if (!std::isfinite(depth_m)) throw WellError("地层底部深度无效: " + format_shortest(depth_m));
  double whole = round_half_even(depth_m, 0);
  if (whole == 0.0) whole = 0.0;  // no "-0m" for a depth just above the surface
  return fmt::format("{:.0f}m", whole);
}

// Beyond the deepest B the figure keeps a tenth of the distance from the
// left edge, and at least a centimetre.
double right_clearance_cm(double virtual_x) { return std::max(1.0, 0.1 * virtual_x); }

}  // namespace

std::vector<Color> StratigraphyPlotter::get_layer_colors(std::size_t layer_count) const {
  std::vector<Color> chosen;
  chosen.reserve(layer_count);
  if (layer_count <= std::size(kLayerColors)) {
    for (std::size_t i = 0; i < layer_count; ++i) chosen.push_back(parse_color(kLayerColors[i]));
    return chosen;
  }
  const double palette_size = static_cast<double>(kColorBrewerSet3.size());
  for (std::size_t i = 0; i < layer_count; ++i) {
    const double share = static_cast<double>(i) / static_cast<double>(layer_count);
    const auto index = static_cast<std::size_t>(std::floor(share * palette_size));
    chosen.push_back(parse_color(kColorBrewerSet3[std::min(index, kColorBrewerSet3.size() - 1)]));
  }
  return chosen;
}

CombinedFigure StratigraphyPlotter::compose_combined_plot(const PlotTable& stratigraphy,
                                                          const PlotTable& drilling_fluid,
                                                          const PlotTable& deviation, const PlotTable& hole_sections,
                                                          const PlotTable& casing_sections) {
  const PlotTable layers = stratigraphy.sorted_by(kTopColumn);
  const PlotTable fluid_sections = drilling_fluid.sorted_by(kTopColumn);
  stratigraphy.require_columns({kNameColumn, kBottomDepthColumn, kBottomColumn, kThicknessColumn});

  CombinedPlotLayout layout;

  // B decides how far the figure reaches right and down, so the path is
  // planned before anything is drawn.
  if (well_type != kStraightWell && !deviation.empty()) {
    if (const auto plan = plan_trajectory(trajectory_settings(), deviation)) {
      const TrajectoryGeometry& g = plan->geometry;
      const double half_hole = calculate_minimum_wellbore_size(hole_sections) / 2.0;
      const PlotPoint virtual_point{g.b_x + half_hole, g.b_y + half_hole};
      layout.virtual_point = virtual_point;
      std::cout << "✓ 提前计算虚拟点坐标: " << point_text(virtual_point) << "\n";
      if (report_generator != nullptr) {
        report_generator->add_coordinate_calculation("虚拟点坐标: " + point_text(virtual_point));
        report_generator->set_plotting_details({{"virtual_point", point_text(virtual_point)},
                                                {"b_point", point_text({g.b_x, g.b_y})},
                                                {"a_point", point_text({g.a_x, g.a_y})}});
      }
    }
  }

  const auto deepest_bottom = layers.max_value(kBottomColumn);
  if (!deepest_bottom) throw WellError("地层数据为空，无法确定图形高度");
  const double tracks_width_cm = layer_width_cm + drilling_fluid_width_cm + trajectory_width_cm;
  layout.track_height_cm = *deepest_bottom;
  layout.total_width_cm = tracks_width_cm;
  if (layout.virtual_point) {
    const PlotPoint v = *layout.virtual_point;
    layout.track_height_cm = std::max(layout.track_height_cm, v.y + kVirtualPointClearanceCm);
    layout.total_width_cm = std::max(layout.total_width_cm, v.x + right_clearance_cm(v.x));
  }
  layout.right_margin_cm = layout.total_width_cm / kBorderShare;
  layout.width_with_margin_cm = layout.total_width_cm + layout.right_margin_cm;
  const double track_height = layout.track_height_cm;

  CombinedFigure combined{Figure(layout.width_with_margin_cm / kCentimetresPerInch,
                                 (track_height + track_height / kBorderShare) / kCentimetresPerInch),
                          layout};
  Figure& ax = combined.figure;

  const std::vector<Color> colors = get_layer_colors(layers.row_count());
  for (std::size_t i = 0; i < layers.row_count(); ++i) {
    const double top = layers.number(i, kTopColumn);
    const double thickness = layers.number(i, kThicknessColumn);
    ShapeStyle fill;
    fill.fill = colors[i];
    fill.edge_color = colors::black;
    fill.edge_width_pt = 1.0;
    fill.opacity = kLayerOpacity;
    ax.add_rectangle({0.0, top}, layer_width_cm, thickness, fill);

    ax.add_text({layer_width_cm / 2.0, top + thickness / 2.0}, layers.text(i, kNameColumn),
                TextStyle{.size_pt = layer_name_size_pt(thickness),
                          .weight = FontWeight::bold,
                          .h_align = HorizontalAlignment::center,
                          .v_align = VerticalAlignment::center});
    ax.add_text({-kDepthLabelOffsetCm, top + thickness}, depth_label(layers.number(i, kBottomDepthColumn)),
                TextStyle{.size_pt = 7.0,
                          .weight = FontWeight::bold,
                          .color = colors::black,
                          .h_align = HorizontalAlignment::right,
                          .v_align = VerticalAlignment::center});
  }

  draw_drilling_fluid_design(ax, fluid_sections, track_height);
  const auto track = draw_trajectory_design(ax, deviation, hole_sections, casing_sections, track_height,
                                            layout.virtual_point);
  // Without a path the casing notes have nowhere to go.
  if (!track) throw IncompleteTrajectoryError();
  draw_hole_and_casing_notes(ax, hole_sections, casing_sections, track_height, track->a_y, track->kickoff_depth);
  draw_depth_legend(ax, deviation, track_height);

  if (layout.virtual_point) {
    const PlotPoint v = *layout.virtual_point;
    const double x_max = std::max(layout.width_with_margin_cm, v.x + right_clearance_cm(v.x));
    const double y_max = v.y + kVirtualPointClearanceCm;
    const double y_shown = y_max + y_max / kBorderShare;
    ax.set_displayed_area(0.0, x_max, 0.0, y_shown);
    std::cout << "✓ 根据虚拟点调整显示区域:\n"
              << "  虚拟点坐标: " << point_text(v) << "\n"
              << "  下框线Y坐标: " << four(v.y) << "cm\n"
              << "  显示区域: X[0, " << four(x_max) << "]cm, Y[0, " << four(y_max) << "]cm\n";
    // True scale again: the figure takes exactly the displayed extent.
    const double width_in = x_max / kCentimetresPerInch;
    const double height_in = y_shown / kCentimetresPerInch;
    ax.set_size_inches(width_in, height_in);
    std::cout << "✓ 图形尺寸已调整: " << format_fixed(width_in, 2) << "英寸 × " << format_fixed(height_in, 2)
              << "英寸\n"
              << "  下框线穿过虚拟点，显示区域刚好显示完下框线\n";
  } else {
    ax.set_displayed_area(0.0, layout.width_with_margin_cm, 0.0, track_height + track_height / kBorderShare);
  }

  const TextStyle title{.size_pt = 12.0,
                        .weight = FontWeight::bold,
                        .color = colors::black,
                        .h_align = HorizontalAlignment::center,
                        .v_align = VerticalAlignment::top};
  ax.add_text({layer_width_cm / 2.0, -kTitleRiseCm}, "地层", title);
  ax.add_text({layer_width_cm + drilling_fluid_width_cm + trajectory_width_cm / 2.0, -kTitleRiseCm}, "井身结构",
              title);
  return combined;
}

void StratigraphyPlotter::create_combined_plot(const PlotTable& stratigraphy, const PlotTable& drilling_fluid,
                                               const PlotTable& deviation, const PlotTable& hole_sections,
                                               const PlotTable& casing_sections, const std::string& output_file) {
  const CombinedFigure combined =
      compose_combined_plot(stratigraphy, drilling_fluid, deviation, hole_sections, casing_sections);
  combined.figure.save_png(output_file);
  std::cout << "✓ 组合图已保存到 " << output_file << "\n"
            << "  图形尺寸: " << format_fixed(combined.layout.width_with_margin_cm, 3) << "cm × "
            << format_fixed(combined.layout.track_height_cm, 3) << "cm\n"
            << "  右侧边距: " << format_fixed(combined.layout.right_margin_cm, 3) << "cm\n";
}

}  // namespace well
