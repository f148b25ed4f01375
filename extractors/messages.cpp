/*
 * Builds the console lines, error texts and table remarks of the extractors by joining fixed
 * Chinese wording with the values passed in. Apart from the counts and section numbers, values
 * arrive as finished text, so precision and rounding are the caller's choice. Nothing is
 * calculated here: a formula line shows the caller's figures, and whoever changes a calculation
 * must change its wording too.
 */
#include "extractors/messages.h"

namespace well::extractor_messages {
namespace {

// The count stands before the measure word and the item name follows it directly, as in "12 个地层".
std::string count_of(std::size_t count, const std::string& items) { return std::to_string(count) + " 个" + items; }

// The section number is printed as passed; a caller that counts from 0 must add 1 first.
std::string window_of(std::size_t section) {
  return "第 " + std::to_string(section) + " 段的泥浆密度窗口 'pressureWindow_gcm3'";
}

}  // namespace

std::string extraction_started(const std::string& data, const std::string& document) {
  return "【第一步】提取原始" + data + "数据: " + document;
}

std::string mapping_started(const std::string& data, const std::string& raw_file, const std::string& mapped_file) {
  return "【第二步】映射" + data + "数据: " + raw_file + " -> " + mapped_file;
}

std::string items_found(std::size_t count, const std::string& items) { return "✓ 提取到 " + count_of(count, items); }

std::string reading_raw_table(const std::string& file) { return "开始从 " + file + " 读取原始数据..."; }

std::string items_read(std::size_t count, const std::string& items) { return "✓ 读取到 " + count_of(count, items); }

std::string raw_table_exported(const std::string& data, const std::string& file) {
  return "✓ 原始" + data + "数据已导出到 " + file;
}

std::string mapped_table_exported(const std::string& data, const std::string& file) {
  return "✓ 映射后的" + data + "数据已导出到 " + file;
}

std::string items_exported(std::size_t count, const std::string& items) { return "  总共导出 " + count_of(count, items); }

// Any step other than 1 reads as the second.
std::string step_completed(int step) { return step == 1 ? "✓ 第一步完成！" : "✓ 第二步完成！"; }


std::string total_true_thickness(const std::string& metres) { return "总实际厚度: " + metres + "m"; }

std::string total_mapped_thickness(const std::string& centimetres) { return "总映射厚度: " + centimetres + "cm"; }

// The minimum is spelled out in the text here, in layers_raised and in raised_layer_remark, while
// raise_thin_layers takes it from kMinimumLayerThickness_cm; the four must change together.
std::string layer_raised(const std::string& layer, const std::string& old_cm) {
  return "  调整地层 '" + layer + "': " + old_cm + "cm -> 0.24cm";
}

std::string layers_raised(int count) {
  return "✓ 共调整了 " + std::to_string(count) + " 个地层的映射厚度到最小值 0.24cm";
}

std::string mapped_thickness_sum(const std::string& centimetres) { return "  实际映射厚度总计: " + centimetres + "cm"; }

std::string well_type_unreadable(const std::string& reason) {
  return "⚠️ 读取井类型失败: " + reason + "，井斜角度默认为0度";
}

std::string angle_defaulted(const std::string& well, const std::string& degrees) {
  return "✓ " + well + "模式：井斜角度缺失，自动设置为" + degrees + "度";
}

std::string directly_mapped(const std::string& parameter, const std::string& metres, const std::string& mapped_cm) {
  return "  ✓ " + parameter + "直接映射: " + metres + "m → " + mapped_cm + "cm";
}

std::string kickoff_completed(const std::string& kickoff_cm) {
  return "  ✓ 通过几何关系计算造斜点映射值: " + kickoff_cm + "cm";
}

// Both radius formulas below describe the same arc: (Av - K) / sin(angle) = (A - K) / theta.
// Solved for the kickoff K this gives the line printed here. With A = 16.2832, Av = 14, angle 90°
// and theta 1.5708 it reads (16.2832 - 21.9912) / (1 - 1.5708), which is 10. Theta must be the
// angle in radians, or R * theta is no arc length.
std::string kickoff_formula(const std::string& target_a_cm, const std::string& a_vertical_cm, const std::string& angle,
                            const std::string& theta) {
  return "    公式: (" + target_a_cm + " * sin(" + angle + "°) - " + a_vertical_cm + " * " + theta + ") / (sin(" +
         angle + "°) - " + theta + ")";
}

std::string target_a_completed(const std::string& target_a_cm) {
  return "  ✓ 通过几何关系计算目标点A映射值: " + target_a_cm + "cm";
}

// The arc gains R * sin(angle) in vertical depth, so the gain divided by the sine is the radius:
// (14 - 10) / sin(90°) = 4. An angle of 0° has no such radius.
std::string radius_from_vertical_depth(const std::string& a_vertical_cm, const std::string& kickoff_cm,
                                       const std::string& angle, const std::string& radius) {
  return "    R = (" + a_vertical_cm + " - " + kickoff_cm + ") / sin(" + angle + "°) = " + radius;
}

// Adds the arc's length to the kickoff depth, with the radius of the line above: 4 * 1.5708 + 10 =
// 16.2832.
std::string target_a_formula(const std::string& radius, const std::string& theta, const std::string& kickoff_cm) {
  return "    A点深度 = " + radius + " * " + theta + " + " + kickoff_cm;
}

std::string a_vertical_completed(const std::string& a_vertical_cm) {
  return "  ✓ 通过几何关系计算A点垂深映射值: " + a_vertical_cm + "cm";
}

// The same radius reached from the arc's length instead of its vertical gain: (16.2832 - 10) /
// 1.5708 = 4. It needs a theta other than 0.
std::string radius_from_target_a(const std::string& target_a_cm, const std::string& kickoff_cm,
                                 const std::string& theta, const std::string& radius) {
  return "    R = (" + target_a_cm + " - " + kickoff_cm + ") / " + theta + " = " + radius;
}

// Counterpart of target_a_formula, with the sine in place of theta: 4 * sin(90°) + 10 = 14.
std::string a_vertical_formula(const std::string& radius, const std::string& angle, const std::string& kickoff_cm) {
  return "    A点垂深 = " + radius + " * sin(" + angle + "°) + " + kickoff_cm;
}

std::string distance_ab_completed(const std::string& distance_cm) {
  return "  ✓ 计算AB点距离映射值: " + distance_cm + "cm";
}

std::string distance_ab_formula(const std::string& target_b_cm, const std::string& target_a_cm) {
  return "    AB距离 = |" + target_b_cm + " - " + target_a_cm + "|";
}

// The ratio is in drawn centimetres per true metre, so 500 m at 0.02 gives 10 cm.
std::string distance_ab_scaled(const std::string& metres, const std::string& ratio, const std::string& mapped_cm) {
  return "  ✓ AB距离按比例映射: " + metres + "m * " + ratio + " = " + mapped_cm + "cm";
}

std::string document_syntax_error(const std::string& detail) { return "JSON文件格式错误: " + detail; }

std::string missing_key(const std::string& key) { return "JSON数据中缺少 '" + key + "' 字段"; }

std::string missing_member(const std::string& object, const std::string& key) {
  return object + "中缺少 '" + key + "' 字段";
}

std::string not_a_list(const std::string& key) { return key + "字段应该是一个列表"; }

std::string not_a_dictionary(const std::string& key) { return key + "字段应该是一个字典"; }

std::string not_an_object(const std::string& key) { return key + "字段应该是一个对象"; }

std::string window_not_an_object(std::size_t section, const std::string& value) {
  return window_of(section) + " 应该是一个对象，实际为: " + value;
}

std::string window_missing_bound(std::size_t section, const std::string& bound) {
  return window_of(section) + " 缺少 '" + bound + "'";
}

std::string well_type_not_text(const std::string& value) { return "wellType 字段不是文本: " + value; }

// The quotes keep an empty or blank text visible in the message.
std::string value_not_a_number(const std::string& parameter, const std::string& text) {
  return parameter + "的数值不是数字: '" + text + "'";
}

std::string raw_value_empty(const std::string& parameter) { return "原始数据中" + parameter + "的数值为空，无法映射"; }

// The ratio is the target's mapped value over its raw depth, as scale_ratio_source words it, so a
// raw depth of 0 leaves nothing to divide by.
std::string target_at_depth_zero(const std::string& point) {
  return "目标点" + point + "深度为0，无法计算AB点距离的映射比例（除数为零）";
}

std::string mapped_from_strata(const std::string& top_m, const std::string& bottom_m) {
  return "由地层" + top_m + "m-" + bottom_m + "m映射";
}

std::string section_remark(const std::string& mapped_from, const std::string& scale) {
  return mapped_from + "，" + scale;
}

// Shows the sum behind a layer's share: 50 m of 1000 m in a column of 20 cm gives 1 cm, which
// share_mapped_thickness passes as "1.0000".
std::string mapped_thickness_remark(const std::string& thickness_m, const std::string& total_m,
                                    const std::string& column_cm, const std::string& mapped_cm) {
  return "映射厚度 = " + thickness_m + "m / " + total_m + "m × " + column_cm + "cm = " + mapped_cm + "cm";
}

std::string raised_layer_remark(const std::string& old_cm) { return "原映射厚度 = " + old_cm + "cm，调整至最小值 0.24cm"; }

std::string angle_defaulted_remark(const std::string& well, const std::string& degrees) {
  return "原始数据缺失，" + well + "默认设置为" + degrees + "°";
}

// Both the limit of 1° and the substitute of 30° are fixed words; only the original angle is
// filled in.
std::string small_angle_remark(const std::string& degrees) { return "原始角度" + degrees + "°≤1°，定向井按30°处理"; }

std::string scale_ratio_source(const std::string& point, const std::string& mapped_cm, const std::string& raw_m) {
  return "目标点" + point + " (映射值" + mapped_cm + "cm / 原始值" + raw_m + "m)";
}

// Takes a phrase such as scale_ratio_source returns and closes it into a full remark.
std::string scaled_by(const std::string& source) { return "按" + source + "的比例映射"; }

}  // namespace well::extractor_messages
