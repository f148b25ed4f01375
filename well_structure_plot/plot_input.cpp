#include "well_structure_plot/plot_input.h"

#include <filesystem>

#include "common/errors.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

namespace fs = std::filesystem;

// Nothing at all at the path: not even a link that leads nowhere.
bool is_missing(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

}  // namespace

PlotTableSource PlotTableSource::of(CsvTable rows) {
  PlotTableSource source;
  source.path = rows.path;
  source.table = PlotTable(std::move(rows));
  return source;
}

PlotTableSource PlotTableSource::missing(const std::string& path) {
  PlotTableSource source;
  source.path = path;
  source.absent = true;
  source.failure = plot_messages::file_not_found(path);
  return source;
}

PlotTableSource PlotTableSource::read(const std::string& path, const std::string& read_path) {
  if (is_missing(read_path)) return missing(path);
  PlotTableSource source;
  source.path = path;
  try {
    CsvTable csv = PlotTable::read(read_path).csv();
    csv.path = path;
    source.table = PlotTable(std::move(csv));
  } catch (const std::exception& error) {
    source.failure = error_text(error);
  }
  return source;
}

PlotInput load_plot_input(const PlotPaths& paths) {
  const auto table = [&](int i) { return PlotTableSource::read(paths.shown[i], paths.read[i]); };
  ReadDesign read = read_well_design(WellDocument(paths.read[5]), paths.shown[5]);
  return PlotInput{table(0), table(1), table(2), table(3), table(4), std::move(read.design), std::move(read.failure),
                   std::nullopt};
}

PlotInput load_plot_input(const std::vector<std::string>& paths) {
  PlotPaths both;
  for (std::size_t i = 0; i < 6 && i < paths.size(); ++i) both.shown[i] = both.read[i] = paths[i];
  return load_plot_input(both);
}

}  // namespace well
