/*
 * Settles which six files a redraw uses, then loads the mapped well and the design from them. Each
 * path is kept twice, one to open and one to show, and its position decides its role: 0 to 4 are
 * the tables, 5 is the document.
 */
#include "commands/redraw_input.h"

#include "common/json_document.h"
#include "model/tables.h"
#include "model/well_design.h"

namespace well {

PlotPaths redraw_paths(const CommandLine& line, const OutputFolder& folder) {
  const std::string defaults[6] = {tables::kStratigraphy.file,   tables::kDrillingFluid.file,
                                   tables::kDeviation.file,      tables::kHoleSections.file,
                                   tables::kCasingSections.file, kDefaultDocumentFile};
  PlotPaths paths;
  for (std::size_t i = 0; i < 6; ++i) {
    // Two positional paths replace entries 0 and 1; entries 2 to 5 keep the default names, read
    // from the folder.
    if (i < line.positional.size()) {
      paths.shown[i] = line.output_dir ? absolute_path(line.positional[i]) : line.positional[i];
      paths.read[i] = line.positional[i];
    } else {
      paths.shown[i] = defaults[i];
      paths.read[i] = folder.file(defaults[i]);
    }
  }
  return paths;
}

PlotInput load_redraw_input(const PlotPaths& paths) {
  ReadDesign read = read_well_design(WellDocument(paths.read[5]), paths.shown[5]);
  return PlotInput{load_mapped_well(paths), std::move(read.design), std::move(read.failure)};
}

PlotInput load_redraw_input(const std::vector<std::string>& paths) {
  PlotPaths both;
  // Paths past the sixth are ignored.
  for (std::size_t i = 0; i < 6 && i < paths.size(); ++i) both.shown[i] = both.read[i] = paths[i];
  return load_redraw_input(both);
}

}  // namespace well
