#pragma once
// A figure sized in inches holding one drawing area in plot centimetres.
// Every drawn item is recorded first, then painted kind by kind when the
// figure is saved: filled shapes, then lines and markers, then texts, each
// in drawing order. Shapes, lines and markers are cut at the displayed area;
// texts never are, and the saved image grows to hold them.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "drawing/color.h"
#include "drawing/coordinates.h"
#include "drawing/diagram_format.h"
#include "drawing/image_layout.h"
#include "drawing/text_layout.h"

namespace well {

struct ShapeStyle {
  std::optional<Color> fill = std::nullopt;  // none: outline only
  Color edge_color = colors::black;
  double edge_width_pt = 1.0;  // 0: no outline at all
  double opacity = 1.0;        // applied to the fill and to the outline each, not as a group
};

enum class DashStyle { solid, dashed, pattern };

struct LineStyle {
  Color color = colors::black;
  double width_pt = 1.0;
  double opacity = 1.0;
  // dashed: 3.7 on, 1.6 off; pattern: dash_pattern (on, off, ...). Both in line widths.
  DashStyle dash = DashStyle::solid;
  std::vector<double> dash_pattern = {};
  // Round caps and round joins; otherwise solid lines get square caps and
  // dashed lines butt caps, both with round joins.
  bool round_caps = false;
};

enum class MarkerShape { circle, x_mark };

struct MarkerStyle {
  MarkerShape shape = MarkerShape::circle;
  double size_pt = 6.0;              // circle diameter; side of the x's square
  Color face_color = colors::black;  // circle only
  Color edge_color = colors::black;  // circle edge; the strokes of the x
  double edge_width_pt = 1.0;
  double opacity = 1.0;
};

struct TextStyle {
  double size_pt = 10.0;
  FontWeight weight = FontWeight::normal;
  Color color = colors::black;
  HorizontalAlignment h_align = HorizontalAlignment::left;
  VerticalAlignment v_align = VerticalAlignment::baseline;
  double rotation_deg = 0.0;  // counter-clockwise about the anchor, after aligning
  // A white outline under the letters, painted before any text's fill, so
  // that no line of the drawing runs through a letter.
  bool halo = false;
};

enum class ShapeKind { rectangle, polygon };

// A closed outline; a rectangle's corners start at the corner it was given
// and go along the width first.
struct DrawnShape {
  ShapeKind kind = ShapeKind::polygon;
  std::vector<PlotPoint> outline;
  ShapeStyle style;
};

struct DrawnLine {
  std::vector<PlotPoint> points;
  LineStyle style;
};

struct DrawnMarker {
  PlotPoint at;
  MarkerStyle style;
};

// Markers of one style every `spacing` along each of a few polylines (see
// DottedPath for where they lie), recorded as one item and painted as a
// pattern along each line, one line after another: a casing filling of a
// tall well has millions of dots, and painting it costs what the drawing's
// size does, not one call per dot.
struct DrawnDottedLines {
  std::vector<std::vector<PlotPoint>> lines;
  double spacing = 0.1;  // plot centimetres along the line
  MarkerStyle style;
};

struct DrawnText {
  PlotPoint at;
  std::string text;
  TextStyle style;
};

using DrawnItem = std::variant<DrawnShape, DrawnLine, DrawnMarker, DrawnDottedLines, DrawnText>;

// The part of the plane the figure shows; y_top is the smaller y.
struct DisplayedArea {
  double x_min = 0.0;
  double x_max = 1.0;
  double y_top = 0.0;
  double y_bottom = 1.0;
};

// The largest image a figure may become: no side longer than 5,000 cm
// (590,551 pixels at 300 dpi) and no more than 150,000 cm² in all (about
// 2.1 billion pixels). A figure of 33 × 2,400 cm stays well inside; an
// extent typed orders of magnitude off would otherwise ask for an image that
// takes hours to render or cannot be stored in a PNG at all.
inline constexpr double kMaximumImageSideCm = 5000.0;
inline constexpr double kMaximumImageAreaCm2 = 150000.0;

// Whether an extent is within that size; "图形尺寸过大: {w} × {h}，超出可绘制
//的上限（…）" for one that is not; the same as a WellError that asks to
// check the depths, distances and diameters.
bool is_drawable_extent(double width_cm, double height_cm);
std::string oversize_text(double width_cm, double height_cm);
void require_drawable_extent(double width_cm, double height_cm);

// An extent as the size messages write it: "12.3cm", "无穷大".
std::string extent_text(double extent_cm);

struct RasterLimits;

class Figure {
 public:
  // The displayed area starts as the figure's own extent in plot
  // centimetres from (0, 0), which is true scale.
  Figure(double width_in, double height_in);

  void set_size_inches(double width_in, double height_in);

  // The image's title as its file records it (PNG iTXt "Title", PDF Title,
  // SVG <title>); none is recorded while it is empty.
  void set_title(std::string title) { title_ = std::move(title); }
  const std::string& title() const { return title_; }
  double width_in() const { return width_in_; }
  double height_in() const { return height_in_; }

  // The drawing area is fitted into the figure at equal scale and centred;
  // a figure sized to the area in centimetres / 2.54 is at true size.
  void set_displayed_area(double x_min, double x_max, double y_top, double y_bottom);
  const DisplayedArea& displayed_area() const { return area_; }

  // Corner (x, y) and extent; a negative width or height reaches the other way.
  void add_rectangle(PlotPoint corner, double width, double height, const ShapeStyle& style);
  void add_polygon(std::vector<PlotPoint> corners, const ShapeStyle& style);
  void add_line(std::vector<PlotPoint> points, const LineStyle& style);
  void add_marker(PlotPoint at, const MarkerStyle& style);
  // Paints as one add_marker per dot of each line, line after line, would,
  // but for antialiasing. Throws WellError for a spacing that is not a
  // positive number.
  void add_dotted_lines(std::vector<std::vector<PlotPoint>> lines, double spacing, const MarkerStyle& style);
  void add_text(PlotPoint at, std::string text, const TextStyle& style);
  // Everything `other` drew, in its order, after what is drawn here.
  void append(Figure&& other);
  // Gives every text recorded so far its halo (TextStyle::halo).
  void give_texts_halos();

  // Everything drawn so far, in drawing order.
  const std::vector<DrawnItem>& items() const { return items_; }
  template <class Item>
  std::vector<const Item*> items_of() const {
    std::vector<const Item*> found;
    for (const DrawnItem& item : items_) {
      if (const auto* typed = std::get_if<Item>(&item)) found.push_back(typed);
    }
    return found;
  }

  // Where everything lands in the saved image (see lay_out).
  ImageLayout image_layout() const;

  // Writes the PNG at 300 dpi on white (see write_png). A failure is a
  // WellError naming the file.
  void save_png(const std::string& path) const;
  void save_png(const std::string& path, const RasterLimits& limits) const;

  // Writes the figure in one format: the PNG as save_png does, or a vector
  // copy of the same image at true size (see write_svg, write_pdf), and
  // returns the image's size. A failure is a WellError naming the file.
  ImageSize save(const std::string& path, DiagramFormat format) const;

 private:
  double width_in_ = 0.0;
  double height_in_ = 0.0;
  DisplayedArea area_;
  std::string title_;
  std::vector<DrawnItem> items_;
};

}  // namespace well
