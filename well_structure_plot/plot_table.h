#pragma once
// The mapped tables as the diagram reads them: header names and text cells,
// converted to numbers only where a drawing step asks for one, so a stray
// text in a column nobody draws never stops the plot.
#include <optional>
#include <string>
#include <vector>

#include "common/csv.h"
#include "model/depth_mapping.h"
#include "model/tables.h"

namespace well {

class PlotTable {
 public:
  // No columns and no rows: what a straight well gets for its deviation table.
  PlotTable() = default;
  explicit PlotTable(CsvTable csv);

  // Reads a CSV file with a header row. Throws WellError for a missing or
  // unreadable file and for a file without a header row.
  static PlotTable read(const std::string& path);

  const std::string& path() const { return csv_.path; }
  // The cells as read.
  const CsvTable& csv() const { return csv_; }
  std::size_t row_count() const { return csv_.rows.size(); }
  bool empty() const { return csv_.rows.empty(); }
  // Throws WellError naming the table and the first absent column.
  void require_columns(const std::vector<std::string>& names) const;

  // The cell as written ("" for a short row). Throws on a missing column.
  const std::string& text(std::size_t row, const std::string& column) const;
  // Nothing for a blank or null cell; throws on a text that is not a number.
  std::optional<double> value(std::size_t row, const std::string& column) const;
  // A value that must be there; throws when the cell holds none.
  double number(std::size_t row, const std::string& column) const;

  // First row whose cell in `column` reads exactly `text`.
  std::optional<std::size_t> find_row(const std::string& column, const std::string& text) const;
  // The same rows in ascending order of a numeric column; equal values keep
  // their file order and cells without a value go last. Throws on a cell
  // that is no number ("abc", "nan").
  PlotTable sorted_by(const std::string& column) const;
  // Largest value of a column over the rows that hold one; throws on a
  // cell that is neither blank nor null nor a number.
  std::optional<double> max_value(const std::string& column) const;
  std::optional<double> min_value(const std::string& column) const;

 private:
  std::size_t column_index(const std::string& name) const;
  std::string where(std::size_t row, const std::string& column) const;

  CsvTable csv_;
};

// The value of one named parameter row of the deviation table, from its
// mapped value unless another column is named. Nothing when the table has no
// such row or the cell holds no value; a table with rows but without the
// columns is an error.
std::optional<double> deviation_parameter(const PlotTable& deviation_table, const std::string& parameter_name,
                                          const std::string& value_column = column::kMappedValue_cm);

// The five mapped tables the diagram is drawn from, and the depth scale of
// its own mappings (a straight well's total depth, the pilot hole guide line).
struct PlotTables {
  PlotTable stratigraphy;
  PlotTable drilling_fluid;
  PlotTable deviation;  // without columns for a straight well, which never reads it
  PlotTable hole_sections;
  PlotTable casing_sections;
  // The run's depth scale; without it (a redraw from tables) the stratigraphy
  // table is the scale.
  std::optional<DepthScale> run_depth_scale;

  // Throws WellError "读取地层映射文件失败: {detail}" for a stratigraphy table
  // that cannot serve as the scale.
  DepthScale depth_scale() const;
};

}  // namespace well
