#pragma once
// Everything the diagram is drawn from, as one value: the five mapped tables,
// the well-data document and, in a run, the run's depth scale. The pipeline
// builds it from the values its stages made; the second command loads it
// from the six files it is given. The diagram reads no file itself.
#include <optional>
#include <string>
#include <vector>

#include "model/depth_mapping.h"
#include "model/tables.h"
#include "model/well_design.h"
#include "well_structure_plot/plot_table.h"

namespace well {

// One mapped table as the diagram receives it: its rows, or why it has
// none. A table that is not there at all can be drawn empty where the
// diagram allows it (drilling fluid, hole, casing).
struct PlotTableSource {
  std::string path;                // as the console names it
  std::optional<PlotTable> table;  // the rows, when there are any
  std::string failure;             // otherwise why: the reader's own words
  bool absent = false;             // nothing at all stands at the path

  // Rows the run holds.
  static PlotTableSource of(CsvTable rows);
  // A table the run did not make: its file is not there either.
  static PlotTableSource missing(const std::string& path);
  // The file at `read_path`, named `path` in messages.
  static PlotTableSource read(const std::string& path, const std::string& read_path);
};

struct PlotInput {
  PlotTableSource stratigraphy;
  PlotTableSource drilling_fluid;
  PlotTableSource deviation;
  PlotTableSource hole_sections;
  PlotTableSource casing_sections;
  // The well design the diagram is drawn with (its document_path as the
  // console names the document); when the document could not be read, that
  // of an empty document, and why.
  WellDesign design;
  std::string design_failure;
  std::optional<DepthScale> depth_scale;  // the run's; a redraw maps through its stratigraphy table
};

// The paths of a redraw: each as the console names it and where it is read.
struct PlotPaths {
  std::string shown[6];
  std::string read[6];
};

// The second command's one loader: the five tables and the document, in the
// order stratigraphy, drilling fluid, deviation, hole sections, casing
// sections, document. A table that cannot be read is kept as its failure,
// for the drawing step that needs it to report.
PlotInput load_plot_input(const PlotPaths& paths);
// The same for paths named on the console as they are read.
PlotInput load_plot_input(const std::vector<std::string>& paths);

}  // namespace well
