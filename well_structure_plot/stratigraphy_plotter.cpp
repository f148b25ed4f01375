#include "well_structure_plot/stratigraphy_plotter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <vector>

#include "common/errors.h"
#include "common/number_format.h"
#include "common/well_type.h"
#include "extractors/deviation_defaults.h"

namespace well {
namespace {

namespace fs = std::filesystem;

const std::string kDeviationKey = "deviationData";
const std::string kKickoffKey = "kickoffPoint_m";
const std::string kRealKickoffKey = "REAL_kickoffPoint_m";

std::string kind_of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "布尔值";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "数字";
    case Json::value_t::string: return "文本";
    case Json::value_t::array: return "数组";
    case Json::value_t::object: return "对象";
    default: return "未知类型";
  }
}

WellError not_an_object(const std::string& key, const Json& value) {
  return WellError(key + " 应为对象，实际为" + kind_of(value));
}

const std::vector<std::string>& legend_switch_keys() {
  static const std::vector<std::string> keys = {kCasingLegend, kHoleLegend, kKickoffLegend, kTargetPointsLegend};
  return keys;
}

Json default_legend_switches() {
  Json switches = Json::object();
  for (const auto& key : legend_switch_keys()) switches[key] = true;
  return switches;
}

PlotTable load_table(const std::string& path, const std::string& failure_prefix) {
  try {
    return PlotTable::read(path);
  } catch (const std::exception& error) {
    throw WellError(failure_prefix + error_text(error));
  }
}

// An image left from an earlier run must not pass for this run's diagram.
void remove_previous_image(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status) || fs::is_directory(status)) return;
  if (!fs::remove(path, ec) && ec) {
    throw WellError("无法删除旧的图像文件 " + path + ": " + describe_errno(ec.value()));
  }
}

}  // namespace

StratigraphyPlotter::StratigraphyPlotter(std::string stratigraphy_csv_path, std::string drilling_fluid_csv_path,
                                         std::string deviation_csv_path, std::string hole_sections_csv_path,
                                         std::string casing_sections_csv_path, std::string well_data_json_path)
    : stratigraphy_csv(std::move(stratigraphy_csv_path)),
      drilling_fluid_csv(std::move(drilling_fluid_csv_path)),
      deviation_csv(std::move(deviation_csv_path)),
      hole_sections_csv(std::move(hole_sections_csv_path)),
      casing_sections_csv(std::move(casing_sections_csv_path)),
      well_data_json(std::move(well_data_json_path)) {
  legend_config = load_legend_config();
}

Json StratigraphyPlotter::load_well_data() const {
  try {
    return load_json_file(well_data_json);
  } catch (const std::exception& error) {
    std::cout << "⚠️ 读取井数据失败: " << error_text(error) << "\n";
    return Json::object();
  }
}

Json StratigraphyPlotter::load_legend_config() const {
  const Json document = load_well_data();
  try {
    if (!document.is_object()) throw not_an_object("井数据顶层", document);
    const auto it = document.find("legendConfig");
    Json config = it == document.end() ? Json::object() : *it;
    if (!config.is_object()) throw not_an_object("legendConfig", config);
    for (const auto& key : legend_switch_keys()) {
      if (!config.contains(key)) config[key] = true;
    }
    Json shown = config;
    shown.erase("Key");
    std::cout << "✓ 图例配置加载完成: " << json_text(shown) << "\n";
    return config;
  } catch (const std::exception& error) {
    std::cout << "⚠️ 加载图例配置失败，使用默认配置: " << error_text(error) << "\n";
    return default_legend_switches();
  }
}

bool StratigraphyPlotter::legend_switch(const std::string& key) const {
  if (!legend_config.is_object()) return true;
  const auto it = legend_config.find(key);
  return it == legend_config.end() || json_truthy(*it);
}

