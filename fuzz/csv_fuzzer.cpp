// Any bytes as a CSV table: parsing either yields a table or a WellError;
// every cell of a parsed table can be read by index and by name, as text and
// as a number; and what the writer's quoting makes of the records reads back
// as the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/csv.h"

namespace {

void read_every_cell(const well::CsvTable& table) {
  for (const std::string& name : table.header) {
    if (!table.has_column(name)) std::abort();
    const std::size_t index = table.column(name);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      if (&table.cell(row, index) != &table.cell(row, name)) std::abort();
      well::parse_number(table.cell(row, index));
      try {
        table.number(row, name);
      } catch (const well::WellError&) {
      }
      try {
        table.optional_number(row, name);
      } catch (const well::WellError&) {
      }
    }
  }
  // Cells past the end of a short row read as empty.
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    if (!table.cell(row, table.rows[row].size() + 1).empty()) std::abort();
  }
}

std::string written_form(const well::CsvTable& table) {
  std::string text = "\xEF\xBB\xBF";
  auto add_record = [&text](const well::CsvRow& record) {
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i) text += ',';
      text += well::csv_field(record[i]);
    }
    text += "\r\n";
  };
  add_record(table.header);
  for (const auto& row : table.rows) add_record(row);
  return text;
}

// A record of one empty field is written as an empty line, which reads as no
// record at all; the tables of the system never have a single column.
bool round_trips(const well::CsvTable& table) {
  auto single_empty = [](const well::CsvRow& record) { return record.size() == 1 && record[0].empty(); };
  if (single_empty(table.header)) return false;
  for (const auto& row : table.rows) {
    if (single_empty(row)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  well::CsvTable table;
  try {
    table = well::parse_csv_text(text, "fuzz.csv");
  } catch (const well::WellError&) {
    return 0;
  }
  read_every_cell(table);

  if (round_trips(table) && !table.header.empty()) {
    const well::CsvTable again = well::parse_csv_text(written_form(table));
    if (again.header != table.header || again.rows != table.rows) std::abort();
  }
  return 0;
}
