// Draws the well structure diagram alone from mapped tables already on disk.
// Positional paths, each optional: stratigraphy, drilling fluid, deviation,
// hole sections, casing sections, well-data document.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/errors.h"
#include "common/folder_lock.h"
#include "common/interrupts.h"
#include "common/tables.h"
#include "drawing/font_configuration.h"
#include "drawing/text_layout.h"
#include "well_structure_plot/stratigraphy_plotter.h"

int main(int argc, char** argv) {
  well::install_interrupt_handling();  // first: before any other thread starts
  well::Console& console = well::Console::standard();
  // Before anything is touched: a run already drawing in the folder goes on alone.
  const auto folder_lock = well::lock_working_folder(console);
  if (!folder_lock) return 1;
  well::load_font_configuration(console);
  const well::TextEngineWarmUp fonts;  // sets up the fonts while the tables are read
  try {
    std::vector<std::string> paths = {well::tables::kStratigraphy.file,   well::tables::kDrillingFluid.file,
                                      well::tables::kDeviation.file,      well::tables::kHoleSections.file,
                                      well::tables::kCasingSections.file, well::kDefaultDocumentFile};
    for (int i = 1; i < argc && i <= static_cast<int>(paths.size()); ++i) paths[i - 1] = argv[i];
    well::StratigraphyPlotter plotter(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5], console);
    // A batch caller must be able to tell a failed plot from a drawn one.
    return plotter.process() ? 0 : 1;
  } catch (const std::exception& error) {
    console << "❌ 绘图失败: " << well::error_text(error) << "\n";
  } catch (...) {
    console << "❌ 绘图失败: 程序内部错误\n";
  }
  return 1;
}
