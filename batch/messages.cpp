/*
 * Builds the Chinese wording for the end of a batch run and its overview page by plain
 * concatenation; paths, names and error details go in exactly as given, with no escaping here.
 */
#include "batch/messages.h"

namespace well::batch_messages {

std::string summary_saved(const std::string& path) { return "汇总已保存到 " + path; }
std::string summary_not_saved(const std::string& detail) { return "❌ 保存汇总失败: " + detail; }
std::string overview_page_saved(const std::string& path) { return "总览页已保存到 " + path; }
std::string overview_page_not_saved(const std::string& detail) { return "❌ 保存总览页失败: " + detail; }

std::string well_count(std::size_t wells) { return "共 " + std::to_string(wells) + " 口井:"; }

std::string group_size(std::size_t wells) { return std::to_string(wells) + " 口井"; }
// The number arrives as text, so its rounding is the caller's: "0.75" gives "0.75 秒".
std::string seconds(const std::string& value) { return value + " 秒"; }
std::string findings(int errors, int warnings) {
  return "错误 " + std::to_string(errors) + "，警告 " + std::to_string(warnings);
}
std::string source(const std::string& document, const std::string& folder) { return document + " → " + folder + "/"; }
std::string thumbnail_text(const std::string& well_name) { return well_name + " 井身结构图"; }

}  // namespace well::batch_messages
