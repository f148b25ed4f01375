#pragma once
// Renders a run's record as the Markdown report.
#include <string>
#include <vector>

#include "common/json_document.h"
#include "report/run_record.h"

namespace well {

class MarkdownReportGenerator {
 public:
  // The report text of a run. An empty or null document leaves out the two
  // summaries. Throws WellError when the document's shape cannot be rendered.
  std::string generate_report(const RunRecord& record, const Json& well_data = Json(), bool detailed = true);

  // Markdown primitives, each appending whole lines to report_content.
  void add_header(const std::string& title, int level = 1);
  void add_section(const std::string& title);
  void add_subsection(const std::string& title);
  void add_text(const std::string& text);
  void add_list_item(const std::string& item, int level = 0);
  void add_table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);
  void add_separator();

  std::vector<std::string> report_content;

 private:
  void add_well_data_summary(const Json& well_data);
  void add_execution_summary(const RunRecord& record, const Json& well_data);
  void add_document_check(const RunRecord& record);
  void add_processing_steps(const RunRecord& record);
  void add_coordinate_calculations_section(const RunRecord& record);
  void add_plotting_details_section(const RunRecord& record);
  void add_file_list(const RunRecord& record);
};

}  // namespace well
