#pragma once
// The diagram as the plot step draws it from the tables a run left in a
// folder, short of saving, with what it was drawn from: for end-to-end tests
// that check recorded items and pixels against the path.
#include "commands/redraw_input.h"
#include "common/console.h"
#include "tests/plot_layout_fixture.h"
#include "tests/test_support.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well::plot_testing {

struct DrawnWell {
  PlotLayout layout;
  LoadedWell loaded;
  PlannedPath path;
  CombinedFigure combined;
};

inline DrawnWell draw_in(const testing::ScratchDir& dir, DiagramStyle style = DiagramStyle::plain) {
  WorkingDirectory in_dir(dir.path());
  StringConsole console;
  StratigraphyPlotter plotter(load_redraw_input(kDefaultInputs), console);
  plotter.style = style;
  DrawnWell well{plotter.decide_layout(), {}, {}, plotter.compose()};
  well.loaded = plotter.load_tables(well.layout);
  well.path = plan_trajectory(well.layout.trajectory_settings(), well.loaded, console)->path;
  return well;
}

}  // namespace well::plot_testing
