#pragma once
// What the diagram tests share: the one way to build a PlotLayout, mapped
// rows written inline as the table records' CSV lines and read by the
// loader's readers, a working directory switch, and the text of a WellError.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/errors.h"
#include "model/tables.h"
#include "tests/test_support.h"
#include "well_structure_plot/loaded_well.h"
#include "well_structure_plot/plot_input.h"
#include "well_structure_plot/plot_layout.h"

namespace well::plot_testing {

// The layout the plotter decides for a well of this type, drawn as
// horizontal or not, from a document that says no more: the default track
// widths with the trajectory track's by the width rule, every legend switch
// on, not side-tracking, total depth 0 and the default sources (a document
// without a pilot hole guide line). A test changes what it needs in its copy.
inline PlotLayout layout_for(const std::string& well_type, bool drawn_horizontal = false) {
  PlotLayout layout;
  layout.well_type = well_type;
  layout.is_horizontal_well = drawn_horizontal;
  layout.trajectory_width_cm = trajectory_track_width_cm(well_type, drawn_horizontal);
  return layout;
}


// The message of the WellError `body` throws; "(no error)" when it throws none.
inline std::string error_of(const std::function<void()>& body) {
  try {
    body();
  } catch (const WellError& error) {
    return error.what();
  }
  return "(no error)";
}

// Cells joined into one CSV line.
inline std::string csv_line(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& cell : cells) {
    if (!line.empty()) line += ',';
    line += cell;
  }
  return line;
}

// The header row of a table as its writer writes it.
inline std::string header_of(const TableRecord& record) { return csv_line(record.header()); }

// A table parsed from CSV lines; `path` names it in error messages.
inline CsvTable table_of(const std::vector<std::string>& lines, const std::string& path = "") {
  return parse_csv_text(testing::csv_bytes(lines), path);
}

// Rows as the loader reads them from a mapped table's lines.
inline std::vector<MappedLayer> layers_of(const std::vector<std::string>& lines) {
  return read_layers(table_of(lines, tables::kStratigraphy.file));
}
inline std::vector<FluidInterval> fluid_of(const std::vector<std::string>& lines) {
  return read_fluid_intervals(table_of(lines, tables::kDrillingFluid.file));
}
inline std::vector<BoreInterval> holes_of(const std::vector<std::string>& lines) {
  return read_hole_sections(table_of(lines, tables::kHoleSections.file));
}
inline std::vector<BoreInterval> casings_of(const std::vector<std::string>& lines) {
  return read_casing_sections(table_of(lines, tables::kCasingSections.file));
}

// Two layers, 0–1000 m on 0–4 cm and 1000–3000 m on 4–10 cm: as a depth
// scale 1500 m maps to 5.5 cm and 2000 m to 7.0 cm.
inline std::vector<std::string> two_layer_stratigraphy() {
  return {header_of(tables::kStratigraphy), "1,上层,0.0,1000.0,100000.0,4.0,0.0,4.0,x",
          "2,下层,1000.0,3000.0,200000.0,6.0,4.0,10.0,x"};
}

// A well with the two layers as its column and its depth scale, and nothing else.
inline LoadedWell two_layer_well() {
  LoadedWell well;
  well.layers = layers_of(two_layer_stratigraphy());
  well.depth_scale = depth_scale_of(well.layers);
  return well;
}

// The seven-row deviation parameter table of the mapping stage with the
// given mapped values; "null" where the stage gives no value.
inline DeviationTable deviation_table(const std::string& k, const std::string& angle, const std::string& a_md,
                                      const std::string& b_md, const std::string& a_tvd, const std::string& k_real,
                                      const std::string& ab) {
  const std::string mapped[] = {k, angle, a_md, b_md, a_tvd, k_real, ab};
  std::vector<std::string> lines = {header_of(tables::kDeviation)};
  for (std::size_t i = 0; i < std::size(deviation::kAll); ++i) {
    const DeviationParameter& parameter = deviation::kAll[i];
    lines.push_back(csv_line({parameter.name, "null", "null", mapped[i], parameter.unit, "null"}));
  }
  return read_deviation_table(table_of(lines, tables::kDeviation.file));
}

// The six inputs of a redraw by their default names.
inline const std::vector<std::string> kDefaultInputs = {
    tables::kStratigraphy.file,   tables::kDrillingFluid.file,   tables::kDeviation.file,
    tables::kHoleSections.file, tables::kCasingSections.file, kDefaultDocumentFile};

// Runs with the working directory switched, where a redraw by the default
// names reads its tables; the old directory comes back afterwards.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace well::plot_testing
