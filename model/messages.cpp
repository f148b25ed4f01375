/*
 * Composes the Chinese console lines and error texts by joining fixed wording with values that
 * arrive as finished text. Numbers come in already formatted, so their decimals are the caller's
 * decision; only the layer count and the survey line number are converted here. The functions keep
 * no state and can be called in any order. Leading marks sort the lines: ✓ for a value settled, ⚠️
 * for a fallback to a default, ❌ for missing required fields, while error texts and coordinate
 * records carry none.
 */
#include "model/messages.h"

namespace well::model_messages {

// The kind goes in unchecked, so callers pass one of the header's kind words: kArrayKind ends the
// text in "实际为数组".
std::string not_an_object(const std::string& key, const std::string& kind) {
  return key + " 应为对象，实际为" + kind;
}

std::string total_depth_not_a_number(const std::string& kind) { return "totalDepth_m 应为数字，实际为" + kind; }

std::string well_type_not_text(const std::string& kind) { return "wellType 应为文本，实际为" + kind; }

std::string legend_config_loaded(const std::string& config) { return "✓ 图例配置加载完成: " + config; }

std::string legend_config_not_loaded(const std::string& reason) {
  return "⚠️ 加载图例配置失败，使用默认配置: " + reason;
}

std::string side_tracking_detected(bool side_tracking) {
  return std::string("✓ 检测到侧钻状态: ") + (side_tracking ? "侧钻" : "造斜");
}

// The reason is followed by more text, so it should bring no closing punctuation of its own.
std::string side_tracking_not_detected(const std::string& reason) {
  return "⚠️ 检测侧钻状态失败: " + reason + "，默认侧钻状态: 造斜";
}

std::string total_depth(const std::string& metres) { return "✓ 总井深: " + metres + "m"; }

std::string unknown_well_type(const std::string& well_type) {
  return "⚠️ 未知的井类型: " + well_type + "，默认为straight well";
}

std::string deviation_keys_missing(const std::string& well_type, const std::string& keys) {
  return "❌ " + well_type + " 缺少必要的deviationData字段: " + keys;
}

std::string kickoff_from_real_kickoff(const std::string& metres) {
  return "✓ kickoffPoint_m为空，使用REAL_kickoffPoint_m: " + metres + "m";
}

std::string kickoff_from_total_depth(const std::string& metres) {
  return "✓ kickoffPoint_m为空，使用totalDepth_m: " + metres + "m";
}

std::string parameter_in_metres(const std::string& parameter, const std::string& metres) {
  return "  " + parameter + ": " + metres + "m";
}

std::string parameter_in_degrees(const std::string& parameter, const std::string& degrees) {
  return "  " + parameter + ": " + degrees + "度";
}

std::string depth_scale_unreadable(const std::string& detail) { return "读取地层映射文件失败: " + detail; }

std::string depth_scale_taken(std::size_t layers) { return "✓ 成功加载 " + std::to_string(layers) + " 个地层映射数据"; }

// The 1° limit and the 30° are part of the wording, so a change to the rule's numbers must be
// repeated here; only the angle found comes from the caller.
std::string small_angle_taken_as_30(const std::string& degrees) {
  return "✓ 定向井模式：检测到井斜角度≤1° (" + degrees + "°)，按30°处理";
}

// Nothing is computed here: the four texts must come from one calculation for the printed equation
// to hold. With 8, 5, 30 and 6 it reads (8 - 5) / sin(30°) = 6cm.
std::string auxiliary_radius_from_vertical_depth(const std::string& a_vertical, const std::string& kickoff,
                                                 const std::string& degrees, const std::string& radius) {
  return "辅助圆半径 R = (" + a_vertical + " - " + kickoff + ") / sin(" + degrees + "°) = " + radius + "cm";
}

std::string auxiliary_radius_from_measured_depth(const std::string& target_a, const std::string& kickoff,
                                                 const std::string& radius) {
  return "辅助圆半径 R = (" + target_a + " - " + kickoff + ") / π = " + radius + "cm";
}

std::string auxiliary_centre_at(const std::string& point) { return "辅助圆圆心坐标 = " + point; }
std::string point_a_at(const std::string& point) { return "A点坐标 = " + point; }
std::string point_b_at(const std::string& point) { return "B点坐标 = " + point; }
std::string virtual_point_at(const std::string& point) { return "虚拟点坐标: " + point; }
std::string kickoff_point_at(const std::string& point) { return "造斜点坐标 = " + point; }

// A survey file: a directional contractor's stations.
std::string survey_file_unreadable(const std::string& path, const std::string& reason) {
  return "无法读取文件 " + path + ": " + reason;
}

std::string survey_encoding_unknown(const std::string& path) {
  return "测斜文件 " + path + " 的编码无法识别（应为 UTF-8 或 GBK）";
}

std::string survey_columns_missing(const std::string& path) {
  return "测斜文件 " + path + " 中找不到测深和井斜角两列（可用列名: MD/测深, Inc/井斜角, Azi/方位角）";
}

// The quotes keep an empty or blank cell visible in the message; the line number is printed as the
// caller counted it.
std::string survey_cell_not_a_number(const std::string& path, std::size_t line, const std::string& column,
                                     const std::string& cell) {
  return "测斜文件 " + path + " 第" + std::to_string(line) + "行: " + column + " 不是数字: '" + cell + "'";
}

std::string survey_without_stations(const std::string& path) { return "测斜文件 " + path + " 中没有测点"; }

}  // namespace well::model_messages
