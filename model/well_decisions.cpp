#include "model/well_decisions.h"

#include <vector>

#include "common/errors.h"
#include "model/deviation_defaults.h"
#include "model/drawing_scale.h"
#include "model/tables.h"

namespace well {
namespace {

const std::string kDeviationKey = "deviationData";
const std::string kLegendConfigKey = "legendConfig";
// The four legend switches, in the order they are added when absent.
const char* const kCasingLegend = "casingLegend";
const char* const kHoleLegend = "holeLegend";
const char* const kKickoffLegend = "kickoffLegend";
const char* const kTargetPointsLegend = "targetPointsLegend";
const char* const kLegendSwitchKeys[] = {kCasingLegend, kHoleLegend, kKickoffLegend, kTargetPointsLegend};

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

// A deviated or horizontal well's deviationData: the kickoff point filled in,
// then the four keys the path needs, each present (a null value passes).
// Returns the keys that are missing.
std::vector<std::string> complete_deviation_data(Json& deviation, const Json& total_depth, Console& console) {
  fill_missing_kickoff(deviation, total_depth, console);
  std::vector<std::string> missing;
  for (const DeviationParameter& parameter :
       {deviation::kKickoff, deviation::kAngle, deviation::kTargetA, deviation::kTargetB}) {
    if (!deviation.contains(parameter.key)) missing.push_back(parameter.key);
  }
  return missing;
}

}  // namespace

LegendSwitches load_legend_config(const Json& document, Console& console) {
  try {
    if (!document.is_object()) throw not_an_object("井数据顶层", document);
    const auto it = document.find(kLegendConfigKey);
    Json config = it == document.end() ? Json::object() : *it;
    if (!config.is_object()) throw not_an_object(kLegendConfigKey, config);
    for (const char* key : kLegendSwitchKeys) {
      if (!config.contains(key)) config[key] = true;
    }
    Json shown = config;
    shown.erase("Key");
    console << "✓ 图例配置加载完成: " << json_text(shown) << "\n";
    return LegendSwitches{.casing = json_truthy(config[kCasingLegend]),
                          .hole = json_truthy(config[kHoleLegend]),
                          .kickoff = json_truthy(config[kKickoffLegend]),
                          .target_points = json_truthy(config[kTargetPointsLegend])};
  } catch (const std::exception& error) {
    console << "⚠️ 加载图例配置失败，使用默认配置: " << error_text(error) << "\n";
    return LegendSwitches{};
  }
}

bool detect_side_tracking_status(const Json& document, Console& console) {
  try {
    if (!document.is_object()) throw not_an_object("井数据顶层", document);
    Json guide_line;
    if (const auto structure = document.find("wellboreStructure"); structure != document.end()) {
      if (!structure->is_object()) throw not_an_object("wellboreStructure", *structure);
      if (const auto found = structure->find("pilotHoleGuideLine"); found != structure->end()) guide_line = *found;
    }
    if (!guide_line.is_object() || guide_line.empty()) {
      console << "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜\n";
      return false;
    }
    const auto flag = guide_line.find("side_tracking");
    const bool side_tracking = flag != guide_line.end() && json_truthy(*flag);
    console << "✓ 检测到侧钻状态: " << (side_tracking ? "侧钻" : "造斜") << "\n";
    return side_tracking;
  } catch (const std::exception& error) {
    console << "⚠️ 检测侧钻状态失败: " << error_text(error) << "，默认侧钻状态: 造斜\n";
    return false;
  }
}

WellTypeDecision detect_well_type(Json document, Console& console) {
  if (!document.is_object()) throw not_an_object("井数据顶层", document);
  WellTypeDecision decision;
  decision.well_data = std::move(document);
  Json& well_data = decision.well_data;
  const auto depth = well_data.find("totalDepth_m");
  const Json total_depth = depth == well_data.end() ? Json(0) : *depth;
  if (!total_depth.is_number()) throw WellError("totalDepth_m 应为数字，实际为" + kind_of(total_depth));
  decision.total_depth_m = total_depth;
  console << "✓ 总井深: " << json_text(total_depth) << "m\n";

  decision.is_side_tracking = detect_side_tracking_status(well_data, console);

  std::string type;
  if (const auto found = well_data.find("wellType"); found != well_data.end()) {
    if (!found->is_string()) throw WellError("wellType 应为文本，实际为" + kind_of(*found));
    type = normalized_well_type(found->get<std::string>());
  }
  if (type.empty()) return decision;
  if (type != kHorizontalWell && type != kDeviatedWell && type != kStraightWell) {
    console << "⚠️ 未知的井类型: " << type << "，默认为straight well\n";
    return decision;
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
    apply_straight_well_defaults(*deviation, total_depth, console);
    return decision;
  }
  const std::vector<std::string> missing = complete_deviation_data(*deviation, total_depth, console);
  if (!missing.empty()) {
    console << "❌ " << type << " 缺少必要的deviationData字段: " << quoted_name_list(missing) << "\n";
    return decision;
  }
  decision.well_type = type;
  return decision;
}

bool drawn_as_horizontal(const std::string& well_type, std::optional<double> mapped_angle_deg) {
  if (well_type == kHorizontalWell) return true;
  return well_type == kDeviatedWell && mapped_angle_deg && *mapped_angle_deg >= kDrawnHorizontalFrom_deg;
}

double trajectory_track_width_cm(const std::string& well_type, bool drawn_horizontal) {
  if (drawn_horizontal) return kHorizontalTrajectoryWidth_cm;
  if (well_type == kDeviatedWell) return kDeviatedTrajectoryWidth_cm;
  return kStraightTrajectoryWidth_cm;
}

}  // namespace well
