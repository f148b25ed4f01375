#pragma once
// Where the drilling-fluid track's numbers stand: each pore-pressure,
// window and fracture-pressure label keeps its usual place when that place
// is inside the track and clear of the other labels and of every line but
// its own; otherwise it moves to the other side of a line, along its
// interval, or, when nothing else fits, to a smaller size. A label that
// fits nowhere stays at its usual place, pulled inside the track: the track
// never hides a number the document gives.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/figure.h"

namespace well {

// What a label or a line of the track belongs to: an interval's pore
// pressure, its mud window (both edges), its fracture pressure.
enum class FluidInk { pore_pressure, window, fracture_pressure };

struct FluidOwner {
  std::size_t interval = 0;
  FluidInk ink = FluidInk::pore_pressure;
  friend bool operator==(const FluidOwner&, const FluidOwner&) = default;
};

// A vertical line of the track over its interval's depths.
struct FluidLine {
  double x_cm = 0.0;
  double top_cm = 0.0;
  double bottom_cm = 0.0;
  FluidOwner owner;
};

// A label at its usual place, and its interval's depths; placed beyond its
// interval, it has a short leader back to its line.
struct FluidLabel {
  std::string text;
  PlotPoint at;
  TextStyle style;
  FluidOwner owner;
  double top_cm = 0.0;
  double bottom_cm = 0.0;
  double line_x_cm = 0.0;  // the line it labels (the window's left edge)
  std::optional<std::pair<PlotPoint, PlotPoint>> leader = std::nullopt;
};

// The smallest size a label shrinks to before it stays where it is.
inline constexpr double kSmallestFluidLabelPt = 6.0;
// Room kept between a label and the track's edges, another label or a line.
inline constexpr double kFluidLabelClearanceCm = 0.03;
// A label with no room along its interval at the smallest size may stand
// this far above or below it, with a leader.
inline constexpr double kFluidLeaderReachCm = 1.0;

// The labels in their order, each where it is drawn (its place, size and
// alignment), inside the track from `left_cm` to `right_cm` and from 0 to
// `height_cm`, placed one after another.
std::vector<FluidLabel> placed_fluid_labels(std::vector<FluidLabel> labels, const std::vector<FluidLine>& lines,
                                            double left_cm, double right_cm, double height_cm);

}  // namespace well
