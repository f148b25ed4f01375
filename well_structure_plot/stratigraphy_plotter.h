#pragma once
// The well structure diagram: reads the five mapped tables and the well-data
// document, decides how the well is drawn, and draws it to one PNG image.
#include <optional>
#include <string>
#include <vector>

#include "common/json_document.h"
#include "drawing/color.h"
#include "drawing/figure.h"
#include "well_structure_plot/plot_table.h"
#include "well_structure_plot/trajectory_geometry.h"

namespace well {

class MarkdownReportGenerator;

// The diagram is always written under this name in the working directory.
inline const std::string kPlotOutputFile = "well_structure_plot.png";
// Font preference for every text of the diagram, first available wins.
inline const std::string kPlotFontFamilies = "SimHei, Microsoft YaHei, DejaVu Sans";

// The four legend switches, each on unless the document turns it off.
inline const std::string kCasingLegend = "casingLegend";
inline const std::string kHoleLegend = "holeLegend";
inline const std::string kKickoffLegend = "kickoffLegend";
inline const std::string kTargetPointsLegend = "targetPointsLegend";

// Ends of the two walls of a build-up arc: the wall on the circle's centre
// side first.
struct ArcEndPoints {
  PlotPoint inner;
  PlotPoint outer;
};

// What the trajectory track hands back to the layout: where A and the
// kickoff point lie, and the virtual point as it was given.
struct TrajectoryTrackResult {
  double a_y = 0.0;
  double kickoff_depth = 0.0;
  std::optional<PlotPoint> virtual_point;
};

// The layout's numbers in plot centimetres, as decided before drawing.
struct CombinedPlotLayout {
  double track_height_cm = 0.0;   // H
  double total_width_cm = 0.0;
  double right_margin_cm = 0.0;
  double width_with_margin_cm = 0.0;  // Wm
  std::optional<PlotPoint> virtual_point;
};

// The whole diagram, drawn and ready to be saved.
struct CombinedFigure {
  Figure figure;
  CombinedPlotLayout layout;
};

// The pilot hole guide line as it is drawn.
struct PilotHoleGuideLine {
  double top_depth_m = 0.0;
  double bottom_depth_m = 0.0;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
  double mapped_diameter_cm = 0.0;
  bool highlight = false;
};

class StratigraphyPlotter {
 public:
  // Stores the paths and reads the legend configuration; never fails.
  explicit StratigraphyPlotter(std::string stratigraphy_csv = "stratigraphy.csv",
                               std::string drilling_fluid_csv = "drilling_fluid_pressure.csv",
                               std::string deviation_csv = "deviationData.csv",
                               std::string hole_sections_csv = "hole_sections.csv",
                               std::string casing_sections_csv = "casing_sections.csv",
                               std::string well_data_json = "well_data.json");

  std::string stratigraphy_csv;
  std::string drilling_fluid_csv;
  std::string deviation_csv;
  std::string hole_sections_csv;
  std::string casing_sections_csv;
  std::string well_data_json;

  // Track widths in plot centimetres; the trajectory track is widened for
  // deviated (9.0) and horizontal (12.0) wells by adjust_trajectory_width.
  double layer_width_cm = 2.123;
  double drilling_fluid_width_cm = 3.0;
  double trajectory_width_cm = 6.0;

  // legendConfig of the document with the four switches added where absent.
  Json legend_config = Json::object();
  std::string well_type = kStraightWell;
  bool is_horizontal_well = false;
  bool is_side_tracking = false;
  Json well_data = Json::object();
  // totalDepth_m as the document writes it (integer or real), so it prints
  // as written; always a number once detect_well_type has accepted it.
  Json total_depth_m = 0;
  // Lent by the pipeline driver for the run report; not owned, may be null.
  MarkdownReportGenerator* report_generator = nullptr;

  // The document, or an empty object after "⚠️ 读取井数据失败: {error}".
  Json load_well_data() const;
  Json load_legend_config() const;
  // A legend switch by the truth of its value; on when the key is absent.
  bool legend_switch(const std::string& key) const;

  void detect_side_tracking_status();
  // Stores the document and its total depth and returns the well type the
  // diagram is drawn as. Throws WellError when the document's top level,
  // wellType, totalDepth_m or deviationData is not of the expected kind.
  std::string detect_well_type(const Json& document);
  void adjust_trajectory_width();

  double total_depth_value_m() const;
  // The plotter state the trajectory geometry reads.
  TrajectorySettings trajectory_settings() const;

  // Each throws WellError "{loader prefix}{cause}" when the file cannot be read.
  PlotTable load_stratigraphy_data() const;
  PlotTable load_drilling_fluid_data() const;
  PlotTable load_deviation_data() const;
  PlotTable load_hole_sections_data() const;
  PlotTable load_casing_sections_data() const;

