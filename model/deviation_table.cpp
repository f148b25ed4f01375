/*
 * Looks up rows of the trajectory table by parameter and turns the table into its CSV form, where
 * a missing number becomes the text "null".
 */
#include "model/deviation_table.h"

#include "common/number_format.h"

namespace well {

const DeviationRow* DeviationTable::row_of(const DeviationParameter& parameter) const {
  for (const DeviationRow& row : rows) {
    // Falls back to comparing names, so a copy of a parameter still finds its row. Rows without a
    // parameter are skipped.
    if (row.parameter == &parameter || (row.parameter && std::string(row.parameter->name) == parameter.name)) {
      return &row;
    }
  }
  return nullptr;
}

std::optional<double> DeviationTable::mapped_value(const DeviationParameter& parameter) const {
  const DeviationRow* row = row_of(parameter);
  return row ? row->mapped_cm : std::nullopt;
}

std::string deviation_cell(const std::optional<double>& value) {
  return value ? format_shortest(*value) : std::string("null");
}

CsvTable DeviationTable::table() const {
  CsvTable written;
  written.path = tables::kDeviation.file;
  written.header = tables::kDeviation.header();
  for (const DeviationRow& row : rows) {
    // Reads the parameter untested, so every row must have one before the table is written.
    written.rows.push_back({row.parameter->name, deviation_cell(row.value_m), deviation_cell(row.direct_cm),
                            deviation_cell(row.mapped_cm), row.parameter->unit, row.note});
  }
  return written;
}

}  // namespace well
