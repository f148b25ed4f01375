// Draws the well structure diagram alone from mapped tables already on disk.
// Positional paths, each optional: stratigraphy, drilling fluid, deviation,
// hole sections, casing sections, well-data document.
#include <string>

#include "command_line/command_line.h"
#include "command_line/output_folder.h"
#include "common/console.h"
#include "common/errors.h"
#include "common/folder_lock.h"
#include "common/interrupts.h"
#include "common/process_setup.h"
#include "drawing/font_configuration.h"
#include "drawing/text_layout.h"
#include "model/tables.h"
#include "well_structure_plot/plot_input.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace {

// The tables and the document to draw from: the default names in the output
// folder, or the paths given, which name files from the working directory
// (by their full path on the console when the command writes elsewhere).
well::PlotPaths input_paths(const well::CommandLine& line, const well::OutputFolder& folder) {
  const std::string defaults[6] = {well::tables::kStratigraphy.file,   well::tables::kDrillingFluid.file,
                                   well::tables::kDeviation.file,      well::tables::kHoleSections.file,
                                   well::tables::kCasingSections.file, well::kDefaultDocumentFile};
  well::PlotPaths paths;
  for (std::size_t i = 0; i < 6; ++i) {
    if (i < line.positional.size()) {
      paths.shown[i] = line.output_dir ? well::absolute_path(line.positional[i]) : line.positional[i];
      paths.read[i] = line.positional[i];
    } else {
      paths.shown[i] = defaults[i];
      paths.read[i] = folder.file(defaults[i]);
    }
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  well::prepare_process();
  well::Console& console = well::Console::standard();
  const well::CommandStart start = well::start_command(well::CommandKind::plot, argc, argv, console);
  if (!start.line) return start.exit_status;
  const well::CommandLine& line = *start.line;
  well::install_interrupt_handling();  // before any other thread starts
  const auto folder = well::output_folder_of(line.output_dir, console);
  if (!folder) return 1;
  // Before anything is touched: a run already drawing in the folder goes on alone.
  const auto folder_lock = well::lock_output_folder(*folder, console);
  if (!folder_lock) return 1;
  well::load_font_configuration(console);
  const well::TextEngineWarmUp fonts;  // sets up the fonts while the tables are read
  try {
    well::StratigraphyPlotter plotter(well::load_plot_input(input_paths(line, *folder)), console);
    plotter.formats = line.formats;
    plotter.style = line.style;
    // A batch caller must be able to tell a failed plot from a drawn one.
    return plotter.process(*folder) ? 0 : 1;
  } catch (const std::exception& error) {
    console << "❌ 绘图失败: " << well::error_text(error) << "\n";
  } catch (...) {
    console << "❌ 绘图失败: 程序内部错误\n";
  }
  return 1;
}
