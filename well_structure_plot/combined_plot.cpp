#include "well_structure_plot/combined_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/palettes.h"
#include "well_structure_plot/drilling_fluid_track.h"
#include "well_structure_plot/messages.h"
#include "well_structure_plot/note_placement.h"
#include "well_structure_plot/notes_and_legend.h"
#include "well_structure_plot/stratigraphy_column.h"
#include "well_structure_plot/title_block.h"
#include "well_structure_plot/trajectory_geometry.h"
#include "well_structure_plot/trajectory_track.h"
#include "well_structure_plot/wall_geometry.h"

namespace well {
namespace {

namespace msg = plot_messages;

// Notes stand this far below the top frame line, clear of its ink.
constexpr double kNotesBelowTopFrameCm = 0.05;
// Room kept below the virtual point so the lower frame line shows in full.
constexpr double kVirtualPointClearanceCm = 0.5;
// Every extent is widened by a sixtieth so lines on the border are not cut.
constexpr double kBorderShare = 60.0;

// Room kept in the trajectory track beyond the path's walls, hangers, shoes
// and markers.
constexpr double kFrameClearanceCm = 0.5;
// Beyond a wall, a hanger square reaches furthest.
constexpr double kHangerReachCm = 0.15;

// Beyond the deepest B the figure keeps a tenth of the distance from the
// left edge, and at least a centimetre.
double right_clearance_cm(double virtual_x) { return std::max(1.0, 0.1 * virtual_x); }

// Beyond a wall, a shoe's triangle reaches this far.
constexpr double kShoeReachCm = 0.1;

// What a deviated or horizontal well's plan decides about the figure.
struct EarlyPlan {
  PlotPoint virtual_point;
  PlannedPath path;
};

// B decides how far the figure reaches right and down, so a deviated or
// horizontal well's virtual point is placed before anything is drawn.
// Nothing for a straight well or an incomplete plan.
std::optional<EarlyPlan> plan_virtual_point(const PlotLayout& layout, const LoadedWell& well,
                                            const std::optional<TrajectoryPlan>& plan, Console& console) {
  if (layout.is_straight() || well.deviation.rows.empty() || !plan) return std::nullopt;
  const PlannedPath& g = plan->path;
  const double half_hole = calculate_minimum_wellbore_size(well.hole_sections) / 2.0;
  const PlotPoint virtual_point{g.b.x_cm + half_hole, g.b.y_cm + half_hole};
  console << msg::virtual_point_placed_early(coordinate_text(virtual_point.x, virtual_point.y)) << '\n';
  return EarlyPlan{virtual_point, g};
}

// The widest hole or casing string, or 0.
double widest_bore_cm(const LoadedWell& well) {
  double widest = 0.0;
  for (const auto* bores : {&well.hole_sections, &well.casing_sections}) {
    for (const BoreInterval& bore : *bores) widest = std::max(widest, bore.mapped_width_cm());
  }
  return widest;
}

// The track keeps its width unless the drawn path, with half the widest bore,
// a hanger and some room beyond, reaches further right; it then widens, and
// the path stays where it is.
double trajectory_frame_width_cm(const PlotLayout& layout, const PlannedPath& g, const LoadedWell& well) {
  const double path_right = std::max({g.kickoff.x_cm, g.a.x_cm, g.b.x_cm, g.extension.x_cm});
  const double reach = path_right + widest_bore_cm(well) / 2.0 + kHangerReachCm + kFrameClearanceCm;
  const double needed = reach - layout.trajectory_left_cm();
  return std::isfinite(needed) ? std::max(layout.trajectory_width_cm, needed) : layout.trajectory_width_cm;
}

// The deepest point the walls of the holes and strings reach at their
// bottoms along the path, a string's shoe triangle included.
std::optional<double> lowest_bore_point_cm(const PlannedPath& g, const LoadedWell& well) {
  std::optional<double> lowest;
  for (const auto& [bores, reach] :
       {std::pair{&well.hole_sections, 0.0}, std::pair{&well.casing_sections, kShoeReachCm}}) {
    for (const BoreSection& section : bore_sections(*bores)) {
      const PathStation end = station_at_measured_depth(g, section.bottom);
      const double y = end.point.y_cm + section.width / 2.0 * std::abs(end.direction.x_cm) + reach;
      if (std::isfinite(y) && (!lowest || y > *lowest)) lowest = y;
    }
  }
  return lowest;
}

// The deepest mapped bottom of the rows; nothing without rows.
template <class Row>
std::optional<double> deepest_mapped_bottom_cm(const std::vector<Row>& rows) {
  std::optional<double> deepest;
  for (const Row& row : rows) {
    if (!deepest || row.mapped_bottom_cm > *deepest) deepest = row.mapped_bottom_cm;
  }
  return deepest;
}

// The lower frame line moves down to `depth` when that is deeper.
void lower_frame_to(FigureExtent& extent, std::optional<double> depth, FrameBottom reason) {
  if (depth && std::isfinite(*depth) && *depth > extent.track_height_cm + 1e-9) {
    extent.track_height_cm = *depth;
    extent.frame_bottom = reason;
  }
}

// The deepest layer bottom and the three tracks, grown to hold the path,
// the virtual point and the drilling-fluid intervals.
FigureExtent figure_extent(const PlotLayout& layout, const LoadedWell& well,
                           const std::optional<EarlyPlan>& early_plan) {
  const auto deepest_bottom = deepest_mapped_bottom_cm(well.layers);
  if (!deepest_bottom) throw WellError(msg::kNoStrataForHeight);
  FigureExtent extent;
  extent.track_height_cm = *deepest_bottom;
  extent.trajectory_frame_width_cm =
      early_plan ? trajectory_frame_width_cm(layout, early_plan->path, well) : layout.trajectory_width_cm;
  extent.total_width_cm = layout.trajectory_left_cm() + extent.trajectory_frame_width_cm;
  if (early_plan) {
    const PlotPoint v = early_plan->virtual_point;
    extent.virtual_point = v;
    lower_frame_to(extent, v.y + kVirtualPointClearanceCm, FrameBottom::virtual_point);
    extent.total_width_cm = std::max(extent.total_width_cm, v.x + right_clearance_cm(v.x));
  }
  lower_frame_to(extent, deepest_mapped_bottom_cm(well.drilling_fluid), FrameBottom::drilling_fluid);
  if (early_plan) {
    const auto lowest = lowest_bore_point_cm(early_plan->path, well);
    if (lowest) lower_frame_to(extent, *lowest + kVirtualPointClearanceCm, FrameBottom::well_path);
  }
  extent.right_margin_cm = extent.total_width_cm / kBorderShare;
  extent.width_with_margin_cm = extent.total_width_cm + extent.right_margin_cm;
  return extent;
}

// True scale: the figure in inches is the displayed area in centimetres / 2.54.
Figure sized_figure(const FigureExtent& extent) {
  const double height = extent.track_height_cm;
  return Figure(extent.width_with_margin_cm / kCentimetresPerInch,
                (height + height / kBorderShare) / kCentimetresPerInch);
}

// Room between the deepest thing drawn on the path and the legend's top line.
constexpr double kLegendClearanceCm = 0.5;
// Room the depth legend keeps from walls, the path and markers beside it.
constexpr double kDepthLegendClearanceCm = 0.05;

// Room kept between the notes' right end and the frame's right line.
constexpr double kNoteFrameClearanceCm = 0.2;

// The trajectory track's frame widens, as for the path, where a note would
// otherwise reach across its right line; the figure widens with it.
void hold_notes_in_frame(FigureExtent& extent, const PlotLayout& layout, std::optional<double> notes_right) {
  if (!notes_right || !std::isfinite(*notes_right)) return;
  const double needed = *notes_right + kNoteFrameClearanceCm - layout.trajectory_left_cm();
  if (needed <= extent.trajectory_frame_width_cm) return;
  extent.trajectory_frame_width_cm = needed;
  extent.total_width_cm = std::max(extent.total_width_cm, layout.trajectory_left_cm() + needed);
  extent.right_margin_cm = extent.total_width_cm / kBorderShare;
  extent.width_with_margin_cm = extent.total_width_cm + extent.right_margin_cm;
}

// Whether the legend's lines, moved down by `shift_cm`, stand clear of all
// the track drew, by kClearanceCm.
bool legend_clear_of(const std::vector<PlacedText>& lines, double shift_cm, const std::vector<DrawnItem>& drawn) {
  double top = std::numeric_limits<double>::infinity();
  double bottom = -top;
  std::vector<TextBox> boxes;
  for (const PlacedText& line : lines) {
    boxes.push_back(shifted(text_box(line), 0.0, shift_cm));
    top = std::min(top, boxes.back().top);
    bottom = std::max(bottom, boxes.back().bottom);
  }
  if (!std::isfinite(top) || !std::isfinite(bottom)) return true;
  CoveredRows rows(top - kDepthLegendClearanceCm, bottom + kDepthLegendClearanceCm, kDepthLegendClearanceCm);
  rows.add_items(drawn);
  return std::none_of(boxes.begin(), boxes.end(), [&](const TextBox& box) { return rows.covers(box); });
}

// How far the legend, its lines made to stand on the track's foot, moves:
// up to just below the deepest thing drawn on the path when the well ends
// far above the foot (a shallow well in a deep column), so that it stands
// near the depths it names; below the well where the path or a wall would
// cross it at the foot.
double depth_legend_shift_cm(const PlotLayout& layout, const std::vector<PlacedText>& lines, const LoadedWell& well,
                             const PlannedPath& g, const std::vector<DrawnItem>& drawn) {
  if (lines.empty()) return 0.0;
  const double deepest_drawn = std::max(g.extension.y_cm, lowest_bore_point_cm(g, well).value_or(g.extension.y_cm));
  // The top line is the last one made, from the foot upward.
  const double shift = deepest_drawn + kLegendClearanceCm - lines.back().at.y;
  if (!std::isfinite(shift)) return 0.0;
  // The report style's lines, with vertical depth and displacement, are too
  // long to stand beside the path: they always stand below the well, the
  // frame lowered for them where needed.
  if (layout.style == DiagramStyle::report) return shift;
  const double beside = std::min(0.0, shift);
  return legend_clear_of(lines, beside, drawn) ? beside : std::max(beside, shift);
}

// What set the lower frame line, `below_cm` under the virtual point.
std::string bottom_frame_reason(const FigureExtent& extent, double below_cm) {
  const std::string below = format_fixed(below_cm, 4);
  switch (extent.frame_bottom) {
    case FrameBottom::strata: return msg::bottom_frame_lowered(msg::kFrameAtStrataBottom, below);
    case FrameBottom::drilling_fluid: return msg::bottom_frame_lowered(msg::kFrameAtFluidBottom, below);
    case FrameBottom::well_path: return msg::bottom_frame_lowered(msg::kFrameBelowWellPath, below);
    case FrameBottom::depth_legend: return msg::bottom_frame_lowered(msg::kFrameBelowDepthLegend, below);
    case FrameBottom::virtual_point: break;
  }
  return msg::bottom_frame_below_virtual_point(below);
}

// The figure shows the tracks down to their lower frame line, which lies
// below the virtual point and never above the stratigraphy column's bottom,
// as far right as the virtual point and the notes need.
void set_displayed_area(Figure& figure, const FigureExtent& extent, std::optional<double> notes_right,
                        Console& console) {
  if (!extent.virtual_point) {
    const double y_max = extent.track_height_cm;
    const double y_shown = y_max + y_max / kBorderShare;
    const double x_max = std::max(extent.width_with_margin_cm, notes_right.value_or(0.0));
    figure.set_displayed_area(0.0, x_max, 0.0, y_shown);
    // True scale again where the notes widen the figure.
    if (x_max != extent.width_with_margin_cm) figure.set_size_inches(x_max / kCentimetresPerInch, figure.height_in());
    return;
  }
  const PlotPoint v = *extent.virtual_point;
  // The track height already holds the virtual point; a point that is no
  // number leaves no area to show.
  const double y_max = std::max(v.y + kVirtualPointClearanceCm, extent.track_height_cm);
  const double y_shown = y_max + y_max / kBorderShare;
  const double x_max =
      std::max({extent.width_with_margin_cm, v.x + right_clearance_cm(v.x), notes_right.value_or(0.0)});
  figure.set_displayed_area(0.0, x_max, 0.0, y_shown);
  console << msg::kDisplayedAreaFitted << '\n'
          << msg::virtual_point(coordinate_text(v.x, v.y)) << '\n'
          << msg::bottom_frame_at(format_fixed(y_max, 4)) << '\n'
          << msg::displayed_area(format_fixed(x_max, 4), format_fixed(y_max, 4)) << '\n';
  // True scale again: the figure takes exactly the displayed extent.
  const double width_in = x_max / kCentimetresPerInch;
  const double height_in = y_shown / kCentimetresPerInch;
  figure.set_size_inches(width_in, height_in);
  console << msg::figure_resized(format_fixed(width_in, 2), format_fixed(height_in, 2)) << '\n'
          << bottom_frame_reason(extent, y_max - v.y) << '\n';
}

void add_titles(Figure& figure, const PlotLayout& layout, const FigureExtent& extent) {
  const TextStyle title{.size_pt = 12.0,
                        .weight = FontWeight::bold,
                        .color = colors::black,
                        .h_align = HorizontalAlignment::center,
                        .v_align = VerticalAlignment::top};
  figure.add_text({layout.layer_width_cm / 2.0, -kTrackTitleRiseCm}, msg::kStrataTitle, title);
  figure.add_text({layout.trajectory_left_cm() + extent.trajectory_frame_width_cm / 2.0, -kTrackTitleRiseCm},
                  msg::kWellStructureTitle, title);
}

// The trajectory track's contents drawn on their own, and what the drawing
// printed, to be printed where the track is drawn into the figure.
struct DrawnTrack {
  Figure figure{1.0, 1.0};
  std::string printed;
};

// When the drawing fails, what it printed is printed before the error goes on.
DrawnTrack draw_track_contents(const PlotLayout& layout, const LoadedWell& well,
                               const std::optional<TrajectoryPlan>& plan, Console& console) {
  DrawnTrack track;
  StringConsole printed;
  try {
    draw_trajectory_design(track.figure, layout, well, plan, printed);
  } catch (const WellError&) {
    console << printed.text();
    throw;
  }
  track.printed = printed.text();
  return track;
}

// The path as drawn, with the virtual point the frame was fitted to.
std::optional<DrawnPathPlan> drawn_path_plan(const PlotLayout& layout, const std::optional<TrajectoryPlan>& plan,
                                             const FigureExtent& extent) {
  if (layout.is_straight() || !plan) return std::nullopt;
  DrawnPathPlan drawn{plan->path, plan->angle_deg, std::nullopt, std::nullopt};
  if (plan->path.radius_from_vertical_depth) drawn.a_vertical_cm = plan->parameters.a_tvd_cm;
  if (extent.virtual_point) drawn.virtual_point = PathPoint{extent.virtual_point->x, extent.virtual_point->y};
  return drawn;
}

}  // namespace

CombinedFigure create_combined_plot(const PlotLayout& layout, const LoadedWell& well, Console& console) {
  // The path is planned once, before anything is drawn: the figure's extent
  // and the trajectory track both take it.
  const std::optional<TrajectoryPlan> plan = plan_trajectory(layout.trajectory_settings(), well, console);
  FigureExtent extent = figure_extent(layout, well, plan_virtual_point(layout, well, plan, console));
  CombinedFigure combined{sized_figure(extent), extent, std::nullopt};  // refuses a figure too large to draw
  // The path, hole and casing are drawn first, on their own, so that the
  // notes can be placed clear of them; what that prints is printed in its
  // place below.
  DrawnTrack track = draw_track_contents(layout, well, plan, console);
  // The notes are placed before the rest is drawn, so that the frame holds
  // them; they stay in the track, clear of the depth legend near its foot.
  std::vector<PlacedText> notes;
  std::vector<PlacedText> legend;
  if (plan) {
    legend = depth_legend_lines(layout, well.deviation, extent.track_height_cm);
    const double shift = depth_legend_shift_cm(layout, legend, well, plan->path, track.figure.items());
    for (PlacedText& line : legend) line.at.y += shift;
    const NoteBounds note_bounds{kNotesBelowTopFrameCm, extent.track_height_cm, legend, &track.figure.items()};
    notes = placed_hole_and_casing_notes(layout, well.hole_sections, well.casing_sections, plan->path, note_bounds);
    lower_frame_to(extent, extent.track_height_cm + shift, FrameBottom::depth_legend);
    hold_notes_in_frame(extent, layout, right_end(legend));
  }
  const auto notes_right = right_end(notes);
  hold_notes_in_frame(extent, layout, notes_right);
  if (extent.trajectory_frame_width_cm > layout.trajectory_width_cm) {
    console << msg::trajectory_frame_widened(format_fixed(extent.trajectory_frame_width_cm, 2)) << '\n';
  }
  combined = CombinedFigure{sized_figure(extent), extent, drawn_path_plan(layout, plan, extent)};
  Figure& figure = combined.figure;
  const double track_height = extent.track_height_cm;

  draw_stratigraphy_column(figure, layout, in_drawing_order(well.layers));
  draw_drilling_fluid_design(figure, layout, in_drawing_order(well.drilling_fluid), track_height);
  draw_trajectory_frame(figure, layout, {extent.trajectory_frame_width_cm, track_height});
  console << track.printed;
  figure.append(std::move(track.figure));
  // Without a path the casing notes have nowhere to go.
  if (!plan) throw IncompleteTrajectoryError();
  draw_texts(figure, notes);
  draw_texts(figure, legend);

  set_displayed_area(figure, extent, notes_right, console);
  add_titles(figure, layout, extent);
  if (layout.style == DiagramStyle::report) {
    dress_for_report(figure, layout, gives_fracture_pressure(well.drilling_fluid));
  } else {
    raise_top(figure, kPlainHeaderRiseCm);
  }
  return combined;
}

const char* diagram_file(DiagramFormat format) { return kDiagramFiles[static_cast<int>(format)]; }

ImageSize save_combined_plot(const CombinedFigure& combined, const std::vector<DiagramFile>& files, Console& console) {
  std::optional<std::string> first_failure;
  std::optional<ImageSize> written;
  for (const DiagramFile& file : files) {
    ImageSize size;
    try {
      size = combined.figure.save(file.path, file.format);
    } catch (const WellError& error) {
      if (!first_failure) first_failure = error.what();
      continue;
    }
    {
      const ShownWhenQuiet shown(console);  // the plot's closing line
      console << msg::diagram_saved(file.name) << '\n';
    }
    if (written) continue;
    written = size;
    // The image as written: every format has the same true size.
    console << msg::figure_size(format_fixed(size.width_cm(), 3), format_fixed(size.height_cm(), 3)) << '\n'
            << msg::right_margin(format_fixed(combined.extent.right_margin_cm, 3)) << '\n';
  }
  if (first_failure) throw WellError(*first_failure);
  return written.value_or(ImageSize{});
}

}  // namespace well
