/*
 * Reads the mapped tables back into rows and checks values already in memory by the same rules.
 * Lists of columns, each pairing a name with access to a row's field, drive both jobs: readers
 * store through them and the finite check fetches through them, so both go through the listed
 * columns in one order. Loading runs each reader behind a wrapper that keeps an absent file or a
 * failure as part of the result, so one bad table does not stop the others. The depth scale and
 * cement tops come last, as they need rows already read.
 */
#include "well_structure_plot/plot_input.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "common/errors.h"
#include "common/number_format.h"
#include "model/drawing_scale.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

namespace fs = std::filesystem;
namespace msg = plot_messages;

// A number the diagram draws from a table: its column, and its place in a row.
template <class Row>
struct NumberColumn {
  // Plain function pointers, so the accessors must capture nothing.
  const char* name;
  double (*get)(const Row&);
  void (*set)(Row&, double);
};

// The field is a template argument and not a function argument, which leaves the lambdas without
// captures and lets them convert to function pointers.
template <class Row, double Row::*kField>
NumberColumn<Row> held_in(const char* name) {
  return {name, [](const Row& row) { return row.*kField; }, [](Row& row, double value) { row.*kField = value; }};
}

// A hole's or string's drawn width, from which its size is read back.
NumberColumn<BoreInterval> drawn_width(const char* name) {
  // The table holds a width in centimetres while the row holds a size in millimetres, so reading
  // converts back and fetching converts forward. The finite check therefore tests the width, not
  // the stored size.
  return {name, [](const BoreInterval& bore) { return bore.mapped_width_cm(); },
          [](BoreInterval& bore, double width_cm) { bore.size_mm = diameter_drawn_as_mm(width_cm); }};
}

// The numbers of each table in the order they are read: the mapped tops
// first, as the rows are drawn in their order, then the others as the table
// lists them.
const NumberColumn<MappedLayer> kLayerNumbers[] = {
    held_in<MappedLayer, &MappedLayer::mapped_top_cm>(column::kMappedTop_cm),
    held_in<MappedLayer, &MappedLayer::topDepth_m>(column::kTopDepth_m),
    held_in<MappedLayer, &MappedLayer::bottomDepth_m>(column::kBottomDepth_m),
    held_in<MappedLayer, &MappedLayer::mapped_thickness_cm>(column::kMappedThickness_cm),
    held_in<MappedLayer, &MappedLayer::mapped_bottom_cm>(column::kMappedBottom_cm),
};
// Fracture pressure is not listed because its column may be absent, and a listed column is
// required; read_fluid_intervals adds it separately.
const NumberColumn<FluidInterval> kFluidNumbers[] = {
    held_in<FluidInterval, &FluidInterval::mapped_top_cm>(column::kMappedTop_cm),
    held_in<FluidInterval, &FluidInterval::porePressure_gcm3>(column::kPorePressure_gcm3),
    held_in<FluidInterval, &FluidInterval::window_min_gcm3>(column::kWindowMin_gcm3),
    held_in<FluidInterval, &FluidInterval::window_max_gcm3>(column::kWindowMax_gcm3),
    held_in<FluidInterval, &FluidInterval::mapped_bottom_cm>(column::kMappedBottom_cm),
};
const NumberColumn<BoreInterval> kHoleNumbers[] = {
    held_in<BoreInterval, &BoreInterval::mapped_top_cm>(column::kMappedTop_cm),
    held_in<BoreInterval, &BoreInterval::mapped_bottom_cm>(column::kMappedBottom_cm),
    drawn_width(column::kMappedDiameter_cm),
};
const NumberColumn<BoreInterval> kCasingNumbers[] = {
    held_in<BoreInterval, &BoreInterval::mapped_top_cm>(column::kMappedTop_cm),
    held_in<BoreInterval, &BoreInterval::mapped_bottom_cm>(column::kMappedBottom_cm),
    drawn_width(column::kMappedOuterDiameter_cm),
};

// The deviation table's values, which a row may lack.
struct OptionalColumn {
  // Points straight at the optional field, so that an empty cell can be stored as no value.
  const char* name;
  std::optional<double> DeviationRow::*field;
};
const OptionalColumn kDeviationNumbers[] = {{column::kValue_m, &DeviationRow::value_m},
                                            {column::kMappedValue_cm, &DeviationRow::mapped_cm}};

