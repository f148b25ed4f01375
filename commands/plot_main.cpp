// Draws the well structure diagram alone from mapped tables already on disk.
// Positional paths, each optional: stratigraphy, drilling fluid, deviation,
// hole sections, casing sections, well-data document.
#include <string>

#include "command_line/command_line.h"
#include "command_line/output_folder.h"
#include "commands/redraw_input.h"
#include "common/console.h"
#include "common/errors.h"
#include "common/folder_lock.h"
#include "common/interrupts.h"
#include "common/process_setup.h"
#include "drawing/font_configuration.h"
#include "drawing/text_layout.h"
#include "well_structure_plot/stratigraphy_plotter.h"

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
    well::StratigraphyPlotter plotter(well::load_redraw_input(well::redraw_paths(line, *folder)), console);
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
