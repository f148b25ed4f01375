#pragma once
// The whole well structure diagram: sizes the figure in plot centimetres,
// draws the stratigraphy column, the drilling fluid track, the trajectory
// track with hole, guide line and casing, the notes and the depth legend,
// sets the displayed area, adds the titles, and saves the image.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "drawing/diagram_format.h"
#include "drawing/figure.h"
#include "well_structure_plot/loaded_well.h"
#include "well_structure_plot/plot_layout.h"

namespace well {

// The figure's extent in plot centimetres, as decided before drawing.
// What sets the depth of the tracks' lower frame line.
enum class FrameBottom { strata, virtual_point, drilling_fluid, well_path, depth_legend };

struct FigureExtent {
  // H: the deepest layer bottom, or deeper for the virtual point, the
  // drilling-fluid intervals or the drawn path's walls.
  double track_height_cm = 0.0;
  FrameBottom frame_bottom = FrameBottom::strata;
  // The trajectory track's frame: the track's width, or wider where the
  // drawn path with its walls and markers would reach beyond it.
  double trajectory_frame_width_cm = 0.0;
  double total_width_cm = 0.0;
  double right_margin_cm = 0.0;
  double width_with_margin_cm = 0.0;  // Wm
  // Beyond B by half the narrowest hole, right and down; a deviated or
  // horizontal well's figure reaches at least that far.
  std::optional<PlotPoint> virtual_point;
};

// The whole diagram, drawn and ready to be saved.
struct CombinedFigure {
  Figure figure;
  FigureExtent extent;
  // The path as drawn, for a deviated or horizontal well.
  std::optional<DrawnPathPlan> path;
};

// Draws the whole diagram without saving it. Throws WellError
// (IncompleteTrajectoryError when the deviation data lack a value the path
// needs).
CombinedFigure create_combined_plot(const PlotLayout& layout, const LoadedWell& well, Console& console);

// The diagram's file name in a format (kDiagramFiles).
const char* diagram_file(DiagramFormat format);

// One file the diagram is saved to: its name as the console says it, and
// where it is written.
struct DiagramFile {
  std::string name;
  std::string path;
  DiagramFormat format = DiagramFormat::png;
};

// Writes the diagram to each file in turn, printing "✓ 组合图已保存到 {path}"
// for each and, after the first one written, the size of the image it
// wrote. A file that fails does not stop the others: the first failure is
// thrown (WellError) once every file has been tried. Returns the image's size.
ImageSize save_combined_plot(const CombinedFigure& combined, const std::vector<DiagramFile>& files, Console& console);

}  // namespace well