std::size_t column_index(const CsvTable& table, const char* name) {
  const auto it = std::find(table.header.begin(), table.header.end(), name);
  if (it == table.header.end()) throw WellError(msg::missing_column(table.path, name));
  return static_cast<std::size_t>(it - table.header.begin());
}

// Rows are counted from 0 in the code and from 1 in messages: index 0 is reported as row 1.
std::string where(const std::string& path, std::size_t row, const char* column) {
  return msg::cell_location(path, row + 1, column);
}

// Nothing for a cell without a value.
std::optional<double> value_at(const CsvTable& table, std::size_t row, std::size_t index, const char* name) {
  const std::string& cell = table.cell(row, index);
  // Tested before parsing, so that an empty value is told apart from text that is no number; only
  // the latter throws here.
  if (is_missing_cell(cell)) return std::nullopt;
  if (auto number = parse_number(cell)) return number;
  throw WellError(msg::not_a_number_at(where(table.path, row, name), cell));
}

double number_at(const CsvTable& table, std::size_t row, std::size_t index, const char* name) {
  if (auto number = value_at(table, row, index, name)) return *number;
  throw WellError(msg::no_value_at(where(table.path, row, name)));
}

// The rows with their numbers, and with the text of `text_column` in `text`.
template <class Row, class Numbers>
std::vector<Row> read_rows(const CsvTable& table, const Numbers& numbers, const char* text_column,
                           std::string Row::*text) {
  std::vector<Row> rows(table.rows.size());
  // Leaves before any column is looked up, which is why a table without rows may lack its columns.
  if (rows.empty()) return rows;
  std::vector<std::size_t> indexes;
  // All number columns are located before a cell is read, so a missing column is reported ahead of
  // a bad cell.
  for (const NumberColumn<Row>& number : numbers) indexes.push_back(column_index(table, number.name));
  // The 0 is a filler for tables without a text column and is not used then.
  const std::size_t text_index = text_column ? column_index(table, text_column) : 0;
  // Columns outside, rows inside: this decides which error is met first. With a bad mapped top in
  // row 3 and another bad number in row 1, row 3 is the one reported. The finite check loops the
  // same way, and the two must stay in step.
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
      numbers[i].set(rows[row], number_at(table, row, indexes[i], numbers[i].name));
    }
  }
  if (text_column) {
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row].*text = table.cell(row, text_index);
  }
  return rows;
}

// The result points into the fixed parameter list, or is null for a name not in it.
const DeviationParameter* parameter_named(const std::string& name) {
  for (const DeviationParameter& parameter : deviation::kAll) {
    if (name == parameter.name) return &parameter;
  }
  return nullptr;
}

void require_finite(const std::string& path, std::size_t row, const char* column, double value) {
  if (!std::isfinite(value)) throw WellError(msg::not_a_number_at(where(path, row, column), format_shortest(value)));
}

template <class Row, class Numbers>
void require_finite(const std::string& path, const std::vector<Row>& rows, const Numbers& numbers) {
  for (const NumberColumn<Row>& number : numbers) {
    for (std::size_t row = 0; row < rows.size(); ++row) require_finite(path, row, number.name, number.get(rows[row]));
  }
}

void require_finite(const std::string& path, const DeviationTable& table) {
  for (const OptionalColumn& number : kDeviationNumbers) {
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      // A value the row lacks is skipped, as an empty cell is when the table is read.
      if (const auto& value = table.rows[row].*number.field) require_finite(path, row, number.name, *value);
    }
  }
}

// Nothing at all at the path: not even a link that leads nowhere.
bool is_missing(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and its failed read
  // is recorded as a failure. Other errors of the query also count as present, since only
  // not_found means missing.
  return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

// One table read from `read_path` by `read`, named `shown` in its messages.
template <class Rows>
MappedRows<Rows> load_rows(const std::string& shown, const std::string& read_path, Rows (*read)(const CsvTable&)) {
  // Ends in one of three states: neither rows nor failure for an absent file, rows for a good one,
  // a failure text for a bad one.
  MappedRows<Rows> set{.path = shown};
  if (is_missing(read_path)) return set;
  try {
    CsvTable table = read_csv_file(read_path);
    if (table.header.empty()) throw WellError(msg::empty_file(read_path));
    // Set before the reader runs, because the reader's errors take the table's name from here.
    table.path = shown;
    set.rows = read(table);
  } catch (const std::exception& error) {
    set.failure = error_text(error);
  }
  return set;
}

// The table's optional last column, where it has one: each row's value or nothing.
template <class Row>
void read_optional_column(const CsvTable& table, std::vector<Row>& rows, const char* name,
                          std::optional<double> Row::*field) {
  // Without the column the rows keep their fields as they are and nothing is thrown.
  if (!table.has_column(name)) return;
  const std::size_t index = column_index(table, name);
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row].*field = value_at(table, row, index, name);
}

}  // namespace

