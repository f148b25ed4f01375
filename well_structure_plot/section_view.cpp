#include "well_structure_plot/section_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/coordinates.h"
#include "model/document_check.h"
#include "model/tables.h"
#include "well_structure_plot/messages.h"
#include "well_structure_plot/note_placement.h"

namespace well {
namespace {

namespace msg = plot_messages;

constexpr double kGridStep_m = 500.0;
// Each panel's frame must fit in this; it decides the scale.
constexpr double kPanelMaxWidthCm = 16.0;
constexpr double kPanelMaxHeightCm = 18.0;
// A nearly vertical or short path still gets a frame wide enough to read.
constexpr double kPanelMinExtentCm = 4.0;
// Room inside a frame beyond the path and its marks.
constexpr double kFramePaddingCm = 0.8;
// Clear room between the section's ink and the plan's north axis.
constexpr double kPanelGapCm = 1.0;
// Around everything drawn, so no ink touches the image's edge.
constexpr double kOuterMarginCm = 0.4;
// The smallest scale tried: 16 cm is then 160 km, beyond any well.
constexpr double kSmallestScaleDenominator = 1e6;

// Where the texts above a frame stand, by their bottoms.
constexpr double kAxisNumberGapCm = 0.12;
constexpr double kAxisTitleBottomCm = -0.5;
constexpr double kScaleBottomCm = -1.05;
constexpr double kTitleBottomCm = -1.55;
constexpr double kAxisTitleGapCm = 0.15;
// Clear room between two neighbouring axis numbers.
constexpr double kNumberSpacingCm = 0.2;
constexpr double kCaptionBelowFrameCm = 0.3;
// How far a label stands from its point, across the path, and how much
// further each next try: a label's height and a little.
constexpr double kLabelGapCm = 0.25;
constexpr double kLabelStepCm = 0.35;
constexpr int kLabelTries = 5;
constexpr double kLabelClearanceCm = 0.05;
// A formation's name stands in the room left of the path, above its line.
constexpr double kNameInsetCm = 0.1;
constexpr double kNameRoomCm = 0.3;
constexpr double kNameAboveLineCm = 0.04;
// A shoe: a triangle pointing down, its tip on the path.
constexpr double kShoeHeightCm = 0.22;
constexpr double kShoeHalfWidthCm = 0.1;

constexpr Color kPathColor{31, 78, 158};
constexpr Color kGridColor{214, 214, 214};
constexpr Color kFormationLineColor{200, 170, 125};
constexpr Color kFormationNameColor{140, 110, 70};
constexpr Color kKeyPointColor{214, 39, 40};
constexpr Color kAnnotationColor{64, 64, 64};

const LineStyle kPathStyle{.color = kPathColor, .width_pt = 1.6, .round_caps = true};
const LineStyle kGridStyle{.color = kGridColor, .width_pt = 0.5};
const LineStyle kFormationLineStyle{.color = kFormationLineColor, .width_pt = 0.6, .dash = DashStyle::dashed};
const ShapeStyle kFrameStyle{.edge_color = colors::black, .edge_width_pt = 0.8};
const ShapeStyle kShoeStyle{.fill = colors::black, .edge_color = colors::black, .edge_width_pt = 0.4};
const MarkerStyle kKeyPointStyle{.size_pt = 5.5, .face_color = kKeyPointColor, .edge_width_pt = 0.6};
const MarkerStyle kWellheadStyle{.size_pt = 5.0, .face_color = colors::white, .edge_width_pt = 1.0};

TextStyle text_style(double size_pt, HorizontalAlignment h_align, VerticalAlignment v_align,
                     FontWeight weight = FontWeight::normal, Color color = colors::black) {
  return TextStyle{.size_pt = size_pt, .weight = weight, .color = color, .h_align = h_align, .v_align = v_align};
}

const TextStyle kAxisNumberStyle = text_style(7.5, HorizontalAlignment::center, VerticalAlignment::bottom,
                                              FontWeight::normal, kAnnotationColor);
const TextStyle kFormationNameStyle = text_style(7.0, HorizontalAlignment::left, VerticalAlignment::bottom,
                                                 FontWeight::normal, kFormationNameColor);

// What a panel must show, in metres: across to the right, down the page.
struct MetreBox {
  double left_m = 0.0;
  double right_m = 0.0;
  double top_m = 0.0;
  double bottom_m = 0.0;

