#pragma once
// The report style's dress: a title block above the tracks (the well's name,
// its type in Chinese, total depth, the date of the run and the scale
// note), the drilling fluid track's caption and key, a white halo behind
// every text, and the well's name as the image's title. The figure grows
// upward to hold them and keeps its true scale.
#include <string>

#include "drawing/figure.h"
#include "well_structure_plot/plot_layout.h"

namespace well {

// How far above the tracks' tops the column's and the well's titles begin.
inline constexpr double kTrackTitleRiseCm = 0.5;
// The clear band between the image's top edge and the highest ink, in both
// styles: above the report's title block, above the plain style's track titles.
inline constexpr double kTopMarginCm = 0.15;
// How far above the tracks' tops each style's figure begins.
inline constexpr double kPlainHeaderRiseCm = kTrackTitleRiseCm + kTopMarginCm;
inline constexpr double kReportHeaderRiseCm = 3.6;

// The displayed area and the figure both reach `rise_cm` higher, so one
// plot centimetre stays one centimetre.
void raise_top(Figure& figure, double rise_cm);

// The document's wellName as its text, or "未知井名".
std::string well_name_of(const PlotLayout& layout);

// The title block's texts and frame, centred over the displayed width, in
// the band from kReportHeaderRiseCm above the tracks down to the drilling
// fluid key.
void draw_title_block(Figure& figure, const PlotLayout& layout);

// Everything the report style adds, once the plain diagram is drawn and its
// displayed area set: the displayed area and the figure raised by
// kReportHeaderRiseCm, the title block, the fluid key, the halos and the title.
void dress_for_report(Figure& figure, const PlotLayout& layout, bool with_fracture_pressure);

}  // namespace well
