#pragma once
// Everything the diagram is drawn from, as one value: the mapped well, the
// well-data document and its path. The pipeline builds it from the values
// its stages made; the second command loads it from the six files it is
// given, through the one reader of mapped tables below. The diagram reads
// no file itself.
#include <string>
#include <vector>

#include "common/csv.h"
#include "model/mapped_well.h"
#include "model/well_design.h"
#include "well_structure_plot/loaded_well.h"

namespace well {

struct PlotInput {
  MappedWell well;
  // The well design the diagram is drawn with (its document_path as the
  // console names the document); when the document could not be read, that
  // of an empty document, and why.
  WellDesign design;
  std::string design_failure;
};

// The paths of a redraw, the five tables then the document: each as the
// console names it and where it is read.
struct PlotPaths {
  std::string shown[6];
  std::string read[6];
};

// The second command's one loader of tables: the first five paths, in the
// order stratigraphy, drilling fluid, deviation, hole sections, casing
// sections, each table named by its shown path. A table that is not there
// at all is kept absent; one that cannot be read, or read as its reader
// below, is kept as its failure; either is for the plotter to draw empty or
// report. The depth scale is the stratigraphy table's. (The sixth path, the
// document, is the well design's to read.)
MappedWell load_mapped_well(const PlotPaths& paths);

// The readers of the mapped tables: the rows of the columns the diagram
// draws from, found by their names in model/tables.h; a table without rows
// needs no columns. Every column must be there; then they are read one after
// another, the mapped tops first, each down all rows. A missing column, and
// a cell that holds no finite number, is a WellError naming the table, row
// and column. What the diagram does not draw (true depths, remarks) is not
// read back; a hole's or string's size is the one its drawn width stands for.
std::vector<MappedLayer> read_layers(const CsvTable& table);
std::vector<FluidInterval> read_fluid_intervals(const CsvTable& table);
std::vector<BoreInterval> read_hole_sections(const CsvTable& table);
std::vector<BoreInterval> read_casing_sections(const CsvTable& table);
// Rows of a parameter the table does not know are left out; a cell without a
// value (is_missing_cell) holds none.
DeviationTable read_deviation_table(const CsvTable& table);

// What a reader of the written tables would meet in a run's own values:
// throws WellError "表格 {path} 第 {row} 行的 '{column}' 不是数字: '{value}'"
// for the first value the diagram would draw that is no finite number, data
// set after data set in table order and column after column as the readers
// take them, each table named by its path in `source`.
void require_finite_numbers(const LoadedWell& loaded, const MappedWell& source);

}  // namespace well