  void add(double across_m, double down_m) {
    left_m = std::min(left_m, across_m);
    right_m = std::max(right_m, across_m);
    top_m = std::min(top_m, down_m);
    bottom_m = std::max(bottom_m, down_m);
  }
};

// Room around the metre box inside the frame.
struct Padding {
  double left_cm = kFramePaddingCm;
  double right_cm = kFramePaddingCm;
  double top_cm = kFramePaddingCm;
  double bottom_cm = kFramePaddingCm;
};

enum class PanelKind { section, plan };

// A panel before it is placed: what it shows and the room around it.
struct PanelReach {
  PanelKind kind = PanelKind::section;
  MetreBox metres;  // always holds the wellhead
  Padding padding;

  double width_cm(double cm_per_m) const {
    return (metres.right_m - metres.left_m) * cm_per_m + padding.left_cm + padding.right_cm;
  }
  double height_cm(double cm_per_m) const {
    return (metres.bottom_m - metres.top_m) * cm_per_m + padding.top_cm + padding.bottom_cm;
  }
  // False for a reach that is not finite, too.
  bool fits(double cm_per_m) const {
    return width_cm(cm_per_m) <= kPanelMaxWidthCm && height_cm(cm_per_m) <= kPanelMaxHeightCm;
  }
};

struct Frame {
  double left_cm = 0.0;
  double top_cm = 0.0;
  double right_cm = 0.0;
  double bottom_cm = 0.0;
};

// A placed panel: its frame in plot centimetres and where the wellhead lies.
struct Panel {
  PanelKind kind = PanelKind::section;
  double cm_per_m = 0.0;
  PlotPoint wellhead;
  Frame frame;

