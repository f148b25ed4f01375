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
#include "run/messages.h"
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
  std::string failure;
  try {
    well::StratigraphyPlotter plotter(well::load_redraw_input(well::redraw_paths(line, *folder)), console);
    plotter.formats = line.formats;
    plotter.style = line.style;
    // A caller must be able to tell a failed plot from a drawn one.
    if (plotter.process(*folder)) return 0;
    failure = plotter.plot_error;
  } catch (const std::exception& error) {
    failure = well::error_text(error);
    console << "❌ 绘图失败: " << failure << "\n";
  } catch (...) {
    failure = "程序内部错误";
    console << "❌ 绘图失败: " << failure << "\n";
  }
  const well::ShownWhenQuiet shown(console);
  console << well::pipeline_messages::exit_line(1, well::pipeline_messages::no_diagram(failure)) << "\n";
  return 1;
}
