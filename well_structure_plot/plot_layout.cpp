/*
 * Passes the layout's widths, well type, horizontal flag and total depth to the trajectory
 * geometry, so the centre line comes from the same settings as the trajectory.
 */
#include "well_structure_plot/plot_layout.h"

namespace well {

TrajectorySettings PlotLayout::trajectory_settings() const {
  TrajectorySettings settings;
  settings.layer_width_cm = layer_width_cm;
  settings.drilling_fluid_width_cm = drilling_fluid_width_cm;
  settings.trajectory_width_cm = trajectory_width_cm;
  settings.well_type = well_type;
  settings.is_horizontal_well = is_horizontal_well;
  settings.total_depth_m = total_depth_m;
  return settings;
}

double PlotLayout::centre_line_x_cm() const { return trajectory_origin_x(trajectory_settings()); }

}  // namespace well
