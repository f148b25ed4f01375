#pragma once
// What the diagram is drawn by, decided once before anything is drawn: the
// well type and how it is drawn, the widths and positions of the three
// tracks, the legend switches, the total depth, and the files and document
// the drawing steps read besides the five tables. Every drawing step takes
// this one value and changes nothing in it.
#include <string>

#include <optional>

#include "drawing/diagram_style.h"
#include "model/tables.h"
#include "model/drawing_scale.h"
#include "model/well_design.h"
#include "model/well_type.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

struct PlotLayout {
  std::string well_type = kStraightWell;
  // Drawn as a horizontal well: a horizontal well, or a deviated well whose
  // angle is 89° or more (its type stays "deviated well").
  bool is_horizontal_well = false;
  // The well leaves an existing hole at a side-track point instead of kicking off.
  bool is_side_tracking = false;

  // Track widths in plot centimetres, left to right.
  double layer_width_cm = kLayerTrackWidth_cm;
  double drilling_fluid_width_cm = kDrillingFluidTrackWidth_cm;
  double trajectory_width_cm = kStraightTrajectoryWidth_cm;

  LegendSwitches legend;

  double total_depth_m = 0.0;
  std::string total_depth_text = "0";  // as the document writes it ("3000", "2500.0")

  // What the well design decided that the drawing shows besides the tables:
  // the guide line, the true path the report style's legend measures along,
  // the name the title block shows.
  GuideLineDesign guide_line;
  std::optional<TruePath> true_path;
  std::string title_well_name;  // wellName as text; "" when it gives none

  // How the diagram is dressed; the report style's title block shows the
  // date of the run (YYYY-MM-DD).
  DiagramStyle style = DiagramStyle::plain;
  std::string run_date;

  bool is_straight() const { return well_type == kStraightWell; }
  double drilling_fluid_left_cm() const { return layer_width_cm; }
  double trajectory_left_cm() const { return layer_width_cm + drilling_fluid_width_cm; }
  double tracks_width_cm() const { return trajectory_left_cm() + trajectory_width_cm; }
  // What the trajectory geometry needs of the layout.
  TrajectorySettings trajectory_settings() const;
  // x of the drawn vertical part of the well: a third into the trajectory
  // track for a deviated or horizontal well, its middle for a straight one.
  double centre_line_x_cm() const;
};

}  // namespace well