  // The section shows vertical depth downward, the plan north upward.
  double down_sign() const { return kind == PanelKind::section ? 1.0 : -1.0; }
  PlotPoint at(const PathPosition& p) const {
    if (kind == PanelKind::section) {
      return {wellhead.x + p.vertical_section_m * cm_per_m, wellhead.y + p.tvd_m * cm_per_m};
    }
    return {wellhead.x + p.east_m * cm_per_m, wellhead.y - p.north_m * cm_per_m};
  }
};

std::string panel_caption(const SectionViewInput& input, PanelKind kind) {
  if (kind == PanelKind::plan) return msg::kPlanViewCaption;
  if (!input.path.three_dimensional) return msg::kVerticalSectionCaption;
  return msg::vertical_section_caption(format_fixed(input.path.vertical_section_azimuth_deg, 1));
}

// The points a panel must show: the path and every mark on it.
std::vector<PathPosition> shown_positions(const SectionViewInput& input, const std::vector<PathPosition>& along) {
  std::vector<PathPosition> shown = along;
  for (const auto* marks : {&input.key_points, &input.shoes}) {
    for (const SectionMark& mark : *marks) shown.push_back(position_at_md(input.path, mark.md_m));
  }
  return shown;
}

double widest_text_cm(const std::vector<std::string>& texts, const TextStyle& style) {
  double widest = 0.0;
  for (const std::string& text : texts) {
    const TextBox box = text_box_at({0.0, 0.0}, text, style);
    widest = std::max(widest, box.right - box.left);
  }
  return widest;
}

// The section starts at the surface, and keeps room on its left for the
// formations' names so the path never runs through one.
PanelReach section_reach(const SectionViewInput& input, const std::vector<PathPosition>& shown) {
  PanelReach reach;
  for (const PathPosition& p : shown) reach.metres.add(p.vertical_section_m, p.tvd_m);
  reach.padding.top_cm = 0.0;
  std::vector<std::string> names;
  for (const SectionFormationTop& top : input.formation_tops) names.push_back(top.name);
  if (!names.empty()) {
    reach.padding.left_cm =
        std::max(kFramePaddingCm, kNameInsetCm + widest_text_cm(names, kFormationNameStyle) + kNameRoomCm);
  }
  return reach;
}

PanelReach plan_reach(const std::vector<PathPosition>& shown) {
  PanelReach reach;
  reach.kind = PanelKind::plan;
  for (const PathPosition& p : shown) reach.metres.add(p.east_m, -p.north_m);
  return reach;
}

// Round scales 1:1000, 1:2000, 1:2500, 1:5000 and the same steps in each
// decade above; the largest at which every panel fits. Nothing when none does.
std::optional<double> fitting_scale_denominator(const std::vector<PanelReach>& panels) {
  for (double decade = 1000.0; decade <= kSmallestScaleDenominator; decade *= 10.0) {
    for (double step : {1.0, 2.0, 2.5, 5.0}) {
      const double denominator = decade * step;
      const double cm_per_m = 100.0 / denominator;
      if (std::all_of(panels.begin(), panels.end(), [&](const PanelReach& p) { return p.fits(cm_per_m); })) {
        return denominator;
      }
    }
  }
  return std::nullopt;
}

// Grows a span to at least the least extent, evenly or downward only.
void widen(double& low, double& high, bool evenly) {
  const double missing = kPanelMinExtentCm - (high - low);
  if (missing <= 0.0) return;
  low -= evenly ? missing / 2.0 : 0.0;
  high += evenly ? missing / 2.0 : missing;
}

// The panel with its wellhead at plot (0, 0).
Panel placed_panel(const PanelReach& reach, double cm_per_m) {
  Frame f{reach.metres.left_m * cm_per_m - reach.padding.left_cm, reach.metres.top_m * cm_per_m - reach.padding.top_cm,
          reach.metres.right_m * cm_per_m + reach.padding.right_cm,
          reach.metres.bottom_m * cm_per_m + reach.padding.bottom_cm};
  widen(f.left_cm, f.right_cm, true);
  // The section keeps its top at the surface.
  widen(f.top_cm, f.bottom_cm, reach.kind == PanelKind::plan);
  return Panel{reach.kind, cm_per_m, {0.0, 0.0}, f};
}

// The panel moved so its frame's top-left corner lies at `corner`.
Panel moved_to(Panel panel, PlotPoint corner) {
  const double dx = corner.x - panel.frame.left_cm;
  const double dy = corner.y - panel.frame.top_cm;
  panel.wellhead = {panel.wellhead.x + dx, panel.wellhead.y + dy};
  panel.frame = {panel.frame.left_cm + dx, panel.frame.top_cm + dy, panel.frame.right_cm + dx,
                 panel.frame.bottom_cm + dy};
  return panel;
}

// Multiples of the grid step from `from_m` to `to_m`, both included.
std::vector<double> grid_values(double from_m, double to_m) {
  std::vector<double> values;
  for (double i = std::ceil(from_m / kGridStep_m - 1e-9); i * kGridStep_m <= to_m + 1e-6; i += 1.0) {
    values.push_back(i * kGridStep_m + 0.0);  // + 0.0: no "-0"
  }
  return values;
}

std::vector<double> across_values(const Panel& panel) {
  return grid_values((panel.frame.left_cm - panel.wellhead.x) / panel.cm_per_m,
                     (panel.frame.right_cm - panel.wellhead.x) / panel.cm_per_m);
}

std::vector<double> down_values(const Panel& panel) {
  const double a = panel.down_sign() * (panel.frame.top_cm - panel.wellhead.y) / panel.cm_per_m;
  const double b = panel.down_sign() * (panel.frame.bottom_cm - panel.wellhead.y) / panel.cm_per_m;
  return grid_values(std::min(a, b), std::max(a, b));
}

double across_x(const Panel& panel, double value_m) { return panel.wellhead.x + value_m * panel.cm_per_m; }
double down_y(const Panel& panel, double value_m) {
  return panel.wellhead.y + panel.down_sign() * value_m * panel.cm_per_m;
}

std::vector<std::string> down_numbers(const Panel& panel) {
  std::vector<std::string> numbers;
  for (double value : down_values(panel)) numbers.push_back(format_fixed(value, 0));
  return numbers;
}

const TextStyle kAxisTitleStyle = text_style(9.0, HorizontalAlignment::center, VerticalAlignment::bottom);

// How far left of its frame a panel's depth or north numbers and its turned
// title reach.
double left_annotation_cm(const Panel& panel, const char* down_title) {
  const TextBox title_box = text_box_at({0.0, 0.0}, down_title, kAxisTitleStyle);
  return kAxisNumberGapCm + widest_text_cm(down_numbers(panel), kAxisNumberStyle) + kAxisTitleGapCm +
         (title_box.bottom - title_box.top);
}

// Lines on the edges are left to the frame.
bool strictly_inside(double v, double low, double high) { return v > low + 1e-9 && v < high - 1e-9; }

void draw_grid(Figure& figure, const Panel& panel) {
  const Frame& f = panel.frame;
  for (double value : across_values(panel)) {
    const double x = across_x(panel, value);
    if (strictly_inside(x, f.left_cm, f.right_cm)) figure.add_line({{x, f.top_cm}, {x, f.bottom_cm}}, kGridStyle);
  }
  for (double value : down_values(panel)) {
    const double y = down_y(panel, value);
    if (strictly_inside(y, f.top_cm, f.bottom_cm)) figure.add_line({{f.left_cm, y}, {f.right_cm, y}}, kGridStyle);
  }
}

// The grid lines that get a number: every one, or every 2nd, 5th, 10th …
// where the lines stand closer than `needed_cm`, so numbers never touch.
std::vector<double> numbered(const std::vector<double>& values, double cm_per_m, double needed_cm) {
  double every = 1.0;
  for (double decade = 1.0; decade < 1e6 && kGridStep_m * every * cm_per_m < needed_cm; decade *= 10.0) {
    for (double step : {1.0, 2.0, 5.0}) {
      every = decade * step;
      if (kGridStep_m * every * cm_per_m >= needed_cm) break;
    }
  }
  std::vector<double> kept;
  for (double value : values) {
    if (std::fmod(std::round(value / kGridStep_m), every) == 0.0) kept.push_back(value);
  }
  return kept;
}

// Numbers above the frame and left of it, the axis titles beyond them, and
// the caption under the frame.
void draw_axes(Figure& figure, const Panel& panel, const char* across_title, const char* down_title,
               const std::string& caption) {
  const Frame& f = panel.frame;
  const std::vector<double> across = across_values(panel);
  std::vector<std::string> across_numbers;
  for (double value : across) across_numbers.push_back(format_fixed(value, 0));
  const double number_room = widest_text_cm(across_numbers, kAxisNumberStyle) + kNumberSpacingCm;
  for (double value : numbered(across, panel.cm_per_m, number_room)) {
    figure.add_text({across_x(panel, value), f.top_cm - kAxisNumberGapCm}, format_fixed(value, 0), kAxisNumberStyle);
  }
  TextStyle down_number = kAxisNumberStyle;
  down_number.h_align = HorizontalAlignment::right;
  down_number.v_align = VerticalAlignment::center;
  const double number_right = f.left_cm - kAxisNumberGapCm;
  const TextBox number_box = text_box_at({0.0, 0.0}, "0", down_number);
  const double down_room = number_box.bottom - number_box.top + kNumberSpacingCm;
  for (double value : numbered(down_values(panel), panel.cm_per_m, down_room)) {
    figure.add_text({number_right, down_y(panel, value)}, format_fixed(value, 0), down_number);
  }
  const double middle_x = (f.left_cm + f.right_cm) / 2.0;
  figure.add_text({middle_x, f.top_cm + kAxisTitleBottomCm}, across_title, kAxisTitleStyle);
  TextStyle turned = kAxisTitleStyle;
  turned.rotation_deg = 90.0;  // reads upward, its foot toward the frame
  const double title_x = number_right - widest_text_cm(down_numbers(panel), kAxisNumberStyle) - kAxisTitleGapCm;
  figure.add_text({title_x, (f.top_cm + f.bottom_cm) / 2.0}, down_title, turned);
  figure.add_text({middle_x, f.bottom_cm + kCaptionBelowFrameCm}, caption,
                  text_style(10.0, HorizontalAlignment::center, VerticalAlignment::top, FontWeight::bold));
}

void draw_frame(Figure& figure, const Panel& panel) {
  const Frame& f = panel.frame;
  figure.add_rectangle({f.left_cm, f.top_cm}, f.right_cm - f.left_cm, f.bottom_cm - f.top_cm, kFrameStyle);
}

// A formation's name above its line, or below it where above it would leave
// the frame or run into a name before; at the surface always below.
DrawnText formation_name(const std::string& name, double y, const Frame& f, const std::vector<TextBox>& names) {
  const auto fits = [&](const DrawnText& t) {
    const TextBox box = text_box_at(t.at, t.text, t.style);
    return box.top >= f.top_cm &&
           std::none_of(names.begin(), names.end(), [&](const TextBox& n) { return boxes_overlap(box, n, 0.0); });
  };
  const DrawnText above{{f.left_cm + kNameInsetCm, y - kNameAboveLineCm}, name, kFormationNameStyle};
  DrawnText below{{f.left_cm + kNameInsetCm, y + kNameAboveLineCm}, name, kFormationNameStyle};
  below.style.v_align = VerticalAlignment::top;
  if (fits(above)) return above;
  return fits(below) || y <= f.top_cm ? below : above;
}

// Light dashed lines across the frame (a top at the surface has the frame's
// line) with their names in the room left of the path. Returns the names' boxes.
std::vector<TextBox> draw_formation_tops(Figure& figure, const Panel& panel,
                                         const std::vector<SectionFormationTop>& tops) {
  const Frame& f = panel.frame;
  std::vector<TextBox> names;
  for (const SectionFormationTop& top : tops) {
    const double y = down_y(panel, top.tvd_m);
    if (!(y >= f.top_cm && y <= f.bottom_cm)) continue;
    if (strictly_inside(y, f.top_cm, f.bottom_cm)) {
      figure.add_line({{f.left_cm, y}, {f.right_cm, y}}, kFormationLineStyle);
    }
    const DrawnText text = formation_name(top.name, y, f, names);
    names.push_back(text_box_at(text.at, text.text, text.style));
    figure.add_text(text.at, text.text, text.style);
  }
  return names;
}

struct Mark {
  std::string label;
  double md_m = 0.0;
  bool key_point = false;
};

PlotPoint minus(PlotPoint a, PlotPoint b) { return {a.x - b.x, a.y - b.y}; }

// The path's direction at a depth in the panel, as a unit vector; straight
// down where the panel shows no run (a vertical path in plan).
PlotPoint direction_at(const SurveyPath& path, const Panel& panel, double md_m) {
  const PlotPoint d = minus(panel.at(position_at_md(path, md_m + 1.0)), panel.at(position_at_md(path, md_m - 1.0)));
  const double length = std::hypot(d.x, d.y);
  if (!(length > 1e-9)) return {0.0, 1.0};
  return {d.x / length, d.y / length};
}

// The places a label may take `distance` from its point toward `normal`,
// the text reaching away from the point: beside a steep path one; above or
// below a flat one centred, then reaching right, then left.
std::vector<DrawnText> labels_toward(PlotPoint point, PlotPoint normal, double distance, const std::string& text,
                                     TextStyle style) {
  const PlotPoint at{point.x + normal.x * distance, point.y + normal.y * distance};
  const auto reaching = [&](HorizontalAlignment h_align, VerticalAlignment v_align) {
    style.h_align = h_align;
    style.v_align = v_align;
    return DrawnText{at, text, style};
  };
  using enum HorizontalAlignment;
  if (std::abs(normal.x) >= std::abs(normal.y) * 0.5) {
    return {reaching(normal.x > 0.0 ? left : right, VerticalAlignment::center)};
  }
  const VerticalAlignment v_align = normal.y < 0.0 ? VerticalAlignment::bottom : VerticalAlignment::top;
  // Leaning off the path's side, the text reaches that way, clear of a curve.
  if (std::abs(normal.x) > 0.2) return {reaching(normal.x > 0.0 ? left : right, v_align)};
  return {reaching(center, v_align), reaching(left, v_align), reaching(right, v_align)};
}

// Where labels may stand: inside the panel's frame, off the path and off
// the labels and names placed before.
class LabelRoom {
 public:
  LabelRoom(const Panel& panel, const std::vector<PlotPoint>& path, std::vector<TextBox> taken)
      : frame_(panel.frame), path_(frame_.top_cm, frame_.bottom_cm, kLabelClearanceCm), taken_(std::move(taken)) {
    path_.add_line(path, kLabelClearanceCm);
  }

