/*
 * Builds the run's console and report texts by plain concatenation, with no state and no output of
 * its own. Step names are made from a data set's content and then joined with a message, so the
 * console, the record and the exit line can carry the same wording. The caller adds line breaks,
 * and may wrap one text in another, such as a mark or an exit line.
 */
#include "run/messages.h"

namespace well::pipeline_messages {

std::string succeeded(const std::string& text) { return "✅ " + text; }
std::string failed(const std::string& text) { return "❌ " + text; }
std::string warning(const std::string& text) { return "⚠️ " + text; }

std::string extracting(const std::string& content) { return "提取" + content + "..."; }
std::string mapping(const std::string& content) { return "映射" + content + "..."; }

std::string raw_table_missing(const std::string& file, const std::string& content) {
  return "原始文件 " + file + " 不存在，跳过" + content + "映射";
}

// Expects a finished step name: step_outcome(extraction_step("X"), "Y") gives "X提取: Y".
std::string step_outcome(const std::string& step, const std::string& message) { return step + ": " + message; }
std::string extraction_step(const std::string& content) { return content + "提取"; }
std::string mapping_step(const std::string& content) { return content + "映射"; }
std::string table_step(const std::string& content) { return content + "生成"; }

// The flag tells which stage lost the set: true means its raw table exists and the mapping failed,
// false that the extraction already did. Content "A", false and part "B" give
// "A提取失败，图中会缺少B，未绘制井身结构图".
std::string data_set_lost(const std::string& content, bool extracted, const std::string& drawn_part) {
  return content + (extracted ? "映射失败" : "提取失败") + "，图中会缺少" + drawn_part + "，未绘制井身结构图";
}

std::string well_data_loaded(const std::string& well_name) { return "✓ 井数据加载成功: " + well_name; }
std::string json_syntax_error(const std::string& detail) { return "JSON格式错误: " + detail; }
std::string well_data_not_loaded(const std::string& reason) { return "井数据加载失败: " + reason; }
std::string document_copied(const std::string& copy, const std::string& folder) {
  return "✓ 井数据已复制到 " + copy + "，可用 well_structure_plot -o " + folder + " 重绘";
}
std::string document_not_copied(const std::string& copy, const std::string& reason) {
  return "无法把井数据复制到 " + copy + ": " + reason;
}

std::string brief_report_chosen(const std::string& key) {
  return "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: " + key + ")";
}

std::string report_mode_chosen(const std::string& mode) {
  return "✓ 按 --report 选项生成" + mode + "Markdown报告";
}

std::string markdown_report_saved(const std::string& mode, const std::string& file) {
  return "✓ " + mode + "Markdown报告已保存: " + file;
}

std::string report_saved_to(const std::string& mode, const std::string& file) {
  return mode + "报告已保存到 " + file;
}

std::string report_not_saved(const std::string& detail) { return "保存报告失败: " + detail; }

std::string listed_file(const std::string& file, const std::string& content) {
  return "  - " + file + " (" + content + ")";
}

std::string run_failed(const std::string& detail) { return "流水线执行失败: " + detail; }

std::string abort_trace(const std::string& step) { return "流水线中止于: " + step; }

// The reason may itself be built here: status 1 with run_stopped("X") gives "退出状态 1: 运行中止: X".
std::string exit_line(int exit_status, const std::string& reason) {
  return "退出状态 " + std::to_string(exit_status) + ": " + reason;
}
std::string run_stopped(const std::string& why) { return "运行中止: " + why; }
std::string no_diagram(const std::string& why) { return "未生成井身结构图: " + why; }
std::string diagram_file_missing(const std::string& file) { return "缺少 " + file; }
std::string check_found_errors(int errors) {
  return "文档检查发现 " + std::to_string(errors) + " 个错误，图形可能与文档不符";
}
std::string check_found_warnings(int warnings) {
  return "文档检查发现 " + std::to_string(warnings) + " 个警告（--strict 时警告也计入）";
}

}  // namespace well::pipeline_messages