std::vector<MappedLayer> read_layers(const CsvTable& table) {
  return read_rows(table, kLayerNumbers, column::kLayerName, &MappedLayer::name);
}

std::vector<FluidInterval> read_fluid_intervals(const CsvTable& table) {
  // The row type is spelled out because it cannot be deduced from null pointers.
  std::vector<FluidInterval> rows = read_rows<FluidInterval>(table, kFluidNumbers, nullptr, nullptr);
  read_optional_column(table, rows, column::kFracturePressure_gcm3, &FluidInterval::fracturePressure_gcm3);
  return rows;
}

std::vector<BoreInterval> read_hole_sections(const CsvTable& table) {
  return read_rows(table, kHoleNumbers, column::kNote_in, &BoreInterval::note_in);
}

std::vector<BoreInterval> read_casing_sections(const CsvTable& table) {
  std::vector<BoreInterval> rows = read_rows(table, kCasingNumbers, column::kNote_in, &BoreInterval::note_in);
  // Read after the required columns, so an error in one of those is reported first. The value is
  // still in metres; load_mapped_well maps it once the scale is known.
  read_optional_column(table, rows, column::kCementTop_m, &BoreInterval::cementTop_m);
  return rows;
}

DeviationTable read_deviation_table(const CsvTable& table) {
  DeviationTable read;
  if (table.rows.empty()) return read;
  const std::size_t name_index = column_index(table, column::kParameterName);
  std::vector<std::size_t> indexes;
  for (const OptionalColumn& number : kDeviationNumbers) indexes.push_back(column_index(table, number.name));
  std::vector<std::size_t> table_rows;  // where each row kept stands in the table
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    DeviationRow kept;
    kept.parameter = parameter_named(table.cell(row, name_index));
    // Skipped before its numbers are parsed, so a bad cell in an unknown parameter's row does not
    // fail the table.
    if (!kept.parameter) continue;
    read.rows.push_back(kept);
    // Keeps error messages true to the table: if the second of three rows is skipped, the kept
    // rows map to 0 and 2, and a bad cell in the last is reported as row 3, not 2.
    table_rows.push_back(row);
  }
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    const OptionalColumn& number = kDeviationNumbers[i];
    for (std::size_t k = 0; k < read.rows.size(); ++k) {
      read.rows[k].*number.field = value_at(table, table_rows[k], indexes[i], number.name);
    }
  }
  return read;
}

// Values come from `loaded` and only the paths from `source`. The first bad value throws, so the
// order of these calls decides which one is named.
void require_finite_numbers(const LoadedWell& loaded, const MappedWell& source) {
  require_finite(source.layers.path, loaded.layers, kLayerNumbers);
  require_finite(source.drilling_fluid.path, loaded.drilling_fluid, kFluidNumbers);
  require_finite(source.deviation.path, loaded.deviation);
  require_finite(source.hole_sections.path, loaded.hole_sections, kHoleNumbers);
  require_finite(source.casing_sections.path, loaded.casing_sections, kCasingNumbers);
}

MappedWell load_mapped_well(const PlotPaths& paths) {
  MappedWell well;
  well.layers = load_rows(paths.shown[0], paths.read[0], read_layers);
  well.drilling_fluid = load_rows(paths.shown[1], paths.read[1], read_fluid_intervals);
  well.deviation = load_rows(paths.shown[2], paths.read[2], read_deviation_table);
  well.hole_sections = load_rows(paths.shown[3], paths.read[3], read_hole_sections);
  well.casing_sections = load_rows(paths.shown[4], paths.read[4], read_casing_sections);
  // Without stratigraphy rows the scale keeps its default value.
  if (well.layers.rows) well.depth_scale = depth_scale_of(*well.layers.rows);
  // Needs both tables: the casing rows hold the cement tops and the layers supply the scale, so
  // this has to follow the line above.
  if (well.layers.rows && well.casing_sections.rows) map_cement_tops(*well.casing_sections.rows, well.depth_scale);
  return well;
}

}  // namespace well