  bool is_free(const TextBox& box) const {
    const double c = kLabelClearanceCm;
    const bool inside = box.left > frame_.left_cm + c && box.right < frame_.right_cm - c &&
                        box.top > frame_.top_cm + c && box.bottom < frame_.bottom_cm - c;
    return inside && !path_.covers(box) && std::none_of(taken_.begin(), taken_.end(), [&](const TextBox& t) {
             return boxes_overlap(box, t, kLabelClearanceCm);
           });
  }
  void take(const TextBox& box) { taken_.push_back(box); }

 private:
  Frame frame_;
  CoveredRows path_;
  std::vector<TextBox> taken_;
};

// Labels across the path from their points, on alternate sides in depth
// order; a label with no free room there takes the other side, then stands
// further off; one with no free room at all keeps its first place.
void draw_labels(Figure& figure, const SurveyPath& path, const Panel& panel, std::vector<Mark> marks,
                 LabelRoom room) {
  std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.md_m < b.md_m; });
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Mark& mark = marks[i];
    const PlotPoint point = panel.at(position_at_md(path, mark.md_m));
    const PlotPoint d = direction_at(path, panel, mark.md_m);
    const PlotPoint inner{d.y, -d.x};  // right of a path going down, above one going right
    const PlotPoint first = i % 2 == 0 ? inner : PlotPoint{-inner.x, -inner.y};
    const TextStyle style = mark.key_point ? text_style(8.5, {}, {}, FontWeight::bold)
                                           : text_style(7.5, {}, {}, FontWeight::normal, kAnnotationColor);
    std::optional<DrawnText> chosen;
    for (int step = 0; step < kLabelTries && !chosen; ++step) {
      for (PlotPoint normal : {first, PlotPoint{-first.x, -first.y}}) {
        const double distance = kLabelGapCm + step * kLabelStepCm;
        for (const DrawnText& label : labels_toward(point, normal, distance, mark.label, style)) {
          if (!chosen && room.is_free(text_box_at(label.at, label.text, label.style))) chosen = label;
        }
      }
    }
    if (!chosen) chosen = labels_toward(point, first, kLabelGapCm, mark.label, style).front();
    room.take(text_box_at(chosen->at, chosen->text, chosen->style));
    figure.add_text(chosen->at, chosen->text, chosen->style);
  }
}

