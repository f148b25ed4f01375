#include "extractors/extractor_support.h"

#include "extractors/messages.h"

namespace well {

namespace msg = extractor_messages;

const Json& load_document_for_extraction(const WellDocument& document) {
  try {
    return document.json();
  } catch (const DocumentSyntaxError& error) {
    throw WellError(msg::document_syntax_error(error.what()));
  }
}

CsvTable table_value(const TableRecord& record, std::vector<CsvRow> rows) {
  CsvTable table;
  table.path = record.file;
  table.header = record.header();
  table.rows = std::move(rows);
  return table;
}

void write_table(const OutputFolder& folder, const CsvTable& table) {
  CsvWriter writer(folder.file(table.path));
  writer.write_row(table.header);
  for (const CsvRow& row : table.rows) writer.write_row(row);
  writer.commit();
}

void run_stage(int stage, Console& console, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    const std::string message = error_text(error);
    console << msg::step_failed(stage, message) << '\n';
    throw WellError(message);
  }
}

void with_error_prefix(const std::string& prefix, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    throw WellError(prefix + error_text(error));
  }
}

}  // namespace well
