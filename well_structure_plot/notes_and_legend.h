#pragma once
// Texts of the trajectory track: a note beside each hole section and each
// casing string, and the depth legend of B, A and the kickoff (or
// side-track) point at the foot of the track. Each group has its legend switch.
#include "drawing/figure.h"
#include "well_structure_plot/plot_layout.h"
#include "well_structure_plot/plot_table.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

// "井筒: {note}" in gray left of the centre line and "套管: {note}" in the
// string's colour right of it, in order of mapped top. A casing note reaching
// below A stands where the well leaves the vertical.
void draw_hole_and_casing_notes(Figure& figure, const PlotLayout& layout, const PlotTable& hole_sections,
                                const PlotTable& casing_sections, const TrajectoryGeometry& geometry);

// From the foot of the track upward, the metre values of the deviation
// table as written: "B: ", "A: " (targetPointsLegend), then "造斜点: " or
// "侧钻点: " (kickoffLegend); a value without a value is left out.
void draw_depth_legend(Figure& figure, const PlotLayout& layout, const PlotTable& deviation, double track_height_cm);

}  // namespace well