std::vector<PlotPoint> path_points(const Panel& panel, const std::vector<PathPosition>& along) {
  std::vector<PlotPoint> points;
  for (const PathPosition& p : along) points.push_back(panel.at(p));
  return points;
}

void draw_key_points(Figure& figure, const SectionViewInput& input, const Panel& panel) {
  for (const SectionMark& mark : input.key_points) {
    figure.add_marker(panel.at(position_at_md(input.path, mark.md_m)), kKeyPointStyle);
  }
}

void draw_shoes(Figure& figure, const SectionViewInput& input, const Panel& panel) {
  for (const SectionMark& shoe : input.shoes) {
    const PlotPoint tip = panel.at(position_at_md(input.path, shoe.md_m));
    figure.add_polygon({tip,
                        {tip.x + kShoeHalfWidthCm, tip.y - kShoeHeightCm},
                        {tip.x - kShoeHalfWidthCm, tip.y - kShoeHeightCm}},
                       kShoeStyle);
  }
}

std::vector<Mark> marks_of(const std::vector<SectionMark>& given, bool key_point) {
  std::vector<Mark> marks;
  for (const SectionMark& mark : given) marks.push_back({mark.label, mark.md_m, key_point});
  return marks;
}

void draw_section_panel(Figure& figure, const SectionViewInput& input, const Panel& panel,
                        const std::vector<PathPosition>& along) {
  draw_frame(figure, panel);
  draw_grid(figure, panel);
  std::vector<TextBox> names = draw_formation_tops(figure, panel, input.formation_tops);
  draw_shoes(figure, input, panel);
  const std::vector<PlotPoint> points = path_points(panel, along);
  figure.add_line(points, kPathStyle);
  figure.add_marker(panel.wellhead, kWellheadStyle);
  draw_key_points(figure, input, panel);
  std::vector<Mark> marks = marks_of(input.key_points, true);
  const std::vector<Mark> shoes = marks_of(input.shoes, false);
  marks.insert(marks.end(), shoes.begin(), shoes.end());
  draw_labels(figure, input.path, panel, marks, LabelRoom(panel, points, std::move(names)));
  draw_axes(figure, panel, msg::kVerticalSectionAxis, msg::kTrueVerticalDepthAxis,
            panel_caption(input, PanelKind::section));
}

