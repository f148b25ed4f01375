/*
 * Builds the report as a list of text pieces in report_content and joins them at the end.
 * generate_report resets that list and last_block_, then each section method appends through the
 * small primitives. These record in last_block_ what was written last, so that the next one knows
 * whether a blank line is due. The run record feeds most sections, while the well model and the
 * design tables add theirs when given. Table cells are escaped inside add_table; text and list
 * lines go out as passed.
 */
#include "report/markdown_report_generator.h"

#include <ctime>

#include "model/tables.h"
#include "report/messages.h"

namespace well {
namespace {

namespace msg = report_messages;

std::string local_time_text(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  // localtime_r fills a caller's struct instead of the shared one localtime uses, so calls on
  // several threads do not overwrite each other.
  std::tm local{};
  localtime_r(&seconds, &local);
  // The format takes 19 characters for a four-digit year, plus the terminating null.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

// The value of a key in its text form, or the fallback when the key is absent.
std::string value_or(const DocumentValue& value, const std::string& fallback) {
  // Only an absent key takes the fallback; a key that is present is shown through written(),
  // whatever its value.
  return value.absent() ? fallback : value.written();
}

const char* execution_status_text(const RunRecord& record) {
  // A status set on the record wins. Without one, an empty error list means succeeded and any
  // error means partly failed, so with_errors and failed appear only when set explicitly.
  const ExecutionStatus status = record.execution_status.value_or(
      record.errors.empty() ? ExecutionStatus::succeeded : ExecutionStatus::partly_failed);
  switch (status) {
    case ExecutionStatus::succeeded: return msg::kSucceeded;
    case ExecutionStatus::with_errors: return msg::kWithErrors;
    case ExecutionStatus::partly_failed: return msg::kPartlyFailed;
    case ExecutionStatus::failed: return msg::kFailed;
  }
  // Reached only by a value outside the four enumerators.
  return msg::kPartlyFailed;
}

// The array's order is the order of the lines in the plotting details; the keys are looked up in
// record.plotting_details.
const std::pair<const char*, const char*> kDetailLabels[] = {
    {"b_point", msg::kBPointMapped},          {"a_point", msg::kAPointMapped},
    {"kickoff_point", msg::kKickoffPointMapped}, {"auxiliary_radius", msg::kAuxiliaryRadius},
    {"auxiliary_center", msg::kAuxiliaryCentre}, {"virtual_point", msg::kVirtualPoint},
};

}  // namespace

std::string markdown_text(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Comparing single bytes is enough for UTF-8 text, since the bytes of a multi-byte character
    // never equal an ASCII one. A cell "a|b" becomes "a\|b".
    if (c == '|' || c == '<' || c == '>' || c == '&' || c == '[' || c == ']' || c == '\\') {
      shown += '\\';
      shown += c;
    } else if (c == '\r') {
      // Skips the line feed of a CR LF pair, so that the pair gives one blank and not two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      shown += ' ';
    } else if (c == '\n') {
      shown += ' ';
    } else {
      shown += c;
    }
  }
  return shown;
}

void MarkdownReportGenerator::close_text_block() {
  // Block::none already means a blank line or an empty report, so repeated calls add nothing more.
  if (last_block_ != Block::none) {
    report_content.push_back("\n");
    last_block_ = Block::none;
  }
}

void MarkdownReportGenerator::add_header(const std::string& title, int level) {
  report_content.push_back(std::string(static_cast<std::size_t>(level), '#') + " " + title + "\n");
  last_block_ = Block::heading;
}
void MarkdownReportGenerator::add_section(const std::string& title) { add_header(title, 2); }
void MarkdownReportGenerator::add_subsection(const std::string& title) { add_header(title, 3); }
void MarkdownReportGenerator::add_text(const std::string& text) {
  report_content.push_back(text + "\n");
  last_block_ = Block::text;
}
void MarkdownReportGenerator::add_list_item(const std::string& item, int level) {
  // Only a paragraph needs closing first. After another item no blank line is put in, which keeps
  // the list together.
  if (last_block_ == Block::text) close_text_block();
  // Two blanks of indent per level, so level 1 starts with "  - ".
  report_content.push_back(std::string(static_cast<std::size_t>(level) * 2, ' ') + "- " + item + "\n");
  last_block_ = Block::list;
}
// A rule stands between blank lines: under a line of text it would make that
// line a heading, and pandoc reads a "---" with text right under it as the
// start of a YAML metadata block.
void MarkdownReportGenerator::add_separator() {
  close_text_block();
  report_content.push_back("---\n");
  report_content.push_back("\n");
  last_block_ = Block::none;
}

void MarkdownReportGenerator::add_table(const std::vector<std::string>& header,
                                        const std::vector<std::vector<std::string>>& rows) {
  // Without a header or rows nothing is written, not even a blank line; a caller that wants a text
  // in place of an empty table writes it itself, as add_design_data does.
  if (header.empty() || rows.empty()) return;
  if (last_block_ == Block::text) close_text_block();
  const auto line = [](const std::vector<std::string>& cells) {
    std::string text = "| ";
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) text += " | ";
      // Callers pass cells unescaped: escaping them beforehand would double the backslashes. Each
      // row is expected to have as many cells as the header.
      text += markdown_text(cells[i]);
    }
    return text + " |\n";
  };
  report_content.push_back(line(header));
  // The delimiter row can go through the same lambda because "---" holds no character that
  // markdown_text changes.
  report_content.push_back(line(std::vector<std::string>(header.size(), "---")));
  for (const auto& row : rows) report_content.push_back(line(row));
  // A table ends with its blank line.
  report_content.push_back("\n");
  last_block_ = Block::none;
}

