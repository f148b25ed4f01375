#pragma once
// Collects a run's outcome while it proceeds and renders the Markdown report.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "common/json_document.h"
#include "model/tables.h"

namespace well {

// Detail key -> text, e.g. "b_point" -> "(10.2036, 8.0981)cm".
using PlottingDetails = std::map<std::string, std::string>;

class MarkdownReportGenerator {
 public:
  MarkdownReportGenerator();

  std::chrono::system_clock::time_point start_time;
  std::vector<std::string> success_steps;
  std::vector<std::string> errors;
  std::vector<std::string> coordinate_calculations;
  PlottingDetails plotting_details;
  std::vector<std::string> report_content;
  // The diagram's files the run was asked for, listed after the tables.
  std::vector<std::string> diagram_files{kDiagramFile};

  void add_success(const std::string& message);
  void add_error(const std::string& message);
  void add_coordinate_calculation(const std::string& line);
  // Replaces the record as a whole; to add keys, copy the current one first.
  void set_plotting_details(const PlottingDetails& details);

  // The report text. An empty or null document leaves out the two summaries.
  // Throws WellError when the document's shape cannot be rendered.
  std::string generate_report(const Json& well_data = Json(), bool detailed = true);

  // Markdown primitives, each appending whole lines to report_content.
  void add_header(const std::string& title, int level = 1);
  void add_section(const std::string& title);
  void add_subsection(const std::string& title);
  void add_text(const std::string& text);
  void add_list_item(const std::string& item, int level = 0);
  void add_table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);
  void add_separator();

 private:
  void add_well_data_summary(const Json& well_data);
  void add_execution_summary(const Json& well_data);
  void add_processing_steps();
  void add_coordinate_calculations_section();
  void add_plotting_details_section();
  void add_file_list();
};

}  // namespace well