// An arrow pointing north with its "N", just right of the frame's top corner.
void draw_north_arrow(Figure& figure, const Panel& panel) {
  const double x = panel.frame.right_cm + 0.5;
  const double tip = panel.frame.top_cm + 0.45;
  figure.add_polygon({{x, tip}, {x + 0.15, tip + 0.65}, {x, tip + 0.48}, {x - 0.15, tip + 0.65}},
                     ShapeStyle{.fill = colors::black, .edge_color = colors::black, .edge_width_pt = 0.5});
  figure.add_text({x, tip - 0.05}, msg::kNorthArrow,
                  text_style(10.0, HorizontalAlignment::center, VerticalAlignment::bottom, FontWeight::bold));
}

void draw_plan_panel(Figure& figure, const SectionViewInput& input, const Panel& panel,
                     const std::vector<PathPosition>& along) {
  draw_frame(figure, panel);
  draw_grid(figure, panel);
  const std::vector<PlotPoint> points = path_points(panel, along);
  figure.add_line(points, kPathStyle);
  figure.add_marker(panel.wellhead, kWellheadStyle);
  draw_key_points(figure, input, panel);
  draw_labels(figure, input.path, panel, marks_of(input.key_points, true), LabelRoom(panel, points, {}));
  draw_axes(figure, panel, msg::kEastAxis, msg::kNorthAxis, panel_caption(input, PanelKind::plan));
  draw_north_arrow(figure, panel);
}