std::string MarkdownReportGenerator::generate_report(const RunRecord& record, const WellModel* well, bool detailed,
                                                     const std::vector<DesignTable>* design_data) {
  // Starting from a clean state lets one generator render several reports, also after a call that
  // threw halfway and left pieces behind.
  report_content.clear();
  last_block_ = Block::none;
  add_header(msg::kTitle);
  add_text(msg::generated_at(local_time_text(std::chrono::system_clock::now())));
  add_separator();
  // The order of the tests matters: the pointer is checked before the model is read, and the
  // document is dereferenced only for an object.
  const bool has_document = well && well->is_object && !well->document->empty();
  if (has_document) {
    add_well_data_summary(*well);
    add_separator();
    add_execution_summary(record, *well);
    add_separator();
  }
  if (!record.check_findings.empty()) {
    add_document_check(record);
    add_separator();
  }
  add_processing_steps(record);
  add_separator();
  // The detailed flag governs this section and the plotting details only; the design tables depend
  // on their own pointer.
  if (detailed && !record.coordinate_calculations.empty()) {
    add_coordinate_calculations_section(record);
    add_separator();
  }
  if (detailed && !record.plotting_details.empty()) {
    add_plotting_details_section(record);
    add_separator();
  }
  if (design_data) {
    add_design_data(record, *design_data);
    add_separator();
  }
  add_file_list(record);
  add_separator();
  add_text(msg::kClosing);
  std::string text;
  // Every piece carries its own line ends, so plain concatenation gives the finished text.
  for (const auto& piece : report_content) text += piece;
  return text;
}

void MarkdownReportGenerator::add_well_data_summary(const WellModel& well) {
  add_section(msg::kWellDataSummary);
  add_subsection(msg::kBasicInformation);
  add_table({msg::kProperty, msg::kValue},
            {{column::kWellName, value_or(well.well_name, msg::kNotAvailable)},
             {msg::kTotalDepth, value_or(well.total_depth, "0") + msg::kMetres},
             {msg::kWellType, value_or(well.type_value, msg::kNotAvailable)}});

  if (!well.stratigraphy.absent()) {
    // An absent stratigraphy just leaves the subsection out, but one of another shape stops the
    // whole report with a WellError.
    if (!well.stratigraphy.is_list()) throw WellError(msg::kStratigraphyNotAList);
    add_subsection(msg::kStrataInformation);
    add_text(msg::strata_count(well.layers.size()));
    std::vector<std::vector<std::string>> rows;
    // At most five layers are shown, and only those are checked for being objects. With seven
    // layers the count line says 7, rows 1 to 5 follow and a row of dots closes the table; with
    // exactly five there are no dots.
    for (std::size_t i = 0; i < well.layers.size() && i < 5; ++i) {
      const LayerItem& layer = well.layers[i];
      if (!layer.is_object()) throw WellError(msg::layer_not_an_object(i + 1));
      rows.push_back({std::to_string(i + 1), value_or(layer.name_value, msg::kNotAvailable), value_or(layer.top, "0"),
                      value_or(layer.bottom, "0")});
    }
    if (well.layers.size() > 5) rows.push_back({"...", "...", "...", "..."});
    add_table({column::kSerial, column::kLayerName, msg::kTopDepthInMetres, msg::kBottomDepthInMetres}, rows);
  }

  if (!well.deviation_part.absent()) {
    // Handled like the stratigraphy: absent is skipped, a wrong shape throws.
    if (!well.deviation_part.is_object()) throw WellError(msg::kDeviationDataNotADictionary);
    add_subsection(msg::kTrajectoryInformation);
    // Each parameter as written in the document, under its table name.
    const auto row = [&](const DeviationParameter& parameter, const char* unit) -> std::vector<std::string> {
      return {parameter.name, value_or(well.deviation.of(parameter), msg::kNotAvailable) + unit};
    };
    add_table({msg::kParameter, msg::kValue},
              {row(deviation::kKickoff, msg::kMetres), row(deviation::kAngle, msg::kDegrees),
               row(deviation::kTargetA, msg::kMetres), row(deviation::kTargetB, msg::kMetres)});
  }
}

