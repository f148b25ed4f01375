#pragma once
// Where a note may stand in the trajectory track: clear of everything drawn
// there and of the other notes, and beside the section or string it names.
// A note whose usual place is clear keeps it; otherwise it moves to the
// nearest clear place beside its item and a thin leader line points there.
#include <optional>
#include <string>
#include <vector>

#include "drawing/figure.h"

namespace well {

// The box a text covers at true size, in plot centimetres.
struct TextBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// The box moved right by dx and down by dy.
TextBox shifted(const TextBox& box, double dx_cm, double dy_cm);

// Where a text written at `at` in `style` stands.
TextBox text_box_at(PlotPoint at, const std::string& text, const TextStyle& style);

// Whether two boxes come closer than `gap_cm`.
bool boxes_overlap(const TextBox& a, const TextBox& b, double gap_cm);

// An x-range in plot centimetres.
struct Span {
  double from = 0.0;
  double to = 0.0;
};

// The closed outlines a section or string covers along the path.
using Outlines = std::vector<std::vector<PlotPoint>>;

// An item a note may name, with the box around its outlines: measured once,
// so that a note is held only against the items that can lie nearer it.
struct NamedItem {
  const Outlines* outlines = nullptr;
  TextBox bounds;
};
NamedItem named_item(const Outlines& outlines);

// What a drawing covers, as merged x-spans in thin rows of depth, each
// thing grown by `grow_cm` all round: coarser than the shapes themselves by
// at most a row, and cheap to ask however many walls a well has.
class CoveredRows {
 public:
  // Rows from `top_cm` to `bottom_cm`; what lies outside them is not kept.
  CoveredRows(double top_cm, double bottom_cm, double grow_cm);

  // Lines, shapes, markers and texts as drawn, each with its own ink's
  // width; dotted lines lie inside the outlines of their strings.
  void add_items(const std::vector<DrawnItem>& items);
  // A closed outline and all inside it.
  void add_outline(const std::vector<PlotPoint>& outline, double grow_cm);
  // A polyline, each segment on its own.
  void add_line(const std::vector<PlotPoint>& points, double grow_cm);

  // The merged spans covered in the rows the depths from `top_cm` to
  // `bottom_cm` touch.
  std::vector<Span> covered(double top_cm, double bottom_cm) const;
  bool covers(const TextBox& box) const;
  bool empty() const { return first_row_ > last_row_; }
  // The room each thing drawn is grown by.
  double grow_cm() const { return grow_cm_; }

  // The nearest points of a box and of what is covered, rows taken as
  // rectangles; nothing when nothing is covered within `reach_cm` of the box.
  struct Nearest {
    double distance_cm = 0.0;
    PlotPoint on_box;
    PlotPoint on_cover;
  };
  std::optional<Nearest> nearest_to(const TextBox& box, double reach_cm) const;

 private:
  int row_of(double y_cm) const;
  double row_top(int row) const { return top_cm_ + row * kRowCm; }
  void cover(int row, Span span);
  // Covers each row a shape reaches with the x-range it covers there.
  template <class Clip>
  void add_shape(double y_min, double y_max, double grow_cm, const Clip& clip);
  // Widens the hull of each row (from row `first`) by an edge's piece there.
  void add_edge_rows(PlotPoint a, PlotPoint b, double grow_cm, int first, std::vector<Span>& hull) const;

  static constexpr double kRowCm = 0.05;
  double top_cm_;
  double grow_cm_;
  int row_count_;
  int first_row_;  // the rows covered at all
  int last_row_;
  std::vector<std::vector<Span>> rows_;
};

// A note standing farther than this from what it names gets a leader to it.
inline constexpr double kLeaderBeyondCm = 1.5;

// A thin line from a moved note to what it names.
struct Leader {
  PlotPoint from;
  PlotPoint to;
};

// Where one note ends up: moved by (dx, dy) from its usual place, with a
// leader when it moved.
struct NotePlace {
  double dx_cm = 0.0;
  double dy_cm = 0.0;
  std::optional<Leader> leader;
};

// The side of what it names a note usually stands on.
enum class NoteSide { left, right };

// Places notes one after another in the track between `left_cm` (its left
// frame line) and the depths `top_cm` and `bottom_cm`, clear of the drawing
// and of every box placed or kept clear before. The track widens to the
// right for its notes, so the right frame line does not bound them.
class NotePlacer {
 public:
  NotePlacer(CoveredRows drawing, double left_cm, double top_cm, double bottom_cm);

  void keep_clear(const TextBox& box);
  // A leader drawn: later notes keep clear of it, as of the drawing.
  void add_leader(const Leader& leader);
  // Whether a note may stay at `box`: clear, and near enough to its item to
  // read as its note.
  bool may_stay(const TextBox& box, const Outlines& item) const;
  // A leader from a note that keeps its place to its item, when the item
  // lies farther than kLeaderBeyondCm from it or another item of its kind
  // (`items`, which may hold the item itself) lies nearer (an inner string
  // inside an outer one), and the leader crosses no note kept clear;
  // nothing otherwise.
  std::optional<Leader> leader_if_far(const TextBox& box, const Outlines& item,
                                      const std::vector<NamedItem>& items) const;
  // The nearest clear place beside the item, on the side of the well the
  // note usually stands on unless the other is much nearer; nothing when
  // there is none near its usual place.
  std::optional<NotePlace> nearest_clear_place(const TextBox& box, const Outlines& item, NoteSide side) const;

 private:
  bool is_clear(const TextBox& box) const;
  // Whether a leader would run through a box kept clear.
  bool crosses_kept(const Leader& leader) const;
  std::vector<Span> blocked(double top_cm, double bottom_cm) const;
  CoveredRows item_rows(const TextBox& box, const Outlines& item, double search_cm) const;
  // The boxes kept clear that may reach the depths from top to bottom.
  template <class Visit>
  void for_kept_near(double top_cm, double bottom_cm, const Visit& visit) const;
  std::size_t bucket_of(double y_cm) const;

  CoveredRows drawing_;
  double left_cm_;
  double top_cm_;
  double bottom_cm_;
  std::vector<TextBox> kept_clear_;
  // Each box's index in every bucket of depth its box (with room) reaches,
  // so that a well of thousands of notes is not searched note by note.
  std::vector<std::vector<std::size_t>> kept_buckets_;
};

}  // namespace well