// Everything drawn so far: its points, markers and text boxes.
struct Extent {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();

  void add(PlotPoint p, double reach_cm = 0.0) {
    left = std::min(left, p.x - reach_cm);
    right = std::max(right, p.x + reach_cm);
    top = std::min(top, p.y - reach_cm);
    bottom = std::max(bottom, p.y + reach_cm);
  }
};

Extent drawn_extent(const Figure& figure) {
  Extent extent;
  for (const DrawnItem& item : figure.items()) {
    if (const auto* line = std::get_if<DrawnLine>(&item)) {
      for (PlotPoint p : line->points) extent.add(p);
    } else if (const auto* shape = std::get_if<DrawnShape>(&item)) {
      for (PlotPoint p : shape->outline) extent.add(p);
    } else if (const auto* marker = std::get_if<DrawnMarker>(&item)) {
      extent.add(marker->at, marker->style.size_pt / 2.0 * kCentimetresPerPoint);
    } else if (const auto* text = std::get_if<DrawnText>(&item)) {
      const TextBox box = text_box_at(text->at, text->text, text->style);
      extent.add({box.left, box.top});
      extent.add({box.right, box.bottom});
    }
  }
  return extent;
}

// The title and the scale, centred over the panels.
void draw_heading(Figure& figure, const SectionViewInput& input, double left_cm, double right_cm,
                  double denominator) {
  const double x = (left_cm + right_cm) / 2.0;
  const std::string name = input.well_name.empty() ? std::string(msg::kUnknownWellName) : input.well_name;
  figure.add_text({x, kTitleBottomCm}, msg::section_view_title(name),
                  text_style(15.0, HorizontalAlignment::center, VerticalAlignment::bottom, FontWeight::bold));
  figure.add_text({x, kScaleBottomCm}, msg::section_scale(format_fixed(denominator, 0)),
                  text_style(9.0, HorizontalAlignment::center, VerticalAlignment::bottom));
  figure.set_title(msg::section_view_title(name));
}

// True size: the displayed area holds everything with a margin, and the
// figure in inches is that area in centimetres / 2.54.
void fit_to_ink(Figure& figure) {
  const Extent ink = drawn_extent(figure);
  const double left = ink.left - kOuterMarginCm;
  const double right = ink.right + kOuterMarginCm;
  const double top = ink.top - kOuterMarginCm;
  const double bottom = ink.bottom + kOuterMarginCm;
  require_drawable_extent(right - left, bottom - top);
  figure.set_displayed_area(left, right, top, bottom);
  figure.set_size_inches((right - left) / kCentimetresPerInch, (bottom - top) / kCentimetresPerInch);
}

}  // namespace

