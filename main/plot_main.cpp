// Draws the well structure diagram alone from mapped tables already on disk.
// Positional paths, each optional: stratigraphy, drilling fluid, deviation,
// hole sections, casing sections, well-data document.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/errors.h"
#include "common/folder_lock.h"
#include "common/interrupts.h"
#include "common/process_setup.h"
#include "model/tables.h"
#include "drawing/font_configuration.h"
#include "drawing/text_layout.h"
#include "command_line/command_line.h"
#include "command_line/output_folder.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace {

// The tables and the document to draw from: the default names, or the paths
// given. Given paths keep naming what they named from the working directory
// when the command moves to its output folder; default names are read there.
std::vector<std::string> input_paths(const well::CommandLine& line) {
  std::vector<std::string> paths = {well::tables::kStratigraphy.file,   well::tables::kDrillingFluid.file,
                                    well::tables::kDeviation.file,      well::tables::kHoleSections.file,
                                    well::tables::kCasingSections.file, well::kDefaultDocumentFile};
  for (std::size_t i = 0; i < line.positional.size() && i < paths.size(); ++i) {
    paths[i] = line.output_dir ? well::absolute_path(line.positional[i]) : line.positional[i];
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
  const std::vector<std::string> paths = input_paths(line);
  if (line.output_dir && !well::enter_output_folder(*line.output_dir, console)) return 1;
  // Before anything is touched: a run already drawing in the folder goes on alone.
  const auto folder_lock = well::lock_working_folder(console);
  if (!folder_lock) return 1;
  well::load_font_configuration(console);
  const well::TextEngineWarmUp fonts;  // sets up the fonts while the tables are read
  try {
    well::StratigraphyPlotter plotter(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5], console);
    plotter.formats = line.formats;
    // A batch caller must be able to tell a failed plot from a drawn one.
    return plotter.process() ? 0 : 1;
  } catch (const std::exception& error) {
    console << "❌ 绘图失败: " << well::error_text(error) << "\n";
  } catch (...) {
    console << "❌ 绘图失败: 程序内部错误\n";
  }
  return 1;
}