  // Draws the whole diagram. Every failure ends as one console line
  // "❌ 绘图失败: {error}" and leaves its text in plot_error; returns
  // whether the image was written.
  bool process();
  std::string plot_error;

  // Lays out the figure, draws every track and saves the image.
  void create_combined_plot(const PlotTable& stratigraphy, const PlotTable& drilling_fluid,
                            const PlotTable& deviation, const PlotTable& hole_sections,
                            const PlotTable& casing_sections, const std::string& output_file = kPlotOutputFile);

  // ---- Figure layout and stratigraphy column (combined_plot.cpp) ----
  std::vector<Color> get_layer_colors(std::size_t layer_count) const;
  // Everything create_combined_plot does short of saving the image.
  CombinedFigure compose_combined_plot(const PlotTable& stratigraphy, const PlotTable& drilling_fluid,
                                       const PlotTable& deviation, const PlotTable& hole_sections,
                                       const PlotTable& casing_sections);

  // ---- Drilling fluid design track (drilling_fluid_track.cpp) ----
  // `drilling_fluid` is sorted by 映射顶部_cm.
  void draw_drilling_fluid_design(Figure& ax, const PlotTable& drilling_fluid, double track_height_cm) const;

  // ---- Trajectory track (trajectory_track.cpp) ----
  // Nothing when the deviation data are incomplete.
  std::optional<TrajectoryTrackResult> draw_trajectory_design(Figure& ax, const PlotTable& deviation,
                                                              const PlotTable& hole_sections,
                                                              const PlotTable& casing_sections, double track_height_cm,
                                                              std::optional<PlotPoint> virtual_point);

  // ---- Wellbore (wellbore_drawing.cpp) ----
  void draw_wellbore(Figure& ax, const PlotTable& hole_sections, const TrajectoryGeometry& geometry) const;
  void draw_vertical_wellbore_section(Figure& ax, double center_x, double top_depth, double bottom_depth,
                                      double diameter) const;
  ArcEndPoints draw_curved_wellbore_section(Figure& ax, double aux_x, double aux_y, double radius, double top_depth,
                                            double bottom_depth, double diameter) const;
  void draw_horizontal_wellbore_extension(Figure& ax, const ArcEndPoints& arc_ends, double target_x) const;
  void draw_inclined_wellbore_section(Figure& ax, double a_x, double a_y, double b_x, double b_y, double extend_x,
                                      double extend_y, double top_depth, double bottom_depth, double diameter,
                                      double deviation_angle_rad) const;

  // ---- Pilot hole guide line (pilot_hole_guide_line.cpp) ----
  std::optional<PilotHoleGuideLine> load_and_map_pilot_hole_guide_line() const;
  void draw_pilot_hole_guide_line(Figure& ax, const TrajectoryGeometry& geometry) const;

  // ---- Casing strings (casing_drawing.cpp) ----
  void draw_casing(Figure& ax, const PlotTable& casing_sections, const TrajectoryGeometry& geometry) const;
  std::vector<Color> get_casing_colors(std::size_t string_count) const;
  void draw_vertical_casing_section(Figure& ax, double center_x, double top_depth, double bottom_depth,
                                    double diameter, const Color& color, bool draw_head = true) const;
  void draw_hanger(Figure& ax, double center_x, double depth, double diameter, const Color& color) const;
  void draw_casing_head_filling(Figure& ax, double center_x, double casing_bottom_depth, double fill_top_depth,
                                double diameter, const Color& color) const;
  ArcEndPoints draw_curved_casing_section(Figure& ax, double aux_x, double aux_y, double radius, double top_depth,
                                          double bottom_depth, double diameter, const Color& color) const;
  void draw_inclined_casing_section(Figure& ax, double a_x, double a_y, double b_x, double b_y, double extend_x,
                                    double extend_y, double top_depth, double bottom_depth, double diameter,
                                    double deviation_angle_rad, const Color& color, bool draw_head = true) const;
  void draw_horizontal_casing_extension(Figure& ax, const ArcEndPoints& arc_ends, double target_x,
                                        const Color& color, bool draw_head = true) const;

  // ---- Hole and casing notes, depth legend (notes_and_legend.cpp) ----
  void draw_hole_and_casing_notes(Figure& ax, const PlotTable& hole_sections, const PlotTable& casing_sections,
                                  double track_height_cm, double a_y, double kickoff_depth) const;
  void draw_depth_legend(Figure& ax, const PlotTable& deviation, double track_height_cm) const;
};

}  // namespace well