Figure draw_section_view(const SectionViewInput& input) {
  if (input.path.stations.empty()) throw WellError(msg::kSectionWithoutStations);
  const std::vector<PathPosition> along = positions_every(input.path, kBuildRateLength_m);
  const std::vector<PathPosition> shown = shown_positions(input, along);
  std::vector<PanelReach> reaches{section_reach(input, shown)};
  if (input.path.three_dimensional) reaches.push_back(plan_reach(shown));
  const std::optional<double> denominator = fitting_scale_denominator(reaches);
  if (!denominator) throw WellError(msg::kSectionOutOfRange);
  const double cm_per_m = 100.0 / *denominator;

  Figure figure(1.0, 1.0);
  // The section's wellhead at plot (0, 0); the plan beside it, tops level.
  const Panel section = placed_panel(reaches[0], cm_per_m);
  draw_section_panel(figure, input, section, along);
  double right_cm = section.frame.right_cm;
  if (input.path.three_dimensional) {
    const Panel unplaced = placed_panel(reaches[1], cm_per_m);
    const double plan_left =
        drawn_extent(figure).right + kPanelGapCm + left_annotation_cm(unplaced, msg::kNorthAxis);
    const Panel plan = moved_to(unplaced, {plan_left, section.frame.top_cm});
    draw_plan_panel(figure, input, plan, along);
    right_cm = plan.frame.right_cm;
  }
  draw_heading(figure, input, section.frame.left_cm, right_cm, *denominator);
  figure.give_texts_halos();
  fit_to_ink(figure);
  return figure;
}

namespace {

// The build-and-hold path as stations every 30 m and at its anchors, each
// where the path itself puts it (an arc through A's given vertical depth is
// no constant build in measured depth, so it is not rebuilt from inclinations).
SurveyPath stations_of(const TruePath& path) {
  std::vector<double> depths;
  for (double md = 0.0; md < path.end_m; md += kBuildRateLength_m) depths.push_back(md);
  depths.insert(depths.end(), {path.kickoff_m, path.a_m, path.end_m});
  std::sort(depths.begin(), depths.end());
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
  SurveyPath stations;
  for (const double md : depths) {
    const TrueStation at = path.at(md);
    stations.stations.push_back({.md_m = md, .inclination_deg = at.inclination_deg, .tvd_m = at.tvd_m,
                                 .north_m = at.displacement_m, .displacement_m = at.displacement_m,
                                 .vertical_section_m = at.displacement_m});
  }
  return stations;
}

}  // namespace

SectionViewInput section_view_input(const WellDesign& design) {
  // A point every 30 m down a well past any real one would grow without end.
  const double end_m = design.true_path ? design.true_path->end_m : design.deepest_m;
  if (!(end_m <= kDeepestDepthHandled_m)) {
    throw WellError(plot_messages::section_too_deep(format_whole_or_shortest(end_m),
                                                    format_whole_or_shortest(kDeepestDepthHandled_m)));
  }
  SectionViewInput input;
  input.well_name = design.well_name;
  if (design.true_path && design.true_path->survey) {
    input.path = *design.true_path->survey;
  } else if (design.true_path) {
    input.path = stations_of(*design.true_path);
  } else {
    input.path = minimum_curvature({{0.0, 0.0, std::nullopt, 0}, {std::max(design.deepest_m, 1.0), 0.0, std::nullopt, 0}});
  }
  if (const auto& path = design.true_path) {
    input.key_points.push_back({plot_messages::kKickoffPoint, path->kickoff_m});
    input.key_points.push_back({"A", path->a_m});
    if (path->b_m) input.key_points.push_back({"B", *path->b_m});
  }
  for (const CasingDesign& casing : design.casings) {
    input.shoes.push_back({casing.item->name, *casing.item->bottom.number});
  }
  for (const LayerItem& layer : design.model.layers) {
    if (layer.top.number && !layer.name.empty()) input.formation_tops.push_back({layer.name, *layer.top.number});
  }
  return input;
}

const char* section_view_file(DiagramFormat format) { return kSectionViewFiles[static_cast<int>(format)]; }

}  // namespace well