void StratigraphyPlotter::detect_side_tracking_status() {
  try {
    if (!well_data.is_object()) throw not_an_object("井数据顶层", well_data);
    Json guide_line;
    if (const auto structure = well_data.find("wellboreStructure"); structure != well_data.end()) {
      if (!structure->is_object()) throw not_an_object("wellboreStructure", *structure);
      if (const auto found = structure->find("pilotHoleGuideLine"); found != structure->end()) guide_line = *found;
    }
    if (guide_line.is_object() && !guide_line.empty()) {
      const auto flag = guide_line.find("side_tracking");
      is_side_tracking = flag != guide_line.end() && json_truthy(*flag);
      std::cout << "✓ 检测到侧钻状态: " << (is_side_tracking ? "侧钻" : "造斜") << "\n";
    } else {
      is_side_tracking = false;
      std::cout << "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜\n";
    }
  } catch (const std::exception& error) {
    is_side_tracking = false;
    std::cout << "⚠️ 检测侧钻状态失败: " << error_text(error) << "，默认侧钻状态: 造斜\n";
  }
}

std::string StratigraphyPlotter::detect_well_type(const Json& document) {
  if (!document.is_object()) throw not_an_object("井数据顶层", document);
  well_data = document;
  const auto depth = well_data.find("totalDepth_m");
  const Json total_depth = depth == well_data.end() ? Json(0) : *depth;
  if (!total_depth.is_number()) throw WellError("totalDepth_m 应为数字，实际为" + kind_of(total_depth));
  total_depth_m = total_depth;
  std::cout << "✓ 总井深: " << json_text(total_depth_m) << "m\n";

  detect_side_tracking_status();

  std::string type;
  if (const auto found = well_data.find("wellType"); found != well_data.end()) {
    if (!found->is_string()) throw WellError("wellType 应为文本，实际为" + kind_of(*found));
    type = normalized_well_type(found->get<std::string>());
  }
  if (type.empty()) return kStraightWell;

  const bool known = type == kHorizontalWell || type == kDeviatedWell || type == kStraightWell;
  if (!known) {
    std::cout << "⚠️ 未知的井类型: " << type << "，默认为straight well\n";
    return kStraightWell;
  }

  // Completions go into the stored document's deviationData, or into a
  // scratch object when the document has none.
  Json scratch = Json::object();
  Json* deviation = &scratch;
  if (const auto found = well_data.find(kDeviationKey); found != well_data.end()) {
    if (!found->is_object()) throw not_an_object(kDeviationKey, *found);
    deviation = &*found;
  }

  if (type == kStraightWell) {
    apply_straight_well_defaults(*deviation, total_depth_m);
    return kStraightWell;
  }

  fill_missing_kickoff(*deviation, total_depth_m);

  std::vector<std::string> missing;
  for (const char* key : {"kickoffPoint_m", "deviationAngle_deg", "targetPointA_m", "targetPointB_m"}) {
    if (!deviation->contains(key)) missing.push_back(key);
  }
  if (!missing.empty()) {
    std::cout << "❌ " << type << " 缺少必要的deviationData字段: " << quoted_name_list(missing) << "\n";
    return kStraightWell;
  }
  return type;
}

void StratigraphyPlotter::adjust_trajectory_width() {
  bool drawn_horizontal = well_type == kHorizontalWell;
  if (well_type == kDeviatedWell) {
    try {
      const PlotTable table = PlotTable::read(deviation_csv);
      if (!table.empty()) {
        if (const auto row = table.find_row(kParameterNameColumn, "井斜角度")) {
          const auto angle = table.value(*row, kMappedValueColumn);
          if (angle && *angle >= 89.0) {
            drawn_horizontal = true;
            std::cout << "✓ 检测到deviated well井斜角度≥89° (" << format_shortest(*angle)
                      << "°)，按horizontal well处理\n";
          }
        }
      }
    } catch (const std::exception& error) {
      std::cout << "⚠️ 读取井斜角度失败: " << error_text(error) << "，按常规deviated well处理\n";
    }
  }

  is_horizontal_well = drawn_horizontal;
  if (drawn_horizontal) {
    trajectory_width_cm = 12.0;
  } else if (well_type == kDeviatedWell) {
    trajectory_width_cm = 9.0;
  } else {
    trajectory_width_cm = 6.0;
  }
}

double StratigraphyPlotter::total_depth_value_m() const {
  if (!total_depth_m.is_number()) throw WellError("totalDepth_m 应为数字，实际为" + kind_of(total_depth_m));
  return total_depth_m.get<double>();
}

