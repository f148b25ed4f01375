/*
 * Settles whether a well gets a guide line, finds its two depths and draws it as a pair of
 * vertical walls. Drawing calls the loading function, which runs its checks, takes the start depth
 * before the end depth, maps both to centimetres and prints the finished record. Each depth
 * travels as a number together with its log text, or with a mapped value that bypasses the depth
 * scale. An empty result means nothing is drawn, while malformed input throws WellError.
 */
#include "well_structure_plot/pilot_hole_guide_line.h"

#include <string>

#include "common/errors.h"
#include "common/number_format.h"
#include "model/depth_mapping.h"
#include "model/drawing_scale.h"
#include "well_structure_plot/messages.h"

namespace well {
namespace {

namespace msg = plot_messages;

// The names its errors give the guide line and the structure that holds it.
const std::string kGuideLineKey = "pilotHoleGuideLine";
const std::string kStructureKey = "wellboreStructure";
const std::string kDiameterKey = "diameter_mm";
const std::string kTopDepthKey = "topDepth_m";
const std::string kBottomDepthKey = "bottomDepth_m";

constexpr Color kGray{0x80, 0x80, 0x80};

// The guide line reads JSON numbers only.
double number_of(const GuideValue& value, const std::string& key) {
  if (!value.number) throw WellError(msg::guide_value_not_a_number(key, value.text));
  return *value.number;
}

// A depth as the log shows it: metres as written, or a mapped value taken
// as it is (the kickoff's, when the deviation table has no metres).
struct GuideDepth {
  // Stays 0 as a placeholder when mapped_cm is set, so mapped_cm has to be looked at first.
  double depth_m = 0.0;
  std::string depth_text;
  std::optional<double> mapped_cm;
};

// The kickoff point of the deviation table: its metres, else its mapped
// value. Nothing (the reason printed) when neither can be had.
std::optional<GuideDepth> kickoff_start(const DeviationTable& deviation, Console& console) {
  std::optional<GuideDepth> kickoff;
  // Metres win when the row has both values, because they can go through the depth scale like a
  // depth given in the document.
  if (const DeviationRow* row = deviation.row_of(deviation::kKickoff)) {
    if (row->value_m) {
      kickoff = GuideDepth{*row->value_m, format_shortest(*row->value_m), std::nullopt};
      console << msg::guide_top_from_kickoff(kickoff->depth_text) << '\n';
    } else if (row->mapped_cm) {
      kickoff = GuideDepth{0.0, format_shortest(0.0), *row->mapped_cm};
      console << msg::guide_top_from_mapped_kickoff(format_shortest(*row->mapped_cm)) << '\n';
    }
  }
  // Reached when the table has no kickoff row, and also when the row is there with both values
  // empty.
  if (!kickoff) console << msg::kNoGuideTop << '\n';
  return kickoff;
}

// topDepth_m, else the kickoff point.
std::optional<GuideDepth> start_depth(const GuideLineDesign& guide_line, const DeviationTable& deviation,
                                      Console& console) {
  // Being given is what counts, not being usable: a top that is given but is no number throws here
  // and does not fall back to the kickoff.
  if (const GuideValue& top = guide_line.top; top.given) {
    return GuideDepth{number_of(top, kTopDepthKey), top.text, std::nullopt};
  }
  return kickoff_start(deviation, console);
}

// The deepest layer bottom; nothing without layers.
std::optional<double> deepest_layer_bottom_m(const std::vector<MappedLayer>& layers) {
  std::optional<double> deepest;
  for (const MappedLayer& layer : layers) {
    // Layers may come in any order: bottoms of 800, 2400 and 1900 give 2400.
    if (!deepest || layer.bottomDepth_m > *deepest) deepest = layer.bottomDepth_m;
  }
  return deepest;
}

// bottomDepth_m, else a total depth above 0, else the deepest layer bottom.
std::optional<GuideDepth> end_depth(const GuideLineDesign& guide_line, const PlotLayout& layout,
                                    const std::vector<MappedLayer>& layers, Console& console) {
  if (const GuideValue& bottom = guide_line.bottom; bottom.given) {
    return GuideDepth{number_of(bottom, kBottomDepthKey), bottom.text, std::nullopt};
  }
  // A total depth of 0 or less counts as absent and leads on to the layers.
  if (layout.total_depth_m > 0) {
    console << msg::guide_bottom_from_total_depth(layout.total_depth_text) << '\n';
    return GuideDepth{layout.total_depth_m, layout.total_depth_text, std::nullopt};
  }
  const std::optional<double> deepest = deepest_layer_bottom_m(layers);
  if (!deepest) {
    console << msg::kNoGuideBottom << '\n';
    return std::nullopt;
  }
  const GuideDepth end{*deepest, format_shortest(*deepest), std::nullopt};
  console << msg::guide_bottom_from_deepest_layer(end.depth_text) << '\n';
  return end;
}

void print_record(const PilotHoleGuideLine& record, const GuideDepth& start, const GuideDepth& end,
                  const GuideLineDesign& guide_line, Console& console) {
  console << msg::kGuideLineMapped << '\n';
  // With a mapped kickoff the depth text is only the placeholder zero, so this form of the line
  // leaves it out and shows the centimetres alone.
  if (start.mapped_cm) {
    console << msg::guide_start_at_mapped_kickoff(format_fixed(record.mapped_top_cm, 4)) << '\n';
  } else {
    console << msg::guide_start(start.depth_text, format_fixed(record.mapped_top_cm, 4)) << '\n';
  }
  console << msg::guide_end(end.depth_text, format_fixed(record.mapped_bottom_cm, 4)) << '\n'
          << msg::guide_diameter(guide_line.diameter.text, format_fixed(record.mapped_diameter_cm, 4)) << '\n'
          << msg::guide_highlight(guide_line.highlight.given ? guide_line.highlight.text : format_bool(false)) << '\n';
}

LineStyle guide_line_style(bool highlight) {
  LineStyle style;
  style.dash = DashStyle::pattern;
  if (highlight) {
    style.color = colors::black;
    style.width_pt = 1.2;
    style.dash_pattern = {6.0, 4.0};
    style.opacity = 1.0;
  } else {
    style.color = kGray;
    style.width_pt = 1.0;
    style.dash_pattern = {5.0, 3.0};
    style.opacity = 0.7;
  }
  return style;
}

}  // namespace

std::optional<PilotHoleGuideLine> load_and_map_pilot_hole_guide_line(const PlotLayout& layout, const LoadedWell& well,
                                                                     Console& console) {
  // Other well types leave before the guide line is looked at, so even a malformed one neither
  // throws nor prints anything for them.
  if (layout.well_type != kHorizontalWell && layout.well_type != kDeviatedWell) return std::nullopt;

  // A structure or guide line that is not an object is a broken document,
  // not a reason to skip quietly.
  const GuideLineDesign& guide_line = layout.guide_line;
  // Comes before the presence test, so that a broken structure is an error and is not reported as
  // a missing guide line.
  if (guide_line.structure_kind) throw WellError(msg::should_be_an_object(kStructureKey));
  if (!guide_line.present) {
    console << msg::kNoGuideLine << '\n';
    return std::nullopt;
  }
  if (guide_line.not_an_object_kind) throw WellError(msg::should_be_an_object(kGuideLineKey));
  // A hidden guide line stops here, before its diameter and depths are read, so bad values in it
  // raise no error.
  if (!guide_line.display) {
    console << msg::kGuideLineHidden << '\n';
    return std::nullopt;
  }
  if (!guide_line.diameter.given) {
    console << msg::kNoGuideDiameter << '\n';
    return std::nullopt;
  }
  // Read ahead of the depths, so a diameter that is no number throws before any message about
  // where a depth came from.
  const double diameter_mm = number_of(guide_line.diameter, kDiameterKey);

  const std::optional<GuideDepth> start = start_depth(guide_line, well.deviation, console);
  // The reason is already printed by the function that looked for the depth; the same holds for
  // the end below.
  if (!start) return std::nullopt;
  const std::optional<GuideDepth> end = end_depth(guide_line, layout, well.layers, console);
  if (!end) return std::nullopt;

  const DepthScale& scale = well.depth_scale;
  print_depth_scale_taken(scale, console);
  PilotHoleGuideLine record;
  record.top_depth_m = start->depth_m;
  record.bottom_depth_m = end->depth_m;
  // A mapped kickoff is already in drawing centimetres. Sending its placeholder depth of 0 through
  // the scale would move the top of the line away from the kickoff.
  record.mapped_top_cm =
      start->mapped_cm ? *start->mapped_cm : calculate_mapped_depth(start->depth_m, scale);
  record.mapped_bottom_cm = calculate_mapped_depth(end->depth_m, scale);
  // The diameter is a width, so it takes the drawing's width conversion and not the depth scale.
  record.mapped_diameter_cm = drawing_width_cm(diameter_mm);
  record.highlight = guide_line.highlight_on;
  print_record(record, *start, *end, guide_line, console);
  return record;
}

void draw_pilot_hole_guide_line(Figure& figure, const PlotLayout& layout, const LoadedWell& well,
                                const PlannedPath& geometry, Console& console) {
  const auto guide_line = load_and_map_pilot_hole_guide_line(layout, well, console);
  if (!guide_line) return;

  const LineStyle style = guide_line_style(guide_line->highlight);
  const double half_width = guide_line->mapped_diameter_cm / 2.0;
  // The walls stand half a diameter to each side of the kickoff's x: with the kickoff at 5 cm and
  // a width of 0.8 cm they are at 4.6 and 5.4. Both keep that x over their whole length, wherever
  // the path turns below.
  for (const double wall_x : {geometry.kickoff.x_cm - half_width, geometry.kickoff.x_cm + half_width}) {
    figure.add_line({{wall_x, guide_line->mapped_top_cm}, {wall_x, guide_line->mapped_bottom_cm}}, style);
  }
  console << msg::guide_line_drawn(guide_line->highlight) << '\n';
}

}  // namespace well
