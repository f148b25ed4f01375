/*
 * Builds tables as values, writes them out and turns any standard exception into a WellError. The
 * two wrappers differ only in the text: run_stage keeps it, with_error_prefix puts a prefix first,
 * so a prefixed step inside a stage keeps its prefix.
 */
#include "extractors/extractor_support.h"

#include "extractors/messages.h"

namespace well {

namespace msg = extractor_messages;

void require_list(const DocumentPart& list) {
  if (list.absent()) throw WellError(msg::missing_key(list.key()));
  if (!list.is_list()) throw WellError(msg::not_a_list(list.key()));
}

CsvTable table_value(const TableRecord& record, std::vector<CsvRow> rows) {
  CsvTable table;
  table.path = record.file;
  // Rows carrying one cell more than the columns carry the optional column.
  table.header = record.header(!rows.empty() && rows.front().size() > record.columns.size());
  // Moved last, because the choice of header above still reads the first row.
  table.rows = std::move(rows);
  return table;
}

void write_table(const OutputFolder& folder, const CsvTable& table) {
  CsvWriter writer(folder.file(table.path));
  writer.write_row(table.header);
  for (const CsvRow& row : table.rows) writer.write_row(row);
  // Reached only when the header and every row went through without an exception.
  writer.commit();
}

void run_stage(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    throw WellError(error_text(error));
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
