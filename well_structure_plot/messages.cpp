/*
 * Joins fixed Chinese wording with values the caller has already turned into text, and returns
 * each result as a new string. The functions hold no state and print nothing, so they can be
 * called in any order; choosing a message, formatting its numbers and showing it are the caller's
 * part. Longer texts are built from shorter ones: the true-depth legend extends the measured-depth
 * one, table errors share one way of naming a table, and path lines put a mark or an indent before
 * wording borrowed from the model's messages.
 */
#include "well_structure_plot/messages.h"

#include "common/number_format.h"
#include "model/messages.h"

namespace well::plot_messages {
namespace {

// An empty path leaves the bare word, so a table read without a file still gives a readable error:
// missing_column("", "x") yields "表格 缺少列 'x'".
std::string table_name(const std::string& path) { return path.empty() ? std::string("表格") : "表格 " + path; }

}  // namespace

std::string failed(const std::string& text) { return "❌ " + text; }

std::string hole_note(const std::string& note) { return "井筒: " + note; }
// Without a cement top the note stays on one line. Zero and negative depths both count as cement
// back to surface, so a top of -3 never prints as a negative depth.
std::string casing_note(const std::string& note, std::optional<double> cement_top_m) {
  std::string text = "套管: " + note;
  if (cement_top_m) {
    // The line break belongs to the added text, so a note without cement does not end in an empty
    // line.
    text += *cement_top_m <= 0.0 ? "\n水泥返至地面" : "\n水泥返深 " + format_whole_or_shortest(*cement_top_m) + "m";
  }
  return text;
}
std::string legend_depth(const std::string& point, const std::string& depth) { return point + ": " + depth + "m"; }
// Starts from the measured-depth line, so both legend forms begin alike and a change to that
// wording reaches this one too.
std::string legend_true_depths(const std::string& point, const std::string& md, const std::string& tvd,
                               const std::string& displacement) {
  return legend_measured_depth(point, md) + " / 垂深 " + tvd + "m / 位移 " + displacement + "m";
}
std::string legend_measured_depth(const std::string& point, const std::string& md) {
  return point + ": 斜深 " + md + "m";
}

std::string title_facts(const std::string& well_type_cn, const std::string& total_depth_m, const std::string& date) {
  return "井型: " + well_type_cn + "    井深: " + total_depth_m + "m    日期: " + date;
}

std::string input_file(const std::string& content, const std::string& path) { return "  " + content + ": " + path; }
std::string well_data_unreadable(const std::string& reason) { return "⚠️ 读取井数据失败: " + reason; }
// The reason goes in whole between full-width brackets in mid-sentence, so it should be a phrase
// without its own closing stop or line break.
std::string deviated_well_without_document(const std::string& deviation_table, const std::string& well_type_cn,
                                           const std::string& document, const std::string& reason) {
  return "井眼轨迹表 " + deviation_table + " 表明这是一口" + well_type_cn + "，但井数据 " + document + " 读取失败（" +
         reason + "），没有它只能画成直井；请把该井的 JSON 文档作为第六个参数给出，或放在输出目录中并命名为 well_data.json";
}
std::string another_wells_layer(const std::string& table, const std::string& layer, const std::string& document) {
  return "地层表 " + table + " 中的地层“" + layer + "”不在井数据 " + document +
         " 中：这不是同一口井的井数据，未重绘；请给出该井自己的井数据";
}
// All five arguments are strings, so the compiler cannot catch a swapped pair: each source is
// followed by its own value, the table's first and then the document's, with the parameter's name
// between the table and its value.
std::string another_wells_trajectory(const std::string& table, const std::string& parameter, const std::string& in_table,
                                     const std::string& document, const std::string& in_document) {
  return "井眼轨迹表 " + table + " 的" + parameter + "为 " + in_table + "，井数据 " + document + " 中为 " + in_document +
         "：这不是同一口井的井数据，未重绘；请给出该井自己的井数据";
}
std::string well_type_detected(const std::string& well_type) { return "✓ 检测到井类型: " + well_type; }

std::string angle_unreadable(const std::string& reason) {
  return "⚠️ 读取井斜角度失败: " + reason + "，按常规deviated well处理";
}

// The 89° limit is part of the wording and is not taken from the argument, which is only the angle
// shown in brackets. If the limit used for the decision changes, this text has to change with it.
std::string deviated_drawn_as_horizontal(const std::string& degrees) {
  return "✓ 检测到deviated well井斜角度≥89° (" + degrees + "°)，按horizontal well处理";
}

std::string trajectory_width_set(const std::string& well_type, const std::string& width_cm) {
  return "✓ " + well_type + "模式：井身结构绘图区宽度调整为 " + width_cm + "cm";
}

// Carries no failure mark of its own; failed() supplies one where the line needs it.
std::string table_unreadable(const std::string& content, const std::string& failure) {
  return "读取" + content + "失败: " + failure;
}

// The count is printed as a plain integer and zero is not treated apart: an empty table reads
// "成功加载 0 个" and then the row name.
std::string rows_loaded(std::size_t count, const std::string& rows) {
  return "✓ 成功加载 " + std::to_string(count) + " 个" + rows;
}

std::string table_absent(const std::string& content, const std::string& path) {
  return "⚠️ 未找到" + content + " " + path + "，按空表绘制";
}

std::string drawing_failed(const std::string& reason) { return "绘图失败: " + reason; }

std::string old_image_not_removed(const std::string& file, const std::string& reason) {
  return "无法删除旧的图像文件 " + file + ": " + reason;
}

std::string image_not_written(const std::string& file) { return "图像文件 " + file + " 未生成"; }
std::string diagram_saved(const std::string& file) { return "✓ 组合图已保存到 " + file; }

std::string figure_size(const std::string& width_cm, const std::string& height_cm) {
  return "  图形尺寸: " + width_cm + "cm × " + height_cm + "cm";
}

std::string right_margin(const std::string& margin_cm) { return "  右侧边距: " + margin_cm + "cm"; }

std::string virtual_point_placed_early(const std::string& point) { return "✓ 提前计算虚拟点坐标: " + point; }
// The two leading spaces set this off as a detail under a heading line; virtual_point_placed_early
// reports a point with a tick instead.
std::string virtual_point(const std::string& point) { return "  " + model_messages::virtual_point_at(point); }
std::string bottom_frame_at(const std::string& y_cm) { return "  下框线Y坐标: " + y_cm + "cm"; }

std::string displayed_area(const std::string& x_max_cm, const std::string& y_max_cm) {
  return "  显示区域: X[0, " + x_max_cm + "]cm, Y[0, " + y_max_cm + "]cm";
}

std::string bottom_frame_below_virtual_point(const std::string& below_cm) {
  return "  下框线位于虚拟点下方 " + below_cm + "cm，显示区域刚好显示完下框线";
}

// `to_what` lands in the middle of the sentence, so it has to be a noun phrase such as
// kFrameAtStrataBottom, not a sentence.
std::string bottom_frame_lowered(const std::string& to_what, const std::string& below_cm) {
  return "  下框线下移至" + to_what + "，位于虚拟点下方 " + below_cm + "cm，显示区域刚好显示完下框线";
}

std::string trajectory_frame_widened(const std::string& width_cm) {
  return "✓ 井身结构绘图区加宽为 " + width_cm + "cm，以容纳井眼轨迹、井筒、套管及其标注";
}

// Takes inches, while figure_size takes centimetres. Nothing is converted here, so passing one
// function's values to the other would print a wrong size without any error.
std::string figure_resized(const std::string& width_in, const std::string& height_in) {
  return "✓ 图形尺寸已调整: " + width_in + "英寸 × " + height_in + "英寸";
}

std::string straight_well_kickoff(const std::string& total_depth_m, const std::string& mapped_cm) {
  return "✓ 直井模式：造斜点设置为总井深 " + total_depth_m + "m (映射深度: " + mapped_cm + "cm)";
}

// The model's wording is used unchanged behind the tick, so the plot and the model describe the
// same radius in the same words.
std::string auxiliary_radius(const std::string& a_vertical, const std::string& kickoff, const std::string& degrees,
                             const std::string& radius) {
  return "✓ " + model_messages::auxiliary_radius_from_vertical_depth(a_vertical, kickoff, degrees, radius);
}

std::string radius_without_vertical_depth(const std::string& radius) {
  return "⚠️  未找到A点垂深，使用降级方法计算半径: " + radius + "cm";
}

std::string auxiliary_centre(const std::string& point) { return "✓ " + model_messages::auxiliary_centre_at(point); }
std::string point_a(const std::string& point) { return "✓ " + model_messages::point_a_at(point); }

std::string guide_top_from_kickoff(const std::string& depth_m) {
  return "✓ 导眼辅助线topDepth_m缺失，使用造斜点深度: " + depth_m + "m";
}

// Used with a mapped position in centimetres, where guide_top_from_kickoff takes a depth in
// metres; the unit is fixed in each text, so the two are not interchangeable.
std::string guide_top_from_mapped_kickoff(const std::string& mapped_cm) {
  return "✓ 导眼辅助线topDepth_m缺失，使用造斜点映射值: " + mapped_cm + "cm";
}

std::string guide_bottom_from_total_depth(const std::string& depth_m) {
  return "✓ 导眼辅助线bottomDepth_m缺失，使用totalDepth_m: " + depth_m + "m";
}

std::string guide_bottom_from_deepest_layer(const std::string& depth_m) {
  return "✓ 导眼辅助线bottomDepth_m和totalDepth_m均缺失，使用地层最大深度: " + depth_m + "m";
}

// Has no depth in metres to show, unlike guide_start, because the start comes straight from a
// mapped value.
std::string guide_start_at_mapped_kickoff(const std::string& mapped_cm) {
  return "  起始深度: 使用造斜点映射值 -> " + mapped_cm + "cm";
}

std::string guide_start(const std::string& depth_m, const std::string& mapped_cm) {
  return "  起始深度: " + depth_m + "m -> " + mapped_cm + "cm";
}

std::string guide_end(const std::string& depth_m, const std::string& mapped_cm) {
  return "  结束深度: " + depth_m + "m -> " + mapped_cm + "cm";
}

std::string guide_diameter(const std::string& diameter_mm, const std::string& mapped_cm) {
  return "  直径: " + diameter_mm + "mm -> " + mapped_cm + "cm (映射后)";
}

std::string guide_highlight(const std::string& value) { return "  高亮显示: " + value; }

// The first piece is made a std::string because two plain literals cannot be added, and the choice
// is bracketed because + binds tighter than ?:.
std::string guide_line_drawn(bool highlight) {
  return std::string("✓ 导眼辅助线已绘制（竖直垂线，") + (highlight ? "黑色粗长虚线" : "灰色细虚线") + "）";
}

std::string should_be_an_object(const std::string& key) { return key + " 应为对象"; }

std::string guide_value_not_a_number(const std::string& key, const std::string& value) {
  return "导眼辅助线 " + key + " 不是数字: " + value;
}

std::string file_not_found(const std::string& path) { return "无法打开文件 " + path + ": 文件或目录不存在"; }
std::string empty_file(const std::string& path) { return "文件 " + path + " 为空，没有表头行"; }

std::string missing_column(const std::string& table_path, const std::string& column) {
  return table_name(table_path) + " 缺少列 '" + column + "'";
}

// Gives the location that not_a_number_at and no_value_at begin with. Path "a.csv", row 3 and
// column "x" give "表格 a.csv 第 3 行的 'x'", and a cell "abc" then adds " 不是数字: 'abc'". The row is
// printed as given, so it must already count from 1.
std::string cell_location(const std::string& table_path, std::size_t row, const std::string& column) {
  return table_name(table_path) + " 第 " + std::to_string(row) + " 行的 '" + column + "'";
}

// The cell is quoted so that blanks or an empty cell remain visible in the message.
std::string not_a_number_at(const std::string& location, const std::string& cell) {
  return location + " 不是数字: '" + cell + "'";
}

std::string no_value_at(const std::string& location) { return location + " 没有数值"; }

std::string invalid_layer_bottom(const std::string& depth) { return "地层底部深度无效: " + depth; }

std::string section_view_title(const std::string& well_name) { return well_name + " 井眼轨迹剖面图"; }
std::string section_scale(const std::string& denominator) { return "比例尺 1:" + denominator; }
// The caption constant is a plain character pointer, so it is turned into a std::string before the
// literal can be added to it.
std::string vertical_section_caption(const std::string& azimuth_deg) {
  return std::string(kVerticalSectionCaption) + " (方位 " + azimuth_deg + "°)";
}

std::string section_too_deep(const std::string& depth, const std::string& limit) {
  return "井深 " + depth + " m 超过可处理的上限 " + limit + " m，无法绘制剖面图";
}

}  // namespace well::plot_messages