TrajectorySettings StratigraphyPlotter::trajectory_settings() const {
  TrajectorySettings settings;
  settings.layer_width_cm = layer_width_cm;
  settings.drilling_fluid_width_cm = drilling_fluid_width_cm;
  settings.trajectory_width_cm = trajectory_width_cm;
  settings.well_type = well_type;
  settings.is_horizontal_well = is_horizontal_well;
  settings.total_depth_m = total_depth_value_m();
  return settings;
}

PlotTable StratigraphyPlotter::load_stratigraphy_data() const {
  PlotTable table = load_table(stratigraphy_csv, "读取地层数据失败: ");
  std::cout << "✓ 成功加载 " << table.row_count() << " 个地层数据\n";
  return table;
}

PlotTable StratigraphyPlotter::load_drilling_fluid_data() const {
  PlotTable table = load_table(drilling_fluid_csv, "读取钻井液数据失败: ");
  std::cout << "✓ 成功加载 " << table.row_count() << " 个钻井液段数据\n";
  return table;
}

PlotTable StratigraphyPlotter::load_deviation_data() const {
  if (well_type == kStraightWell) {
    std::cout << "✓ 直井模式：跳过井眼轨迹数据加载\n";
    return PlotTable();
  }
  PlotTable table = load_table(deviation_csv, "读取井眼轨迹数据失败: ");
  std::cout << "✓ 成功加载井眼轨迹数据\n";
  return table;
}

PlotTable StratigraphyPlotter::load_hole_sections_data() const {
  PlotTable table = load_table(hole_sections_csv, "读取井筒段数据失败: ");
  std::cout << "✓ 成功加载 " << table.row_count() << " 个井筒段数据\n";
  return table;
}

PlotTable StratigraphyPlotter::load_casing_sections_data() const {
  PlotTable table = load_table(casing_sections_csv, "读取套管段数据失败: ");
  std::cout << "✓ 成功加载 " << table.row_count() << " 个套管段数据\n";
  return table;
}

bool StratigraphyPlotter::process() {
  plot_error.clear();
  try {
    remove_previous_image(kPlotOutputFile);

    std::cout << "开始处理文件:\n"
              << "  地层数据: " << stratigraphy_csv << "\n"
              << "  钻井液数据: " << drilling_fluid_csv << "\n"
              << "  井眼轨迹数据: " << deviation_csv << "\n"
              << "  井筒段数据: " << hole_sections_csv << "\n"
              << "  井数据: " << well_data_json << "\n";

    const Json document = load_well_data();
    well_type = detect_well_type(document);
    std::cout << "✓ 检测到井类型: " << well_type << "\n";

    adjust_trajectory_width();
    if (is_horizontal_well) {
      std::cout << "✓ horizontal well模式：井身结构绘图区宽度调整为 " << format_fixed(trajectory_width_cm, 1) << "cm\n";
    } else if (well_type == kDeviatedWell) {
      std::cout << "✓ deviated well模式：井身结构绘图区宽度调整为 " << format_fixed(trajectory_width_cm, 1) << "cm\n";
    }

    const PlotTable stratigraphy = load_stratigraphy_data();
    const PlotTable drilling_fluid = load_drilling_fluid_data();
    const PlotTable deviation = load_deviation_data();
    const PlotTable hole_sections = load_hole_sections_data();
    const PlotTable casing_sections = load_casing_sections_data();

    std::cout << "\n生成地层分层图、钻井液设计图、井眼轨迹图、井筒和套管...\n";
    create_combined_plot(stratigraphy, drilling_fluid, deviation, hole_sections, casing_sections, kPlotOutputFile);
    if (!file_exists(kPlotOutputFile)) throw WellError("图像文件 " + kPlotOutputFile + " 未生成");
    std::cout << "\n绘图完成！\n";
    return true;
  } catch (const std::exception& error) {
    plot_error = error_text(error);
  } catch (...) {
    plot_error = "程序内部错误";
  }
  std::cout << "❌ 绘图失败: " << plot_error << "\n";
  return false;
}

}  // namespace well
