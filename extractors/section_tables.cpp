/*
 * Formats the cells that the mapped tables share and reads numbers back out of raw tables. True
 * lengths go from metres to centimetres with two decimals, while drawn values pass through
 * as_written_cm.
 */
#include "extractors/section_tables.h"

#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "extractors/messages.h"
#include "model/drawing_scale.h"
#include "model/mapped_well.h"

namespace well {

namespace msg = extractor_messages;

std::string true_depth_cm_cell(double depth_m) { return format_rounded(depth_m * 100.0, 2); }

// Subtracts before rounding, so the length may differ in the last digit from the difference of two
// rounded depth cells.
std::string interval_length_cm_cell(double top_m, double bottom_m) {
  return format_rounded((bottom_m - top_m) * 100.0, 2);
}

std::string mapped_cm_cell(double plot_cm) { return format_shortest(as_written_cm(plot_cm)); }

// For example, 215.9 mm becomes 21.59.
std::string diameter_cm_cell(double diameter_mm) { return format_rounded(diameter_mm / kMillimetresPerCentimetre, 2); }

std::string mapped_from_note(double top_m, double bottom_m) {
  return msg::mapped_from_strata(format_shortest(top_m), format_shortest(bottom_m));
}

std::vector<std::vector<double>> read_raw_numbers(const CsvTable& table, const std::vector<std::string>& columns) {
  std::vector<std::vector<double>> rows;
  with_error_prefix(msg::kRawTableUnreadable, [&] {
    // Looked up before any row is read, so a missing column fails even in a table without rows.
    for (const auto& name : columns) table.column(name);
    rows.reserve(table.rows.size());
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      std::vector<double> values;
      values.reserve(columns.size());
      for (const auto& name : columns) values.push_back(table.number(row, name));
      rows.push_back(std::move(values));
    }
  });
  return rows;
}

std::optional<double> optional_raw_number(const CsvTable& table, std::size_t row, const char* column) {
  // A null column name stands for a data set without the optional column; it must be tested before
  // the lookup.
  if (!column || !table.has_column(column)) return std::nullopt;
  return parse_number(table.cell(row, column));
}

void require_array(const Json& value, const std::string& message) {
  if (!value.is_array()) throw WellError(message);
}

}  // namespace well
