#pragma once
// Renders a run's record as the Markdown report.
#include <string>
#include <vector>

#include "model/well_model.h"
#include "report/design_data.h"
#include "report/run_record.h"

namespace well {

// Text from the document as Markdown shows it, whether in a table cell, a
// list item or a line: it cannot end a table row early ("|" is escaped,
// line breaks become blanks), nor become HTML or a link ("<", ">", "&",
// "[", "]" and the backslash itself are backslash-escaped). Text without
// these characters stays as it is.
std::string markdown_text(const std::string& text);

class MarkdownReportGenerator {
 public:
  // The report text of a run. No document, or an empty one, leaves out the
  // two summaries; the design's tables, when given, make the full report.
  // Throws WellError when the document's shape cannot be rendered.
  std::string generate_report(const RunRecord& record, const WellModel* well = nullptr, bool detailed = true,
                              const std::vector<DesignTable>* design_data = nullptr);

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
  // What the last lines appended were, for the blank lines Markdown needs:
  // a "---" under a text line would make it a heading, a table or list right
  // under it would join its paragraph. `none`: nothing yet, or a blank line.
  enum class Block { none, heading, text, list };
  // A blank line unless the last lines were already closed by one.
  void close_text_block();
  Block last_block_ = Block::none;

  void add_well_data_summary(const WellModel& well);
  void add_execution_summary(const RunRecord& record, const WellModel& well);
  void add_document_check(const RunRecord& record);
  void add_processing_steps(const RunRecord& record);
  void add_coordinate_calculations_section(const RunRecord& record);
  void add_plotting_details_section(const RunRecord& record);
  void add_design_data(const RunRecord& record, const std::vector<DesignTable>& tables);
  void add_file_list(const RunRecord& record);
};

}  // namespace well