void MarkdownReportGenerator::add_execution_summary(const RunRecord& record, const WellModel& well) {
  add_section(msg::kExecutionSummary);
  add_table({msg::kItem, msg::kValue},
            {{column::kWellName, value_or(well.well_name, msg::kUnknown)},
             {msg::kTotalDepth, value_or(well.total_depth, "0") + msg::kMetres},
             {msg::kWellType, value_or(well.type_value, msg::kUnknown)},
             {msg::kExecutionTime, local_time_text(record.start_time)},
             {msg::kExecutionStatus, execution_status_text(record)}});
}

void MarkdownReportGenerator::add_document_check(const RunRecord& record) {
  add_section("文档检查");
  add_text(record.check_summary);
  // Escaped here because add_list_item writes its text unchanged.
  for (const auto& finding : record.check_findings) add_list_item(markdown_text(finding));
}

void MarkdownReportGenerator::add_processing_steps(const RunRecord& record) {
  add_section(msg::kProcessingSteps);
  for (const auto& step : record.success_steps) add_list_item(step);
}

void MarkdownReportGenerator::add_coordinate_calculations_section(const RunRecord& record) {
  add_section(msg::kCoordinateCalculations);
  add_text(msg::kCoordinateCalculationsIntro);
  for (const auto& line : record.coordinate_calculations) add_list_item(line);
}

void MarkdownReportGenerator::add_plotting_details_section(const RunRecord& record) {
  add_section(msg::kPlottingDetails);
  for (const auto& [key, label] : kDetailLabels) {
    // Details the record does not hold are passed over without a line.
    const auto it = record.plotting_details.find(key);
    if (it != record.plotting_details.end()) add_text(std::string(label) + it->second);
  }
}

void MarkdownReportGenerator::add_design_data(const RunRecord& record, const std::vector<DesignTable>& tables) {
  add_section(msg::kDesignData);
  for (const DesignTable& table : tables) {
    add_subsection(table.title);
    if (table.rows.empty()) {
      add_text(table.empty_text);
    } else {
      add_table(table.header, table.rows);
    }
  }
  add_subsection(msg::kDiagramFiles);
  // The PNG shows in the report; the vector copies are linked.
  bool any = false;
  // Tests whether a size is recorded, not its value, so a file of 0 bytes still counts as written.
  if (record.written_size(kDiagramFile)) {
    add_text(msg::image_link(kDiagramContent, kDiagramFile));
    any = true;
  }
  for (const char* file : {kDiagramSvgFile, kDiagramPdfFile}) {
    if (!record.written_size(file)) continue;
    add_list_item(msg::file_link(file));
    any = true;
  }
  if (!any) add_text(msg::kNone);
}

void MarkdownReportGenerator::add_file_list(const RunRecord& record) {
  add_section(msg::kFilesWritten);
  for (const std::string& file : record.listed_files) {
    // A listed file without a recorded size stays in the list, marked as not written, so the
    // reader sees what is lacking.
    if (const auto size = record.written_size(file)) {
      add_list_item(msg::written_file(file, *size));
    } else {
      add_list_item(msg::file_not_written(file));
    }
  }
}

}  // namespace well
