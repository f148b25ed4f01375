#pragma once
// Rules of how the well is drawn that the design and the diagram share: the
// legend switches, whether a deviated well is drawn as horizontal, and the
// trajectory track's width.
#include <optional>
#include <string>

namespace well {

// The four legend switches of the document's legendConfig, each on unless
// the document turns it off.
struct LegendSwitches {
  bool casing = true;         // casing notes
  bool hole = true;           // hole notes
  bool kickoff = true;        // the depth legend's kickoff or side-track line
  bool target_points = true;  // the depth legend's A and B lines

  friend bool operator==(const LegendSwitches&, const LegendSwitches&) = default;
};

// A deviated well this steep is drawn as a horizontal one.
inline constexpr double kDrawnHorizontalFrom_deg = 89.0;
// A horizontal well, or a deviated well whose mapped angle is 89° or more.
bool drawn_as_horizontal(const std::string& well_type, std::optional<double> mapped_angle_deg);

// The trajectory track's width: 12.0 for a well drawn as horizontal, 9.0
// for another deviated well, 6.0 for a straight one.
double trajectory_track_width_cm(const std::string& well_type, bool drawn_horizontal);

}  // namespace well
