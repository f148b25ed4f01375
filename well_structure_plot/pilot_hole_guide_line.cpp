#include <iostream>

#include "common/errors.h"
#include "common/number_format.h"
#include "extractors/depth_mapping.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well {
namespace {

const std::string kGuideLineKey = "pilotHoleGuideLine";
const std::string kStructureKey = "wellboreStructure";

constexpr Color kGray{0x80, 0x80, 0x80};

// Absent and null both leave the value to its fall-back.
const Json* present_value(const Json& object, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

double number_of(const Json& value, const std::string& key) {
  if (!value.is_number()) throw WellError("导眼辅助线 " + key + " 不是数字: " + json_text(value));
  return value.get<double>();
}

// The guide line object of the stored document; a null result when the
// document has none. A structure or guide line that is not an object is a
// broken document, not a reason to skip quietly.
Json guide_line_of(const Json& document) {
  if (!document.is_object()) throw WellError("井数据顶层应为对象");
  const auto structure = document.find(kStructureKey);
  if (structure == document.end()) return Json();
  if (!structure->is_object()) throw WellError(kStructureKey + " 应为对象");
  const auto guide_line = structure->find(kGuideLineKey);
  if (guide_line == structure->end()) return Json();
  if (json_truthy(*guide_line) && !guide_line->is_object()) throw WellError(kGuideLineKey + " 应为对象");
  return *guide_line;
}

// Where the start depth came from: metres to be mapped, or the kickoff's
// mapped value taken as it is.
struct StartDepth {
  double depth_m = 0.0;
  std::string depth_text;
  std::optional<double> mapped_cm;
};

struct EndDepth {
  double depth_m = 0.0;
  std::string depth_text;
};

}  // namespace

std::optional<PilotHoleGuideLine> StratigraphyPlotter::load_and_map_pilot_hole_guide_line() const {
  if (well_type != kHorizontalWell && well_type != kDeviatedWell) return std::nullopt;

  const Json guide_line = guide_line_of(well_data);
  if (!json_truthy(guide_line)) {
    std::cout << "✓ 未找到导眼辅助线数据，跳过绘制\n";
    return std::nullopt;
  }
  const auto display = guide_line.find("display");
  if (display == guide_line.end() || !json_truthy(*display)) {
    std::cout << "✓ 导眼辅助线display为false，跳过绘制\n";
    return std::nullopt;
  }
  const Json* diameter = present_value(guide_line, "diameter_mm");
  if (diameter == nullptr) {
    std::cout << "⚠️ 导眼辅助线diameter_mm缺失，跳过绘制\n";
    return std::nullopt;
  }
  const double diameter_mm = number_of(*diameter, "diameter_mm");

  StartDepth start;
  if (const Json* top = present_value(guide_line, "topDepth_m")) {
    start.depth_m = number_of(*top, "topDepth_m");
    start.depth_text = json_text(*top);
  } else {
    std::optional<StartDepth> kickoff;
    try {
      const PlotTable deviation = PlotTable::read(deviation_csv);
      if (const auto row = deviation.find_row(kParameterNameColumn, "造斜点深度")) {
        if (const auto metres = deviation.value(*row, kMetreValueColumn)) {
          kickoff = StartDepth{*metres, format_shortest(*metres), std::nullopt};
          std::cout << "✓ 导眼辅助线topDepth_m缺失，使用造斜点深度: " << kickoff->depth_text << "m\n";
        } else if (const auto mapped = deviation.value(*row, kMappedValueColumn)) {
          kickoff = StartDepth{0.0, format_shortest(0.0), *mapped};
          std::cout << "✓ 导眼辅助线topDepth_m缺失，使用造斜点映射值: " << format_shortest(*mapped) << "cm\n";
        }
      }
    } catch (const std::exception& error) {
      std::cout << "⚠️ 读取造斜点深度失败: " << error_text(error) << "，跳过导眼辅助线绘制\n";
      return std::nullopt;
    }
    if (!kickoff) {
      std::cout << "⚠️ 导眼辅助线topDepth_m缺失且无法从造斜点获取，跳过绘制\n";
      return std::nullopt;
    }
    start = *kickoff;
  }

  EndDepth end;
  if (const Json* bottom = present_value(guide_line, "bottomDepth_m")) {
    end = {number_of(*bottom, "bottomDepth_m"), json_text(*bottom)};
  } else if (total_depth_value_m() > 0) {
    end = {total_depth_value_m(), json_text(total_depth_m)};
    std::cout << "✓ 导眼辅助线bottomDepth_m缺失，使用totalDepth_m: " << end.depth_text << "m\n";
  } else {
    std::optional<double> deepest;
    try {
      const PlotTable stratigraphy = PlotTable::read(stratigraphy_csv);
      if (!stratigraphy.empty()) deepest = stratigraphy.max_value("底部深度_m");
    } catch (const std::exception& error) {
      std::cout << "⚠️ 读取地层最大深度失败: " << error_text(error) << "，跳过导眼辅助线绘制\n";
      return std::nullopt;
    }
    if (!deepest) {
      std::cout << "⚠️ 无法获取导眼辅助线bottomDepth_m的默认值，跳过绘制\n";
      return std::nullopt;
    }
    end = {*deepest, format_shortest(*deepest)};
    std::cout << "✓ 导眼辅助线bottomDepth_m和totalDepth_m均缺失，使用地层最大深度: " << end.depth_text << "m\n";
  }

  const DepthScale scale = DepthMappingMixin::load_stratigraphy_mapping(kDepthScaleFile);
  PilotHoleGuideLine record;
  record.top_depth_m = start.depth_m;
  record.bottom_depth_m = end.depth_m;
  record.mapped_top_cm =
      start.mapped_cm ? *start.mapped_cm : DepthMappingMixin::calculate_mapped_depth(start.depth_m, scale);
  record.mapped_bottom_cm = DepthMappingMixin::calculate_mapped_depth(end.depth_m, scale);
  record.mapped_diameter_cm = diameter_mm / 10.0 / 20.0;
  const Json* highlight = present_value(guide_line, "highlight");
  record.highlight = highlight != nullptr && json_truthy(*highlight);

  std::cout << "✓ 导眼辅助线数据已加载并映射:\n";
  if (start.mapped_cm) {
    std::cout << "  起始深度: 使用造斜点映射值 -> " << format_fixed(record.mapped_top_cm, 4) << "cm\n";
  } else {
    std::cout << "  起始深度: " << start.depth_text << "m -> " << format_fixed(record.mapped_top_cm, 4) << "cm\n";
  }
  std::cout << "  结束深度: " << end.depth_text << "m -> " << format_fixed(record.mapped_bottom_cm, 4) << "cm\n"
            << "  直径: " << json_text(*diameter) << "mm -> " << format_fixed(record.mapped_diameter_cm, 4)
            << "cm (映射后)\n"
            << "  高亮显示: " << (highlight != nullptr ? json_text(*highlight) : format_bool(false)) << "\n";
  return record;
}

void StratigraphyPlotter::draw_pilot_hole_guide_line(Figure& ax, const TrajectoryGeometry& geometry) const {
  const auto guide_line = load_and_map_pilot_hole_guide_line();
  if (!guide_line) return;

  LineStyle style;
  style.dash = DashStyle::pattern;
  std::string style_text;
  if (guide_line->highlight) {
    style.color = colors::black;
    style.width_pt = 1.2;
    style.dash_pattern = {6.0, 4.0};
    style.opacity = 1.0;
    style_text = "黑色粗长虚线";
  } else {
    style.color = kGray;
    style.width_pt = 1.0;
    style.dash_pattern = {5.0, 3.0};
    style.opacity = 0.7;
    style_text = "灰色细虚线";
  }

  const double half_width = guide_line->mapped_diameter_cm / 2.0;
  for (const double wall_x : {geometry.origin_x - half_width, geometry.origin_x + half_width}) {
    ax.add_line({{wall_x, guide_line->mapped_top_cm}, {wall_x, guide_line->mapped_bottom_cm}}, style);
  }
  std::cout << "✓ 导眼辅助线已绘制（竖直垂线，" << style_text << "）\n";
}

}  // namespace well
