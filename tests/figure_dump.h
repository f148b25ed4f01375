#pragma once
// Recorded drawing items as text, one line per item, so a test compares a
// whole drawing with one readable string:
//   rectangle (0.0000, 0.0000) (2.1230, 0.0000) (2.1230, 4.0000) (0.0000, 4.0000) fill #F5F5DC edge #000000 1pt
//   line (8.1230, 0.0000) (8.1230, 5.0000) #FF0000 2pt dashed
//   line 64 points (8.6230, 5.0000) to (8.8240, 5.7500) #808080 1pt round
//   circle (8.9268, 8.0000) 6pt #FF0000 edge #FF0000 1pt
//   x (8.1230, 4.5000) 6pt edge #000000 1pt
//   markers 40 (8.0000, 0.0000) to (8.9500, 0.9000) 1pt #1F77B4 edge #1F77B4 1pt opacity 0.6
//   dots 4 lines every 0.1, 80 dots (8.0000, 0.0000) to (9.0000, 1.9000) 1pt #1F77B4 edge #1F77B4 1pt opacity 0.6
//   text "A" (9.0268, 8.0000) 8pt bold #000000 left center
// Points in plot centimetres to four decimals; a line of more than four
// points shows its count and ends. Style parts at their default (solid,
// square caps, opacity 1, normal weight, no rotation) are left out.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/number_format.h"
#include "drawing/dotted_line.h"
#include "drawing/figure.h"

namespace well::testing {

inline std::string point_text(PlotPoint p) {
  return fmt::format("({}, {})", format_fixed(p.x, 4), format_fixed(p.y, 4));
}

inline std::string points_text(const std::vector<PlotPoint>& points) {
  if (points.size() > 4) {
    return fmt::format("{} points {} to {}", points.size(), point_text(points.front()), point_text(points.back()));
  }
  std::vector<std::string> texts;
  for (const PlotPoint& p : points) texts.push_back(point_text(p));
  return fmt::format("{}", fmt::join(texts, " "));
}

inline std::string opacity_text(double opacity) { return opacity == 1.0 ? "" : fmt::format(" opacity {:g}", opacity); }

inline std::string item_text(const DrawnShape& shape) {
  return fmt::format("{} {} fill {} edge {} {:g}pt{}", shape.kind == ShapeKind::rectangle ? "rectangle" : "polygon",
                     points_text(shape.outline), shape.style.fill ? shape.style.fill->hex() : "none",
                     shape.style.edge_color.hex(), shape.style.edge_width_pt, opacity_text(shape.style.opacity));
}

inline std::string item_text(const DrawnLine& line) {
  const LineStyle& style = line.style;
  std::string dash;
  if (style.dash == DashStyle::dashed) dash = " dashed";
  if (style.dash == DashStyle::pattern) dash = fmt::format(" pattern {}", fmt::join(style.dash_pattern, ","));
  return fmt::format("line {} {} {:g}pt{}{}{}", points_text(line.points), style.color.hex(), style.width_pt, dash,
                     style.round_caps ? " round" : "", opacity_text(style.opacity));
}

inline std::string item_text(const DrawnMarker& marker) {
  const MarkerStyle& style = marker.style;
  if (style.shape == MarkerShape::x_mark) {
    return fmt::format("x {} {:g}pt edge {} {:g}pt{}", point_text(marker.at), style.size_pt, style.edge_color.hex(),
                       style.edge_width_pt, opacity_text(style.opacity));
  }
  return fmt::format("circle {} {:g}pt {} edge {} {:g}pt{}", point_text(marker.at), style.size_pt,
                     style.face_color.hex(), style.edge_color.hex(), style.edge_width_pt, opacity_text(style.opacity));
}

// Every dot of dotted lines, line after line.
inline std::vector<PlotPoint> dot_centres(const DrawnDottedLines& dotted) {
  std::vector<PlotPoint> centres;
  for (const auto& line : dotted.lines) {
    for (PlotPoint at : DottedPath(line, dotted.spacing).centres()) centres.push_back(at);
  }
  return centres;
}

// Dotted lines show their line count, spacing, dot count, first and last
// dot and their style as a circle or x line shows it.
inline std::string item_text(const DrawnDottedLines& dotted) {
  const std::vector<PlotPoint> centres = dot_centres(dotted);
  const std::string head = fmt::format("dots {} lines every {:g}, {} dots", dotted.lines.size(), dotted.spacing, centres.size());
  if (centres.empty()) return head;
  const std::string marker = item_text(DrawnMarker{centres.front(), dotted.style});
  const std::string first_at = point_text(centres.front());
  const std::string style = marker.substr(marker.find(first_at) + first_at.size());
  return fmt::format("{} {} to {}{}", head, first_at, point_text(centres.back()), style);
}

inline std::string item_text(const DrawnText& text) {
  const TextStyle& style = text.style;
  constexpr const char* h_names[] = {"left", "center", "right"};
  constexpr const char* v_names[] = {"top", "center", "bottom", "baseline"};
  return fmt::format("text \"{}\" {} {:g}pt{} {} {} {}{}", text.text, point_text(text.at), style.size_pt,
                     style.weight == FontWeight::bold ? " bold" : "", style.color.hex(),
                     h_names[static_cast<int>(style.h_align)], v_names[static_cast<int>(style.v_align)],
                     style.rotation_deg == 0.0 ? "" : fmt::format(" rotated {:g}", style.rotation_deg));
}

inline std::string item_text(const DrawnItem& item) {
  return std::visit([](const auto& typed) { return item_text(typed); }, item);
}

// Items [first, first + count) of the figure, one line each.
inline std::string dump_items(const Figure& figure, std::size_t first = 0, std::size_t count = std::string::npos) {
  const auto& items = figure.items();
  std::string text;
  for (std::size_t i = first; i < items.size() && i - first < count; ++i) text += item_text(items[i]) + "\n";
  return text;
}

// One item with every coordinate at full precision and every point listed,
// for comparing a drawing with a recorded one exactly.
inline std::string exact_point_text(PlotPoint p) { return fmt::format("({:.17g}, {:.17g})", p.x, p.y); }

inline std::string exact_points_text(const std::vector<PlotPoint>& points) {
  std::vector<std::string> texts;
  for (const PlotPoint& p : points) texts.push_back(exact_point_text(p));
  return fmt::format("{}", fmt::join(texts, " "));
}

inline std::string exact_item_text(const DrawnItem& item) {
  // Dotted lines as the markers of their dots, line after line.
  if (const auto* dotted = std::get_if<DrawnDottedLines>(&item)) {
    std::string text;
    for (PlotPoint at : dot_centres(*dotted)) {
      if (!text.empty()) text += "\n";
      text += item_text(DrawnMarker{at, dotted->style}) + "\n  at " + exact_point_text(at);
    }
    return text;
  }
  std::string points;
  if (const auto* shape = std::get_if<DrawnShape>(&item)) points = exact_points_text(shape->outline);
  if (const auto* line = std::get_if<DrawnLine>(&item)) points = exact_points_text(line->points);
  if (const auto* marker = std::get_if<DrawnMarker>(&item)) points = exact_point_text(marker->at);
  if (const auto* text = std::get_if<DrawnText>(&item)) points = exact_point_text(text->at);
  return item_text(item) + "\n  at " + points;
}

}  // namespace well::testing
