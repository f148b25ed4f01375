/*
 * Builds the report's messages that contain a value, each by joining fixed wording with its
 * arguments. Nothing is escaped here, so names and paths appear exactly as passed.
 */
#include "report/messages.h"

namespace well::report_messages {

std::string generated_at(const std::string& time) { return "**生成时间:** " + time; }

std::string strata_count(std::size_t count) { return "共 " + std::to_string(count) + " 个地层"; }

std::string written_file(const std::string& file, std::uintmax_t bytes) {
  return "`" + file + "` (" + std::to_string(bytes) + " bytes)";
}

std::string file_not_written(const std::string& file) { return "`" + file + "` (未生成)"; }

// Takes the layer's number counted from 1; the caller adds 1 to its index.
std::string layer_not_an_object(std::size_t layer) {
  return "第 " + std::to_string(layer) + " 个地层不是对象，无法生成地层信息";
}



std::string shoe_of(const std::string& casing) { return casing.empty() ? "套管鞋" : casing + "鞋"; }

std::string range(const std::string& from, const std::string& to) {
  // One missing end keeps the dash, so "500" and "" give "500–".
  return from.empty() && to.empty() ? "" : from + "–" + to;
}

std::string image_link(const std::string& text, const std::string& file) { return "![" + text + "](" + file + ")"; }

std::string file_link(const std::string& file) { return "[" + file + "](" + file + ")"; }

std::string too_deep_to_tabulate(const std::string& limit_m) {
  return "井深超过可处理的上限 " + limit_m + "m，不生成井眼轨迹点表";
}

}  // namespace well::report_messages
