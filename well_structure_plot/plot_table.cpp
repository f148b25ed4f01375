/*
 * Finds CSV cells by column name and turns them into numbers only on request. A cell passes
 * through text, then value, then number, each stricter than the last: text needs the column and
 * row to exist, value also rejects unparsable text, and number rejects a missing value too.
 * Sorting and the extremes read through value, so a bad cell stops them with its location. Rows
 * count from 0 in calls and from 1 in messages.
 */
#include "well_structure_plot/plot_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/errors.h"
#include "well_structure_plot/messages.h"

namespace well {

namespace msg = plot_messages;

PlotTable::PlotTable(CsvTable csv) : csv_(std::move(csv)) {}

PlotTable PlotTable::read(const std::string& path) {
  CsvTable csv = read_csv_file(path);
  // Only the header is required: a file with a header and no rows gives an empty table whose
  // columns can still be checked.
  if (csv.header.empty()) throw WellError(msg::empty_file(path));
  return PlotTable(std::move(csv));
}

std::size_t PlotTable::column_index(const std::string& name) const {
  const auto it = std::find(csv_.header.begin(), csv_.header.end(), name);
  if (it == csv_.header.end()) throw WellError(msg::missing_column(csv_.path, name));
  return static_cast<std::size_t>(it - csv_.header.begin());
}

void PlotTable::require_columns(const std::vector<std::string>& names) const {
  for (const auto& name : names) column_index(name);
}

std::string PlotTable::where(std::size_t row, const std::string& column) const {
  return msg::cell_location(csv_.path, row + 1, column);
}

const std::string& PlotTable::text(std::size_t row, const std::string& column) const {
  const std::size_t index = column_index(column);
  // With 4 rows, row 4 is the first one out of range and is reported as row 5.
  if (row >= csv_.rows.size()) throw WellError(msg::missing_row(csv_.path, row + 1));
  return csv_.cell(row, index);
}

std::optional<double> PlotTable::value(std::size_t row, const std::string& column) const {
  const std::string& cell = text(row, column);
  if (is_missing_cell(cell)) return std::nullopt;
  if (auto number = parse_number(cell)) return number;
  throw WellError(msg::not_a_number_at(where(row, column), cell));
}

double PlotTable::number(std::size_t row, const std::string& column) const {
  if (auto present = value(row, column)) return *present;
  throw WellError(msg::no_value_at(where(row, column)));
}

std::optional<std::size_t> PlotTable::find_row(const std::string& column, const std::string& wanted) const {
  const std::size_t index = column_index(column);
  for (std::size_t row = 0; row < csv_.rows.size(); ++row) {
    if (csv_.cell(row, index) == wanted) return row;
  }
  return std::nullopt;
}

PlotTable PlotTable::sorted_by(const std::string& column) const {
  // With no rows the loop below never looks the column up, so this call is what reports a missing
  // column.
  column_index(column);
  std::vector<std::optional<double>> keys;
  keys.reserve(csv_.rows.size());
  for (std::size_t row = 0; row < csv_.rows.size(); ++row) {
    // Parsing every key before the sort lets a bad cell throw here, and the comparison then only
    // reads ready values.
    keys.push_back(value(row, column));
  }
  std::vector<std::size_t> order(csv_.rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Two missing keys compare as equal, which keeps the ordering consistent; keys 5, none, 2 give
    // the row order 2, 0, 1.
    if (!keys[a] || !keys[b]) return keys[a].has_value() && !keys[b].has_value();
    return *keys[a] < *keys[b];
  });
  CsvTable sorted;
  sorted.path = csv_.path;
  sorted.header = csv_.header;
  sorted.rows.reserve(order.size());
  for (std::size_t row : order) sorted.rows.push_back(csv_.rows[row]);
  return PlotTable(std::move(sorted));
}

std::optional<double> PlotTable::max_value(const std::string& column) const {
  column_index(column);
  std::optional<double> best;
  for (std::size_t row = 0; row < csv_.rows.size(); ++row) {
    // The first value present becomes the best whatever its sign, so a column of negatives works
    // and one without values returns nothing.
    if (auto v = value(row, column); v && (!best || *v > *best)) best = v;
  }
  return best;
}

std::optional<double> PlotTable::min_value(const std::string& column) const {
  column_index(column);
  std::optional<double> best;
  for (std::size_t row = 0; row < csv_.rows.size(); ++row) {
    if (auto v = value(row, column); v && (!best || *v < *best)) best = v;
  }
  return best;
}

DepthScale PlotTables::depth_scale() const {
  return run_depth_scale ? *run_depth_scale : depth_scale_of(stratigraphy.csv());
}

std::optional<double> deviation_parameter(const PlotTable& deviation_table, const std::string& parameter_name,
                                          const std::string& value_column) {
  // Must precede the column check, which would throw for a straight well's table without columns.
  if (deviation_table.empty()) return std::nullopt;
  deviation_table.require_columns({column::kParameterName, value_column});
  const auto row = deviation_table.find_row(column::kParameterName, parameter_name);
  if (!row) return std::nullopt;
  return deviation_table.value(*row, value_column);
}

}  // namespace well
