// Draws the well structure diagram alone from mapped tables already on disk.
// Positional paths, each optional: stratigraphy, drilling fluid, deviation,
// hole sections, casing sections, well-data document.
#include <iostream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "drawing/text_layout.h"
#include "well_structure_plot/stratigraphy_plotter.h"

int main(int argc, char** argv) {
  const well::TextEngineWarmUp fonts;  // sets up the fonts while the tables are read
  try {
    std::vector<std::string> paths = {"stratigraphy.csv",  "drilling_fluid_pressure.csv", "deviationData.csv",
                                      "hole_sections.csv", "casing_sections.csv",         "well_data.json"};
    for (int i = 1; i < argc && i <= static_cast<int>(paths.size()); ++i) paths[i - 1] = argv[i];
    well::StratigraphyPlotter plotter(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5]);
    // A batch caller must be able to tell a failed plot from a drawn one.
    return plotter.process() ? 0 : 1;
  } catch (const std::exception& error) {
    std::cout << "❌ 绘图失败: " << well::error_text(error) << "\n";
  } catch (...) {
    std::cout << "❌ 绘图失败: 程序内部错误\n";
  }
  return 1;
}
