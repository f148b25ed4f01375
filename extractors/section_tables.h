#pragma once
// What the drilling-fluid, open-hole and casing tables have in common: the
// cells of a mapped depth interval, the 1:20 drawing width, reading numbers
// back from a raw table, and the two stages of the open-hole and casing
// lists, which differ only in their names and sort key.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"
#include "model/tables.h"
#include "model/depth_mapping.h"

namespace well {

// ---- Cells of a mapped section row ----

// A depth in true centimetres (metres × 100), two decimals.
std::string true_depth_cm_cell(double depth_m);
// (bottom − top) in true centimetres, two decimals.
std::string interval_length_cm_cell(double top_m, double bottom_m);
// A depth on the drawing's axis, four decimals.
std::string mapped_depth_cm_cell(double mapped_cm);
// A diameter in centimetres, two decimals.
std::string diameter_cm_cell(double diameter_mm);
// The width a diameter is drawn with: centimetres at 1:20, four decimals.
std::string drawing_width_cm_cell(double diameter_mm);
// "由地层{top}m-{bottom}m映射", depths as parsed doubles.
std::string mapped_from_note(double top_m, double bottom_m);

// ---- Reading back ----

// The named columns of every row of a raw table as numbers, in row order.
// A missing column or a cell that is empty or not a number fails with
// "读取原始CSV文件失败: {detail}".
std::vector<std::vector<double>> read_raw_numbers(const CsvTable& table, const std::vector<std::string>& columns);

// ---- Document numbers ----

// minuend − subtrahend (or its absolute value) in the document's own form:
// two integers give an integer, anything else a real. Both must be numbers.
std::string json_difference_text(const Json& minuend, const Json& subtrahend, bool absolute = false);

// Throws "{message}" unless the value is an array.
void require_array(const Json& value, const std::string& message);

// The strict checks of a list. An item without the sort key cannot be placed
// in order, so it is named by its place in the document:
// "{label} {position} 缺少必要字段: {key}".
void require_sort_key(const Json& sections, const std::string& key, const std::string& label);
// Top and bottom of the item called `name` must both be numbers to be compared.
void require_numeric_depths(const Json& top, const Json& bottom, const std::string& name);

// ---- Open-hole and casing lists ----

// The names by which the open-hole list and the casing list differ.
struct WellboreSectionKind {
  std::string label;            // "井眼段" / "套管段"
  std::string array_key;        // member of wellboreStructure
  std::string sort_key;         // document key the rows are ordered by
  std::string size_key;         // diameter member of an item
  std::string raw_size_column;  // diameter column of the raw table
  std::string scale_note;       // tail of the mapped row's note
  bool top_may_equal_bottom;    // a zero-length casing string is valid
  const TableRecord& raw_table;
  const TableRecord& mapped_table;
  const TableRecord& single_pass_table;
};

// The list from wellboreStructure, unchanged.
Json extract_wellbore_sections(const Json& document, const WellboreSectionKind& kind);
// The raw table: items sorted by the kind's key, incomplete ones left out.
void export_wellbore_raw(const Json& sections, const std::string& output_path, const WellboreSectionKind& kind,
                         Console& console);
// The mapped table from a raw table and a depth scale.
void map_wellbore_raw(const std::string& raw_path, const std::string& scale_path, const std::string& output_path,
                      const WellboreSectionKind& kind, Console& console);
// Stage 1 and stage 2 with their console lines and failure lines.
void run_wellbore_step1(const WellDocument& document, const std::string& output_path,
                        const WellboreSectionKind& kind, Console& console);
void run_wellbore_step2(const std::string& raw_path, const std::string& scale_path, const std::string& output_path,
                        const WellboreSectionKind& kind, Console& console);

// The single-pass route: strict checks, then one table straight from the document.
void validate_wellbore_sections(const Json& sections, const WellboreSectionKind& kind, Console& console);
void export_wellbore_single_pass(const Json& sections, const DepthScale& scale, const std::string& output_path,
                                 const WellboreSectionKind& kind, Console& console);
void run_wellbore_single_pass(const WellDocument& document, const std::string& scale_path,
                              const std::string& output_path, const WellboreSectionKind& kind, Console& console);

}  // namespace well
