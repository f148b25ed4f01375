#pragma once
// What the mapped tables have in common: the cells of a mapped depth
// interval (the drilling-fluid, open-hole and casing tables), the drawn
// values of every mapped table, and reading numbers back from a raw table.
#include <optional>
#include <string>
#include <vector>

#include "common/csv.h"
#include "common/json_document.h"

namespace well {

// A depth in true centimetres (metres × 100), two decimals.
std::string true_depth_cm_cell(double depth_m);
// (bottom − top) in true centimetres, two decimals.
std::string interval_length_cm_cell(double top_m, double bottom_m);
// A depth or width on the drawing as written (as_written_cm).
std::string mapped_cm_cell(double plot_cm);
// A diameter in centimetres, two decimals.
std::string diameter_cm_cell(double diameter_mm);
// "由地层{top}m-{bottom}m映射", depths as parsed doubles.
std::string mapped_from_note(double top_m, double bottom_m);

// The named columns of every row of a raw table as numbers, in row order.
// A missing column or a cell that is empty or not a number fails with
// "读取原始CSV文件失败: {detail}".
std::vector<std::vector<double>> read_raw_numbers(const CsvTable& table, const std::vector<std::string>& columns);

// The number in a raw table's optional column at a row: nothing when the
// table has no such column or the cell holds no number (the document check
// names a value that is no number).
std::optional<double> optional_raw_number(const CsvTable& table, std::size_t row, const char* column);

// Throws "{message}" unless the value is an array.
void require_array(const Json& value, const std::string& message);

}  // namespace well
