#include "report/markdown_report_generator.h"

#include <ctime>

#include "model/tables.h"

namespace well {
namespace {

std::string local_time_text(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

// A cell may not end its table row early: "|" is escaped, line breaks become blanks.
std::string table_cell(const std::string& text) {
  std::string cell;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '|') {
      cell += "\\|";
    } else if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      cell += ' ';
    } else if (c == '\n') {
      cell += ' ';
    } else {
      cell += c;
    }
  }
  return cell;
}

// The value of a key in its text form, or the fallback when the key is absent.
std::string value_or(const Json& object, const std::string& key, const std::string& fallback) {
  const auto it = object.find(key);
  return it == object.end() ? fallback : json_text(*it);
}

const std::pair<const char*, const char*> kDetailLabels[] = {
    {"b_point", "B点映射坐标："},          {"a_point", "A点映射坐标："},
    {"kickoff_point", "造斜点映射坐标："}, {"auxiliary_radius", "辅助圆半径："},
    {"auxiliary_center", "辅助圆圆心坐标："}, {"virtual_point", "虚拟点坐标："},
};

}  // namespace

void MarkdownReportGenerator::add_header(const std::string& title, int level) {
  report_content.push_back(std::string(static_cast<std::size_t>(level), '#') + " " + title + "\n");
}
void MarkdownReportGenerator::add_section(const std::string& title) { report_content.push_back("## " + title + "\n"); }
void MarkdownReportGenerator::add_subsection(const std::string& title) {
  report_content.push_back("### " + title + "\n");
}
void MarkdownReportGenerator::add_text(const std::string& text) { report_content.push_back(text + "\n"); }
void MarkdownReportGenerator::add_list_item(const std::string& item, int level) {
  report_content.push_back(std::string(static_cast<std::size_t>(level) * 2, ' ') + "- " + item + "\n");
}
void MarkdownReportGenerator::add_separator() { report_content.push_back("---\n"); }

void MarkdownReportGenerator::add_table(const std::vector<std::string>& header,
                                        const std::vector<std::vector<std::string>>& rows) {
  if (header.empty() || rows.empty()) return;
  const auto line = [](const std::vector<std::string>& cells) {
    std::string text = "| ";
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) text += " | ";
      text += table_cell(cells[i]);
    }
    return text + " |\n";
  };
  report_content.push_back(line(header));
  report_content.push_back(line(std::vector<std::string>(header.size(), "---")));
  for (const auto& row : rows) report_content.push_back(line(row));
  report_content.push_back("\n");
}

std::string MarkdownReportGenerator::generate_report(const RunRecord& record, const Json& well_data, bool detailed) {
  report_content.clear();
  add_header("井身结构图生成报告");
  add_text("**生成时间:** " + local_time_text(std::chrono::system_clock::now()));
  add_separator();
  const bool has_document = well_data.is_object() && !well_data.empty();
  if (has_document) {
    add_well_data_summary(well_data);
    add_separator();
    add_execution_summary(record, well_data);
    add_separator();
  }
  if (!record.check_findings.empty()) {
    add_document_check(record);
    add_separator();
  }
  add_processing_steps(record);
  add_separator();
  if (detailed && !record.coordinate_calculations.empty()) {
    add_coordinate_calculations_section(record);
    add_separator();
  }
  if (detailed && !record.plotting_details.empty()) {
    add_plotting_details_section(record);
    add_separator();
  }
  add_file_list(record);
  add_separator();
  add_text("*报告生成完成*");
  std::string text;
  for (const auto& piece : report_content) text += piece;
  return text;
}

void MarkdownReportGenerator::add_well_data_summary(const Json& well_data) {
  add_section("井数据摘要");
  add_subsection("基本信息");
  add_table({"属性", "值"}, {{"井名", value_or(well_data, "wellName", "N/A")},
                            {"总深度", value_or(well_data, "totalDepth_m", "0") + " m"},
                            {"井型", value_or(well_data, "wellType", "N/A")}});

  if (well_data.contains("stratigraphy")) {
    const Json& layers = well_data["stratigraphy"];
    if (!layers.is_array()) throw WellError("stratigraphy字段应该是一个列表，无法生成地层信息");
    add_subsection("地层信息");
    add_text("共 " + std::to_string(layers.size()) + " 个地层");
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < layers.size() && i < 5; ++i) {
      const Json& layer = layers[i];
      if (!layer.is_object()) throw WellError("第 " + std::to_string(i + 1) + " 个地层不是对象，无法生成地层信息");
      rows.push_back({std::to_string(i + 1), value_or(layer, "name", "N/A"), value_or(layer, "topDepth_m", "0"),
                      value_or(layer, "bottomDepth_m", "0")});
    }
    if (layers.size() > 5) rows.push_back({"...", "...", "...", "..."});
    add_table({"序号", "地层名称", "顶部深度(m)", "底部深度(m)"}, rows);
  }

  if (well_data.contains("deviationData")) {
    const Json& deviation = well_data["deviationData"];
    if (!deviation.is_object()) throw WellError("deviationData字段应该是一个字典，无法生成井眼轨迹信息");
    add_subsection("井眼轨迹信息");
    // Each parameter as written in the document, under its table name.
    const auto row = [&](const DeviationParameter& parameter, const char* unit) -> std::vector<std::string> {
      return {parameter.name, value_or(deviation, parameter.key, "N/A") + unit};
    };
    add_table({"参数", "值"}, {row(deviation::kKickoff, " m"), row(deviation::kAngle, "°"),
                              row(deviation::kTargetA, " m"), row(deviation::kTargetB, " m")});
  }
}

void MarkdownReportGenerator::add_execution_summary(const RunRecord& record, const Json& well_data) {
  add_section("执行摘要");
  add_table({"项目", "值"}, {{"井名", value_or(well_data, "wellName", "未知")},
                            {"总深度", value_or(well_data, "totalDepth_m", "0") + " m"},
                            {"井型", value_or(well_data, "wellType", "未知")},
                            {"执行时间", local_time_text(record.start_time)},
                            {"执行状态", record.errors.empty() ? "成功" : "部分失败"}});
}

void MarkdownReportGenerator::add_document_check(const RunRecord& record) {
  add_section("文档检查");
  add_text(record.check_summary);
  for (const auto& finding : record.check_findings) add_list_item(finding);
}

void MarkdownReportGenerator::add_processing_steps(const RunRecord& record) {
  add_section("处理步骤");
  for (const auto& step : record.success_steps) add_list_item(step);
}

void MarkdownReportGenerator::add_coordinate_calculations_section(const RunRecord& record) {
  add_section("关键坐标计算过程");
  add_text("以下是井眼轨迹关键坐标的计算过程：");
  for (const auto& line : record.coordinate_calculations) add_text("- " + line);
}

void MarkdownReportGenerator::add_plotting_details_section(const RunRecord& record) {
  add_section("绘图细节");
  for (const auto& [key, label] : kDetailLabels) {
    const auto it = record.plotting_details.find(key);
    if (it != record.plotting_details.end()) add_text(std::string(label) + it->second);
  }
}

void MarkdownReportGenerator::add_file_list(const RunRecord& record) {
  add_section("生成文件");
  for (const std::string& file : record.listed_files) {
    if (const auto size = record.written_size(file)) {
      add_list_item("`" + file + "` (" + std::to_string(*size) + " bytes)");
    } else {
      add_list_item("`" + file + "` (未生成)");
    }
  }
}

}  // namespace well
