#pragma once
// What the second command draws from: the five mapped tables read back into
// the mapped well, and the design of the well-data document beside them.
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/output_folder.h"
#include "well_structure_plot/plot_input.h"

namespace well {

// The tables and the document to draw from: the default names in the output
// folder, or the paths given, which name files from the working directory
// (by their full path on the console when the command writes elsewhere).
PlotPaths redraw_paths(const CommandLine& line, const OutputFolder& folder);

// The mapped well from the tables and the design from the document; a
// document that cannot be read leaves the design of an empty one, and why.
PlotInput load_redraw_input(const PlotPaths& paths);
// The same for paths named on the console as they are read.
PlotInput load_redraw_input(const std::vector<std::string>& paths);

}  // namespace well
